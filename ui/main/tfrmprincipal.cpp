/*
 * Builds and runs the main window. It lays out the access buttons, one tab page per navigation
 * page, the main menu, the background picture, the dashboard and a strip for background jobs, then
 * starts logged out. Every button and menu item goes through `aciona`, which opens a screen or
 * runs a login, logoff, exit or job action. An open screen or a running job holds the navigation,
 * and the screen's `fechada` signal or the job's `terminou` signal gives it back. Login turns the
 * menus on and starts the timers; logoff closes the open screens and resets.
 */
#include "ui/main/tfrmprincipal.h"

#include "core/acesso.h"
#include "core/store/imagemsedestore.h"
#include "core/texto.h"
#include "ui/base/barraprogresso.h"
#include "ui/base/falha.h"
#include "ui/base/filtrotab.h"
#include "ui/base/mensagem.h"
#include "ui/base/skins.h"
#include "ui/base/tela.h"
#include "ui/main/botaonavegacao.h"
#include "ui/main/navegacao.h"
#include "ui/main/quadroresumo.h"
#include "ui/main/tdatamodulo.h"
#include "ui/main/tfrmalterasenha.h"
#include "ui/main/tfrmverificasenha.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervano::ui {

namespace {

// "Tabela de Peso" -> "SbTabeladePeso": control names built from the captions.
QString nomeControle(const QString& prefixo, const QString& texto)
{
    // Form D splits an accented letter into its base letter plus a mark, so the ASCII test keeps
    // the base letter and drops the mark, the spaces and the punctuation; e.g. prefix "Mnu" with
    // "Relatórios" gives "MnuRelatorios".
    QString nome = prefixo;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            nome += c;
    return nome;
}

QToolButton* botao(QWidget* parent, const QString& nome, const QString& texto, const QString& dica)
{
    auto* b = new BotaoNavegacao(parent);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    return b;
}

} // namespace

TFrmPrincipal::TFrmPrincipal(TDataModulo& dados, ScreenRegistry& registro, PainelResumo& painel,
                             TarefasEmFundo& tarefas, QWidget* parent)
    : QMainWindow(parent), m_dados(dados), m_registro(registro), m_painel(painel),
      m_tarefas(tarefas), m_contexto{dados.Conexao, dados.sessao, *dados.Funcoes, dados.ini(),
                                     dados.AUXPastaSistema},
      m_itens(itensNavegacao(registro))
{
    setObjectName(u"FrmPrincipal"_s);
    // Screens open other screens through the context. This path skips the access check and returns
    // the open instance, or null when the class is unknown or its factory built nothing.
    m_contexto.abreTela = [this](const QString& classe) -> Tela* {
        return abreTelaSemVerificacao(classe) ? telaAberta(classe) : nullptr;
    };
    m_contexto.carregaImagemFundo = [this] { PROCarregaImagemFundo(); };
    m_contexto.atualizaPainel = [this] { atualizaPainel(); };
    // Falha is pointed at the working connection for as long as this window lives; the destructor
    // clears it again.
    Falha::defineConexao(&m_dados.Conexao);
    setWindowTitle(u"Sistema Tervano"_s);
    // The title-bar close does nothing: the program ends only through "Sair".
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint);
    // Fields are left with Enter only, in every window of the program.
    qApp->installEventFilter(new FiltroTab(this));
    montaTela();
    montaMenus();

    // Every 10 s the working connection is pinged, and the web connection too when it has a
    // database name set.
    m_tmrPing = new QTimer(this);
    m_tmrPing->setObjectName(u"TmrPing"_s);
    m_tmrPing->setInterval(10000);
    connect(m_tmrPing, &QTimer::timeout, this, [this] {
        // Silent: a failure now is retried at the next tick.
        m_dados.Conexao.ping();
        if (!m_dados.ConexaoWeb.settings().database.isEmpty())
            m_dados.ConexaoWeb.ping();
    });
    m_tmrFuncoes = new QTimer(this);
    m_tmrFuncoes->setObjectName(u"TmrFuncoes"_s);
    m_tmrFuncoes->setInterval(3000);
    // One-shot: 3 s after login the timer stops itself and runs the background jobs' after-login
    // checks.
    connect(m_tmrFuncoes, &QTimer::timeout, this, [this] {
        m_tmrFuncoes->stop();
        m_tarefas.verificaAposEntrar();
    });
    // The job signals are connected before criacao, which hides the job strip and puts the window
    // in the logged-out state.
    ligaTarefas();
    criacao();
}

