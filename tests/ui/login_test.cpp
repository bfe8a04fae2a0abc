#include "attendance/ui/tfrmalunosausentes.h"
#include "core/passwordhash.h"
#include "core/scrambling.h"
#include "core/session.h"
#include "db/query.h"
#include "tests/support/captura.h"
#include "tests/support/modais.h"
#include "tests/support/testdatabase.h"
#include "tests/support/usuarioslogin.h"
#include "tests/support/appfixture.h"
#include "ui/main/tfrmalterasenha.h"
#include "ui/main/tfrmprincipal.h"
#include "ui/main/tfrmverificasenha.h"

#include <QComboBox>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace tervano;
using db::Query;
using tervano::test::RespondeModais;
using tervano::test::testDb;

namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

int linhasDeLog(const QString& usuario, const char* texto)
{
    return Query::scalar(testDb(), P("SELECT COUNT(*) FROM log WHERE id_usuario = :u AND descricao = :d"),
                         {{P(":u"), usuario}, {P(":d"), P(texto)}})
        .toInt();
}

// The program as far as the login screen: data module, main window, login opened by its button.
class LoginDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testDb();
        const tervano::test::UsuariosDeLogin u = tervano::test::UsuariosDeLogin::cria();
        sede2 = u.sede2;
        ativo = u.ativo;
        inativo = u.inativo;
        outraSede = u.outraSede;
        legado = u.legado;

        dados = tervano::test::iniciaDados(pasta);
        principal = std::make_unique<ui::TFrmPrincipal>(*dados, registro);
        principal->show();
        principal->findChild<QToolButton*>(P("SbLogin"))->click();
        login = principal->findChild<ui::TFrmVerificaSenha*>();
        ASSERT_NE(login, nullptr);
    }

    void preenche(const char* usuario, const char* senha, const char* sede)
    {
        login->findChild<QLineEdit*>(P("edtLogin"))->setText(P(usuario));
        login->findChild<QLineEdit*>(P("edtSenha"))->setText(P(senha));
        auto* combo = login->findChild<QComboBox*>(P("DblCbSede"));
        combo->setCurrentIndex(sede ? combo->findText(P(sede)) : -1);
    }

    QStringList acessa()
    {
        RespondeModais respostas;
        login->findChild<QPushButton*>(P("BtnAcessar"))->click();
        return respostas.textos();
    }

    tervano::test::PastaPrograma pasta;
    std::unique_ptr<app::TDataModulo> dados;
    ui::ScreenRegistry registro;
    std::unique_ptr<ui::TFrmPrincipal> principal;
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
    const Case cases[] = {
        {"", "", nullptr, "Preencha o Login"},
        // The login is looked up before the password is looked at.
        {"NINGUEM", "", nullptr, "Login não encontrado no banco de dados"},
        {"' OR '1'='1", "X", "SEDE PRINCIPAL", "Login não encontrado no banco de dados"},
        {"ATIVO", "", nullptr, "Preencha a Senha"},
        {"ATIVO", "SEGREDO", nullptr, "Preencha a Sede"},
        {"ATIVO", "ERRADA", "SEDE PRINCIPAL", "Acesso não permitido."},
        {"INATIVO", "SEGREDO", "SEDE PRINCIPAL", "Login inativo no sistema\n\nFavor contatar o administrador"},
        {"OUTRASEDE", "SEGREDO", "SEDE PRINCIPAL", "Acesso não permitido para esse usuário nessa sede"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.login);
        preenche(c.login, c.senha, c.sede);
        EXPECT_EQ(acessa(), QStringList{P(c.mensagem)});
        EXPECT_FALSE(dados->sessao.loggedIn());
        EXPECT_TRUE(login->isVisible());
    }
    EXPECT_EQ(Query::scalar(testDb(), P("SELECT COUNT(*) FROM log")).toInt(), 0);
}

