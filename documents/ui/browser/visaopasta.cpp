/*
 * Shows one folder through a QListView and a QTreeView that share a ModeloPasta, stacked so that
 * only one is visible. The list serves the Miniaturas, Detalhes and NomesArquivos styles, and the
 * tree serves Colunas. abrePasta gives both views the same root, so changing style keeps the
 * folder, while the selection is always read from the view on show. Double-clicks, right clicks
 * and folder changes leave as signals for the owning screen.
 */
#include "documents/ui/browser/visaopasta.h"

#include "documents/ui/browser/delegatedetalhes.h"
#include "documents/ui/browser/modelopasta.h"

#include <algorithm>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QStackedLayout>
#include <QTreeView>
#include <QWheelEvent>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

// Bounds for resizing thumbnails with Alt and the mouse wheel, which moves in steps of 16 pixels.
constexpr int kMiniaturaMinima = 32;
constexpr int kMiniaturaMaxima = 256;

// Setup shared by both views: extended selection, no dragging or in-place editing, and a custom
// context menu so that right clicks arrive as customContextMenuRequested.
template <typename V> void preparaVisao(V* visao)
{
    visao->setSelectionMode(QAbstractItemView::ExtendedSelection);
    visao->setDragEnabled(false);
    visao->setAcceptDrops(false);
    visao->setDragDropMode(QAbstractItemView::NoDragDrop);
    visao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    visao->setContextMenuPolicy(Qt::CustomContextMenu);
}

} // namespace

VisaoPasta::VisaoPasta(QWidget* parent)
    : QWidget(parent), m_modelo(new ModeloPasta(this)), m_lista(new QListView(this)),
      m_colunas(new QTreeView(this)), m_pilha(new QStackedLayout(this)),
      m_delegatePadrao(new QStyledItemDelegate(this)), m_delegateDetalhes(new DelegateDetalhes(this))
{
    m_lista->setObjectName(u"LvArquivos"_s);
    m_colunas->setObjectName(u"TvArquivos"_s);
    for (QAbstractItemView* visao :
         {static_cast<QAbstractItemView*>(m_lista), static_cast<QAbstractItemView*>(m_colunas)}) {
        preparaVisao(visao);
        visao->setModel(m_modelo);
        connect(visao, &QAbstractItemView::doubleClicked, this, &VisaoPasta::ativado);
        connect(visao, &QWidget::customContextMenuRequested, this,
                [this, visao](const QPoint& p) { pedeMenu(visao, p); });
    }
    m_lista->setMovement(QListView::Static);
    m_lista->setResizeMode(QListView::Adjust);
    m_lista->setUniformItemSizes(true);
    m_lista->setSelectionRectVisible(true);
    // Wheel events arrive at the list's viewport, so the filter is installed there for the
    // Alt+wheel resizing.
    m_lista->viewport()->installEventFilter(this);
    m_colunas->setRootIsDecorated(false);
    m_colunas->setItemsExpandable(false);
    m_colunas->setSortingEnabled(true);
    m_colunas->sortByColumn(ModeloPasta::Nome, Qt::AscendingOrder);
    m_colunas->header()->setStretchLastSection(false);
    m_colunas->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_colunas->header()->setSectionResizeMode(ModeloPasta::Nome, QHeaderView::Stretch);

    m_pilha->addWidget(m_lista);
    m_pilha->addWidget(m_colunas);
    // The model itself is sorted by name, so the list, which has no header to sort by, is in name
    // order too.
    m_modelo->sort(ModeloPasta::Nome, Qt::AscendingOrder);
    setEstilo(Estilo::Miniaturas);
}