TFrmPrincipal::~TFrmPrincipal()
{
    Falha::defineConexao(nullptr);
}

void TFrmPrincipal::montaTela()
{
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 4);

    m_pnlMenu = new QWidget(central);
    m_pnlMenu->setObjectName(u"PnlMenu"_s);
    auto* menuLayout = new QHBoxLayout(m_pnlMenu);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    auto* acesso = new QVBoxLayout;
    m_btnLogin = botao(m_pnlMenu, u"SbLogin"_s, u"Login"_s, u"Entrar no sistema"_s);
    m_btnLogoff = botao(m_pnlMenu, u"SbLogoff"_s, u"Logoff"_s, u"Sair do usuário atual"_s);
    m_btnSair = botao(m_pnlMenu, u"SbSair"_s, u"Sair"_s, u"Fechar o sistema"_s);
    for (QToolButton* b : {m_btnLogin, m_btnLogoff, m_btnSair})
        acesso->addWidget(b);
    connect(m_btnLogin, &QToolButton::clicked, this, &TFrmPrincipal::abreLogin);
    connect(m_btnLogoff, &QToolButton::clicked, this, &TFrmPrincipal::logoff);
    connect(m_btnSair, &QToolButton::clicked, this, &TFrmPrincipal::sair);
    menuLayout->addLayout(acesso);

    m_pgcMenu = new QTabWidget(m_pnlMenu);
    m_pgcMenu->setObjectName(u"PgcMenu"_s);
    QList<QHBoxLayout*> paginas;
    // One tab page is made per navigation page, in order. `paginas` keeps each page's layout at
    // the same index, so an item's page number picks both the name and the layout.
    for (const QString& pagina : paginasNavegacao()) {
        auto* page = new QWidget(m_pgcMenu);
        page->setObjectName(nomeControle(u"Tbs"_s, pagina));
        auto* pl = new QHBoxLayout(page);
        pl->setAlignment(Qt::AlignLeft);
        paginas.append(pl);
        m_pgcMenu->addTab(page, pagina);
    }
    for (const ItemNavegacao& item : std::as_const(m_itens)) {
        // Items with no button appear only in the menu.
        if (!item.botao)
            continue;
        const QString pagina = paginasNavegacao().at(int(item.botao->pagina));
        QHBoxLayout* pl = paginas.at(int(item.botao->pagina));
        // A button with no explicit name is named from the first three letters of its page plus
        // its caption; e.g. page "Cadastros" and caption "Alunos" give "SbCadAlunos".
        const QString nome = item.botao->nome.isEmpty()
                                 ? nomeControle(u"Sb"_s, pagina.left(3) + item.botao->texto)
                                 : item.botao->nome;
        QToolButton* b = botao(pl->parentWidget(), nome, item.botao->texto, item.botao->dica);
        pl->addWidget(b);
        // Controls are grouped by the item's key, so atualizaHabilitados can switch every control
        // of one screen or action together.
        m_botoes[item.chave()].append(b);
        connect(b, &QToolButton::clicked, this, [this, &item] { aciona(item); });
    }
    menuLayout->addWidget(m_pgcMenu, 1);
    layout->addWidget(m_pnlMenu);

    auto* corpo = new QHBoxLayout;
    m_imgPrincipal = new QLabel(central);
    m_imgPrincipal->setObjectName(u"ImgPrincipal"_s);
    m_imgPrincipal->setAlignment(Qt::AlignCenter);
    m_imgPrincipal->setMinimumSize(320, 240);
    // The Ignored policy lets the label shrink below its pixmap, so resizing the window rescales
    // the picture instead of keeping the label large.
    m_imgPrincipal->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // Until the location has a background picture, the program's name fills the space.
    m_imgPrincipal->setText(u"Sistema Tervano"_s);
    m_imgPrincipal->setStyleSheet(u"color: #b7c0cc; font-size: 40pt; font-weight: bold;"_s);
    corpo->addWidget(m_imgPrincipal, 1);

    m_quadro = new QuadroResumo(m_painel, m_contexto, central);
    corpo->addWidget(m_quadro);
    layout->addLayout(corpo, 1);

    m_pnlAtualizacao = new QWidget(central);
    m_pnlAtualizacao->setObjectName(u"PnlAtualizacao"_s);
    auto* al = new QHBoxLayout(m_pnlAtualizacao);
    m_lblStatus = new QLabel(m_pnlAtualizacao);
    m_lblStatus->setObjectName(u"LblStatus"_s);
    QFont fonteStatus = m_lblStatus->font();
    fonteStatus.setPointSize(10);
    m_lblStatus->setFont(fonteStatus);
    m_pbAtualizacao = percentualSoEmAndamento(new QProgressBar(m_pnlAtualizacao));
    m_pbAtualizacao->setObjectName(u"PbAtualizacao"_s);
    al->addWidget(m_lblStatus);
    al->addWidget(m_pbAtualizacao, 1);
    layout->addWidget(m_pnlAtualizacao);
    setCentralWidget(central);
}

