/*
 * Drives a fully built program against the test database to check the main window's navigation
 * rules: what works before and after login, how an open screen locks the menu panel and menu bar
 * until it closes, the refusal shown for a screen the user may not open, Tab and Enter in the
 * login dialog, the log lines written by login, logoff and exit, and the order of every page
 * button and menu item. The fixture seeds one user and its access rows, builds the program and
 * shows its window. Each test then logs in through entra or the support helper before using the
 * controls. Every modal box is answered by a RespondeModais in scope, so no test waits on a box.
 */
#include "app/programa.h"
#include "core/passwordhash.h"
#include "db/query.h"
#include "tests/support/appfixture.h"
#include "tests/support/modais.h"
#include "tests/support/testdatabase.h"
#include "ui/base/tela.h"
#include "ui/main/tfrmprincipal.h"
#include "ui/main/tfrmverificasenha.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using db::Query;
using tervano::test::RespondeModais;
using tervano::test::testDb;

namespace {

// Main window with every screen of the program and a user who may open all of them except
// the modality list (code 7), whose row is given per test.
class NavegacaoDb : public ::testing::Test
{
protected:
    // Seeds the user and its access rows first, then builds the program from a fresh data folder
    // with the login category check turned off, and shows the main window last so the tests'
    // isVisible checks read a shown window.
    void SetUp() override
    {
        // Called once before any insert so the test database is in place; its result is not kept
        // here.
        testDb();
        // The value Query::insert returns is kept as text and bound as :u in every later query, so
        // it serves as the new user's id; the password is the hash of "X", which entra types.
        usuario = QString::number(Query::insert(
            testDb(),
            u"INSERT INTO usuario (login, senha, nome, ativo) VALUES ('OPERADOR', :s, 'OPERADOR', 'SIM')"_s,
            {{u":s"_s, hashPassword(u"X"_s)}}));
        // Grants every screen in the tela table at sede 1 with all rights except id 7, so each
        // test decides through permiteModalidade whether that one screen is allowed; a test that
        // never calls it leaves screen 7 with no access row at all.
        Query::execute(
            testDb(),
            u"INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, "
            "excluir, imprimir, pesquisar) SELECT :u, id_tela, 1, 'S', 'S', 'S', 'S', 'S', 'S' FROM tela "
            "WHERE id_tela <> 7"_s,
            {{u":u"_s, usuario}});
        // dados and principal are raw pointers into objects owned by programa and stay valid only
        // while programa lives.
        programa =
            app::montaPrograma(tervano::test::iniciaDados(pasta), {.verificaCategoriasAoEntrar = false});
        dados = programa->dados.get();
        principal = programa->principal.get();
        principal->show();
    }

    // Adds the one row the fixture left out, for screen 7 at sede 1: acesso ('S' or 'N' in these
    // tests) goes into acesso_permitido, and every other right is granted.
    void permiteModalidade(const char* acesso)
    {
        Query::execute(
            testDb(),
            u"INSERT INTO tela_acesso (id_usuario, id_tela, id_sede, acesso_permitido, novo, alterar, "
            "excluir, imprimir, pesquisar) VALUES (:u, 7, 1, :a, 'S', 'S', 'S', 'S', 'S')"_s,
            {{u":u"_s, usuario}, {u":a"_s, P(acesso)}});
    }

    // Logs in through the real dialog. Clicking SbLogin creates a TFrmVerificaSenha child of the
    // main window, and the seeded login, the password and the first sede are filled in before
    // BtnAcessar is clicked. The ASSERT then requires that no box appeared, so a wrong password or
    // refused access fails here and not in a later check.
    void entra()
    {
        principal->findChild<QToolButton*>(u"SbLogin"_s)->click();
        auto* login = principal->findChild<ui::TFrmVerificaSenha*>();
        login->findChild<QLineEdit*>(u"edtLogin"_s)->setText(u"OPERADOR"_s);
        login->findChild<QLineEdit*>(u"edtSenha"_s)->setText(u"X"_s);
        login->findChild<QComboBox*>(u"DblCbSede"_s)->setCurrentIndex(0);
        // Created before the click so any box the login raises is captured and closed instead of
        // blocking the test.
        RespondeModais respostas;
        login->findChild<QPushButton*>(u"BtnAcessar"_s)->click();
        ASSERT_EQ(respostas.textos(), QStringList{});
    }

