/*
 * Exercises statement execution, error classification, nested transactions and reconnection
 * against the shared base that testDb() returns. Values reach each statement as named parameters
 * passed to Query's static helpers or bound on a Query object. A refused statement comes back as a
 * DbError whose kind() names the cause. Transaction scopes nest on one Database,
 * transactionDepth() reports how many are open, and a scope that ends without commit() undoes its
 * work. The tests add rows to estado and cidade and then check them by name.
 */
#include "db/dberror.h"
#include "db/query.h"
#include "db/transaction.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace tervano::db;
using tervano::test::testDb;

namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

// Inserts one state through the :nome and :uf parameters and returns the id that Query::insert
// reports for the new row.
qint64 insertState(Database& db, const QString& name, const QString& uf)
{
    return Query::insert(db, u"INSERT INTO estado (nome_estado, sigla_estado) VALUES (:nome, :uf)"_s,
                         {{u":nome"_s, name}, {u":uf"_s, uf}});
}

// Counts states with exactly this name. The transaction test uses it to see whether rolled-back
// rows are gone.
int countStates(Database& db, const QString& name)
{
    return Query::scalar(db, u"SELECT COUNT(*) FROM estado WHERE nome_estado = :nome"_s, {{u":nome"_s, name}})
        .toInt();
}

} // namespace

TEST(QueryDb, ValuesTravelAsParametersWhateverTheyContain)
{
    Database& db = testDb();
    // The name holds a quote, a parenthesis, a statement separator and a comment marker, plus an
    // accented letter. Bound as a parameter, it must come back unchanged and leave the table in
    // place.
    const QString tricky = u"D'ÁVILA'); DROP TABLE estado; --"_s;
    const qint64 id = insertState(db, tricky, u"ZZ"_s);
    // The new id must lie past 27, beyond the states that the first content seeds.
    EXPECT_GT(id, 27);
    EXPECT_EQ(Query::scalar(db, u"SELECT nome_estado FROM estado WHERE id_estado = :id"_s, {{u":id"_s, id}})
                  .toString(),
              tricky);
    // The same name may appear twice in one statement.
    EXPECT_EQ(Query::scalar(db, u"SELECT COUNT(*) FROM estado WHERE nome_estado = :n OR sigla_estado = :n"_s,
                            {{u":n"_s, tricky}})
                  .toInt(),
              1);
}

TEST(QueryDb, BindingANameTheStatementLacksIsRefused)
{
    Database& db = testDb();
    // The statement declares only :id_estado.
    Query q(db, u"SELECT id_estado FROM estado WHERE id_estado = :id_estado"_s);
    // :id is a prefix of :id_estado but not a name the statement holds, so binding it throws.
    // Names match whole, not by prefix.
    EXPECT_THROW(q.bind(u":id"_s, 1), std::logic_error);
    // The colon is part of the name, so the bare name is refused as well.
    EXPECT_THROW(q.bind(u"id_estado"_s, 1), std::logic_error);
    EXPECT_NO_THROW(q.bind(u":id_estado"_s, 1));
}

TEST(QueryDb, DatabaseErrorsComeBackWithTheirKind)
{
    Database& db = testDb();
    const qint64 state = insertState(db, u"ESTADO TESTE"_s, u"XX"_s);
    Query::insert(db, u"INSERT INTO cidade (nome_cidade, id_estado) VALUES (:nome, :estado)"_s,
                  {{u":nome"_s, u"CIDADE TESTE"_s}, {u":estado"_s, state}});

    // One refused statement: a label for the trace, SQL with a single :p, the value bound to :p,
    // and the kind the DbError must carry.
    struct Case
    {
        const char* what;
        const char* sql;
        QVariant param;
        DbErrorKind kind;
    };
    // The city inserted above references the test state, so deleting that state is refused. No
    // state has id 999999. The first content already gives ADMIN to user 1.
    const Case cases[] = {
        {"delete of a referenced state", "DELETE FROM estado WHERE id_estado = :p", state,
         DbErrorKind::ReferenceInUse},
        {"city of a missing state", "INSERT INTO cidade (nome_cidade, id_estado) VALUES ('X', :p)", 999999,
         DbErrorKind::MissingReference},
        {"second user with the same login",
         "INSERT INTO usuario (login, senha, nome) VALUES (:p, '', 'OUTRO')", u"ADMIN"_s,
         DbErrorKind::Duplicate},
        {"syntax error", "SELEC :p", 1, DbErrorKind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Every case must throw. Reaching the next line means the server accepted the
            // statement.
            Query::execute(db, P(c.sql), {{u":p"_s, c.param}});
            ADD_FAILURE() << "statement succeeded";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.message().toStdString();
        }
    }
    // The refused delete must have left the test state in place.
    EXPECT_EQ(countStates(db, u"ESTADO TESTE"_s), 1);
}

TEST(TransactionDb, UncommittedScopeRollsBackAndNestedScopesJoinTheOuter)
{
    Database& db = testDb();
    {
        // This scope ends without commit(), so the insert is undone.
        Transaction t(db);
        insertState(db, u"ROLADO"_s, u"R1"_s);
    }
    EXPECT_EQ(countStates(db, u"ROLADO"_s), 0);

    {
        Transaction outer(db);
        insertState(db, u"EXTERNO"_s, u"E1"_s);
        {
            // The inner scope joins the outer one. After its commit the depth is 1 again, and both
            // rows last only through outer.commit().
            Transaction inner(db);
            insertState(db, u"INTERNO"_s, u"I1"_s);
            inner.commit();
        }
        EXPECT_EQ(db.transactionDepth(), 1);
        outer.commit();
    }
    EXPECT_EQ(countStates(db, u"EXTERNO"_s), 1);
    EXPECT_EQ(countStates(db, u"INTERNO"_s), 1);

    // An inner step that failed must not let the outer commit keep the earlier steps.
    {
        Transaction outer(db);
        insertState(db, u"PARCIAL"_s, u"P1"_s);
        {
            // This inner scope ends without commit(). That makes outer.commit() throw DbError, and
            // the earlier PARCIAL insert is rolled back as well.
            Transaction inner(db);
        }
        EXPECT_THROW(outer.commit(), DbError);
    }
    EXPECT_EQ(countStates(db, u"PARCIAL"_s), 0);
    EXPECT_EQ(db.transactionDepth(), 0);
}

TEST(ConnectionDb, PingReopensAConnectionTheServerDropped)
{
    Database& db = testDb();
    // A second connection is needed to end the first one's session on the server.
    Database other;
    other.open(tervano::test::testDbSettings());
    const QVariant victim = Query::scalar(db, u"SELECT CONNECTION_ID()"_s);
    // The second connection kills db's session, so db is left holding a connection the server has
    // closed.
    Query::execute(other, u"KILL CONNECTION :id"_s, {{u":id"_s, victim}});
    // ping() must detect the lost session and reconnect. The new session gets a different
    // CONNECTION_ID().
    EXPECT_TRUE(db.ping());
    EXPECT_NE(Query::scalar(db, u"SELECT CONNECTION_ID()"_s), victim);
    // The reopened connection still works in the same base, where the first content holds 50
    // screens.
    EXPECT_EQ(Query::scalar(db, u"SELECT COUNT(*) FROM tela"_s).toInt(), 50);
}