TEST_F(LoginDb, TypedLowerCaseLogsInAndFillsTheMainWindow)
{
    Query::execute(testDb(),
                   P("INSERT INTO contas_receber (id_sede, data_vencimento, valor, status) VALUES "
                     "(1, CURDATE(), 1000.00, 'A'), (1, CURDATE(), 234.50, 'A'), (1, CURDATE(), 99.00, 'L'), "
                     "(:outra, CURDATE(), 50.00, 'A')"),
                   {{P(":outra"), sede2}});
    // The dashboard as the program has it: the absent students hooked in.
    attendance::TFrmAlunosAusentes::liga(*principal);
    preenche("", "", "SEDE PRINCIPAL");
    QTest::keyClicks(login->findChild<QLineEdit*>(P("edtLogin")), P("ativo"));
    QTest::keyClicks(login->findChild<QLineEdit*>(P("edtSenha")), P("segredo"));
    tervano::test::salvaCaptura(login, P("login"));
    EXPECT_EQ(acessa(), QStringList{});

    EXPECT_EQ(dados->sessao.AUXIdUsuarioLogado, ativo);
    EXPECT_EQ(dados->sessao.AUXIdSedeAtiva, P("1"));
    EXPECT_EQ(dados->sessao.AUXCidadeUFSede, P("SAO PAULO / SP"));
    EXPECT_EQ(principal->findChild<QLabel*>(P("LblUsuario"))->text(), P("USUARIO ATIVO"));
    EXPECT_EQ(principal->findChild<QLabel*>(P("lblSedeAtiva"))->text(), P("SEDE PRINCIPAL"));
    EXPECT_EQ(principal->findChild<QLabel*>(P("lblContasReceber"))->text(), P("R$ 1.234,50"));
    EXPECT_EQ(principal->findChild<QLabel*>(P("lblContasPagar"))->text(), P("R$ 0,00"));
    EXPECT_EQ(linhasDeLog(ativo, "ACESSOU O SISTEMA"), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !principal->painelAtualizando(); }, 10000));
    EXPECT_EQ(principal->findChild<QPushButton*>(P("BtnAlunosAusentes"))->text(), P("0"));
    principal->resize(1280, 800);
    tervano::test::salvaCaptura(principal.get(), P("principal"));
    EXPECT_FALSE(Query::scalar(testDb(), P("SELECT data_ultimo_acesso FROM usuario WHERE id_usuario = :u"),
                               {{P(":u"), ativo}})
                     .isNull());
    EXPECT_FALSE(principal->findChild<QToolButton*>(P("SbLogin"))->isEnabled());
    EXPECT_TRUE(principal->findChild<QToolButton*>(P("SbLogoff"))->isEnabled());
    QTest::qWait(50);
    EXPECT_FALSE(login && login->isVisible());
}

TEST_F(LoginDb, UserOfAnotherLocationLogsIntoThatLocation)
{
    preenche("OUTRASEDE", "SEGREDO", "SEDE NORTE");
    EXPECT_EQ(acessa(), QStringList{});
    EXPECT_EQ(dados->sessao.AUXIdSedeAtiva, sede2);
    EXPECT_EQ(dados->sessao.AUXNomeSedeAtiva, P("SEDE NORTE"));
}

TEST_F(LoginDb, AnOldScrambledPasswordLogsInOnceAndIsReplacedByAHash)
{
    preenche("LEGADO", "VELHA", "SEDE PRINCIPAL");
    EXPECT_EQ(acessa(), QStringList{});
    EXPECT_EQ(dados->sessao.AUXIdUsuarioLogado, legado);
    const QString armazenada =
        Query::scalar(testDb(), P("SELECT senha FROM usuario WHERE id_usuario = :u"), {{P(":u"), legado}}).toString();
    EXPECT_TRUE(armazenada.startsWith(P("$argon2id$")));
    EXPECT_TRUE(verifyPassword(P("VELHA"), armazenada));
}

