/*
 * Builds and runs the list screen. The constructor lays out the button bar, the search row, a grid
 * over a lazily paging model and a status line, and wires each button to its action; F2 to F6
 * reach the same actions through keyPressEvent. On first show it reads the user's rights, opens
 * the default statement and selects the first row. Each model reset or change of current row runs
 * PROAtualizaBotoes, so the buttons follow the row count and the rights. Store calls run inside
 * protege, whose false result stops the action. A detail panel can hold the list (segura) until
 * its edit ends (solta).
 */
#include "ui/base/tfrmpadraolistagem.h"

#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/paineldetalhe.h"
#include "ui/base/salvarcsv.h"
#include "ui/base/tfrmpadraocadastro.h"
#include "ui/base/upperlineedit.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervano::ui {

TFrmPadraoListagem::TFrmPadraoListagem(Contexto& contexto, const QString& classe, const QString& titulo,
                                       QList<ColunaGrade> colunas, const QString& campoChave,
                                       const QString& classeCadastro, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_campoChave(campoChave), m_classeCadastro(classeCadastro)
{
    setObjectName(classe);
    setWindowTitle(titulo);

    m_layout = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    m_sbNovo = botao("SbNovo", "Novo (F2)");
    m_sbEditar = botao("SbEditar", "Editar (F3)");
    m_sbExcluir = botao("SbExcluir", "Excluir (F4)");
    m_sbImprimir = botao("SbImprimir", "Imprimir (F5)");
    m_sbSair = botao("SbSair", "Sair (F6)");
    for (QToolButton* b : {m_sbNovo, m_sbEditar, m_sbExcluir, m_sbImprimir, m_sbSair})
        barra->addWidget(b);
    barra->addStretch();
    m_layout->addLayout(barra);

    auto* pesquisa = new QHBoxLayout;
    m_edtPesquisa = new UpperLineEdit(this);
    m_edtPesquisa->setObjectName(u"EdtPesquisa"_s);
    m_btnPesquisar = new QPushButton(u"&Pesquisar"_s, this);
    m_btnPesquisar->setObjectName(u"BtnPesquisar"_s);
    m_btnLimpar = new QPushButton(u"&Limpar"_s, this);
    m_btnLimpar->setObjectName(u"BtnLimpar"_s);
    pesquisa->addWidget(m_edtPesquisa, 1);
    pesquisa->addWidget(m_btnPesquisar);
    m_btnExportarCsv = nomeado(new QPushButton(u"Exportar CSV"_s, this), "BtnExportarCsv");
    pesquisa->addWidget(m_btnLimpar);
    pesquisa->addWidget(m_btnExportarCsv);
    m_layout->addLayout(pesquisa);

    m_modelo = new LazyQueryModel(contexto.conexao, std::move(colunas), this);
    m_dbgDados = new QTableView(this);
    m_dbgDados->setObjectName(u"DbgDados"_s);
    m_dbgDados->setModel(m_modelo);
    m_dbgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbgDados->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbgDados->setAlternatingRowColors(true);
    m_dbgDados->verticalHeader()->setDefaultSectionSize(22);
    m_dbgDados->verticalHeader()->hide();
    m_dbgDados->horizontalHeader()->setStretchLastSection(true);
    // Each column takes its own width, or 220 when its largura is zero or negative: a column with
    // largura 0 opens 220 pixels wide.
    for (int c = 0; c < m_modelo->colunas().size(); ++c)
        m_dbgDados->setColumnWidth(
            c, m_modelo->colunas().at(c).largura > 0 ? m_modelo->colunas().at(c).largura : 220);
    m_dbgDados->setMinimumSize(640, 360);
    m_layout->addWidget(m_dbgDados, 1);

    m_stbStatus = new QStatusBar(this);
    m_stbStatus->setObjectName(u"StbStatus"_s);
    m_stbStatus->setSizeGripEnabled(false);
    m_lblStatus = new QLabel(m_stbStatus);
    m_lblStatus->setObjectName(u"LblStatus"_s);
    m_stbStatus->addWidget(m_lblStatus, 1);
    m_layout->addWidget(m_stbStatus);

    connect(m_sbNovo, &QToolButton::clicked, this, &TFrmPadraoListagem::novo);
    connect(m_sbEditar, &QToolButton::clicked, this, &TFrmPadraoListagem::editar);
    connect(m_sbExcluir, &QToolButton::clicked, this, &TFrmPadraoListagem::excluir);
    connect(m_sbImprimir, &QToolButton::clicked, this, &TFrmPadraoListagem::imprimir);
    connect(m_sbSair, &QToolButton::clicked, this, &QWidget::close);
    connect(m_btnPesquisar, &QPushButton::clicked, this, &TFrmPadraoListagem::pesquisar);
    connect(m_btnLimpar, &QPushButton::clicked, this, &TFrmPadraoListagem::limpar);
    connect(m_btnExportarCsv, &QPushButton::clicked, this, &TFrmPadraoListagem::exportarCsv);
    // Double-click goes through Editar's enabled state, so it obeys the same rights and row count
    // as the button and F3.
    connect(m_dbgDados, &QTableView::doubleClicked, this, [this] {
        if (m_sbEditar->isEnabled())
            editar();
    });
    // Every reset of the model, whether a new statement or a reopen, recounts the rows and sets
    // the buttons again.
    connect(m_modelo, &QAbstractItemModel::modelReset, this, &TFrmPadraoListagem::PROAtualizaBotoes);
    // A page that cannot be read is told once, after the paint that asked for it.
    connect(m_modelo, &LazyQueryModel::falhaLeitura, this,
            [this](const QString& classeErro, const QString& detalhe) {
                qWarning("falha ao carregar a listagem: %s", qPrintable(detalhe));
                m_lblStatus->setText(u"Falha ao carregar os registros"_s);
                // An empty error class picks the general error message; any other class picks the
                // connection message.
                const QString texto = classeErro.isEmpty() ? Falha::mensagemErro() : Falha::mensagemConexao();
                // Queued, the box opens once control returns to the event loop rather than inside
                // the model's read.
                QMetaObject::invokeMethod(
                    this, [this, texto] { Mensagem::erro(this, texto); }, Qt::QueuedConnection);
            });
}

QToolButton* TFrmPadraoListagem::botao(const char* nome, const char* texto)
{
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(texto));
    b->setMinimumSize(104, 36);
    // Without focus, clicking a button leaves the focus in the search box or the grid, where the
    // keys are handled.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QToolButton* TFrmPadraoListagem::botaoDeImpressao(const char* nome, const char* texto)
{
    QToolButton* b = botao(nome, texto);
    // The bar is the main layout's first item because the constructor adds it before the search
    // row; this depends on that order.
    auto* barra = qobject_cast<QHBoxLayout*>(m_layout->itemAt(0)->layout());
    Q_ASSERT(barra);
    // Each new button goes after Imprimir and after those added earlier. With two already added,
    // the third lands at Imprimir's index plus 3.
    barra->insertWidget(barra->indexOf(m_sbImprimir) + 1 + int(m_botoesImpressao.size()), b);
    m_botoesImpressao.append(b);
    // The button starts in Imprimir's state; PROAtualizaBotoes and segura keep it in step
    // afterwards.
    b->setEnabled(m_sbImprimir->isEnabled());
    return b;
}

void TFrmPadraoListagem::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // Only the first show opens the list. A later show, such as the return from a nested screen,
    // keeps the rows and the selection.
    if (m_ativada)
        return;
    m_ativada = true;
    protege(this, [this] {
        // The rights are read before the list opens because PROAtualizaBotoes, called below,
        // enables the buttons from them. If the read fails, m_permissoes is left unchanged.
        m_permissoes = permissoesTela(m_contexto.conexao, m_contexto.sessao.AUXIdUsuarioLogado, codigoTela());
    });
    abreListagem(Modo::Padrao);
    if (m_modelo->rowCount() > 0)
        m_dbgDados->selectRow(0);
    PROAtualizaBotoes();
    if (m_edtPesquisa->isEnabled())
        m_edtPesquisa->setFocus();
}

