#include "core/passwordhash.h"
#include "db/query.h"
#include "tests/support/modais.h"
#include "tests/support/testdatabase.h"
#include "tests/support/appfixture.h"
#include "ui/base/tela.h"
#include "ui/main/tfrmprincipal.h"
#include "ui/main/tfrmverificasenha.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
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

// Main window with a stand-in for the modality list (code 7) and a user logged in whose
// only row for that screen is given per test.
class NavegacaoDb : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testDb();
        usuario = QString::number(Query::insert(
            testDb(), P("INSERT INTO usuario (login, senha, nome, ativo) VALUES ('OPERADOR', :s, 'OPERADOR', 'SIM')"),
            {{P(":s"), hashPassword(P("X"))}}));
        Query::execute(testDb(),
                       P("INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, "
                         "excluir, imprimir, pesquisar) SELECT :u, id_tela, 1, 'S', 'S', 'S', 'S', 'S', 'S' FROM tela "
                         "WHERE id_tela <> 7"),
                       {{P(":u"), usuario}});
        registro.registra(P("TFrmModalidadeListagem"), [](ui::Contexto&) -> ui::Tela* {
            auto* tela = new ui::Tela;
            tela->setObjectName(P("FrmModalidadeListagem"));
            return tela;
        });
        dados = tervano::test::iniciaDados(pasta);
        principal = std::make_unique<ui::TFrmPrincipal>(*dados, registro);
        principal->show();
    }

    void permiteModalidade(const char* acesso)
    {
        Query::execute(testDb(),
                       P("INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, "
                         "excluir, imprimir, pesquisar) VALUES (:u, 7, 1, :a, 'S', 'S', 'S', 'S', 'S')"),
                       {{P(":u"), usuario}, {P(":a"), P(acesso)}});
    }

    void entra()
    {
        principal->findChild<QToolButton*>(P("SbLogin"))->click();
        auto* login = principal->findChild<ui::TFrmVerificaSenha*>();
        login->findChild<QLineEdit*>(P("edtLogin"))->setText(P("OPERADOR"));
        login->findChild<QLineEdit*>(P("edtSenha"))->setText(P("X"));
        login->findChild<QComboBox*>(P("DblCbSede"))->setCurrentIndex(0);
        RespondeModais respostas;
        login->findChild<QPushButton*>(P("BtnAcessar"))->click();
        ASSERT_EQ(respostas.textos(), QStringList{});
    }

    QToolButton* botaoModalidade() { return principal->findChild<QToolButton*>(P("SbCadModalidade")); }
    QWidget* pnlMenu() { return principal->findChild<QWidget*>(P("PnlMenu")); }
    QList<bool> menusHabilitados()
    {
        QList<bool> estados;
        for (QAction* a : principal->menuBar()->actions())
            estados << a->isEnabled();
        return estados;
    }

    tervano::test::PastaPrograma pasta;
    std::unique_ptr<app::TDataModulo> dados;
    ui::ScreenRegistry registro;
    std::unique_ptr<ui::TFrmPrincipal> principal;
    QString usuario;
};

const QList<bool> kSoUsuario = {false, false, false, false, false, false, false, false, true};
const QList<bool> kTodos = QList<bool>(9, true);
const QList<bool> kNenhum = QList<bool>(9, false);

} // namespace

TEST_F(NavegacaoDb, BeforeLoginOnlyTheUserMenuAndLoginWork)
{
    ASSERT_NE(botaoModalidade(), nullptr);
    EXPECT_FALSE(principal->findChild<QTabWidget*>(P("PgcMenu"))->isEnabled());
    EXPECT_FALSE(botaoModalidade()->isEnabled());
    EXPECT_EQ(menusHabilitados(), kSoUsuario);
    EXPECT_TRUE(principal->findChild<QToolButton*>(P("SbLogin"))->isEnabled());
    EXPECT_FALSE(principal->findChild<QToolButton*>(P("SbLogoff"))->isEnabled());
}

