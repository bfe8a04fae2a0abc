#pragma once

#include "ui/base/contexto.h"
#include "ui/base/painelresumo.h"
#include "ui/base/screenregistry.h"
#include "ui/base/tarefasemfundo.h"
#include "ui/main/navegacao.h"

#include <functional>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTimer;
class QToolButton;

namespace tervano::ui {

class QuadroResumo;
class TDataModulo;
class Tela;

// The program's main window, a shell: navigation (access row, button pages, main menu), the
// location's background picture, the dashboard and the timers. What the subsystems add to it
// comes through the services it is given: the dashboard's tiles (`PainelResumo`) and the
// background jobs with their actions and after-login checks (`TarefasEmFundo`).
class TFrmPrincipal : public QMainWindow
{
    Q_OBJECT
public:
    TFrmPrincipal(TDataModulo& dados, ScreenRegistry& registro, PainelResumo& painel, TarefasEmFundo& tarefas,
                  QWidget* parent = nullptr);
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

    // The dashboard's background figures, read again (see `QuadroResumo::atualiza`), and
    // whether a count of them is still running (tests wait for it).
    void atualizaPainel();
    bool painelAtualizando() const;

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
    // While a background job runs the desk waits for it: the navigation is held and the ping
    // stops. Releasing puts back the state from before.
    void seguraNavegacao(bool segura);
    void ligaTarefas();

    TDataModulo& m_dados;
    ScreenRegistry& m_registro;
    PainelResumo& m_painel;
    TarefasEmFundo& m_tarefas;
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
    QuadroResumo* m_quadro = nullptr;
    QTimer* m_tmrPing = nullptr;
    QTimer* m_tmrFuncoes = nullptr;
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