TEST_F(LoginDb, ChangedPasswordReplacesTheOldOne)
{
    preenche("ATIVO", "SEGREDO", "SEDE PRINCIPAL");
    ASSERT_EQ(acessa(), QStringList{});

    // Screens release themselves when they close.
    QPointer<ui::TFrmAlteraSenha> tela = new ui::TFrmAlteraSenha(dados->Conexao, dados->sessao);
    tela->show();
    auto* antiga = tela->findChild<QLineEdit*>(P("EdtSenhaAntiga"));
    auto* nova = tela->findChild<QLineEdit*>(P("EdtNovaSenha"));
    auto* repita = tela->findChild<QLineEdit*>(P("EdtRepitaNovaSenha"));
    auto* gravar = tela->findChild<QPushButton*>(P("BtnGravar"));
    EXPECT_FALSE(nova->isEnabled());
    EXPECT_FALSE(gravar->isEnabled());

    struct Passo
    {
        std::function<void()> faz;
        QStringList mensagens;
    };
    const Passo passos[] = {
        {[&] { antiga->setText(P("ERRADA")); QTest::keyClick(antiga, Qt::Key_Return); }, {P("A senha não confere")}},
        {[&] { antiga->setText(P("SEGREDO")); QTest::keyClick(antiga, Qt::Key_Return); }, {}},
        {[&] { nova->setText(P("NOVA1")); repita->setText(P("NOVA2")); gravar->click(); },
         {P("As senhas não são iguais. Redigite")}},
        {[&] { nova->setText(P("MUITOLONGA11")); repita->setText(P("MUITOLONGA11")); gravar->click(); },
         {P("A senha pode ter no máximo 10 caracteres")}},
        {[&] { nova->setText(P("NOVA1")); repita->setText(P("NOVA1")); gravar->click(); },
         {P("Alteração de senha efetuada com sucesso !")}},
    };
    for (const Passo& passo : passos) {
        RespondeModais respostas;
        passo.faz();
        EXPECT_EQ(respostas.textos(), passo.mensagens);
    }
    QTest::qWait(20);
    EXPECT_TRUE(tela.isNull());
    const QString armazenada =
        Query::scalar(testDb(), P("SELECT senha FROM usuario WHERE id_usuario = :u"), {{P(":u"), ativo}}).toString();
    EXPECT_TRUE(verifyPassword(P("NOVA1"), armazenada));
    EXPECT_FALSE(verifyPassword(P("SEGREDO"), armazenada));
}

// A total of the day that cannot be read is no zero: the dashboard shows a dash instead, and
// the other total is not shown alone as if it were the whole story.
TEST_F(LoginDb, ADayTotalThatCannotBeReadShowsADashNotZero)
{
    Session sessao;
    sessao.AUXIdSedeAtiva = P("1");
    Query::execute(testDb(), P("INSERT INTO contas_pagar (id_sede, data_vencimento, valor, paga) "
                               "VALUES (1, CURDATE(), 1234.50, 'NAO')"));
    QLabel receber, pagar;
    ui::TFrmVerificaSenha::mostraTotais(testDb(), sessao, &receber, &pagar);
    EXPECT_EQ(receber.text(), P("R$ 0,00"));
    EXPECT_EQ(pagar.text(), P("R$ 1.234,50"));

    // The bills' read fails: the table it uses is not there.
    Query::execute(testDb(), P("RENAME TABLE contas_pagar TO contas_pagar_fora"));
    RespondeModais respostas;
    ui::TFrmVerificaSenha::mostraTotais(testDb(), sessao, &receber, &pagar);
    Query::execute(testDb(), P("RENAME TABLE contas_pagar_fora TO contas_pagar"));
    Query::execute(testDb(), P("DELETE FROM contas_pagar"));
    EXPECT_EQ(receber.text(), P("—"));
    EXPECT_EQ(pagar.text(), P("—"));
    EXPECT_EQ(respostas.textos(), QStringList{}) << "a figure of the dashboard interrupts nobody";
}