bool TFrmPadraoListagem::abreListagem(Modo modo)
{
    // The typed text goes with every mode; the statement of each mode decides whether it uses it.
    // On failure the old rows stay.
    if (!protege(this, [&] { m_modelo->abre(consultaListagem(modo, m_edtPesquisa->text())); }))
        return false;
    // This runs on every search and clear, and Qt::UniqueConnection keeps a single connection
    // however often it runs.
    if (m_dbgDados->selectionModel())
        connect(m_dbgDados->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                &TFrmPadraoListagem::PROAtualizaBotoes, Qt::UniqueConnection);
    return true;
}

void TFrmPadraoListagem::PROAtualizaBotoes()
{
    const int n = m_modelo->rowCount();
    m_sbNovo->setEnabled(m_permissoes.novo);
    // Editar needs both a row and the right. With alterar allowed but zero rows, it stays
    // disabled.
    m_sbEditar->setEnabled(n > 0 && m_permissoes.alterar);
    m_sbExcluir->setEnabled(n > 0 && m_permissoes.excluir);
    m_sbImprimir->setEnabled(n > 0 && m_permissoes.imprimir);
    for (QToolButton* b : std::as_const(m_botoesImpressao))
        b->setEnabled(m_sbImprimir->isEnabled());
    // Exporting hands the rows out as printing does, so it follows the same right.
    m_btnExportarCsv->setEnabled(n > 0 && m_permissoes.imprimir);
    // Search is off when the list is empty, so an empty list offers neither the box nor its
    // buttons.
    const bool pesquisa = n > 0 && m_permissoes.pesquisar;
    m_btnPesquisar->setEnabled(pesquisa);
    m_btnLimpar->setEnabled(pesquisa);
    m_edtPesquisa->setEnabled(pesquisa);
    // The status line is blank when there are no rows.
    m_lblStatus->setText(n > 0 ? u"Quantidade de registros: "_s + QString::number(n) : QString());
}

