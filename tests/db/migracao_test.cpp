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

// Turns a UTF-8 C string, such as the first-version directory macro used in SetUp, into a QString.
QString P(const char* s)
{
    return QString::fromUtf8(s);
}

// A base made with the first version's schema, dropped with the test.
class MigracaoDb : public ::testing::Test
{
protected:
    // Creates the base through the server connection first, because m_base can only open a
    // database that already exists. It then builds the first version's working schema there, so
    // every test begins from that old layout with no migration applied.
    void SetUp() override
    {
        m_servidor.open(serverSettings());
        // The base is created with the fixture's own name, so this fixture never touches the base
        // that testDatabaseName() names on its own.
        SchemaLoader::createDatabase(m_servidor, nome(), true);
        ConnectionSettings s = serverSettings();
        s.database = nome();
        m_base.open(s);
        SchemaLoader(P(TERVANO_VERSAO1_DIR)).createWorkingSchema(m_base);
    }
    void TearDown() override
    {
        // The connection into the base is closed before the base is dropped through the server
        // connection, which reverses the order SetUp used.
        m_base.close();
        SchemaLoader::dropDatabase(m_servidor, nome());
    }

    // The _v1 suffix keeps this base apart from the one that testDatabaseName() names on its own.
    static QString nome() { return testDatabaseName() + u"_v1"_s; }

    // Opened with serverSettings() alone. It creates and drops the base and never runs test
    // statements.
    Database m_servidor;
    // Opened with the same settings plus the base's name. Every insert, migration and check in the
    // tests goes through it.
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
    // Migrates the old base with the current source migrations, so the rows inserted above go
    // through every migration step.
    SchemaLoader(sourceDbDir()).migrate(m_base);

    // CONCAT_WS skips NULLs, so row 4, whose observacao is NULL, renders as 4|OUTRO|X with no
    // trailing separator. Of the CATEGORIAS rows 3, 7 and 9, only row 3, the lowest id, must
    // remain.
    Query q = Query::run(m_base,
                         u"SELECT CONCAT_WS('|', id_parametro, descricao, valor, observacao) FROM parametro "
                         "ORDER BY id_parametro"_s);
    QStringList linhas;
    while (q.next())
        linhas << q.value(0).toString();
    EXPECT_EQ(linhas.join(u' ').toStdString(), "3|CATEGORIAS|2026|Inserido em 2026/01/05 4|OUTRO|X");
    try {
        // After the cleanup descricao must be unique. A new CATEGORIAS row fails as Duplicate even
        // though its valor, 2028, differs from the kept row's.
        Query::execute(m_base, u"INSERT INTO parametro (descricao, valor) VALUES ('CATEGORIAS', '2028')"_s);
        ADD_FAILURE() << "a second CATEGORIAS row was accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Duplicate) << e.message().toStdString();
    }
}

TEST_F(MigracaoDb, RepeatedRollCallRowsCollapseIntoOneAndAPresenceIsThenUnique)
{
    // Keys alone matter here: the students and classes the rows name are left out.
    Query::execute(m_base, u"SET FOREIGN_KEY_CHECKS = 0"_s);
    // Rows 5, 6 and 10 share a date, student 1 and class 1. Row 7 differs by student, row 8 by
    // date and row 9 by class. The migration must keep 5 and drop 6 and 10.
    Query::execute(m_base, u"INSERT INTO chamada (id_chamada, data_chamada, id_aluno, id_turma) VALUES "
                           "(5, '2026-03-10', 1, 1), (6, '2026-03-10', 1, 1), (7, '2026-03-10', 2, 1), "
                           "(8, '2026-03-12', 1, 1), (9, '2026-03-10', 1, 2), (10, '2026-03-10', 1, 1)"_s);
    Query::execute(m_base, u"SET FOREIGN_KEY_CHECKS = 1"_s);
    SchemaLoader(sourceDbDir()).migrate(m_base);

    EXPECT_EQ(Query::scalar(m_base, u"SELECT GROUP_CONCAT(id_chamada ORDER BY id_chamada) FROM chamada"_s)
                  .toString(),
              u"5,7,8,9");
    try {
        // Reference checks are turned off again, so this insert, which names rows that were left
        // out, can only fail on the new uniqueness. It repeats row 7's date, student and class.
        Query::execute(m_base, u"SET FOREIGN_KEY_CHECKS = 0"_s);
        Query::execute(
            m_base, u"INSERT INTO chamada (data_chamada, id_aluno, id_turma) VALUES ('2026-03-10', 2, 1)"_s);
        ADD_FAILURE() << "a second presence of one student in one class and day was accepted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbErrorKind::Duplicate) << e.message().toStdString();
    }
}