    QToolButton* botaoModalidade() { return principal->findChild<QToolButton*>(u"SbCadModalidade"_s); }
    QWidget* pnlMenu() { return principal->findChild<QWidget*>(u"PnlMenu"_s); }
    // Reads the enabled flag of each top-level menu-bar entry in bar order, so the result compares
    // directly with the nine-entry lists below.
    QList<bool> menusHabilitados()
    {
        QList<bool> estados;
        for (QAction* a : principal->menuBar()->actions())
            estados << a->isEnabled();
        return estados;
    }

    tervano::test::PastaPrograma pasta;
    std::unique_ptr<app::Programa> programa;
    ui::TDataModulo* dados = nullptr;
    ui::TFrmPrincipal* principal = nullptr;
    QString usuario;
};

// One flag per top-level menu in bar order; only the last, the user menu, is enabled before login
// and after logoff.
const QList<bool> kSoUsuario = {false, false, false, false, false, false, false, false, true};
const QList<bool> kTodos = QList<bool>(9, true);
const QList<bool> kNenhum = QList<bool>(9, false);

} // namespace

TEST_F(NavegacaoDb, BeforeLoginOnlyTheUserMenuAndLoginWork)
{
    // Checked first so a missing button fails the test here and is not dereferenced by the checks
    // below.
    ASSERT_NE(botaoModalidade(), nullptr);
    EXPECT_FALSE(principal->findChild<QTabWidget*>(u"PgcMenu"_s)->isEnabled());
    EXPECT_FALSE(botaoModalidade()->isEnabled());
    EXPECT_EQ(menusHabilitados(), kSoUsuario);
    EXPECT_TRUE(principal->findChild<QToolButton*>(u"SbLogin"_s)->isEnabled());
    EXPECT_FALSE(principal->findChild<QToolButton*>(u"SbLogoff"_s)->isEnabled());
}

TEST_F(NavegacaoDb, AnOpenScreenDisablesNavigationUntilItCloses)
{
    permiteModalidade("S");
    entra();
    EXPECT_TRUE(botaoModalidade()->isEnabled());

    // The click opens the listing, which telaAberta finds by its class name. The QPointer becomes
    // null once the widget is deleted, and that is what the last check waits for.
    botaoModalidade()->click();
    QPointer<ui::Tela> tela = principal->telaAberta(u"TFrmModalidadeListagem"_s);
    ASSERT_FALSE(tela.isNull());
    EXPECT_TRUE(tela->isVisible());
    EXPECT_FALSE(pnlMenu()->isEnabled());
    EXPECT_EQ(menusHabilitados(), kNenhum);
    EXPECT_EQ(tela->codigoTela(), 7) << "the screen gets its code from the main window";

    // close() alone, with no turn of the event loop, must already re-enable the menu panel and
    // every top-level menu.
    tela->close();
    EXPECT_TRUE(pnlMenu()->isEnabled());
    EXPECT_EQ(menusHabilitados(), kTodos);
    // The short wait lets the event loop run, so a deferred deletion can happen before the
    // QPointer is tested.
    QTest::qWait(20);
    EXPECT_TRUE(tela.isNull()) << "a closed screen releases itself";
}

