/*
 * Drives LoginService::entra against the test database, with users made by
 * test::UsuariosDeLogin::cria in SetUp. Refused attempts must throw RecusaLogin naming the box and
 * the message, and must change neither log nor usuario. A granted login fills the Session and
 * writes data_ultimo_acesso and one 'ACESSOU O SISTEMA' log line. A legacy scrambled password is
 * replaced by an argon2id hash. A log line that cannot be written has to undo every other write.
 */
#include "core/passwordhash.h"
#include "core/scrambling.h"
#include "core/store/loginservice.h"
#include "core/tfuncoes.h"
#include "db/dberror.h"
#include "db/query.h"
#include "tests/support/testdatabase.h"
#include "tests/support/usuarioslogin.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using db::Query;
using tervano::test::testDb;

namespace {

// Decodes UTF-8, so expected messages with accents compare as they are written.
QString P(const char* s)
{
    return QString::fromUtf8(s);
}

// Runs a one-value query with the given user id bound to :u.
QVariant coluna(const char* sql, const QString& usuario)
{
    return Query::scalar(testDb(), P(sql), {{u":u"_s, usuario}});
}

// Counts the log line a granted login writes, for one user.
int linhasDeAcesso(const QString& usuario)
{
    return coluna("SELECT COUNT(*) FROM log WHERE id_usuario = :u AND descricao = 'ACESSOU O SISTEMA'",
                  usuario)
        .toInt();
}

// Users in every state the checks tell apart; the store is the real one, no screen involved.
class LoginServiceDb : public ::testing::Test
{
protected:
    // The created users' ids are kept as text, the form the session fields and the :u binding
    // take.
    void SetUp() override
    {
        testDb();
        const test::UsuariosDeLogin u = test::UsuariosDeLogin::cria();
        sede2 = u.sede2;
        ativo = u.ativo;
        inativo = u.inativo;
        outraSede = u.outraSede;
        legado = u.legado;
    }

    // Members are set up in declaration order, so funcoes exists before servico is given it.
    TFuncoes funcoes{testDb()};
    LoginService servico{testDb(), funcoes};
    QString sede2, ativo, inativo, outraSede, legado;
};

// A login of only spaces counts as empty. "NINGUEM" with no password or sede fails on the login
// box. A wrong password, or a new password for LEGADO, gets the same "Acesso não permitido." as
// any other refused access. OUTRASEDE is refused at location 1 only.
TEST_F(LoginServiceDb, EachRefusalNamesItsBoxAndWritesNothing)
{
    struct Caso
    {
        const char* login;
        const char* senha;
        const char* sede;
        CampoLogin campo;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"  ", "SEGREDO", "1", CampoLogin::Login, "Preencha o Login"},
        // The login is looked up before the password is looked at.
        {"NINGUEM", "", "", CampoLogin::Login, "Login não encontrado no banco de dados"},
        {"' OR '1'='1", "X", "1", CampoLogin::Login, "Login não encontrado no banco de dados"},
        {"ATIVO", " ", "", CampoLogin::Senha, "Preencha a Senha"},
        {"ATIVO", "SEGREDO", "", CampoLogin::Sede, "Preencha a Sede"},
        {"ATIVO", "ERRADA", "1", CampoLogin::Login, "Acesso não permitido."},
        {"LEGADO", "NOVA", "1", CampoLogin::Login, "Acesso não permitido."},
        {"INATIVO", "SEGREDO", "1", CampoLogin::Login,
         "Login inativo no sistema\n\nFavor contatar o administrador"},
        {"OUTRASEDE", "SEGREDO", "1", CampoLogin::Login, "Acesso não permitido para esse usuário nessa sede"},
    };
    // Read before the attempts, so the end can show that no refused login rewrote LEGADO's stored
    // password.
    const QString legadoAntes = coluna("SELECT senha FROM usuario WHERE id_usuario = :u", legado).toString();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.login);
        try {
            servico.entra(P(c.login), P(c.senha), P(c.sede));
            ADD_FAILURE() << "access granted";
        } catch (const RecusaLogin& r) {
            EXPECT_EQ(r.tipo(), RecusaTipo::LoginInvalido);
            EXPECT_EQ(r.campo(), c.campo);
            EXPECT_EQ(r.mensagem(), P(c.mensagem));
        }
    }
    // The whole log table is expected empty, and no user may have a last access.
    EXPECT_EQ(Query::scalar(testDb(), u"SELECT COUNT(*) FROM log"_s).toInt(), 0);
    EXPECT_EQ(Query::scalar(testDb(), u"SELECT COUNT(*) FROM usuario WHERE data_ultimo_acesso IS NOT NULL"_s)
                  .toInt(),
              0);
    EXPECT_EQ(coluna("SELECT senha FROM usuario WHERE id_usuario = :u", legado).toString(), legadoAntes);
}