bool VisaoPasta::abrePasta(const QString& pasta)
{
    const QFileInfo info(pasta);
    // A folder must exist, be readable and be enterable to be shown. Otherwise nothing changes,
    // and false tells the caller to fall back.
    if (pasta.isEmpty() || !info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    m_pasta = QDir::cleanPath(info.absoluteFilePath());
    const QModelIndex raiz = m_modelo->abre(m_pasta);
    m_lista->setRootIndex(raiz);
    m_colunas->setRootIndex(raiz);
    // The selections are cleared so that selecionados never reports paths from the previous
    // folder.
    m_lista->clearSelection();
    m_colunas->clearSelection();
    emit pastaAlterada(m_pasta);
    return true;
}

bool VisaoPasta::podeSubir() const
{
    QDir dir(m_pasta);
    // False when no folder is open yet, at a filesystem root, or when the parent cannot be
    // reached. The parent must also pass the same read and enter checks that abrePasta makes.
    if (m_pasta.isEmpty() || dir.isRoot() || !dir.cdUp())
        return false;
    const QFileInfo pai(dir.absolutePath());
    return pai.isReadable() && pai.isExecutable();
}

bool VisaoPasta::sobe()
{
    QDir dir(m_pasta);
    // podeSubir is checked again, so a press while the button's state is out of date does nothing
    // and returns false.
    return podeSubir() && dir.cdUp() && abrePasta(dir.absolutePath());
}

void VisaoPasta::setEstilo(Estilo estilo)
{
    m_estilo = estilo;
    // Colunas only switches to the tree with small icons. The list keeps its last layout until the
    // next list style rewrites it.
    if (estilo == Estilo::Colunas) {
        m_colunas->setIconSize(QSize(16, 16));
        m_pilha->setCurrentWidget(m_colunas);
        return;
    }
    m_pilha->setCurrentWidget(m_lista);
    // Each style brings its own layout of the thumbnails back.
    switch (estilo) {
    case Estilo::Miniaturas:
        m_lista->setViewMode(QListView::IconMode);
        m_lista->setFlow(QListView::LeftToRight);
        m_lista->setWrapping(true);
        m_lista->setWordWrap(true);
        m_lista->setItemDelegate(m_delegatePadrao);
        break;
    case Estilo::Detalhes:
        m_lista->setViewMode(QListView::ListMode);
        m_lista->setFlow(QListView::TopToBottom);
        m_lista->setWrapping(false);
        m_lista->setItemDelegate(m_delegateDetalhes);
        break;
    // The default branch serves NomesArquivos: a wrapping list of names without word wrap.
    default:
        m_lista->setViewMode(QListView::ListMode);
        m_lista->setFlow(QListView::TopToBottom);
        m_lista->setWrapping(true);
        m_lista->setWordWrap(false);
        m_lista->setItemDelegate(m_delegatePadrao);
        break;
    }
    // Movement is set again after the view mode so that items stay fixed in every list style.
    m_lista->setMovement(QListView::Static);
    // NomesArquivos always uses 16-pixel icons. The other list styles go back to kMiniatura (90),
    // which drops any size set with Alt and the wheel.
    ajustaMiniaturas(estilo == Estilo::NomesArquivos ? 16 : kMiniatura);
}

// Only Miniaturas uses a fixed grid. With lado 90 and a 16-pixel font line, each cell is 130 by
// 134 (90 + 32 + 12), room for two lines of text. The other styles clear the grid, and the items
// are laid out again at once so the new sizes show.
void VisaoPasta::ajustaMiniaturas(int lado)
{
    m_lista->setIconSize(QSize(lado, lado));
    if (m_estilo == Estilo::Miniaturas) {
        const int texto = m_lista->fontMetrics().height() * 2;
        m_lista->setGridSize(QSize(lado + 40, lado + texto + 12));
    } else {
        m_lista->setGridSize(QSize());
    }
    m_lista->doItemsLayout();
}

QAbstractItemView* VisaoPasta::visaoAtual() const
{
    return m_estilo == Estilo::Colunas ? static_cast<QAbstractItemView*>(m_colunas)
                                       : static_cast<QAbstractItemView*>(m_lista);
}

QStringList VisaoPasta::selecionados() const
{
    QStringList caminhos;
    // A list view selects only the name column, so whole selected rows cannot be asked for.
    const QModelIndexList indices = visaoAtual()->selectionModel()->selectedIndexes();
    for (const QModelIndex& i : indices)
        if (i.column() == ModeloPasta::Nome)
            caminhos << m_modelo->caminho(i);
    caminhos.sort();
    return caminhos;
}

void VisaoPasta::ativado(const QModelIndex& indice)
{
    const QFileInfo info(m_modelo->caminho(indice));
    // Links are followed to what they point at.
    const QString destino = info.isSymLink() ? info.canonicalFilePath() : info.absoluteFilePath();
    // isDir follows the link. A broken link has an empty canonical path, so it emits nothing.
    if (info.isDir())
        abrePasta(destino);
    else if (!destino.isEmpty())
        emit arquivoAtivado(destino);
}

void VisaoPasta::pedeMenu(QAbstractItemView* visao, const QPoint& posicao)
{
    // A right click acts on the item under the mouse, as in a file manager.
    const QModelIndex indice = visao->indexAt(posicao);
    // A right click on an unselected item makes its row the only selection. On a selected item or
    // on empty space the selection stays, so the menu acts on the whole multi-selection.
    if (indice.isValid() && !visao->selectionModel()->isSelected(indice))
        visao->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect |
                                                             QItemSelectionModel::Rows);
    // The position arrives in viewport coordinates and is mapped to screen coordinates for
    // QMenu::popup.
    emit menuPedido(visao->viewport()->mapToGlobal(posicao));
}

bool VisaoPasta::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == m_lista->viewport() && evento->type() == QEvent::Wheel) {
        auto* roda = static_cast<QWheelEvent*>(evento);
        // NomesArquivos keeps fixed 16-pixel icons, so resizing is off in that style; when
        // resizing happens the event is consumed so the list does not scroll as well.
        if ((roda->modifiers() & Qt::AltModifier) && m_estilo != Estilo::NomesArquivos) {
            // Some platforms turn an Alt+wheel into a horizontal one.
            const QPoint delta = roda->angleDelta();
            const int passo = delta.y() != 0 ? delta.y() : delta.x();
            // Only the direction of the wheel counts. An upward step adds 16 pixels, so 90 becomes
            // 106 and 250 is held at 256; anything else subtracts 16, with 40 held at 32.
            const int lado = std::clamp(m_lista->iconSize().width() + (passo > 0 ? 16 : -16),
                                        kMiniaturaMinima, kMiniaturaMaxima);
            ajustaMiniaturas(lado);
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

} // namespace tervano::documents
