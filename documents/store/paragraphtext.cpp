/*
 * Collects a paragraph's pieces with addText and addBarrier, and each call marks the joined view
 * stale. replace rebuilds the joined string and its start offsets only when they are stale. It
 * then searches the joined string and edits the matched pieces in place, flagging each one it
 * touches as changed. text() joins the pieces without barriers, while the joined view keeps the
 * barrier characters so that matches stop at tabs and breaks. plainValue works on its own,
 * preparing values for XML text.
 */
#include "documents/store/paragraphtext.h"

#include <algorithm>

namespace tervano::documents {

namespace {

// Joined-text stand-in for a barrier: never part of a placeholder, never case-folded.
constexpr char16_t kBarrier = u'\x01';

} // namespace

void ParagraphText::addText(pugi::xml_node node, QString text)
{
    m_pieces.push_back(Piece{node, std::move(text), false, false});
    m_dirty = true;
}

void ParagraphText::addBarrier()
{
    // No node is attached; the single character takes one offset in the joined text, so offsets
    // stay aligned with m_starts.
    m_pieces.push_back(Piece{{}, QString(QChar(kBarrier)), true, false});
    m_dirty = true;
}

void ParagraphText::rebuild()
{
    m_joined.clear();
    m_starts.clear();
    m_starts.reserve(m_pieces.size());
    for (const Piece& p : m_pieces) {
        // m_starts ascends, with equal entries where a piece is empty; pieceAt's binary search
        // relies on this order.
        m_starts.push_back(m_joined.size());
        m_joined += p.text;
    }
    m_dirty = false;
}

QString ParagraphText::text() const
{
    QString joined;
    for (const Piece& p : m_pieces)
        if (!p.barrier)
            joined += p.text;
    return joined;
}

int ParagraphText::replace(const QString& placeholder, const QString& value)
{
    if (placeholder.isEmpty() || m_pieces.empty())
        return 0;
    if (m_dirty)
        rebuild();

    // Matches are found left to right and applied right to left: changing a later piece
    // never moves the offsets of an earlier match.
    std::vector<qsizetype> matches;
    // Each search resumes after the previous match, so overlapping occurrences count once: "aa" in
    // "aaa" matches only at 0.
    for (qsizetype at = m_joined.indexOf(placeholder, 0, Qt::CaseInsensitive); at >= 0;
         at = m_joined.indexOf(placeholder, at + placeholder.size(), Qt::CaseInsensitive))
        matches.push_back(at);
    if (matches.empty())
        return 0;

    const auto pieceAt = [&](qsizetype offset) {
        // The last piece starting at or before `offset` that is not empty there.
        auto it = std::upper_bound(m_starts.begin(), m_starts.end(), offset);
        // upper_bound finds the first start beyond offset, and stepping back gives the last start
        // at or before it; m_starts[0] is 0 and offset is never negative, so the index cannot
        // underflow.
        size_t index = static_cast<size_t>(std::distance(m_starts.begin(), it)) - 1;
        while (offset - m_starts[index] >= m_pieces[index].text.size())
            ++index;
        return index;
    };

    for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
        const qsizetype begin = *m;
        const qsizetype end = begin + placeholder.size(); // one past the last character
        const size_t first = pieceAt(begin);
        // end - 1 is the placeholder's last character, so a match ending exactly at a piece
        // boundary stays in the earlier piece.
        const size_t last = pieceAt(end - 1);
        Piece& head = m_pieces[first];
        const qsizetype headOffset = begin - m_starts[first];
        if (first == last) {
            // Whole match inside one piece: "Dear [nome]," with headOffset 5 and value "Ana"
            // becomes "Dear Ana,".
            head.text.replace(headOffset, placeholder.size(), value);
        } else {
            // Pieces "Dear [no" (start 0) and "me]," (start 8), match 5 to 11: the head becomes
            // "Dear Ana", and the tail loses 11 - 8 = 3 characters to become ",".
            head.text.truncate(headOffset);
            head.text += value;
            for (size_t i = first + 1; i < last; ++i) {
                m_pieces[i].text.clear();
                m_pieces[i].changed = true;
            }
            Piece& tail = m_pieces[last];
            tail.text.remove(0, end - m_starts[last]);
            tail.changed = true;
        }
        head.changed = true;
    }
    // Piece texts changed, so the offsets are rebuilt before the next replace.
    m_dirty = true;
    return static_cast<int>(matches.size());
}

QString plainValue(const QString& value)
{
    QString result;
    result.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\t' || c == u'\n' || c == u'\r') {
            result += u' ';
        } else if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate()) {
            result += c;
            result += value.at(++i);
        } else if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() == 0xFFFE || c.unicode() == 0xFFFF) {
            continue;
        } else {
            result += c;
        }
    }
    return result;
}

} // namespace tervano::documents