QString TFrmPadraoListagem::chaveSelecionada() const
{
    const QModelIndex atual = m_dbgDados->currentIndex();
    if (!atual.isValid())
        return {};
    // The key is read by field name from the model's row, so it works even when its column is
    // hidden in the grid.
    return m_modelo->valor(atual.row(), m_campoChave).toString();
}

void TFrmPadraoListagem::posiciona(const QString& chave)
{
    int row = -1;
    // If the lookup fails, row stays -1 and the first row is taken. The same happens for a key no
    // longer listed.
    protege(this, [&] { row = m_modelo->posicaoDaChave(chave); });
    if (row < 0 && m_modelo->rowCount() > 0)
        row = 0;
    if (row >= 0) {
        m_dbgDados->selectRow(row);
        m_dbgDados->scrollTo(m_modelo->index(row, 0), QAbstractItemView::PositionAtCenter);
    }
}

void TFrmPadraoListagem::pesquisar()
{
    if (!m_btnPesquisar->isEnabled())
        return;
    // An empty box is refused only when the screen gives a message for it. Otherwise the empty
    // text goes to the statement.
    if (m_edtPesquisa->text().trimmed().isEmpty() && !mensagemPesquisaVazia().isEmpty()) {
        Mensagem::aviso(this, mensagemPesquisaVazia());
        m_edtPesquisa->setFocus();
        return;
    }
    if (!abreListagem(Modo::Pesquisa))
        return;
    // When nothing matched, the desk is warned and the list reopens in Modo::SemResultado,
    // whatever that statement lists.
    if (m_modelo->rowCount() == 0) {
        Mensagem::aviso(this, mensagemSemDados());
        abreListagem(Modo::SemResultado);
    }
    // Editar and Excluir act on the selected row: the list never comes back without one.
    if (m_modelo->rowCount() > 0)
        m_dbgDados->selectRow(0);
    PROAtualizaBotoes();
    m_edtPesquisa->setFocus();
}

