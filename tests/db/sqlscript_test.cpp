/*
 * Checks splitSqlStatements against a table of scripts: semicolons split statements only outside
 * quotes, backquoted names and comments, comments are dropped, and statements that come out empty
 * are left out.
 */
#include "db/sqlscript.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using tervano::db::splitSqlStatements;

TEST(SplitSqlStatements, SplitsOnSemicolonsOutsideQuotesAndComments)
{
    struct Case
    {
        const char* script;
        QStringList expected;
    };
    // Both escape styles must keep the quote open ('' and \'). A single minus, as in 5-3, must not
    // start a -- comment. A script of only blanks and semicolons gives an empty list.
    const Case cases[] = {
        {"SELECT 1; SELECT 2;", {u"SELECT 1"_s, u"SELECT 2"_s}},
        {"SELECT 'a;b';", {u"SELECT 'a;b'"_s}},
        {"SELECT 'it''s; here';", {u"SELECT 'it''s; here'"_s}},
        {"SELECT 'back\\'slash;';", {u"SELECT 'back\\'slash;'"_s}},
        {"-- note; with semicolon\nSELECT 1;", {u"SELECT 1"_s}},
        {"/* block; */ SELECT 1", {u"SELECT 1"_s}},
        {"SELECT `odd;name` FROM t;", {u"SELECT `odd;name` FROM t"_s}},
        {"SELECT 5-3;", {u"SELECT 5-3"_s}},
        {"  ;\n;", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(splitSqlStatements(QString::fromUtf8(c.script)), c.expected);
    }
}