TEST_F(NavegacaoDb, AnOpenScreenDisablesNavigationUntilItCloses)
{
    permiteModalidade("S");
    entra();
    EXPECT_TRUE(botaoModalidade()->isEnabled());
    // Screens this build does not have stay disabled.
    EXPECT_FALSE(principal->findChild<QToolButton*>(P("SbCadAluno"))->isEnabled());

    botaoModalidade()->click();
    QPointer<ui::Tela> tela = principal->telaAberta(P("TFrmModalidadeListagem"));
    ASSERT_FALSE(tela.isNull());
    EXPECT_TRUE(tela->isVisible());
    EXPECT_FALSE(pnlMenu()->isEnabled());
    EXPECT_EQ(menusHabilitados(), kNenhum);
    EXPECT_EQ(tela->codigoTela(), 7) << "the screen gets its code from the main window";

    tela->close();
    EXPECT_TRUE(pnlMenu()->isEnabled());
    EXPECT_EQ(menusHabilitados(), kTodos);
    QTest::qWait(20);
    EXPECT_TRUE(tela.isNull()) << "a closed screen releases itself";
}

TEST_F(NavegacaoDb, RefusedScreenShowsTheMessageFromButtonAndMenu)
{
    permiteModalidade("N");
    entra();
    QAction* itemMenu = nullptr;
    for (QAction* a : principal->findChildren<QAction*>())
        if (a->text() == P("&Modalidade"))
            itemMenu = a;
    ASSERT_NE(itemMenu, nullptr);
    for (const std::function<void()>& abre :
         {std::function<void()>([&] { botaoModalidade()->click(); }), std::function<void()>([&] { itemMenu->trigger(); })}) {
        RespondeModais respostas;
        abre();
        EXPECT_EQ(respostas.textos(), QStringList{P("Você não tem acesso à essa tela\nContate o Administrador do Sistema")});
        EXPECT_EQ(principal->telaAberta(P("TFrmModalidadeListagem")), nullptr);
        EXPECT_TRUE(pnlMenu()->isEnabled());
    }
}

TEST_F(NavegacaoDb, TabDoesNothingAnywhere)
{
    principal->findChild<QToolButton*>(P("SbLogin"))->click();
    auto* login = principal->findChild<ui::TFrmVerificaSenha*>();
    login->activateWindow();
    auto* edtLogin = login->findChild<QLineEdit*>(P("edtLogin"));
    edtLogin->setFocus();
    QTest::keyClick(edtLogin, Qt::Key_Tab);
    EXPECT_EQ(login->focusWidget(), edtLogin);
    // Enter moves on after the field's own check.
    edtLogin->setText(P("OPERADOR"));
    QTest::keyClick(edtLogin, Qt::Key_Return);
    EXPECT_EQ(login->focusWidget(), login->findChild<QLineEdit*>(P("edtSenha")));
}

TEST_F(NavegacaoDb, LogoffAndExitWriteTheirLogLinesAndCloseIgnoresTheTitleBar)
{
    permiteModalidade("S");
    entra();
    principal->close();
    EXPECT_TRUE(principal->isVisible()) << "the title-bar close must not end the program";

    principal->findChild<QToolButton*>(P("SbLogoff"))->click();
    EXPECT_TRUE(principal->findChild<QLabel*>(P("LblUsuario"))->text().isEmpty());
    EXPECT_TRUE(principal->findChild<QLabel*>(P("lblContasReceber"))->text().isEmpty());
    EXPECT_EQ(menusHabilitados(), kSoUsuario);

    principal->findChild<QToolButton*>(P("SbSair"))->click();
    EXPECT_FALSE(principal->isVisible());
    EXPECT_FALSE(dados->Conexao.isOpen());
    Query linhas = Query::run(testDb(), P("SELECT descricao FROM log WHERE id_usuario = :u ORDER BY id_log"),
                              {{P(":u"), usuario}});
    QStringList textos;
    while (linhas.next())
        textos << linhas.value(0).toString();
    EXPECT_EQ(textos, (QStringList{P("ACESSOU O SISTEMA"), P("LOGOFF"), P("SAIU DO SISTEMA")}));
}
