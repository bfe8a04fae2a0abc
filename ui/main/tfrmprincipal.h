#pragma once

#include "ui/base/contexto.h"
#include "ui/base/screenregistry.h"
#include "ui/main/navegacao.h"

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace tervano::app {
class TDataModulo;
}

namespace tervano::ui {

class ContagemEmFundo;
class Tela;

// The program's main window: navigation (access row, button pages, main menu), the
// location's background picture, the dashboard and the three timers.
class TFrmPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    TFrmPrincipal(app::TDataModulo& dados, ScreenRegistry& registro, QWidget* parent = nullptr);
    ~TFrmPrincipal() override;

    Contexto& contexto() { return m_contexto; }
    ScreenRegistry& registro() { return m_registro; }

    // Navigation states.
    void PRODesabilitaMenus();
    void PRODesabilitaMenusTotal();
    void PROHabilitaMenus();
    void PROAtualizaSkin();
    void PROCarregaImagemFundo();

    // Opens a screen by its code, after the access check; false when refused or not built.
    bool abreTelaPorCodigo(int codigo);
    // Opens a screen that needs no access check.
    bool abreTelaSemVerificacao(const QString& classe);
    Tela* telaAberta(const QString& classe) const;

    // Login hand-over: called by the login screen after a successful validation.
    void entrou();
    void logoff();
    void sair();

    // The yearly category update is hooked in by its subsystem.
    std::function<void(TFrmPrincipal&)> verificaCategorias;
    std::function<void(TFrmPrincipal&)> atualizaCategoriasAgora;
    // The dashboard's absent students: their number, and the list it opens. Hooked in by the
    // attendance subsystem; without it the dashboard shows no such line. The hook is asked on
    // the window's thread and gives the count to run, which gets a connection of its own and
    // runs on another thread.
    using ContagemAusentes = std::function<int(db::Database& conexao)>;
    std::function<ContagemAusentes(TFrmPrincipal&)> contaAlunosAusentes;
    // Reads the dashboard's figures of the active location again: at login, every few minutes
    // (`TmrPainel`) and when a screen asks. The count runs in the background, so a slow server
    // never holds the window; its figure shows when it arrives. A count already running is
    // not started twice.
    void atualizaPainel();
    // Whether a count of the dashboard is still running (tests wait for it).
    bool painelAtualizando() const;

    QString AUXFuncaoCategorias;
    // The update's progress panel, hidden except while it runs.
    QWidget* PnlAtualizacao() const { return m_pnlAtualizacao; }
    QLabel* LblStatus() const { return m_lblStatus; }
    QProgressBar* PbAtualizacao() const { return m_pbAtualizacao; }
    // While a long run keeps the working connection inside one transaction, nothing else may
    // reach it: the navigation is held and the ping stops (a reconnection would end the
    // transaction under the run). Releasing puts back the state from before.
    void seguraNavegacao(bool segura);

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void montaTela();
    void montaMenus();
    void criacao();
    void estadoDeslogado();
    void estadoLogado();
    void aciona(const ItemNavegacao& item);
    bool abre(const DescritorTela& descritor);
    void abreLogin();
    void mostraTela(Tela* tela, const QString& classe);
    void atualizaImagem();
    void atualizaHabilitados();

    app::TDataModulo& m_dados;
    ScreenRegistry& m_registro;
    Contexto m_contexto;
    // The buttons and menu items, built once from the registered screens: their slots hold
    // references to these.
    const QList<ItemNavegacao> m_itens;

    QWidget* m_pnlMenu = nullptr;
    QTabWidget* m_pgcMenu = nullptr;
    QToolButton* m_btnLogin = nullptr;
    QToolButton* m_btnLogoff = nullptr;
    QToolButton* m_btnSair = nullptr;
    QLabel* m_imgPrincipal = nullptr;
    QPixmap m_fundo;
    QWidget* m_pnlAtualizacao = nullptr;
    QLabel* m_lblStatus = nullptr;
    QProgressBar* m_pbAtualizacao = nullptr;
    QLabel* m_lblHora = nullptr;
    QLabel* m_lblData = nullptr;
    QLabel* m_lblUsuario = nullptr;
    QLabel* m_lblSedeAtiva = nullptr;
    QLabel* m_lblContasReceber = nullptr;
    QLabel* m_lblContasPagar = nullptr;
    QLabel* m_rotuloAusentes = nullptr;
    QPushButton* m_btnAlunosAusentes = nullptr;
    QTimer* m_tmrHora = nullptr;
    QTimer* m_tmrPing = nullptr;
    QTimer* m_tmrFuncoes = nullptr;
    QTimer* m_tmrPainel = nullptr;
    ContagemEmFundo* m_contagem = nullptr;
    // Changes at every login and logoff: a count started before belongs to another session
    // (perhaps another location) and is dropped when it arrives.
    int m_geracaoPainel = 0;
    bool m_painelPendente = false;
    QList<QMenu*> m_menus;
    QAction* m_mnuLogin = nullptr;
    QAction* m_mnuLogoff = nullptr;
    // Buttons and menu items of each screen class, for enabling them together.
    QHash<QString, QList<QWidget*>> m_botoes;
    QHash<QString, QList<QAction*>> m_acoes;
    QHash<QString, QPointer<Tela>> m_telas;
    QPointer<QWidget> m_login;
    bool m_logado = false;
    bool m_saindo = false;
    bool m_navegacaoSegura = false;
    bool m_menuAntesDeSegurar = false;
};

} // namespace tervano::ui