TEST_F(NavegacaoDb, RefusedScreenShowsTheMessageFromButtonAndMenu)
{
    permiteModalidade("N");
    entra();
    QAction* itemMenu = nullptr;
    // The item is found by caption, not objectName; if several actions had that caption, the last
    // one found would be used.
    for (QAction* a : principal->findChildren<QAction*>())
        if (a->text() == u"&Modalidade"_s)
            itemMenu = a;
    ASSERT_NE(itemMenu, nullptr);
    // Both ways into the screen run the same checks, each with a fresh RespondeModais: exactly one
    // refusal text, no listing left open, and the menu panel still enabled.
    for (const std::function<void()>& abre : {std::function<void()>([&] { botaoModalidade()->click(); }),
                                              std::function<void()>([&] { itemMenu->trigger(); })}) {
        RespondeModais respostas;
        abre();
        EXPECT_EQ(respostas.textos(),
                  QStringList{u"Você não tem acesso à essa tela\nContate o Administrador do Sistema"_s});
        EXPECT_EQ(principal->telaAberta(u"TFrmModalidadeListagem"_s), nullptr);
        EXPECT_TRUE(pnlMenu()->isEnabled());
    }
}

TEST_F(NavegacaoDb, TabDoesNothingAnywhere)
{
    principal->findChild<QToolButton*>(u"SbLogin"_s)->click();
    auto* login = principal->findChild<ui::TFrmVerificaSenha*>();
    // The dialog is activated and the field focused explicitly so the key clicks land where a
    // user's keystrokes would.
    login->activateWindow();
    auto* edtLogin = login->findChild<QLineEdit*>(u"edtLogin"_s);
    edtLogin->setFocus();
    // No login is made in this test; Tab alone must leave focus on the login field.
    QTest::keyClick(edtLogin, Qt::Key_Tab);
    EXPECT_EQ(login->focusWidget(), edtLogin);
    // Enter moves on after the field's own check.
    edtLogin->setText(u"OPERADOR"_s);
    QTest::keyClick(edtLogin, Qt::Key_Return);
    EXPECT_EQ(login->focusWidget(), login->findChild<QLineEdit*>(u"edtSenha"_s));
}

TEST_F(NavegacaoDb, LogoffAndExitWriteTheirLogLinesAndCloseIgnoresTheTitleBar)
{
    permiteModalidade("S");
    entra();
    // close() goes through the window's close handling, the same path the title-bar button takes,
    // so the window staying visible shows that this path is refused.
    principal->close();
    EXPECT_TRUE(principal->isVisible()) << "the title-bar close must not end the program";

    // After logoff the user label and the receivables tile are emptied, and the menus fall back to
    // the before-login state.
    principal->findChild<QToolButton*>(u"SbLogoff"_s)->click();
    EXPECT_TRUE(principal->findChild<QLabel*>(u"LblUsuario"_s)->text().isEmpty());
    EXPECT_TRUE(principal->findChild<QLabel*>(u"lblContasReceber"_s)->text().isEmpty());
    EXPECT_EQ(menusHabilitados(), kSoUsuario);

    // Sair hides the window and closes the data module's connection, so the log is read afterwards
    // through testDb.
    principal->findChild<QToolButton*>(u"SbSair"_s)->click();
    EXPECT_FALSE(principal->isVisible());
    EXPECT_FALSE(dados->Conexao.isOpen());
    Query linhas = Query::run(testDb(), u"SELECT descricao FROM log WHERE id_usuario = :u ORDER BY id_log"_s,
                              {{u":u"_s, usuario}});
    QStringList textos;
    while (linhas.next())
        textos << linhas.value(0).toString();
    // Exactly three lines in id order: the login from entra, the logoff and the exit; the refused
    // close wrote none.
    EXPECT_EQ(textos, (QStringList{u"ACESSOU O SISTEMA"_s, u"LOGOFF"_s, u"SAIU DO SISTEMA"_s}));
}

namespace {
// Holds only warning-level messages, appended by guardaAviso while it is installed as Qt's message
// handler; the test clears it before installing the handler.
QStringList g_avisos;
void guardaAviso(QtMsgType tipo, const QMessageLogContext&, const QString& texto)
{
    if (tipo == QtWarningMsg)
        g_avisos << texto;
}
} // namespace

