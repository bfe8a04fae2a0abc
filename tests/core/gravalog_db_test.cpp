#include "core/tfuncoes.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/transaction.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QRandomGenerator>

using namespace Qt::StringLiterals;
using tervano::db::Query;

namespace {

struct LogLine
{
    int user = 0;
    QString text;
    QDateTime moment;
};

class GravaLogDb : public testing::Test
{
protected:
    void SetUp() override
    {
        m_db = &tervano::test::testDb();
        m_other.open(tervano::test::testDbSettings());
        // Each case looks only at its own lines, whatever other cases wrote before.
        m_marker = u"#%1"_s.arg(QRandomGenerator::global()->generate64());
    }

    QString text(const QString& prefix) const { return prefix + u" "_s + m_marker; }

    // The lines of this case as a connection sees them. The text is compared in C++, as the
    // column's collation would let "D'AVILA" equal "D'ÁVILA".
    static QList<LogLine> linesOn(tervano::db::Database& db, const QString& marker)
    {
        Query query = Query::run(db,
                                 u"SELECT id_usuario, descricao, data_log FROM log "
                                 u"WHERE descricao LIKE :pattern ORDER BY id_log"_s,
                                 {{u":pattern"_s, u"%"_s + marker}});
        QList<LogLine> lines;
        while (query.next())
            lines.append({query.value(u"id_usuario"_s).toInt(), query.value(u"descricao"_s).toString(),
                          query.value(u"data_log"_s).toDateTime()});
        return lines;
    }

    tervano::db::Database* m_db = nullptr;
    tervano::db::Database m_other; // another workstation
    QString m_marker;
};

TEST_F(GravaLogDb, WritesOneLineWithTheExactTextTheUserAndTheMomentAtOnce)
{
    const QString line = text(u"ALTERAÇÃO DO ALUNO 12 - D'ÁVILA; DROP TABLE log; --"_s);
    const QDateTime before = QDateTime::currentDateTime().addMSecs(-1000);
    TFuncoes(*m_db).PROGravaLog(nullptr, line, u"1"_s, true);
    const QDateTime after = QDateTime::currentDateTime();

    const QList<LogLine> lines = linesOn(*m_db, m_marker);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].text, line);
    EXPECT_EQ(lines[0].user, 1);
    EXPECT_GE(lines[0].moment, before);
    EXPECT_LE(lines[0].moment, after);
    // Committed at once: another connection sees it without anything else happening.
    EXPECT_EQ(linesOn(m_other, m_marker).size(), 1);
}

TEST_F(GravaLogDb, InsideATransactionTheLineIsKeptOrUndoneWithIt)
{
    for (const bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "rolled back");
        const QString line = text(commit ? u"LINHA MANTIDA"_s : u"LINHA DESFEITA"_s);
        {
            tervano::db::Transaction transaction(*m_db);
            TFuncoes(*m_db).PROGravaLog(nullptr, line, u"1"_s, true);
            // The line joined the transaction instead of committing it half-way.
            EXPECT_EQ(linesOn(m_other, line).size(), 0);
            EXPECT_EQ(linesOn(*m_db, line).size(), 1);
            if (commit)
                transaction.commit();
        }
        EXPECT_EQ(linesOn(*m_db, line).size(), commit ? 1 : 0);
        EXPECT_EQ(linesOn(m_other, line).size(), commit ? 1 : 0);
    }
}

TEST_F(GravaLogDb, DatabaseErrorsReachTheCaller)
{
    // No such user: the reference to usuario refuses the line.
    EXPECT_THROW(TFuncoes(*m_db).PROGravaLog(nullptr, text(u"LOGOFF"_s), u"999999"_s, true),
                 tervano::db::DbError);
    EXPECT_EQ(linesOn(*m_db, m_marker).size(), 0);
}

} // namespace
