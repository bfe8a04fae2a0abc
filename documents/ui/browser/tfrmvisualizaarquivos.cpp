/*
 * Builds the "Visualiza Arquivos" screen around one VisaoPasta, with a read-only path box, an
 * "Estilo" label that opens a style menu, an up-one-level button and an exit button. The view
 * reports folder changes, double-clicked files and right clicks. The screen answers by updating
 * the path box, opening files with the desktop's application, or showing a file menu whose actions
 * call OperacoesArquivos and then show any errors it returns in one message. Closing the screen
 * empties the caller's type string, which it holds by reference.
 */
#include "documents/ui/browser/tfrmvisualizaarquivos.h"

#include "documents/ui/browser/operacoesarquivos.h"
#include "documents/ui/browser/pastasdocumentos.h"
#include "documents/ui/browser/visaopasta.h"
#include "ui/base/mensagem.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

// One entry of the style menu: the action's object name, its visible caption and the view style it
// selects.
struct ItemEstilo
{
    const char* nome;
    const char* legenda;
    VisaoPasta::Estilo estilo;
};

// The style menu's actions are added in this order and the menu holds nothing else, so action i
// always matches entry i when the checks are refreshed.
const ItemEstilo kEstilos[] = {
    {"pitStyleFlat", "Miniaturas", VisaoPasta::Estilo::Miniaturas},
    {"pitStyleWide", "Detalhes", VisaoPasta::Estilo::Detalhes},
    {"pitStyleColumns", "Colunas", VisaoPasta::Estilo::Colunas},
    {"pitStyleFilenames", "Nome de Arquivos", VisaoPasta::Estilo::NomesArquivos},
};

// Wording for the confirmation questions: one path gives its quoted file name, such as
// "recibo.doc" in quotes, and three paths give "os 3 itens selecionados".
QString descreve(const QStringList& caminhos)
{
    return caminhos.size() == 1 ? u'"' + QFileInfo(caminhos.first()).fileName() + u'"'
                                : u"os %1 itens selecionados"_s.arg(caminhos.size());
}

} // namespace