void TFrmPrincipal::montaMenus()
{
    // Menus are created in the order of menusNavegacao, so an item's menu number indexes `m_menus`
    // directly.
    for (const QString& titulo : menusNavegacao()) {
        QMenu* menu = menuBar()->addMenu(titulo);
        menu->setObjectName(nomeControle(u"Mnu"_s, titulo));
        m_menus.append(menu);
    }
    for (const ItemNavegacao& item : std::as_const(m_itens)) {
        if (!item.itemMenu)
            continue;
        QMenu* menu = m_menus.at(int(item.itemMenu->menu));
        QAction* acao = menu->addAction(item.itemMenu->texto);
        // Action names use the first four letters of the menu title; e.g. "Arquivo" with "Sair"
        // gives "MnuArquSair".
        acao->setObjectName(nomeControle(u"Mnu"_s, menu->title().left(4) + item.itemMenu->texto));
        if (!item.itemMenu->atalho.isEmpty())
            acao->setShortcut(QKeySequence(item.itemMenu->atalho));
        m_acoes[item.chave()].append(acao);
        connect(acao, &QAction::triggered, this, [this, &item] { aciona(item); });
        // The login and logoff actions are kept separately because their enabling follows the
        // login state, and atualizaHabilitados leaves them alone.
        if (item.acao == kAcaoLogin)
            m_mnuLogin = acao;
        else if (item.acao == kAcaoLogoff)
            m_mnuLogoff = acao;
    }
}

// Shared reset for construction and for logoff. It hides the job strip, makes sure the temporary
// image folder exists, applies the skin again, returns to the first tab and the logged-out state,
// and stops the after-login timer.
void TFrmPrincipal::criacao()
{
    m_pnlAtualizacao->hide();
    // The folder path is stored in the context so screens can use it; mkpath succeeds when the
    // folder already exists.
    m_contexto.AUXPastaImagensTemp = m_dados.AUXPastaSistema + u"imagens/temp/"_s;
    QDir().mkpath(m_contexto.AUXPastaImagensTemp);
    PROAtualizaSkin();
    m_pgcMenu->setCurrentIndex(0);
    estadoDeslogado();
    m_tmrFuncoes->stop();
}

void TFrmPrincipal::estadoDeslogado()
{
    m_logado = false;
    // The button pages are disabled while logged out, but the access row stays usable so Login can
    // still be clicked.
    m_pgcMenu->setEnabled(false);
    m_pgcMenu->setCurrentIndex(0);
    m_pnlMenu->setEnabled(true);
    m_btnLogin->setEnabled(true);
    m_btnLogoff->setEnabled(false);
    atualizaHabilitados();
    PRODesabilitaMenus();
}

