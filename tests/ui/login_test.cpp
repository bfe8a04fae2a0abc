/*
 * Drives the login and password-change screens against the test database. The fixture assembles
 * the program as far as the login screen by creating the login users, building the program,
 * showing the main window and clicking its login button. preenche fills the login form and acessa
 * presses the access button, returning the messages it raised. The tests cover each refused login,
 * a login that fills the session and the main window's figures, a login at another location, the
 * rehashing of a scrambled password, a password change, and the dashboard totals when a read
 * fails.
 */
#include "app/programa.h"
#include "core/passwordhash.h"
#include "core/scrambling.h"
#include "core/session.h"
#include "db/query.h"
#include "tests/support/appfixture.h"
#include "tests/support/captura.h"
#include "tests/support/modais.h"
#include "tests/support/testdatabase.h"
#include "tests/support/usuarioslogin.h"
#include "ui/main/tfrmalterasenha.h"
#include "ui/main/tfrmprincipal.h"
#include "ui/main/tfrmverificasenha.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using db::Query;
using tervano::test::RespondeModais;
using tervano::test::testDb;

namespace {

// Counts the log rows written for one user with one exact description, so a test can require
// exactly one "ACESSOU O SISTEMA".
int linhasDeLog(const QString& usuario, const char* texto)
{
    return Query::scalar(testDb(), u"SELECT COUNT(*) FROM log WHERE id_usuario = :u AND descricao = :d"_s,
                         {{u":u"_s, usuario}, {u":d"_s, P(texto)}})
        .toInt();
}

// The program as far as the login screen: data module, main window, login opened by its button.
class LoginDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testDb();
        // The users and the second location are created here, and their ids are kept as strings
        // for comparison with the session's fields.
        const tervano::test::UsuariosDeLogin u = tervano::test::UsuariosDeLogin::cria();
        sede2 = u.sede2;
        ativo = u.ativo;
        inativo = u.inativo;
        outraSede = u.outraSede;
        legado = u.legado;

        programa =
            app::montaPrograma(tervano::test::iniciaDados(pasta), {.verificaCategoriasAoEntrar = false});
        dados = programa->dados.get();
        principal = programa->principal.get();
        principal->show();
        // The login screen is opened as a user would, through the main window's button, and then
        // found as its child.
        principal->findChild<QToolButton*>(u"SbLogin"_s)->click();
        login = principal->findChild<ui::TFrmVerificaSenha*>();
        ASSERT_NE(login, nullptr);
    }

    void preenche(const char* usuario, const char* senha, const char* sede)
    {
        login->findChild<QLineEdit*>(u"edtLogin"_s)->setText(P(usuario));
        login->findChild<QLineEdit*>(u"edtSenha"_s)->setText(P(senha));
        auto* combo = login->findChild<QComboBox*>(u"DblCbSede"_s);
        // A null sede leaves the combo with no choice (index -1). A name that is not listed also
        // gives -1, because that is what findText returns.
        combo->setCurrentIndex(sede ? combo->findText(P(sede)) : -1);
    }

    QStringList acessa()
    {
        // The capture is opened before the click, so every message the access attempt raises is
        // collected and returned.
        RespondeModais respostas;
        login->findChild<QPushButton*>(u"BtnAcessar"_s)->click();
        return respostas.textos();
    }

    tervano::test::PastaPrograma pasta;
    std::unique_ptr<app::Programa> programa;
    ui::TDataModulo* dados = nullptr;
    ui::TFrmPrincipal* principal = nullptr;
    // This is a QPointer because a successful login can delete the screen, and the test at 885
    // must not touch a dangling pointer.
    QPointer<ui::TFrmVerificaSenha> login;
    QString sede2, ativo, inativo, outraSede, legado;
};

} // namespace