// m_tipoArquivos binds to the caller's string, so that string must outlive this screen.
TFrmVisualizaArquivos::TFrmVisualizaArquivos(const QString& pastaSistema, QString& tipoArquivos,
                                             QWidget* parent)
    : ui::Tela(parent), m_tipoArquivos(tipoArquivos)
{
    setObjectName(u"FrmVisualizaArquivos"_s);
    setWindowTitle(u"Visualiza Arquivos"_s);
    resize(900, 600);

    // The view is created before the file menu's actions because acao registers their shortcuts on
    // it.
    m_visao = new VisaoPasta(this);
    m_visao->setObjectName(u"IEFolderMView"_s);

    auto* grupo = new QGroupBox(u"Diretório Atual"_s, this);
    m_edtDiretorio = new QLineEdit(grupo);
    m_edtDiretorio->setObjectName(u"EdtDiretorio"_s);
    m_edtDiretorio->setReadOnly(true);
    m_lblStyle = new QLabel(u"Estilo"_s, grupo);
    m_lblStyle->setObjectName(u"lblStyle"_s);
    m_lblStyle->setStyleSheet(u"color: blue; text-decoration: underline;"_s);
    m_lblStyle->setCursor(Qt::PointingHandCursor);
    // A label has no click signal, so eventFilter catches its mouse presses and opens the style
    // menu from there.
    m_lblStyle->installEventFilter(this);
    m_sbNivelAcima = new QToolButton(grupo);
    m_sbNivelAcima->setObjectName(u"SbNivelAcima"_s);
    m_sbNivelAcima->setText(u"Nível Acima"_s);
    m_sbSair = new QToolButton(grupo);
    m_sbSair->setObjectName(u"SbSair"_s);
    m_sbSair->setText(u"Sair"_s);

    auto* faixa = new QHBoxLayout(grupo);
    faixa->addWidget(m_edtDiretorio, 1);
    faixa->addWidget(m_lblStyle);
    faixa->addWidget(m_sbNivelAcima);
    faixa->addWidget(m_sbSair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_visao, 1);
    layout->addWidget(grupo);

    m_popEstilo = new QMenu(this);
    m_popEstilo->setObjectName(u"popEstilo"_s);
    auto* grupoEstilos = new QActionGroup(m_popEstilo);
    for (const ItemEstilo& item : kEstilos) {
        QAction* a = m_popEstilo->addAction(QString::fromUtf8(item.legenda));
        a->setObjectName(QString::fromUtf8(item.nome));
        a->setCheckable(true);
        grupoEstilos->addAction(a);
        const VisaoPasta::Estilo estilo = item.estilo;
        connect(a, &QAction::triggered, this, [this, estilo] { m_visao->setEstilo(estilo); });
    }
    // The checks are refreshed each time the menu opens, so they follow the view's real style,
    // including its Miniaturas default at start.
    connect(m_popEstilo, &QMenu::aboutToShow, this, [this] {
        const QList<QAction*> itens = m_popEstilo->actions();
        for (int i = 0; i < itens.size(); ++i)
            itens[i]->setChecked(kEstilos[i].estilo == m_visao->estilo());
    });

    m_popArquivos = new QMenu(this);
    m_popArquivos->setObjectName(u"popArquivos"_s);
    m_acAbrir = acao("AcAbrir", u"Abrir"_s, {});
    m_acRenomear = acao("AcRenomear", u"Renomear..."_s, QKeySequence(Qt::Key_F2));
    m_acMover = acao("AcMover", u"Mover para..."_s, {});
    m_popArquivos->addSeparator();
    m_acExcluir = acao("AcExcluir", u"Excluir (enviar para a Lixeira)"_s, QKeySequence::Delete);
    // Abrir acts only on a single selection, and a folder chosen this way opens inside the view
    // through abreArquivo.
    connect(m_acAbrir, &QAction::triggered, this, [this] {
        const QStringList selecionados = m_visao->selecionados();
        if (selecionados.size() == 1)
            abreArquivo(selecionados.first());
    });
    connect(m_acRenomear, &QAction::triggered, this, &TFrmVisualizaArquivos::renomear);
    connect(m_acMover, &QAction::triggered, this, &TFrmVisualizaArquivos::mover);
    connect(m_acExcluir, &QAction::triggered, this, &TFrmVisualizaArquivos::excluir);

    connect(m_visao, &VisaoPasta::pastaAlterada, this, &TFrmVisualizaArquivos::pastaAlterada);
    connect(m_visao, &VisaoPasta::arquivoAtivado, this, &TFrmVisualizaArquivos::abreArquivo);
    connect(m_visao, &VisaoPasta::menuPedido, this, &TFrmVisualizaArquivos::mostraMenuArquivos);
    connect(m_sbNivelAcima, &QToolButton::clicked, m_visao, &VisaoPasta::sobe);
    connect(m_sbSair, &QToolButton::clicked, this, &QWidget::close);

    // A start folder the view refuses (no contract generated yet) falls back to the program
    // folder, without a message.
    const QString inicio = pastaInicialDocumentos(pastaSistema, m_tipoArquivos);
    // An unknown type gives an empty start folder and goes straight to the program folder. If the
    // view refuses that folder too, it stays without one and the path box stays empty.
    if (inicio.isEmpty() || !m_visao->abrePasta(inicio))
        m_visao->abrePasta(pastaSistema);
}

// Adds an entry to the file menu. An entry with a shortcut is also added to the view, so its key
// works while focus is in the view or its children, even when the menu is closed.
QAction* TFrmVisualizaArquivos::acao(const char* nome, const QString& texto, const QKeySequence& atalho)
{
    QAction* a = m_popArquivos->addAction(texto);
    a->setObjectName(QString::fromUtf8(nome));
    if (!atalho.isEmpty()) {
        a->setShortcut(atalho);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        m_visao->addAction(a);
    }
    return a;
}

// Runs for every folder the view opens: shows the path with the platform's separators and enables
// "Nível Acima" only while the parent folder can be opened.
void TFrmVisualizaArquivos::pastaAlterada(const QString& pasta)
{
    m_edtDiretorio->setText(QDir::toNativeSeparators(pasta));
    m_sbNivelAcima->setEnabled(m_visao->podeSubir());
}