// With the log out of reach "Sair" still ends the program without a word to the desk, and
// the failure is written to the program's log.
TEST_F(NavegacaoDb, ExitEndsSilentlyWhenItsLogLineCannotBeWritten)
{
    permiteModalidade("S");
    entra();
    // Renaming the table makes the exit's log insert fail without touching the rest of the schema;
    // it is renamed back straight after the click, so later tests find the table.
    Query::execute(testDb(), u"RENAME TABLE log TO log_fora"_s);
    g_avisos.clear();
    // The previous handler is kept and put back right after the click, so only warnings raised
    // during the exit are collected.
    const QtMessageHandler anterior = qInstallMessageHandler(guardaAviso);
    RespondeModais respostas;
    principal->findChild<QToolButton*>(u"SbSair"_s)->click();
    qInstallMessageHandler(anterior);
    Query::execute(testDb(), u"RENAME TABLE log_fora TO log"_s);
    EXPECT_FALSE(principal->isVisible());
    EXPECT_EQ(respostas.textos(), QStringList{});
    // Exactly one captured warning may contain "saida: "; on failure the join prints every warning
    // that was captured.
    EXPECT_EQ(g_avisos.filter(u"saida: "_s).size(), 1) << g_avisos.join(u'\n').toStdString();
}

// Every button and menu item the program's screens and the main window's own actions give,
// in their order: objectName, caption, and the hint of a button or the shortcut of an item.
// Before login only the user menu and the access row work; after it every control does
// ("Atualiza Categoria" too: the program as it starts has the students' update hooked in).
TEST_F(NavegacaoDb, EveryPageAndMenuHoldsItsControlsInOrder)
{
    // A page title or menu caption with its controls, each written as
    // objectName|caption|hint-or-shortcut and compared as an ordered list.
    struct Grupo
    {
        const char* titulo;
        QStringList controles;
    };
    const Grupo paginas[] = {
        {"Cadastros Principais",
         {"SbCadAluno|Aluno|Cadastro de Alunos", "SbCadTurma|Turma|Cadastro de Turmas",
          "SbCadCombo|Combo|Cadastro de Combos", "SbCadProfessor|Professor|Cadastro de Professores",
          "SbCadSede|Sede|Cadastro de Sedes"}},
        {"Cadastros Básicos",
         {"SbCadModalidade|Modalidade|Cadastro de Modalidades",
          "SbCadFederacao|Federação|Cadastro de Federações", "SbCadEntidade|Entidade|Cadastro de Entidades",
          "SbCadPosicao|Posição|Cadastro de Posições", "SbCadCategoria|Categoria|Cadastro de Categorias",
          "SbCadTabeladePeso|Tabela de Peso|Cadastro da Tabela de Peso",
          "SbCadGraduacao|Graduação|Cadastro de Graduações",
          "SbCadRegraGraduacao|Regras de Graduação|Regras de promoção de graduação",
          "SbCadPontuacao|Pontuação|Cadastro de Pontuações"}},
        {"Documentos",
         {"SbDocContratos|Contratos|Contratos gerados",
          "SbDocCertificados|Certificados|Certificados de graduação",
          "SbDocEventos|Eventos|Documentos de eventos", "SbDocCarnes|Carnês|Arquivos de carnês"}},
        {"Financeiro",
         {"SbFinAlteraCombo|Altera Combo|Alteração do combo do aluno",
          "SbFinImprimeCarne|Imprime Carnê|Impressão de carnês",
          "SbFinRecebimento|Recebimento|Recebimento de parcelas",
          "SbFinReabrirParcela|Reabrir Parcela|Reabertura de parcela paga",
          "SbFinContasaPagar|Contas a Pagar|Contas a pagar",
          "SbFinReimprimeRecibo|Reimprime Recibo|Reimpressão de recibo",
          "SbFinReimprimeCarne|Reimprime Carnê|Reimpressão de carnê",
          "SbFinGeraNovoCarne|Gera Novo Carnê|Geração de novos carnês",
          "SbVerificaAluno|Verifica Aluno|Situação do aluno", "SbFinCaixa|Caixa|Movimento do caixa",
          "SbFinLembretes|Lembretes|Lembretes de cobrança por WhatsApp e e-mail",
          "SbFinInadimplencia|Inadimplência|Parcelas vencidas por responsável e faixa de atraso"}},
        {"Movimentação",
         {"SbMovChamada|Chamada|Chamada da turma",
          "SbChamadaVerifica|Verifica Chamada|Conferência da chamada",
          "SbMovPromocao|Promoção|Promoção de graduação",
          "SbMovCheckin|Check-in|Check-in dos alunos na entrada", "SbAtestado|Atestado|Atestados médicos",
          "SbCadEvento|Evento|Eventos e participantes", "SbCadEscalacao|Equipe|Escalação da equipe"}},
        {"Relatórios",
         {"SbRelAluno|Aluno Agrupado|Relatório de alunos agrupado",
          "SbRelContasReceber|Contas Receber|Relatório de contas a receber",
          "SbRelContasPagar|Contas Pagar|Relatório de contas a pagar",
          "SbRelPagarReceber|Pagar/Receber|Relatório de pagar x receber",
          "SbRelContasRecebidas|Contas Recebidas|Relatório de contas recebidas",
          "SbChamadaData|Chamada/Data|Relatório de chamada por data",
          "SbRelRanking|Ranking|Relatório de ranking", "SbRelCaixa|Caixa|Relatório do caixa"}},
        {"Administração",
         {"SbAdmAcesso|Acesso|Controle de acesso", "SbAdmAlteraSkin|Altera Skin|Aparência do sistema",
          "SbAdmUsuario|Usuário|Cadastro de Usuários", "SbAdmParametro|Parâmetro|Parâmetros do sistema",
          "SbAdmAlteraSenha|Altera Senha|Troca da própria senha", "SbAdmSobre|Sobre|Sobre o sistema",
          "SbAtualizaCategoria|Atualiza Categoria|Atualiza as categorias dos alunos"}},
    };
    const Grupo menus[] = {
        {"&Cadastros Principais",
         {"MnuCadAluno|&Aluno|Ctrl+F2", "MnuCadTurma|&Turma|", "MnuCadCombo|Com&bo|Ctrl+F1",
          "MnuCadProfessor|P&rofessor|", "MnuCadSede|&Sede|"}},
        {"Cadastros &Básicos",
         {"MnuCadaModalidade|&Modalidade|", "MnuCadaFederacao|&Federação|", "MnuCadaEntidade|E&ntidade|",
          "MnuCadaPosicao|&Posição|", "MnuCadaCategoria|C&ategoria|", "MnuCadaTabeladePeso|&Tabela de Peso|",
          "MnuCadaGraduacao|&Graduação|", "MnuCadaRegrasdeGraduacao|&Regras de Graduação|",
          "MnuCadaPontuacao|P&ontuação|"}},
        {"&Localização", {"MnuLocEstado|&Estado|", "MnuLocCidade|&Cidade|", "MnuLocBairro|&Bairro|"}},
        {"&Documentos",
         {"MnuDocContratos|&Contratos|", "MnuDocCertificados|Ce&rtificados|", "MnuDocEventos|&Eventos|"}},
        {"&Financeiro",
         {"MnuFinAlteraCombo|&Altera Combo|Ctrl+F6", "MnuFinImprimeCarne|Imprime &Carnê|Ctrl+F3",
          "MnuFinRecebimento|R&ecebimento|Ctrl+F4", "MnuFinReabrirParcela|Reabrir &Parcela|",
          "MnuFinContasaPagar|Co&ntas a Pagar|Ctrl+F7", "MnuFinReimprimeRecibo|Re&imprime Recibo|",
          "MnuFinReimprimeCarne|&Reimprime Carnê|", "MnuFinGeraNovoCarne|Gera Novo Car&nê|",
          "MnuFinVerificaAluno|&Verifica Aluno|", "MnuFinCaixa|Cai&xa|",
          "MnuFinLembretesdeCobranca|&Lembretes de Cobrança|",
          "MnuFinInadimplenciaporIdade|&Inadimplência por Idade|"}},
        {"&Movimentação",
         {"MnuMovChamada|Chama&da|", "MnuMovVerificaChamada|&Verifica Chamada|",
          "MnuMovPromocaodeGraduacao|&Promoção de Graduação|", "MnuMovCheckin|&Check-in|",
          "MnuMovAtestado|&Atestado|", "MnuMovEvento|&Evento|",
          "MnuMovEscalacaoEquipe|E&scalação / Equipe|"}},
        {"&Relatórios",
         {"MnuRelAlunoAgrupado|&Aluno Agrupado|", "MnuRelContasaReceber|Contas a &Receber|",
          "MnuRelContasaPagar|Contas a &Pagar|", "MnuRelContasaPagarxReceber|Contas a Pagar &x Receber|",
          "MnuRelContasRecebidas|Contas Rece&bidas|", "MnuRelChamadapordata|Chamada por &data|",
          "MnuRelRanking|&Ranking|", "MnuRelCaixa|&Caixa|"}},
        {"&Administração",
         {"MnuAdmAcesso|Acesso|", "MnuAdmAlteraSkin|Altera Skin|", "MnuAdmUsuario|Usuário|",
          "MnuAdmParametro|Parâmetro|", "MnuAdmAlteraSenha|Altera Senha|", "MnuAdmSobre|Sobre|"}},
        {"&Usuário", {"MnuUsuLogin|&Login|", "MnuUsuLogoff|&Logoff|", "MnuUsuSair|Sai&r|"}},
    };
    // Checks the whole layout for one login state: page count and titles, each tool button's name,
    // text, tooltip and enabled flag, then the top-level menu captions and each item's name, text,
    // shortcut and enabled flag.
    const auto confere = [&](bool logado) {
        SCOPED_TRACE(logado ? "logged in" : "logged out");
        auto* pgc = principal->findChild<QTabWidget*>(u"PgcMenu"_s);
        // ASSERT, not EXPECT, because the loop below indexes paginas by the tab count and must not
        // run past the table.
        ASSERT_EQ(pgc->count(), int(std::size(paginas)));
        EXPECT_EQ(pgc->isEnabled(), logado);
        for (int p = 0; p < pgc->count(); ++p) {
            EXPECT_EQ(pgc->tabText(p), P(paginas[p].titulo));
            QStringList controles;
            // The buttons are listed in findChildren order, which follows the order the children
            // were created, so a button created elsewhere in the sequence changes the list.
            for (const QToolButton* b : pgc->widget(p)->findChildren<QToolButton*>()) {
                controles << b->objectName() + u'|' + b->text() + u'|' + b->toolTip();
                EXPECT_EQ(b->isEnabled(), logado) << b->objectName().toStdString();
            }
            EXPECT_EQ(controles, paginas[p].controles);
        }
        const QList<QAction*> barra = principal->menuBar()->actions();
        ASSERT_EQ(barra.size(), int(std::size(menus)));
        for (int m = 0; m < barra.size(); ++m) {
            EXPECT_EQ(barra.at(m)->text(), P(menus[m].titulo));
            QStringList controles;
            for (const QAction* a : barra.at(m)->menu()->actions()) {
                controles << a->objectName() + u'|' + a->text() + u'|' + a->shortcut().toString();
                const QString nome = a->objectName();
                // Login is enabled only while logged out, Sair always, and every other item only
                // when logged in; for logado false this gives MnuUsuLogin true, MnuUsuSair true
                // and MnuUsuLogoff false.
                const bool habilitado =
                    nome == u"MnuUsuLogin"_s ? !logado : nome == u"MnuUsuSair"_s || logado;
                EXPECT_EQ(a->isEnabled(), habilitado) << a->objectName().toStdString();
            }
            EXPECT_EQ(controles, menus[m].controles);
        }
    };
    confere(false);
    // Logs in through the support helper, without permiteModalidade; SbCadModalidade and every
    // other control are still expected enabled afterwards.
    tervano::test::entraComo(*dados, *principal);
    confere(true);
}
