/*
 * Exercises ParagraphText, which holds one paragraph's text as a sequence of pieces with barriers
 * for tabs and line breaks, and plainValue, which cleans a value before it is written. The helper
 * paragraph turns a string list into pieces, with "|" as a barrier, and pieceTexts turns pieces
 * back into that form. That lets each case state the pieces before and after a replace, together
 * with the count it returns.
 */
#include "documents/store/paragraphtext.h"

#include <gtest/gtest.h>
#include <QStringList>

using namespace Qt::StringLiterals;
using tervano::documents::ParagraphText;
using tervano::documents::plainValue;

namespace {

// Pieces as text; "|" stands for a tab or line break between them.
ParagraphText paragraph(const QStringList& pieces)
{
    // Each text piece is added with a default-constructed first argument; only its text matters
    // for these cases.
    ParagraphText p;
    for (const QString& piece : pieces) {
        if (piece == u"|")
            p.addBarrier();
        else
            p.addText({}, piece);
    }
    return p;
}

QStringList pieceTexts(const ParagraphText& p)
{
    QStringList texts;
    for (const auto& piece : p.pieces())
        texts << (piece.barrier ? u"|"_s : piece.text);
    return texts;
}

struct ReplaceCase
{
    const char* name;
    QStringList pieces;
    QString placeholder;
    QString value;
    int count;
    QStringList expected;
};

TEST(ParagraphText, ReplacesAcrossPiecesIntoThePieceWhereThePlaceholderStarts)
{
    // When a placeholder spans pieces, the whole value goes into the piece where it begins, and
    // each later piece it covered keeps only what follows the match. "a [no", "me_al", "uno] b"
    // thus becomes "a " plus the value, "", " b". Matching ignores letter case and crosses empty
    // pieces, but never a barrier.
    const ReplaceCase cases[] = {
        {"inside one piece", {u"a [x] b"_s}, u"[x]"_s, u"V"_s, 1, {u"a V b"_s}},
        {"split in three",
         {u"a [no"_s, u"me_al"_s, u"uno] b"_s},
         u"[nome_aluno]"_s,
         u"JOSÉ"_s,
         1,
         {u"a JOSÉ"_s, u""_s, u" b"_s}},
        {"exactly two pieces", {u"[nome"_s, u"]"_s}, u"[nome]"_s, u"V"_s, 1, {u"V"_s, u""_s}},
        {"empty pieces between",
         {u"["_s, u""_s, u"x"_s, u""_s, u"]!"_s},
         u"[x]"_s,
         u"V"_s,
         1,
         {u"V"_s, u""_s, u""_s, u""_s, u"!"_s}},
        {"starts after an empty piece", {u""_s, u"[x]"_s}, u"[x]"_s, u"V"_s, 1, {u""_s, u"V"_s}},
        {"letter case ignored", {u"[NOME_"_s, u"Aluno]"_s}, u"[nome_aluno]"_s, u"v"_s, 1, {u"v"_s, u""_s}},
        {"every occurrence", {u"[x][X] [x"_s, u"]"_s}, u"[x]"_s, u"ab"_s, 3, {u"abab ab"_s, u""_s}},
        {"empty value removes it", {u"a [x] b"_s}, u"[x]"_s, u""_s, 1, {u"a  b"_s}},
        {"a tab breaks the placeholder",
         {u"[no"_s, u"|"_s, u"me]"_s},
         u"[nome]"_s,
         u"V"_s,
         0,
         {u"[no"_s, u"|"_s, u"me]"_s}},
        {"brackets are literal", {u"[a-z] x [a]"_s}, u"[a-z]"_s, u"V"_s, 1, {u"V x [a]"_s}},
        {"no brackets, no match", {u"nome_aluno"_s}, u"[nome_aluno]"_s, u"V"_s, 0, {u"nome_aluno"_s}},
        // The inserted value is not searched again, even when it holds the placeholder.
        {"value holding the placeholder", {u"[x] [x]"_s}, u"[x]"_s, u"[x][x]"_s, 2, {u"[x][x] [x][x]"_s}},
        {"missing placeholder", {u"texto"_s}, u"[y]"_s, u"V"_s, 0, {u"texto"_s}},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParagraphText p = paragraph(c.pieces);
        // The count is the number of occurrences replaced; the pieces are compared after it, one
        // by one.
        EXPECT_EQ(p.replace(c.placeholder, c.value), c.count);
        EXPECT_EQ(pieceTexts(p), c.expected);
    }
}

TEST(ParagraphText, SuccessiveReplacementsSeeEarlierResults)
{
    ParagraphText p = paragraph({u"[a"_s, u"] e [b]"_s});
    // The value "[B]" makes a new occurrence that the next search for "[b]" finds along with the
    // original one, so that replace counts 2 and the text reads "2 e 2".
    EXPECT_EQ(p.replace(u"[a]"_s, u"[B]"_s), 1);
    EXPECT_EQ(p.replace(u"[b]"_s, u"2"_s), 2);
    EXPECT_EQ(p.text(), u"2 e 2"_s);
    // Only touched pieces are written back.
    ParagraphText untouched = paragraph({u"x"_s, u"[y]"_s});
    untouched.replace(u"[y]"_s, u"1"_s);
    // changed is set only on pieces that a replacement wrote into; the first piece held no part of
    // the match.
    EXPECT_FALSE(untouched.pieces()[0].changed);
    EXPECT_TRUE(untouched.pieces()[1].changed);
}

TEST(ParagraphText, PlainValueKeepsTextXmlCanHold)
{
    // XML's special characters pass through untouched, so escaping is left to whatever writes the
    // value.
    EXPECT_EQ(plainValue(u"D'ÁVILA & FILHOS <LTDA> \"X\""_s), u"D'ÁVILA & FILHOS <LTDA> \"X\""_s);
    // Tab, CR and LF each become one space, so CR LF turns into two spaces.
    EXPECT_EQ(plainValue(u"RUA A\tN 10\r\nAP 3"_s), u"RUA A N 10  AP 3"_s);
    // Other control characters are dropped without a space.
    EXPECT_EQ(plainValue(QString(u"A"_s) + QChar(u'\x01') + QChar(u'\x1f') + u"B"_s), u"AB"_s);
    EXPECT_EQ(plainValue(u"🥋 ok"_s), u"🥋 ok"_s);
    // A surrogate pair stays, while a lone high surrogate is dropped.
    EXPECT_EQ(plainValue(QString(QChar(0xD83E)) + u"x"_s), u"x"_s);
}

} // namespace