// Folders open inside the view. Any other item goes to the desktop's default application as a
// local file URL, and if that fails an error shows the full native path.
void TFrmVisualizaArquivos::abreArquivo(const QString& caminho)
{
    const QFileInfo info(caminho);
    if (info.isDir()) {
        m_visao->abrePasta(caminho);
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath())))
        ui::Mensagem::erro(this, u"Não foi possível abrir \"%1\".\nVerifique se há um programa "
                                 "instalado para arquivos deste tipo."_s.arg(
                                     QDir::toNativeSeparators(info.absoluteFilePath())));
}

// The entries are enabled from the selection count each time the menu opens: with one item all
// four are on, with two only Mover and Excluir, with none all are off.
void TFrmVisualizaArquivos::mostraMenuArquivos(const QPoint& posicao)
{
    const int quantos = int(m_visao->selecionados().size());
    m_acAbrir->setEnabled(quantos == 1);
    m_acRenomear->setEnabled(quantos == 1);
    m_acMover->setEnabled(quantos > 0);
    m_acExcluir->setEnabled(quantos > 0);
    m_popArquivos->popup(posicao);
}

void TFrmVisualizaArquivos::excluir()
{
    const QStringList selecionados = m_visao->selecionados();
    // The selection is checked again here because the Delete shortcut can run this without the
    // menu.
    if (selecionados.isEmpty())
        return;
    if (!ui::Mensagem::pergunta(this, u"Exclusão"_s,
                                u"Deseja enviar %1 para a Lixeira?"_s.arg(descreve(selecionados)), true))
        return;
    mostraErros(OperacoesArquivos::paraLixeira(selecionados));
}

void TFrmVisualizaArquivos::renomear()
{
    const QStringList selecionados = m_visao->selecionados();
    // Renaming needs exactly one item, so F2 does nothing while several are selected.
    if (selecionados.size() != 1)
        return;
    const QFileInfo info(selecionados.first());
    QInputDialog dialogo(this);
    dialogo.setObjectName(u"DlgRenomear"_s);
    dialogo.setWindowTitle(u"Renomear"_s);
    dialogo.setLabelText(u"Novo nome de \"%1\":"_s.arg(info.fileName()));
    dialogo.setTextValue(info.fileName());
    dialogo.setOkButtonText(u"OK"_s);
    dialogo.setCancelButtonText(u"Cancelar"_s);
    dialogo.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // The typed text goes to renomeia as it is, even when unchanged, and a non-empty result is the
    // one error to show.
    const QString erro = OperacoesArquivos::renomeia(info.absoluteFilePath(), dialogo.textValue());
    if (!erro.isEmpty())
        mostraErros({erro});
}

void TFrmVisualizaArquivos::mover()
{
    const QStringList selecionados = m_visao->selecionados();
    if (selecionados.isEmpty())
        return;
    // The folder picker starts in the folder being viewed and returns empty when cancelled.
    const QString destino = QFileDialog::getExistingDirectory(this, u"Mover para"_s, m_visao->pasta());
    if (destino.isEmpty())
        return;
    if (!ui::Mensagem::pergunta(
            this, u"Mover"_s,
            u"Deseja mover %1 para \"%2\"?"_s.arg(descreve(selecionados), QDir::toNativeSeparators(destino))))
        return;
    mostraErros(OperacoesArquivos::move(selecionados, destino));
}

// Several errors share one message, separated by blank lines; an empty list shows nothing.
void TFrmVisualizaArquivos::mostraErros(const QStringList& erros)
{
    if (!erros.isEmpty())
        ui::Mensagem::erro(this, erros.join(u"\n\n"_s));
}

bool TFrmVisualizaArquivos::eventFilter(QObject* objeto, QEvent* evento)
{
    // A press on the label opens the style menu just below its bottom-left corner and is consumed;
    // every other event goes on to the base class.
    if (objeto == m_lblStyle && evento->type() == QEvent::MouseButtonPress) {
        m_popEstilo->popup(m_lblStyle->mapToGlobal(m_lblStyle->rect().bottomLeft()));
        return true;
    }
    return ui::Tela::eventFilter(objeto, evento);
}

void TFrmVisualizaArquivos::closeEvent(QCloseEvent* event)
{
    // Empties the caller's type string through the reference taken in the constructor, before the
    // close goes on.
    m_tipoArquivos.clear();
    ui::Tela::closeEvent(event);
}

} // namespace tervano::documents
