/*
 * Draws a navigation button's caption either whole or split at one space into two lines, picking
 * the split whose wider line is narrowest. The size hints and the painting both call `linhas()`,
 * so the button is sized for exactly what it draws.
 */
#include "ui/main/botaonavegacao.h"

#include <algorithm>
#include <QEvent>
#include <QFontMetrics>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace tervano::ui {

BotaoNavegacao::BotaoNavegacao(QWidget* parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
}

QStringList BotaoNavegacao::linhas() const
{
    const QString legenda = text();
    const QFontMetrics medida(font());
    // Starts from the caption on one line; a split replaces the current best only when its wider
    // half is strictly narrower.
    QStringList melhor{legenda};
    int menor = medida.horizontalAdvance(legenda);
    // `i > 0` also skips a space at index 0, which would leave an empty first line; `indexOf`
    // returns -1 when no spaces remain, which ends the loop.
    for (qsizetype i = legenda.indexOf(u' '); i > 0; i = legenda.indexOf(u' ', i + 1)) {
        const QStringList duas{legenda.left(i), legenda.mid(i + 1)};
        const int larga = std::max(medida.horizontalAdvance(duas[0]), medida.horizontalAdvance(duas[1]));
        if (larga < menor) {
            menor = larga;
            melhor = duas;
        }
    }
    return melhor;
}

QSize BotaoNavegacao::sizeHint() const
{
    QStyleOptionToolButton opcao;
    initStyleOption(&opcao);
    const QStringList partes = linhas();
    opcao.text = partes.join(u'\n');
    const QFontMetrics medida(font());
    int largura = 0;
    for (const QString& linha : partes)
        largura = std::max(largura, medida.horizontalAdvance(linha));
    // The height is the line spacing times one or two lines. The style adds the button's margins,
    // and `expandedTo` keeps at least 96 by 44.
    const QSize texto(largura, medida.lineSpacing() * int(partes.size()));
    return style()->sizeFromContents(QStyle::CT_ToolButton, &opcao, texto, this).expandedTo(m_minimo);
}

QSize BotaoNavegacao::minimumSizeHint() const
{
    // The minimum equals the hint, so a layout never squeezes the button below its lines.
    return sizeHint();
}

void BotaoNavegacao::paintEvent(QPaintEvent*)
{
    QStylePainter pintor(this);
    QStyleOptionToolButton opcao;
    initStyleOption(&opcao);
    // The split text goes only into the style option; `text()` keeps the caption unchanged.
    opcao.text = linhas().join(u'\n');
    pintor.drawComplexControl(QStyle::CC_ToolButton, opcao);
}

bool BotaoNavegacao::event(QEvent* event)
{
    // A skin may change the font: the lines and the size follow.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateGeometry();
    // `updateGeometry` makes layouts ask for `sizeHint` again, measured with the new font.
    return QToolButton::event(event);
}

} // namespace tervano::ui