TEST_F(LoginDb, EachCheckStopsWithItsMessageAndLogsNobodyIn)
{
    struct Case
    {
        const char* login;
        const char* senha;
        const char* sede;
        const char* mensagem;
    };
    // The cases follow the order of the checks. An unknown login is reported even with an empty
    // password, and a quoted SQL fragment typed as a login is simply not found.
    const Case cases[] = {
        {"", "", nullptr, "Preencha o Login"},
        // The login is looked up before the password is looked at.
        {"NINGUEM", "", nullptr, "Login não encontrado no banco de dados"},
        {"' OR '1'='1", "X", "SEDE PRINCIPAL", "Login não encontrado no banco de dados"},
        {"ATIVO", "", nullptr, "Preencha a Senha"},
        {"ATIVO", "SEGREDO", nullptr, "Preencha a Sede"},
        {"ATIVO", "ERRADA", "SEDE PRINCIPAL", "Acesso não permitido."},
        {"INATIVO", "SEGREDO", "SEDE PRINCIPAL",
         "Login inativo no sistema\n\nFavor contatar o administrador"},
        {"OUTRASEDE", "SEGREDO", "SEDE PRINCIPAL", "Acesso não permitido para esse usuário nessa sede"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        preenche(c.login, c.senha, c.sede);
        EXPECT_EQ(acessa(), QStringList{P(c.mensagem)});
        EXPECT_FALSE(dados->sessao.loggedIn());
        EXPECT_TRUE(login->isVisible());
    }
    // No attempt above writes a log row, so the whole log table is still empty.
    EXPECT_EQ(Query::scalar(testDb(), u"SELECT COUNT(*) FROM log"_s).toInt(), 0);
}

TEST_F(LoginDb, TypedLowerCaseLogsInAndFillsTheMainWindow)
{
    Query::execute(testDb(),
                   u"INSERT INTO contas_receber (id_sede, data_vencimento, valor, status) VALUES "
                   "(1, CURDATE(), 1000.00, 'A'), (1, CURDATE(), 234.50, 'A'), (1, CURDATE(), 99.00, 'L'), "
                   "(:outra, CURDATE(), 50.00, 'A')"_s,
                   {{u":outra"_s, sede2}});
    preenche("", "", "SEDE PRINCIPAL");
    // The credentials are typed in lower case key by key, yet the session ends up with the user
    // ATIVO.
    QTest::keyClicks(login->findChild<QLineEdit*>(u"edtLogin"_s), u"ativo"_s);
    QTest::keyClicks(login->findChild<QLineEdit*>(u"edtSenha"_s), u"segredo"_s);
    tervano::test::salvaCaptura(login, u"login"_s);
    EXPECT_EQ(acessa(), QStringList{});

    EXPECT_EQ(dados->sessao.AUXIdUsuarioLogado, ativo);
    EXPECT_EQ(dados->sessao.AUXIdSedeAtiva, u"1"_s);
    EXPECT_EQ(dados->sessao.AUXCidadeUFSede, u"SAO PAULO / SP"_s);
    EXPECT_EQ(principal->findChild<QLabel*>(u"LblUsuario"_s)->text(), u"USUARIO ATIVO"_s);
    EXPECT_EQ(principal->findChild<QLabel*>(u"lblSedeAtiva"_s)->text(), u"SEDE PRINCIPAL"_s);
    EXPECT_EQ(principal->findChild<QLabel*>(u"lblContasReceber"_s)->text(), u"R$ 1.234,50"_s);
    // The test inserts no bills to pay, so the total to pay is zero.
    EXPECT_EQ(principal->findChild<QLabel*>(u"lblContasPagar"_s)->text(), u"R$ 0,00"_s);
    EXPECT_EQ(linhasDeLog(ativo, "ACESSOU O SISTEMA"), 1);
    // The dashboard refreshes after the login, and the test waits up to 10 s for the refresh
    // before reading the absent-students button.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !principal->painelAtualizando(); }, 10000));
    EXPECT_EQ(principal->findChild<QPushButton*>(u"BtnAlunosAusentes"_s)->text(), u"0"_s);
    principal->resize(1280, 800);
    tervano::test::salvaCaptura(principal, u"principal"_s);
    EXPECT_FALSE(Query::scalar(testDb(), u"SELECT data_ultimo_acesso FROM usuario WHERE id_usuario = :u"_s,
                               {{u":u"_s, ativo}})
                     .isNull());
    EXPECT_FALSE(principal->findChild<QToolButton*>(u"SbLogin"_s)->isEnabled());
    EXPECT_TRUE(principal->findChild<QToolButton*>(u"SbLogoff"_s)->isEnabled());
    // The short wait lets the login screen close. Afterwards it is either deleted, so the QPointer
    // is null, or hidden.
    QTest::qWait(50);
    EXPECT_FALSE(login && login->isVisible());
}

TEST_F(LoginDb, UserOfAnotherLocationLogsIntoThatLocation)
{
    // The same user was refused at SEDE PRINCIPAL above, but is let in at SEDE NORTE, which
    // becomes the active location.
    preenche("OUTRASEDE", "SEGREDO", "SEDE NORTE");
    EXPECT_EQ(acessa(), QStringList{});
    EXPECT_EQ(dados->sessao.AUXIdSedeAtiva, sede2);
    EXPECT_EQ(dados->sessao.AUXNomeSedeAtiva, u"SEDE NORTE"_s);
}

TEST_F(LoginDb, AnOldScrambledPasswordLogsInOnceAndIsReplacedByAHash)
{
    // LEGADO's stored password is in the old scrambled form. After one login, the stored value
    // starts with $argon2id$ and still verifies as VELHA.
    preenche("LEGADO", "VELHA", "SEDE PRINCIPAL");
    EXPECT_EQ(acessa(), QStringList{});
    EXPECT_EQ(dados->sessao.AUXIdUsuarioLogado, legado);
    const QString armazenada =
        Query::scalar(testDb(), u"SELECT senha FROM usuario WHERE id_usuario = :u"_s, {{u":u"_s, legado}})
            .toString();
    EXPECT_TRUE(armazenada.startsWith(u"$argon2id$"_s));
    EXPECT_TRUE(verifyPassword(u"VELHA"_s, armazenada));
}

TEST_F(LoginDb, ChangedPasswordReplacesTheOldOne)
{
    preenche("ATIVO", "SEGREDO", "SEDE PRINCIPAL");
    ASSERT_EQ(acessa(), QStringList{});

    // Screens release themselves when they close.
    QPointer<ui::TFrmAlteraSenha> tela = new ui::TFrmAlteraSenha(dados->Conexao, dados->sessao);
    tela->show();
    auto* antiga = tela->findChild<QLineEdit*>(u"EdtSenhaAntiga"_s);
    auto* nova = tela->findChild<QLineEdit*>(u"EdtNovaSenha"_s);
    auto* repita = tela->findChild<QLineEdit*>(u"EdtRepitaNovaSenha"_s);
    auto* gravar = tela->findChild<QPushButton*>(u"BtnGravar"_s);
    // The new-password field and the save button stay disabled until the old password has been
    // confirmed.
    EXPECT_FALSE(nova->isEnabled());
    EXPECT_FALSE(gravar->isEnabled());

    struct Passo
    {
        std::function<void()> faz;
        QStringList mensagens;
    };
    // The steps run in order, and each step's messages are compared on their own. Confirming the
    // correct old password raises no message, and a 12-character password is refused by the
    // 10-character limit.
    const Passo passos[] = {
        {[&] {
             antiga->setText(u"ERRADA"_s);
             QTest::keyClick(antiga, Qt::Key_Return);
         },
         {u"A senha não confere"_s}},
        {[&] {
             antiga->setText(u"SEGREDO"_s);
             QTest::keyClick(antiga, Qt::Key_Return);
         },
         {}},
        {[&] {
             nova->setText(u"NOVA1"_s);
             repita->setText(u"NOVA2"_s);
             gravar->click();
         },
         {u"As senhas não são iguais. Redigite"_s}},
        {[&] {
             nova->setText(u"MUITOLONGA11"_s);
             repita->setText(u"MUITOLONGA11"_s);
             gravar->click();
         },
         {u"A senha pode ter no máximo 10 caracteres"_s}},
        {[&] {
             nova->setText(u"NOVA1"_s);
             repita->setText(u"NOVA1"_s);
             gravar->click();
         },
         {u"Alteração de senha efetuada com sucesso !"_s}},
    };
    for (const Passo& passo : passos) {
        RespondeModais respostas;
        passo.faz();
        EXPECT_EQ(respostas.textos(), passo.mensagens);
    }
    // This wait lets the screen close and release itself after the success message.
    QTest::qWait(20);
    EXPECT_TRUE(tela.isNull());
    const QString armazenada =
        Query::scalar(testDb(), u"SELECT senha FROM usuario WHERE id_usuario = :u"_s, {{u":u"_s, ativo}})
            .toString();
    EXPECT_TRUE(verifyPassword(u"NOVA1"_s, armazenada));
    EXPECT_FALSE(verifyPassword(u"SEGREDO"_s, armazenada));
}

// A total of the day that cannot be read is no zero: the dashboard shows a dash instead, and
// the other total is not shown alone as if it were the whole story.
TEST_F(LoginDb, ADayTotalThatCannotBeReadShowsADashNotZero)
{
    // A bare session with only the active location set is enough, because the static mostraTotais
    // is called directly without any login.
    Session sessao;
    sessao.AUXIdSedeAtiva = u"1"_s;
    Query::execute(testDb(), u"INSERT INTO contas_pagar (id_sede, data_vencimento, valor, paga) "
                             "VALUES (1, CURDATE(), 1234.50, 'NAO')"_s);
    QLabel receber, pagar;
    ui::TFrmVerificaSenha::mostraTotais(testDb(), sessao, &receber, &pagar);
    EXPECT_EQ(receber.text(), u"R$ 0,00"_s);
    EXPECT_EQ(pagar.text(), u"R$ 1.234,50"_s);

    // The bills' read fails: the table it uses is not there.
    Query::execute(testDb(), u"RENAME TABLE contas_pagar TO contas_pagar_fora"_s);
    RespondeModais respostas;
    ui::TFrmVerificaSenha::mostraTotais(testDb(), sessao, &receber, &pagar);
    // The table is restored and the inserted bill removed right away, before the expectations, so
    // a failed expectation cannot leave the base changed.
    Query::execute(testDb(), u"RENAME TABLE contas_pagar_fora TO contas_pagar"_s);
    Query::execute(testDb(), u"DELETE FROM contas_pagar"_s);
    // Both labels show a dash, including the receivables total whose read would have succeeded.
    EXPECT_EQ(receber.text(), u"—"_s);
    EXPECT_EQ(pagar.text(), u"—"_s);
    EXPECT_EQ(respostas.textos(), QStringList{}) << "a figure of the dashboard interrupts nobody";
}
