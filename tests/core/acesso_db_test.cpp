/*
 * Checks FNCVerificaAcesso against the shared test database. Each case makes a fresh user with
 * newUser, writes its tela_acesso rows through grant in the listed order, then asks whether that
 * user may open one screen. secondLocation creates a second sede, with a city for it, on the first
 * call only; later calls and later runs find it by kSecondName. A second test checks user 1 on
 * screens 2 to 45, an id with no rows, and an empty id.
 */
#include "core/acesso.h"
#include "db/database.h"
#include "db/query.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <vector>

using namespace Qt::StringLiterals;
using tervano::db::Query;

namespace {

// One tela_acesso row to write: the screen id, which of the two locations, and the
// acesso_permitido text.
struct Permission
{
    int screen;
    int location; // 1 = the first location, 2 = one created for the test
    // Written as Latin-1 into acesso_permitido; the cases use "S", "N" and "", and only "S" is
    // expected to allow.
    const char* allowed;
};

class VerificaAcessoDb : public testing::Test
{
protected:
    void SetUp() override { m_db = &tervano::test::testDb(); }

    // A user of its own for each case, so earlier cases' rows never interfere.
    QString newUser()
    {
        // "C" followed by a random number below 100000000, zero-padded to eight digits, so 42
        // gives "C00000042".
        const QString login =
            u"C%1"_s.arg(QRandomGenerator::global()->bounded(100000000), 8, 10, QChar(u'0'));
        // The new row's generated id is returned as decimal text, the form FNCVerificaAcesso takes
        // the user in.
        const qint64 id = Query::insert(*m_db,
                                        u"INSERT INTO usuario (login, senha, nome, ativo) "
                                        u"VALUES (:login, :senha, :nome, :ativo)"_s,
                                        {{u":login"_s, login},
                                         {u":senha"_s, u"-"_s},
                                         {u":nome"_s, u"USUARIO DE TESTE"_s},
                                         {u":ativo"_s, u"SIM"_s}});
        return QString::number(id);
    }

    int secondLocation()
    {
        // Looked up by name first, so only the first call on a database inserts the second sede.
        const QVariant existing = Query::scalar(*m_db, u"SELECT id_sede FROM sede WHERE nome = :nome"_s,
                                                {{u":nome"_s, kSecondName}});
        // An invalid result is taken to mean no such sede yet.
        if (existing.isValid())
            return existing.toInt();
        // The new sede needs a city, so one is inserted first under state 1.
        const qint64 city =
            Query::insert(*m_db, u"INSERT INTO cidade (id_estado, nome_cidade) VALUES (:id_estado, :nome)"_s,
                          {{u":id_estado"_s, 1}, {u":nome"_s, u"CIDADE DA SEDE 2"_s}});
        return static_cast<int>(Query::insert(
            *m_db,
            u"INSERT INTO sede (nome, id_estado, id_cidade, endereco, responsavel, telefone, celular) "
            u"VALUES (:nome, :id_estado, :id_cidade, :endereco, :responsavel, :telefone, :celular)"_s,
            {{u":nome"_s, kSecondName},
             {u":id_estado"_s, 1},
             {u":id_cidade"_s, city},
             {u":endereco"_s, u"RUA B, 2"_s},
             {u":responsavel"_s, u"RESPONSAVEL"_s},
             {u":telefone"_s, u"(11)1111-1111"_s},
             {u":celular"_s, u"(11)91111-1111"_s}}));
    }

    void grant(const QString& user, const Permission& p)
    {
        // Any value other than 1 maps to the second location.
        const int location = p.location == 1 ? 1 : secondLocation();
        const QString flag = QString::fromLatin1(p.allowed);
        // Every per-action column is always "S", so only acesso_permitido differs between cases.
        Query::execute(
            *m_db,
            u"INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, "
            u"excluir, imprimir, pesquisar) VALUES (:id_usuario, :id_tela, :id_sede, :acesso, "
            u":novo, :alterar, :excluir, :imprimir, :pesquisar)"_s,
            {{u":id_usuario"_s, user},
             {u":id_tela"_s, p.screen},
             {u":id_sede"_s, location},
             {u":acesso"_s, flag},
             {u":novo"_s, u"S"_s},
             {u":alterar"_s, u"S"_s},
             {u":excluir"_s, u"S"_s},
             {u":imprimir"_s, u"S"_s},
             {u":pesquisar"_s, u"S"_s}});
    }

    static inline const QString kSecondName = u"SEDE DOIS DO TESTE"_s;
    tervano::db::Database* m_db = nullptr;
};

// The cases show that the first row written for the user and screen decides. "oldest row refuses"
// writes N for location 2 and then S for location 1 and expects false; the reverse order expects
// true. Rows for screen 8 never open screen 7.
TEST_F(VerificaAcessoDb, TheUsersFirstRowForTheScreenDecidesInAnyLocation)
{
    const struct
    {
        const char* name;
        std::vector<Permission> rows; // in the order they are written
        int screen;
        bool allowed;
    } cases[] = {
        {"allowed in the first location", {{7, 1, "S"}}, 7, true},
        {"refused row and no other", {{7, 1, "N"}}, 7, false},
        {"rows for location 2 only", {{7, 2, "S"}, {8, 2, "S"}}, 7, true},
        {"refused in location 2 only", {{7, 2, "N"}}, 7, false},
        {"oldest row refuses", {{7, 2, "N"}, {7, 1, "S"}}, 7, false},
        {"oldest row allows", {{7, 1, "S"}, {7, 2, "N"}}, 7, true},
        {"row only for another screen", {{8, 1, "S"}}, 7, false},
        {"no row at all", {}, 7, false},
        {"empty flag", {{7, 1, ""}}, 7, false},
    };
    // A new user per case keeps one case's rows out of the next case's check.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString user = newUser();
        for (const Permission& row : c.rows)
            grant(user, row);
        EXPECT_EQ(FNCVerificaAcesso(*m_db, user, c.screen), c.allowed);
    }
}

// User "1" is expected to pass on every screen from 2 to 45, and "999999", which has no rows, to
// fail on each.
TEST_F(VerificaAcessoDb, FirstUserMayOpenEveryScreenAndUnknownUsersNone)
{
    for (int screen = 2; screen <= 45; ++screen) {
        SCOPED_TRACE(screen);
        EXPECT_TRUE(FNCVerificaAcesso(*m_db, u"1"_s, screen));
        EXPECT_FALSE(FNCVerificaAcesso(*m_db, u"999999"_s, screen));
    }
    // An empty user id is refused as well.
    EXPECT_FALSE(FNCVerificaAcesso(*m_db, QString(), 7));
}

} // namespace