void TFrmPadraoListagem::limpar()
{
    // The box is cleared only while there are rows; the list reopens in Modo::Limpo either way.
    if (m_modelo->rowCount() > 0) {
        m_edtPesquisa->clear();
        m_edtPesquisa->setFocus();
    }
    abreListagem(Modo::Limpo);
    if (m_modelo->rowCount() > 0)
        m_dbgDados->selectRow(0);
    PROAtualizaBotoes();
}

void TFrmPadraoListagem::novo()
{
    // F2 arrives here without the button, so its enabled state is checked again; that is how the
    // rights also govern the keys.
    if (!m_sbNovo->isEnabled())
        return;
    abreCadastro(ModoEdicao::Novo, QString());
}

bool TFrmPadraoListagem::umSoSelecionado()
{
    // A list that picks several rows (the students' cards) edits and deletes one: the one
    // the desk sees highlighted, never a current row left out of the selection.
    if (!m_dbgDados->selectionModel())
        return true;
    const QModelIndexList marcadas = m_dbgDados->selectionModel()->selectedRows();
    // Accepted cases are no marked row, or exactly one that is also the current row. Two marked
    // rows, or one marked row that is not the current one, get the warning.
    if (marcadas.isEmpty() ||
        (marcadas.size() == 1 && marcadas.constFirst().row() == m_dbgDados->currentIndex().row()))
        return true;
    Mensagem::aviso(this, u"Selecione um único registro"_s);
    return false;
}

void TFrmPadraoListagem::editar()
{
    if (!m_sbEditar->isEnabled() || !umSoSelecionado())
        return;
    const QString chave = chaveSelecionada();
    if (chave.isEmpty())
        return;
    abreCadastro(ModoEdicao::Editar, chave);
}

void TFrmPadraoListagem::excluir()
{
    if (!m_sbExcluir->isEnabled() || !umSoSelecionado())
        return;
    const QModelIndex atual = m_dbgDados->currentIndex();
    if (!atual.isValid())
        return;
    // The whole row is read before the delete, so excluiRegistro receives its values for the log
    // line.
    const QVariantMap linha = m_modelo->linha(atual.row());
    const QString chave = linha.value(m_campoChave).toString();
    // The store's refusals come before the question, so the desk is not asked about a delete that
    // would be refused.
    if (chave.isEmpty() || !protege(this, [&] { confereExclusao(chave); }))
        return;
    if (!Mensagem::pergunta(this, u"Exclusão"_s, perguntaExclusao(), true))
        return;
    if (!protege(this, [&] { excluiRegistro(chave, linha); }))
        return;
    // The old row number picks the new selection. Deleting row 4 (zero-based) of 5 leaves 4 rows,
    // and min(4, 3) selects the new last row.
    const int row = atual.row();
    protege(this, [this] { m_modelo->reabre(); });
    if (m_modelo->rowCount() > 0)
        m_dbgDados->selectRow(std::min(row, m_modelo->rowCount() - 1));
    PROAtualizaBotoes();
}

void TFrmPadraoListagem::imprimir()
{
    if (!m_sbImprimir->isEnabled())
        return;
    protege(this, [this] { imprimeListagem(); });
}

void TFrmPadraoListagem::exportarCsv()
{
    if (!m_btnExportarCsv->isEnabled())
        return;
    // The table is handed over as a function rather than built here, so SalvarCsv decides when to
    // build it.
    SalvarCsv::executa(this, windowTitle(), [this] { return tabelaCsv(); });
}

