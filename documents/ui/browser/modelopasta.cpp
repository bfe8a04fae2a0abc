/*
 * Wraps a QFileSystemModel in an identity proxy, so rows and columns map one-to-one and only what
 * the view sees changes: Portuguese headers, formatted size, type and date text, and cached icons.
 * The Coluna values follow QFileSystemModel's own column order (name, size, type, date modified),
 * which keeps them aligned through the identity mapping. Callers open folders with abre and get
 * paths back with caminho, and sorting is handed to the source model.
 */
#include "documents/ui/browser/modelopasta.h"

#include "documents/ui/browser/miniaturas.h"
#include "documents/ui/browser/pastasdocumentos.h"

#include <QDateTime>
#include <QFileSystemModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPixmap>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

ModeloPasta::ModeloPasta(QObject* parent) : QIdentityProxyModel(parent), m_sistema(new QFileSystemModel(this))
{
    // Each icon is inserted with the default cost of 1, so at most 500 are kept before older ones
    // are evicted.
    m_miniaturas.setMaxCost(500);
    // Operations go through the screen, with its confirmations and messages.
    m_sistema->setReadOnly(true);
    // Hidden entries are left out because QDir::Hidden is absent; AllDirs lists folders regardless
    // of the name filters.
    m_sistema->setFilter(QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
    QStringList filtros;
    for (const QString& extensao : kExtensoesDocumentos)
        filtros << u"*."_s + extensao;
    m_sistema->setNameFilters(filtros);
    // Files that match no filter are hidden instead of shown disabled.
    m_sistema->setNameFilterDisables(false);
    setSourceModel(m_sistema);
}

QString ModeloPasta::caminho(const QModelIndex& indice) const
{
    return m_sistema->filePath(mapToSource(indice));
}

QModelIndex ModeloPasta::abre(const QString& pasta)
{
    // setRootPath starts loading in the background, and rows arrive later through the source
    // model's signals.
    return mapFromSource(m_sistema->setRootPath(pasta));
}

QIcon ModeloPasta::icone(const QModelIndex& indice) const
{
    const QFileInfo info = m_sistema->fileInfo(mapToSource(indice));
    // The key includes the modification time, so a changed file gets a fresh icon and its old
    // entry is left for the cache to evict.
    const QString chave =
        info.absoluteFilePath() + u'|' + QString::number(info.lastModified().toSecsSinceEpoch());
    if (QIcon* guardado = m_miniaturas.object(chave))
        return *guardado;
    // The file manager's thumbnail first, then the desktop's icon for the type, then our own.
    QIcon icone;
    if (info.isDir()) {
        icone = QIcon::fromTheme(u"folder"_s);
    } else {
        const QImage miniatura = miniaturaDoSistema(info.absoluteFilePath());
        if (!miniatura.isNull())
            icone = QIcon(QPixmap::fromImage(miniatura));
        else
            icone = QIcon::fromTheme(m_tipos.mimeTypeForFile(info, QMimeDatabase::MatchExtension).iconName());
    }
    // Reached when the theme has no matching icon, as on desktops without an icon theme.
    if (icone.isNull())
        icone = QIcon(QPixmap::fromImage(iconeGenerico(info.isDir(), info.suffix(), kLadoIcone)));
    // The cache takes ownership of this heap copy.
    m_miniaturas.insert(chave, new QIcon(icone));
    return icone;
}

QVariant ModeloPasta::data(const QModelIndex& indice, int papel) const
{
    if (!indice.isValid())
        return {};
    if (papel == Qt::DecorationRole && indice.column() == Nome)
        return icone(indice);
    // Only the display text of the non-name columns is rewritten; every other role, and the name
    // column, come from the file system model unchanged.
    if (papel != Qt::DisplayRole || indice.column() == Nome)
        return QIdentityProxyModel::data(indice, papel);

    const QModelIndex origem = mapToSource(indice);
    const QFileInfo info = m_sistema->fileInfo(origem);
    const QLocale brasil(QLocale::Portuguese, QLocale::Brazil);
    switch (indice.column()) {
    case Tamanho:
        return info.isDir() ? QString()
                            : brasil.formattedDataSize(info.size(), 1, QLocale::DataSizeTraditionalFormat);
    case Tipo:
        return info.isDir() ? u"Pasta"_s
                            : m_tipos.mimeTypeForFile(info, QMimeDatabase::MatchExtension).comment();
    case Modificado:
        return brasil.toString(info.lastModified(), u"dd/MM/yyyy HH:mm"_s);
    default:
        return QIdentityProxyModel::data(indice, papel);
    }
}

QVariant ModeloPasta::headerData(int secao, Qt::Orientation orientacao, int papel) const
{
    if (orientacao != Qt::Horizontal || papel != Qt::DisplayRole)
        return QIdentityProxyModel::headerData(secao, orientacao, papel);
    switch (secao) {
    case Nome:
        return u"Nome"_s;
    case Tamanho:
        return u"Tamanho"_s;
    case Tipo:
        return u"Tipo"_s;
    case Modificado:
        return u"Data de Modificação"_s;
    default:
        return {};
    }
}

void ModeloPasta::sort(int coluna, Qt::SortOrder ordem)
{
    // Sorting is done by the file system model itself, and the proxy follows its new row order.
    m_sistema->sort(coluna, ordem);
}

} // namespace tervano::documents
