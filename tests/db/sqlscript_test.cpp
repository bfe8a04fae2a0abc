#include "db/sqlscript.h"

#include <gtest/gtest.h>

using tervano::db::splitSqlStatements;

TEST(SplitSqlStatements, SplitsOnSemicolonsOutsideQuotesAndComments)
{
    struct Case
    {
        const char* script;
        QStringList expected;
    };
    const Case cases[] = {
        {"SELECT 1; SELECT 2;", {QStringLiteral("SELECT 1"), QStringLiteral("SELECT 2")}},
        {"SELECT 'a;b';", {QStringLiteral("SELECT 'a;b'")}},
        {"SELECT 'it''s; here';", {QStringLiteral("SELECT 'it''s; here'")}},
        {"SELECT 'back\\'slash;';", {QStringLiteral("SELECT 'back\\'slash;'")}},
        {"-- note; with semicolon\nSELECT 1;", {QStringLiteral("SELECT 1")}},
        {"/* block; */ SELECT 1", {QStringLiteral("SELECT 1")}},
        {"SELECT `odd;name` FROM t;", {QStringLiteral("SELECT `odd;name` FROM t")}},
        {"SELECT 5-3;", {QStringLiteral("SELECT 5-3")}},
        {"  ;\n;", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(splitSqlStatements(QString::fromUtf8(c.script)), c.expected);
    }
}
