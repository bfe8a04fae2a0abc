#pragma once

#include <QWidget>

class QAbstractItemView;
class QListView;
class QStackedLayout;
class QStyledItemDelegate;
class QTreeView;

namespace tervano::documents {

class DelegateDetalhes;
class ModeloPasta;

// The folder view: the sub-folders and documents of one folder, as thumbnails or lists.
// A double-click opens a folder (following links) or announces a document to open.
class VisaoPasta : public QWidget
{
    Q_OBJECT
public:
    enum class Estilo
    {
        Miniaturas,
        Detalhes,
        Colunas,
        NomesArquivos
    };
    static constexpr int kMiniatura = 90;

    explicit VisaoPasta(QWidget* parent = nullptr);

    // Shows `pasta`; false, and nothing changes, when it is missing or cannot be read.
    bool abrePasta(const QString& pasta);
    const QString& pasta() const { return m_pasta; }
    bool podeSubir() const;
    bool sobe();

    Estilo estilo() const { return m_estilo; }
    void setEstilo(Estilo estilo);
    QAbstractItemView* visaoAtual() const;
    ModeloPasta* modelo() const { return m_modelo; }
    // Full paths of the selected items.
    QStringList selecionados() const;

signals:
    void pastaAlterada(const QString& pasta);
    void arquivoAtivado(const QString& caminho);
    void menuPedido(const QPoint& posicaoGlobal);

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void ativado(const QModelIndex& indice);
    void pedeMenu(QAbstractItemView* visao, const QPoint& posicao);
    void ajustaMiniaturas(int lado);

    ModeloPasta* m_modelo;
    QListView* m_lista;
    QTreeView* m_colunas;
    QStackedLayout* m_pilha;
    QStyledItemDelegate* m_delegatePadrao;
    DelegateDetalhes* m_delegateDetalhes;
    Estilo m_estilo = Estilo::Miniaturas;
    QString m_pasta;
};

} // namespace tervano::documents