void TFrmPrincipal::estadoLogado()
{
    m_logado = true;
    m_btnLogin->setEnabled(false);
    m_btnLogoff->setEnabled(true);
    m_pnlMenu->setEnabled(true);
    m_pgcMenu->setEnabled(true);
    atualizaHabilitados();
    PROHabilitaMenus();
}

void TFrmPrincipal::atualizaHabilitados()
{
    // A screen's control is usable once someone is logged in; the category update also needs
    // its subsystem to have hooked it in.
    const auto pronto = [this](const QString& chave) {
        // Login, logoff and exit always pass this check; e.g. while logged out a screen's button
        // is off but the Login button stays on.
        if (chave == kAcaoLogin || chave == kAcaoLogoff || chave == kAcaoSair)
            return true;
        if (chave == kAcaoAtualizaCategoria)
            return m_logado && m_tarefas.temAcao(chave);
        return m_logado;
    };
    for (auto it = m_botoes.cbegin(); it != m_botoes.cend(); ++it)
        for (QWidget* b : it.value())
            b->setEnabled(pronto(it.key()));
    for (auto it = m_acoes.cbegin(); it != m_acoes.cend(); ++it)
        for (QAction* a : it.value())
            if (a != m_mnuLogin && a != m_mnuLogoff)
                a->setEnabled(pronto(it.key()));
}

void TFrmPrincipal::PRODesabilitaMenus()
{
    // Logged out, only the menu at index 8 keeps its title enabled; the login and logoff actions
    // are then set directly.
    for (int i = 0; i < m_menus.size(); ++i)
        m_menus.at(i)->menuAction()->setEnabled(i == 8);
    m_mnuLogin->setEnabled(true);
    m_mnuLogoff->setEnabled(false);
}

// Used while a screen is open or a job runs: every menu title is disabled, including the one that
// holds login.
void TFrmPrincipal::PRODesabilitaMenusTotal()
{
    for (QMenu* menu : m_menus)
        menu->menuAction()->setEnabled(false);
}

void TFrmPrincipal::PROHabilitaMenus()
{
    for (QMenu* menu : m_menus)
        menu->menuAction()->setEnabled(true);
    m_mnuLogin->setEnabled(false);
    m_mnuLogoff->setEnabled(true);
}

void TFrmPrincipal::seguraNavegacao(bool segura)
{
    // A repeated call with the same value is ignored, so a second hold cannot overwrite the saved
    // state with the already-disabled one.
    if (segura == m_navegacaoSegura)
        return;
    m_navegacaoSegura = segura;
    if (segura) {
        // Remembers whether the menu row was usable; e.g. it is false when an open screen had
        // already taken the row.
        m_menuAntesDeSegurar = m_pnlMenu->isEnabled();
        m_pnlMenu->setEnabled(false);
        PRODesabilitaMenusTotal();
        m_tmrPing->stop();
        return;
    }
    // The ping restarts only for a logged-in user, to match logoff, which stops it.
    if (m_logado)
        m_tmrPing->start();
    // A screen open meanwhile keeps the navigation until it closes.
    if (m_menuAntesDeSegurar) {
        m_pnlMenu->setEnabled(true);
        if (m_logado)
            PROHabilitaMenus();
        else
            PRODesabilitaMenus();
    }
}

void TFrmPrincipal::PROAtualizaSkin()
{
    // Reads the skin from the settings file's SKIN section, defaulting to "Android OS", and
    // applies it from the program folder's skins.
    m_dados.AUXSkin = m_dados.ini().value(u"SKIN"_s, u"DESCRICAO"_s, u"Android OS"_s);
    Skins::aplica(Skins::pasta(m_dados.AUXPastaSistema), m_dados.AUXSkin);
}