TEST_F(MigracaoDb, NewScreensReachTheAdministratorInEveryLocationHeWorksInAndNobodyElse)
{
    // Access rows alone matter here; the places and cities of the locations are left out.
    Query::execute(m_base, u"SET FOREIGN_KEY_CHECKS = 0"_s);
    // Two locations, 1 and 3. Only their keys matter to the access rows below.
    Query::execute(
        m_base,
        u"INSERT INTO sede (id_sede, nome, id_estado, id_cidade, endereco, responsavel, telefone, "
        "celular) VALUES (1, 'PRINCIPAL', 1, 1, '', '', '', ''), (3, 'NORTE', 1, 1, '', '', '', '')"_s);
    Query::execute(m_base, u"INSERT INTO usuario (id_usuario, login, senha) VALUES (1, 'ADMIN', 'x'), "
                           "(2, 'RECEPCAO', 'x')"_s);
    Query::execute(m_base, u"INSERT INTO tela (id_tela, codigo, descricao) VALUES (1, 1, 'CADASTRO')"_s);
    // User 1 holds screen 1 in locations 1 and 3, and user 2 holds it only in location 1.
    Query::execute(m_base,
                   u"INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, "
                   "excluir, imprimir, pesquisar) VALUES (1, 1, 1, 'S', 'S', 'S', 'S', 'S', 'S'), "
                   "(1, 1, 3, 'S', 'S', 'S', 'S', 'S', 'S'), (2, 1, 1, 'S', 'S', 'S', 'S', 'S', 'S')"_s);
    Query::execute(m_base, u"SET FOREIGN_KEY_CHECKS = 1"_s);
    SchemaLoader(sourceDbDir()).migrate(m_base);

    // Only screen 1 was inserted, so every id above 1 comes from the migration: screens 46 to 50
    // with these descriptions.
    EXPECT_EQ(Query::scalar(m_base, u"SELECT GROUP_CONCAT(CONCAT(id_tela, ':', descricao) ORDER BY id_tela) "
                                    "FROM tela WHERE id_tela > 1"_s)
                  .toString(),
              u"46:REGRAS DE GRADUACAO,47:PROMOCAO DE GRADUACAO,48:CHECK-IN,49:LEMBRETES DE COBRANCA,"
              "50:INADIMPLENCIA POR IDADE");
    // Every new screen gets a row for user 1 in each of its locations, 1 and 3, with novo and
    // excluir set to S. User 2 gets none, even though it holds access in location 1. Five screens
    // times two locations gives these ten rows.
    EXPECT_EQ(Query::scalar(m_base,
                            u"SELECT GROUP_CONCAT(CONCAT(id_usuario, '/', id_tela, '/', id_sede, '/', "
                            "novo, excluir) ORDER BY id_usuario, id_tela, id_sede) FROM tela_acesso "
                            "WHERE id_tela > 1"_s)
                  .toString(),
              u"1/46/1/SS,1/46/3/SS,1/47/1/SS,1/47/3/SS,1/48/1/SS,1/48/3/SS,1/49/1/SS,1/49/3/SS,1/50/1/SS,"
              "1/50/3/SS");
}

} // namespace
