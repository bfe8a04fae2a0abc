#pragma once

#include <QStyledItemDelegate>

namespace tervano::documents {

// The "Detalhes" style: the thumbnail with the file's name, type, size and date beside it.
class DelegateDetalhes : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& opcao,
               const QModelIndex& indice) const override;
    QSize sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;
};

} // namespace tervano::documents
