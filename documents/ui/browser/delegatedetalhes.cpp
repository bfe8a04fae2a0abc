/*
 * Paints a list row as the item's icon on the left, with a bold name and up to three detail lines
 * beside it. The details come from the Tipo, Tamanho and Modificado columns of the same row in
 * ModeloPasta, and sizeHint reserves room for four lines of text.
 */
#include "documents/ui/browser/delegatedetalhes.h"

#include "documents/ui/browser/modelopasta.h"

#include <QApplication>
#include <QPainter>

namespace tervano::documents {

namespace {

constexpr int kMargem = 4;

} // namespace

void DelegateDetalhes::paint(QPainter* painter, const QStyleOptionViewItem& opcao,
                             const QModelIndex& indice) const
{
    // Text and icon are cleared, so the style draws only the backdrop (selection, hover, focus);
    // both are painted by hand below.
    QStyleOptionViewItem fundo = opcao;
    initStyleOption(&fundo, indice);
    fundo.text.clear();
    fundo.icon = QIcon();
    const QWidget* widget = opcao.widget;
    QStyle* estilo = widget ? widget->style() : QApplication::style();
    estilo->drawControl(QStyle::CE_ItemViewItem, &fundo, painter, widget);

    const QSize icone = opcao.decorationSize;
    const QRect areaIcone(opcao.rect.left() + kMargem, opcao.rect.top() + kMargem, icone.width(),
                          icone.height());
    indice.data(Qt::DecorationRole).value<QIcon>().paint(painter, areaIcone);

    // The text starts one margin before the icon and two margins after it; with a 64-pixel icon it
    // begins 76 pixels from the row's left edge.
    const QRect texto = opcao.rect.adjusted(icone.width() + 3 * kMargem, kMargem, -kMargem, -kMargem);
    const bool selecionado = opcao.state & QStyle::State_Selected;
    // save and restore keep the pen and font changes made here from reaching the next item
    // painted.
    painter->save();
    painter->setPen(opcao.palette.color(selecionado ? QPalette::HighlightedText : QPalette::Text));
    QFont negrito = opcao.font;
    negrito.setBold(true);
    painter->setFont(negrito);
    const int altura = QFontMetrics(negrito).height();
    painter->drawText(texto.left(), texto.top(), texto.width(), altura, Qt::AlignLeft | Qt::AlignVCenter,
                      indice.data().toString());
    painter->setFont(opcao.font);
    int y = texto.top() + altura + kMargem;
    for (int coluna : {ModeloPasta::Tipo, ModeloPasta::Tamanho, ModeloPasta::Modificado}) {
        const QString valor = indice.siblingAtColumn(coluna).data().toString();
        // Empty values, such as a folder's size, are skipped without leaving a gap.
        if (valor.isEmpty())
            continue;
        painter->drawText(texto.left(), y, texto.width(), altura, Qt::AlignLeft | Qt::AlignVCenter, valor);
        y += altura;
    }
    painter->restore();
}

QSize DelegateDetalhes::sizeHint(const QStyleOptionViewItem& opcao, const QModelIndex&) const
{
    // The text column gets a fixed 320 pixels. For height, a 64-pixel icon with 16-pixel lines
    // gives 16*4+8 = 72, max(64, 72) = 72, plus 8 = 80.
    const int largura = opcao.decorationSize.width() + 3 * kMargem + 320;
    const int texto = QFontMetrics(opcao.font).height() * 4 + 2 * kMargem;
    return {largura, std::max(opcao.decorationSize.height(), texto) + 2 * kMargem};
}

} // namespace tervano::documents