void TFrmPrincipal::PROCarregaImagemFundo()
{
    const QByteArray bytes =
        carregaImagemSede(m_dados.Conexao, m_dados.sessao.AUXIdSedeAtiva, ImagemSede::Fundo);
    // An empty result means the location has no stored picture, and the title text or the earlier
    // picture stays.
    if (bytes.isEmpty())
        return;
    QPixmap imagem;
    // The data is read only as JPEG; if loading fails, the label is left unchanged.
    if (imagem.loadFromData(bytes, "JPEG")) {
        m_fundo = imagem;
        atualizaImagem();
    }
}

void TFrmPrincipal::atualizaImagem()
{
    // Until a picture loads, resizing keeps the title text.
    if (m_fundo.isNull())
        return;
    // Scaling always starts from the kept original, so repeated resizes do not blur the picture.
    m_imgPrincipal->setPixmap(
        m_fundo.scaled(m_imgPrincipal->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFrmPrincipal::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    atualizaImagem();
}

void TFrmPrincipal::aciona(const ItemNavegacao& item)
{
    // Items with a screen code above 0 go through the access check, and the others open without
    // it. Anything that is neither a screen nor one of the three access actions is passed to the
    // background jobs by its action key.
    if (item.tela) {
        if (item.tela->codigo > 0)
            abreTelaPorCodigo(item.tela->codigo);
        else
            abre(*item.tela);
    } else if (item.acao == kAcaoLogin)
        abreLogin();
    else if (item.acao == kAcaoLogoff)
        logoff();
    else if (item.acao == kAcaoSair)
        sair();
    else
        m_tarefas.aciona(item.acao);
}

bool TFrmPrincipal::abreTelaPorCodigo(int codigo)
{
    const DescritorTela* descritor = m_registro.porCodigo(codigo);
    if (!descritor)
        return false;
    bool permitido = false;
    // When protege returns false the screen is not opened. A negative answer from the check warns
    // the user instead.
    if (!protege(this, [&] {
            permitido = FNCVerificaAcesso(m_dados.Conexao, m_dados.sessao.AUXIdUsuarioLogado, codigo);
        }))
        return false;
    if (!permitido) {
        Mensagem::aviso(this, u"Você não tem acesso à essa tela\nContate o Administrador do Sistema"_s);
        return false;
    }
    return abre(*descritor);
}

bool TFrmPrincipal::abreTelaSemVerificacao(const QString& classe)
{
    const DescritorTela* descritor = m_registro.porClasse(classe);
    return descritor && abre(*descritor);
}

bool TFrmPrincipal::abre(const DescritorTela& descritor)
{
    // There is one instance per class: an already open screen is brought to the front instead of
    // building another.
    Tela* tela = telaAberta(descritor.classe);
    if (!tela) {
        tela = descritor.fabrica ? descritor.fabrica(m_contexto) : nullptr;
        if (!tela)
            return false;
        // A list opened again by its edit screen keeps the rights of its own code.
        if (descritor.codigo > 0)
            tela->defineCodigoTela(descritor.codigo);
        mostraTela(tela, descritor.classe);
    } else {
        tela->show();
        tela->raise();
        tela->activateWindow();
    }
    // Any opened screen takes the navigation until its `fechada` signal, connected in mostraTela,
    // gives it back.
    m_pnlMenu->setEnabled(false);
    PRODesabilitaMenusTotal();
    return true;
}

void TFrmPrincipal::mostraTela(Tela* tela, const QString& classe)
{
    // The map holds a QPointer, so an entry whose screen was deleted reads as null.
    m_telas.insert(classe, tela);
    connect(tela, &Tela::fechada, this, [this, classe](bool entregando) {
        m_telas.remove(classe);
        // A screen handing over to another one (entregando) leaves the navigation held for the
        // next screen.
        if (entregando)
            return;
        m_pnlMenu->setEnabled(true);
        PROHabilitaMenus();
    });
    tela->show();
}

Tela* TFrmPrincipal::telaAberta(const QString& classe) const
{
    return m_telas.value(classe);
}

void TFrmPrincipal::abreLogin()
{
    // Only one login window exists at a time; a second click just raises it, and m_login, a
    // QPointer, clears when that window is deleted.
    if (m_login) {
        m_login->raise();
        return;
    }
    m_pnlMenu->setEnabled(false);
    auto* login = new TFrmVerificaSenha(m_dados.Conexao, m_dados.sessao, *m_dados.Funcoes, this);
    m_login = login;
    connect(login, &TFrmVerificaSenha::acessoLiberado, this, &TFrmPrincipal::entrou);
    // Closing the login window gives the access row back, and turns the menus on only when the
    // login succeeded.
    connect(login, &Tela::fechada, this, [this] {
        m_pnlMenu->setEnabled(true);
        if (m_logado)
            PROHabilitaMenus();
    });
    login->show();
}

void TFrmPrincipal::entrou()
{
    // The session already holds the user and the active location at this point, so the location's
    // picture can be read before the controls are enabled.
    PROCarregaImagemFundo();
    estadoLogado();
    show();
    m_quadro->entrou();
    m_tmrPing->start();
    m_tmrFuncoes->start();
}

void TFrmPrincipal::atualizaPainel()
{
    m_quadro->atualiza();
}

void TFrmPrincipal::ligaTarefas()
{
    m_tarefas.defineJanela(this, &m_dados.Conexao);
    // A job start sets the bar to 0 of 1 until the first `andamento` gives the real total, and
    // holds the navigation.
    connect(&m_tarefas, &TarefasEmFundo::comecou, this, [this](const QString& status) {
        m_lblStatus->setText(status);
        m_pbAtualizacao->setRange(0, 1);
        m_pbAtualizacao->setValue(0);
        m_pnlAtualizacao->show();
        seguraNavegacao(true);
    });
    connect(&m_tarefas, &TarefasEmFundo::andamento, this, [this](int feitos, int total) {
        m_pbAtualizacao->setRange(0, total);
        m_pbAtualizacao->setValue(feitos);
    });
    connect(&m_tarefas, &TarefasEmFundo::terminou, this, [this] {
        m_pnlAtualizacao->hide();
        seguraNavegacao(false);
    });
}

bool TFrmPrincipal::painelAtualizando() const
{
    return m_quadro->atualizando();
}

void TFrmPrincipal::logoff()
{
    // The log line is written while the session still names the user; its result is ignored, so a
    // failed write does not stop the logoff.
    protege(this, [&] {
        m_dados.Funcoes->PROGravaLog(this, u"LOGOFF"_s, m_dados.sessao.AUXIdUsuarioLogado, true);
    });
    // Entries can be null for screens already gone, so each one is checked before it is closed.
    for (auto it = m_telas.begin(); it != m_telas.end(); ++it)
        if (it.value())
            it.value()->close();
    m_telas.clear();
    m_tmrPing->stop();
    m_quadro->saiu();
    // criacao also disables the navigation and stops the one-shot timer, so logoff ends in the
    // same state as start-up.
    criacao();
}

void TFrmPrincipal::sair()
{
    // Only a logged-in session writes the exit log line.
    if (!m_dados.sessao.AUXIdUsuarioLogado.isEmpty()) {
        // The program must always be able to end, even with the database gone: no message.
        emSilencio("saida", [&] {
            m_dados.Funcoes->PROGravaLog(this, u"SAIU DO SISTEMA"_s, m_dados.sessao.AUXIdUsuarioLogado, true);
        });
    }
    m_dados.ConexaoWeb.close();
    m_dados.Conexao.close();
    m_tmrPing->stop();
    m_tmrFuncoes->stop();
    m_quadro->para();
    // Setting m_saindo before close is what lets closeEvent accept; any other attempt to close the
    // window is ignored.
    m_saindo = true;
    close();
}

void TFrmPrincipal::closeEvent(QCloseEvent* event)
{
    if (!m_saindo) {
        event->ignore();
        return;
    }
    // Open screens are closed before the main window accepts its own close.
    for (const QPointer<Tela>& tela : std::as_const(m_telas))
        if (tela)
            tela->close();
    event->accept();
}

} // namespace tervano::ui
