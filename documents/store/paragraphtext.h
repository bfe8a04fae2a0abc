#pragma once

#include <pugixml.hpp>
#include <QString>
#include <vector>

namespace tervano::documents {

// The visible text of one paragraph as the word processor stored it: a sequence of pieces,
// one per text node, in reading order. Word processors split what the user typed into
// several runs (spell checking, edits, formatting marks), so a placeholder may begin in one
// piece and end in another; replacing works on the joined text and writes the result back
// into the pieces, the value going into the piece where the placeholder begins so that it
// keeps that run's formatting.
class ParagraphText
{
public:
    struct Piece
    {
        pugi::xml_node node;
        QString text;
        // A tab or line break: no placeholder can run across it.
        bool barrier = false;
        bool changed = false;
    };

    void addText(pugi::xml_node node, QString text);
    void addBarrier();

    // Replaces every occurrence of `placeholder` (letter case ignored, no wildcards) by
    // `value`, taken literally. Returns the number of occurrences.
    int replace(const QString& placeholder, const QString& value);

    const std::vector<Piece>& pieces() const { return m_pieces; }
    QString text() const;

private:
    void rebuild();

    std::vector<Piece> m_pieces;
    QString m_joined;
    // Start of each piece in m_joined.
    std::vector<qsizetype> m_starts;
    bool m_dirty = true;
};

// A value as it can be stored in XML text: characters XML 1.0 cannot hold are dropped and
// tabs and line breaks become spaces, since a value fills one placeholder on one line.
QString plainValue(const QString& value);

} // namespace tervano::documents