TEST_F(LoginServiceDb, GrantedAccessFillsTheSessionAndWritesLastAccessAndTheLogLine)
{
    // The login is trimmed, so "  ATIVO " fills the session as "ATIVO".
    const Session sessao = servico.entra(u"  ATIVO "_s, u"SEGREDO"_s, u"1"_s);
    EXPECT_EQ(sessao.AUXIdUsuarioLogado, ativo);
    EXPECT_EQ(sessao.AUXLoginUsuarioLogado, u"ATIVO"_s);
    EXPECT_EQ(sessao.AUXNomeUsuarioLogado, u"USUARIO ATIVO"_s);
    EXPECT_EQ(sessao.AUXIdSedeAtiva, u"1"_s);
    EXPECT_EQ(sessao.AUXNomeSedeAtiva, u"SEDE PRINCIPAL"_s);
    // The city and the state are joined with " / ".
    EXPECT_EQ(sessao.AUXCidadeUFSede, u"SAO PAULO / SP"_s);
    EXPECT_EQ(linhasDeAcesso(ativo), 1);
    EXPECT_FALSE(coluna("SELECT data_ultimo_acesso FROM usuario WHERE id_usuario = :u", ativo).isNull());

    // The user refused at location 1 above is let in at sede2.
    const Session norte = servico.entra(u"OUTRASEDE"_s, u"SEGREDO"_s, sede2);
    EXPECT_EQ(norte.AUXIdSedeAtiva, sede2);
    EXPECT_EQ(norte.AUXNomeSedeAtiva, u"SEDE NORTE"_s);
}

TEST_F(LoginServiceDb, AnOldScrambledPasswordIsReplacedByAHashOnItsFirstLogin)
{
    // After the first login with the scrambled password, the column holds an argon2id hash of that
    // same password.
    EXPECT_EQ(servico.entra(u"LEGADO"_s, u"VELHA"_s, u"1"_s).AUXIdUsuarioLogado, legado);
    const QString armazenada = coluna("SELECT senha FROM usuario WHERE id_usuario = :u", legado).toString();
    EXPECT_TRUE(armazenada.startsWith(u"$argon2id$"_s));
    EXPECT_TRUE(verifyPassword(u"VELHA"_s, armazenada));
    // The hash serves the next login as the scrambled text did.
    EXPECT_EQ(servico.entra(u"LEGADO"_s, u"VELHA"_s, u"1"_s).AUXIdUsuarioLogado, legado);
    // Two granted logins, so two log lines.
    EXPECT_EQ(linhasDeAcesso(legado), 2);
}

TEST_F(LoginServiceDb, ALogLineThatCannotBeWrittenUndoesTheWholeLogin)
{
    // Read before the failed attempt, so the checks below can show the hash was not kept.
    const QString antes = coluna("SELECT senha FROM usuario WHERE id_usuario = :u", legado).toString();
    // Without its table the log line fails after the hash and the last access were written.
    Query::execute(testDb(), u"RENAME TABLE log TO log_fora"_s);
    // Default-constructed; it is only assigned if entra returns.
    Session sessao;
    EXPECT_THROW(sessao = servico.entra(u"LEGADO"_s, u"VELHA"_s, u"1"_s), db::DbError);
    // Renamed back at once, before the checks below read log.
    Query::execute(testDb(), u"RENAME TABLE log_fora TO log"_s);

    EXPECT_FALSE(sessao.loggedIn());
    // The password, the last access and the log line are all as before, so the hash and
    // last-access writes were undone along with the failed log line.
    EXPECT_EQ(coluna("SELECT senha FROM usuario WHERE id_usuario = :u", legado).toString(), antes);
    EXPECT_TRUE(coluna("SELECT data_ultimo_acesso FROM usuario WHERE id_usuario = :u", legado).isNull());
    EXPECT_EQ(linhasDeAcesso(legado), 0);
    // Nothing was left half-done: the same login works once the log can be written.
    EXPECT_EQ(servico.entra(u"LEGADO"_s, u"VELHA"_s, u"1"_s).AUXIdUsuarioLogado, legado);
    EXPECT_EQ(linhasDeAcesso(legado), 1);
}

} // namespace