TabelaCsv TFrmPadraoListagem::tabelaCsv() const
{
    // Columns in the order the grid shows them; the rows all of them, not only the pages
    // loaded so far, each cell through the grid's own formatter.
    const QList<ColunaGrade>& colunas = m_modelo->colunas();
    const QHeaderView* cabecalho = m_dbgDados->horizontalHeader();
    QList<int> mostradas;
    // Columns are walked in visual order and mapped to model columns. A column dragged to the
    // front comes first in the file.
    for (int visual = 0; visual < cabecalho->count(); ++visual) {
        const int coluna = cabecalho->logicalIndex(visual);
        if (coluna >= 0 && coluna < colunas.size() && !m_dbgDados->isColumnHidden(coluna))
            mostradas << coluna;
    }
    TabelaCsv tabela;
    for (int coluna : mostradas)
        tabela.cabecalho << colunas.at(coluna).titulo;
    const QList<QVariantMap> linhas = m_modelo->todasAsLinhas();
    tabela.linhas.reserve(linhas.size());
    for (const QVariantMap& linha : linhas) {
        QStringList campos;
        for (int coluna : mostradas)
            campos << colunas.at(coluna).texto(linha.value(colunas.at(coluna).campo));
        tabela.linhas << campos;
    }
    return tabela;
}

void TFrmPadraoListagem::abreCadastro(ModoEdicao modo, const QString& chave)
{
    // The screen is opened by class name. If it is not an edit screen the cast gives null, and the
    // list stays open unchanged.
    auto* cadastro = qobject_cast<TFrmPadraoCadastro*>(m_contexto.abreTela(m_classeCadastro));
    if (!cadastro)
        return;
    // The edit screen loads its row before the list hands over to it.
    cadastro->inicia(modo, chave);
    fechaEntregando();
}

void TFrmPadraoListagem::seguraDuranteEdicao(PainelDetalhe* painel, std::function<void()> mostraDetalhe)
{
    // The panel's edicaoIniciada holds the list, and its alterado releases it.
    connect(painel, &PainelDetalhe::edicaoIniciada, this, &TFrmPadraoListagem::segura);
    connect(painel, &PainelDetalhe::alterado, this,
            [this, mostraDetalhe = std::move(mostraDetalhe)] { solta(mostraDetalhe); });
}

void TFrmPadraoListagem::segura()
{
    m_segura = true;
    // Sair and the grid are disabled too. Their keys are blocked separately through m_segura in
    // keyPressEvent.
    for (QWidget* w : std::initializer_list<QWidget*>{m_sbNovo, m_sbEditar, m_sbExcluir, m_sbImprimir,
                                                      m_sbSair, m_edtPesquisa, m_btnPesquisar, m_btnLimpar,
                                                      m_btnExportarCsv, m_dbgDados})
        w->setEnabled(false);
    for (QToolButton* b : std::as_const(m_botoesImpressao))
        b->setEnabled(false);
}

void TFrmPadraoListagem::solta(const std::function<void()>& mostraDetalhe)
{
    m_segura = false;
    // The key is read before reabre, which resets the model and loses the current row.
    const QString chave = chaveSelecionada();
    // The grid and Sair are re-enabled here because PROAtualizaBotoes never touches them.
    m_dbgDados->setEnabled(true);
    m_sbSair->setEnabled(true);
    protege(this, [this] { m_modelo->reabre(); });
    posiciona(chave);
    // The buttons follow the user's rights again.
    PROAtualizaBotoes();
    // The detail is shown last, once the list is back on the restored row.
    mostraDetalhe();
}

void TFrmPadraoListagem::keyPressEvent(QKeyEvent* event)
{
    // "Sair (F6)" and the other keys of the list are held with their buttons.
    if (m_segura && event->key() >= Qt::Key_F2 && event->key() <= Qt::Key_F6)
        return;
    switch (event->key()) {
    case Qt::Key_F2:
        novo();
        return;
    case Qt::Key_F3:
        editar();
        return;
    case Qt::Key_F4:
        excluir();
        return;
    case Qt::Key_F5:
        imprimir();
        return;
    case Qt::Key_F6:
        close();
        return;
    default:
        break;
    }
    // Enter in the search box only moves on; searching is the button's job.
    Tela::keyPressEvent(event);
}

void TFrmPadraoListagem::closeEvent(QCloseEvent* event)
{
    // The model is closed before the window's own close runs.
    m_modelo->fecha();
    Tela::closeEvent(event);
}

} // namespace tervano::ui
