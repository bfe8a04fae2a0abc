#include "db/dberror.h"
#include "db/query.h"
#include "db/transaction.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

using namespace tervano::db;
using tervano::test::testDb;

namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

qint64 insertState(Database& db, const QString& name, const QString& uf)
{
    return Query::insert(db, P("INSERT INTO estado (nome_estado, sigla_estado) VALUES (:nome, :uf)"),
                         {{P(":nome"), name}, {P(":uf"), uf}});
}

int countStates(Database& db, const QString& name)
{
    return Query::scalar(db, P("SELECT COUNT(*) FROM estado WHERE nome_estado = :nome"), {{P(":nome"), name}}).toInt();
}

} // namespace

TEST(QueryDb, ValuesTravelAsParametersWhateverTheyContain)
{
    Database& db = testDb();
    const QString tricky = P("D'ÁVILA'); DROP TABLE estado; --");
    const qint64 id = insertState(db, tricky, P("ZZ"));
    EXPECT_GT(id, 27);
    EXPECT_EQ(Query::scalar(db, P("SELECT nome_estado FROM estado WHERE id_estado = :id"), {{P(":id"), id}}).toString(),
              tricky);
    // The same name may appear twice in one statement.
    EXPECT_EQ(Query::scalar(db, P("SELECT COUNT(*) FROM estado WHERE nome_estado = :n OR sigla_estado = :n"), {{P(":n"), tricky}})
                  .toInt(),
              1);
}

TEST(QueryDb, BindingANameTheStatementLacksIsRefused)
{
    Database& db = testDb();
    Query q(db, P("SELECT id_estado FROM estado WHERE id_estado = :id_estado"));
    EXPECT_THROW(q.bind(P(":id"), 1), std::logic_error);
    EXPECT_THROW(q.bind(P("id_estado"), 1), std::logic_error);
    EXPECT_NO_THROW(q.bind(P(":id_estado"), 1));
}

TEST(QueryDb, DatabaseErrorsComeBackWithTheirKind)
{
    Database& db = testDb();
    const qint64 state = insertState(db, P("ESTADO TESTE"), P("XX"));
    Query::insert(db, P("INSERT INTO cidade (nome_cidade, id_estado) VALUES (:nome, :estado)"),
                  {{P(":nome"), P("CIDADE TESTE")}, {P(":estado"), state}});

    struct Case
    {
        const char* what;
        const char* sql;
        QVariant param;
        DbErrorKind kind;
    };
    const Case cases[] = {
        {"delete of a referenced state", "DELETE FROM estado WHERE id_estado = :p", state, DbErrorKind::ReferenceInUse},
        {"city of a missing state", "INSERT INTO cidade (nome_cidade, id_estado) VALUES ('X', :p)", 999999,
         DbErrorKind::MissingReference},
        {"second user with the same login", "INSERT INTO usuario (login, senha, nome) VALUES (:p, '', 'OUTRO')", P("ADMIN"),
         DbErrorKind::Duplicate},
        {"syntax error", "SELEC :p", 1, DbErrorKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Query::execute(db, P(c.sql), {{P(":p"), c.param}});
            ADD_FAILURE() << "statement succeeded";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
        }
    }
    EXPECT_EQ(countStates(db, P("ESTADO TESTE")), 1);
}

TEST(TransactionDb, UncommittedScopeRollsBackAndNestedScopesJoinTheOuter)
{
    Database& db = testDb();
    {
        Transaction t(db);
        insertState(db, P("ROLADO"), P("R1"));
    }
    EXPECT_EQ(countStates(db, P("ROLADO")), 0);

    {
        Transaction outer(db);
        insertState(db, P("EXTERNO"), P("E1"));
        {
            Transaction inner(db);
            insertState(db, P("INTERNO"), P("I1"));
            inner.commit();
        }
        EXPECT_EQ(db.transactionDepth(), 1);
        outer.commit();
    }
    EXPECT_EQ(countStates(db, P("EXTERNO")), 1);
    EXPECT_EQ(countStates(db, P("INTERNO")), 1);

    // An inner step that failed must not let the outer commit keep the earlier steps.
    {
        Transaction outer(db);
        insertState(db, P("PARCIAL"), P("P1"));
        {
            Transaction inner(db);
        }
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(countStates(db, P("PARCIAL")), 0);
    EXPECT_EQ(db.transactionDepth(), 0);
}

TEST(ConnectionDb, PingReopensAConnectionTheServerDropped)
{
    Database& db = testDb();
    Database other;
    other.open(tervano::test::testDbSettings());
    const QVariant victim = Query::scalar(db, P("SELECT CONNECTION_ID()"));
    Query::execute(other, P("KILL CONNECTION :id"), {{P(":id"), victim}});
    EXPECT_TRUE(db.ping());
    EXPECT_NE(Query::scalar(db, P("SELECT CONNECTION_ID()")), victim);
    EXPECT_EQ(Query::scalar(db, P("SELECT COUNT(*) FROM tela")).toInt(), 45);
}
