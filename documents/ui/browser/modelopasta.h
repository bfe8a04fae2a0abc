#pragma once

#include <QCache>
#include <QIcon>
#include <QIdentityProxyModel>
#include <QMimeDatabase>

class QFileSystemModel;

namespace tervano::documents {

// The file system as the folder view shows it: sub-folders and the listed documents, no
// hidden entries, Portuguese headers, sizes and dates, and the desktop's thumbnails.
class ModeloPasta : public QIdentityProxyModel
{
    Q_OBJECT
public:
    enum Coluna
    {
        Nome,
        Tamanho,
        Tipo,
        Modificado
    };

    explicit ModeloPasta(QObject* parent = nullptr);

    QFileSystemModel* sistema() const { return m_sistema; }
    QString caminho(const QModelIndex& indice) const;
    // Starts loading `pasta` and gives its index.
    QModelIndex abre(const QString& pasta);

    QVariant data(const QModelIndex& indice, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int papel) const override;
    void sort(int coluna, Qt::SortOrder ordem) override;

private:
    QIcon icone(const QModelIndex& indice) const;

    static constexpr int kLadoIcone = 256;

    QFileSystemModel* m_sistema;
    QMimeDatabase m_tipos;
    mutable QCache<QString, QIcon> m_miniaturas;
};

} // namespace tervano::documents
