// Migrations applied to a base of the first version holding the data they must clean up.
#include "db/dberror.h"
#include "db/query.h"
#include "db/schemaloader.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace tervano::db;
using namespace tervano::test;

namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

// A base made with the first version's schema, dropped with the test.
class MigracaoDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_servidor.open(serverSettings());
        SchemaLoader::createDatabase(m_servidor, nome(), true);
        ConnectionSettings s = serverSettings();
        s.database = nome();
        m_base.open(s);
        SchemaLoader(P(TERVANO_VERSAO1_DIR)).createWorkingSchema(m_base);
    }
    void TearDown() override
    {
        m_base.close();
        SchemaLoader::dropDatabase(m_servidor, nome());
    }

    static QString nome() { return testDatabaseName() + u"_v1"_s; }

    Database m_servidor;
    Database m_base;
};

TEST_F(MigracaoDb, RepeatedParameterRowsCollapseIntoTheOneDesksReadAndADescriptionIsThenUnique)
{
    // Three desks that answered the yearly question together, each inserting the row.
    Query::execute(m_base, u"INSERT INTO parametro (id_parametro, descricao, valor, observacao) VALUES "
                           "(3, 'CATEGORIAS', '2026', 'Inserido em 2026/01/05'), "
                           "(4, 'OUTRO', 'X', NULL), "
                           "(7, 'CATEGORIAS', '2026', 'Inserido em 2026/01/06'), "
                           "(9, 'CATEGORIAS', '2026', 'Inserido em 2026/01/07')"_s);
    SchemaLoader(sourceDbDir()).migrate(m_base);

    Query q = Query::run(m_base,
                         u"SELECT CONCAT_WS('|', id_parametro, descricao, valor, observacao) FROM parametro "
                         "ORDER BY id_parametro"_s);
    QStringList linhas;
    while (q.next())
        linhas << q.value(0).toString();
    EXPECT_EQ(linhas.join(u' ').toStdString(), "3|CATEGORIAS|2026|Inserido em 2026/01/05 4|OUTRO|X");
    try {
        Query::execute(m_base, u"INSERT INTO parametro (descricao, valor) VALUES ('CATEGORIAS', '2028')"_s);
        ADD_FAILURE() << "a second CATEGORIAS row was accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Duplicate) << e.message().toStdString();
    }
}

} // namespace
