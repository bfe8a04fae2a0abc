/*
 * Widens grid and list columns so their bold titles fit, then raises each grid's minimum width to
 * hold its visible columns, capped at 90% of the primary screen. alargaColunas walks a screen's
 * visible horizontal headers and widens each section to larguraDoTitulo. It hooks
 * sectionCountChanged once per header, marked by a dynamic property, so columns added later are
 * widened too.
 */
#include "ui/base/colunas.h"

#include <algorithm>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace tervano::ui {

namespace {

// The skins' padding and borders around a title, beyond the style's own margins.
constexpr int kFolgaDoSkin = 12;

void alargaSecoes(QHeaderView* cabecalho)
{
    for (int secao = 0; secao < cabecalho->count(); ++secao) {
        if (cabecalho->isSectionHidden(secao))
            continue;
        const int precisa = larguraDoTitulo(cabecalho, secao);
        // Only grows: a column already wider than its title keeps its size.
        if (cabecalho->sectionSize(secao) < precisa)
            cabecalho->resizeSection(secao, precisa);
    }
}

// The grid asks for room for all its columns; the screen's width is the limit.
void alargaGrade(QAbstractItemView* grade, const QHeaderView* cabecalho)
{
    // Starts with both frame edges and room for a vertical scroll bar, whether or not one is
    // showing.
    int total = 2 * grade->frameWidth() + grade->verticalScrollBar()->sizeHint().width();
    for (int secao = 0; secao < cabecalho->count(); ++secao)
        if (!cabecalho->isSectionHidden(secao))
            total += cabecalho->sectionSize(secao);
    int limite = total;
    if (const QScreen* tela = QGuiApplication::primaryScreen())
        limite = tela->availableGeometry().width() * 9 / 10;
    const int largura = std::min(total, limite);
    // The minimum is only ever raised, so a larger minimum set elsewhere stands.
    if (largura > grade->minimumWidth())
        grade->setMinimumWidth(largura);
}

} // namespace

int larguraDoTitulo(const QHeaderView* cabecalho, int secao)
{
    const QAbstractItemModel* modelo = cabecalho->model();
    if (!modelo)
        return 0;
    const QString titulo = modelo->headerData(secao, cabecalho->orientation(), Qt::DisplayRole).toString();
    QFont negrito = cabecalho->font();
    negrito.setBold(true);
    const QFontMetrics medida(negrito);
    int texto = 0;
    // A title on several lines needs only its longest line.
    for (const QString& linha : titulo.split(u'\n'))
        texto = std::max(texto, medida.horizontalAdvance(linha));
    const int margem = cabecalho->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, cabecalho);
    // The result is never below the header's own size hint for the section.
    return std::max(texto + 2 * margem + kFolgaDoSkin, cabecalho->sectionSizeHint(secao));
}

void alargaColunas(QWidget* tela)
{
    const QList<QHeaderView*> cabecalhos = tela->findChildren<QHeaderView*>();
    for (QHeaderView* cabecalho : cabecalhos) {
        if (cabecalho->orientation() != Qt::Horizontal || cabecalho->isHidden())
            continue;
        alargaSecoes(cabecalho);
        // The property keeps repeated calls from stacking duplicate connections.
        if (!cabecalho->property("tervanoAlargado").toBool()) {
            cabecalho->setProperty("tervanoAlargado", true);
            QObject::connect(cabecalho, &QHeaderView::sectionCountChanged, cabecalho,
                             [cabecalho] { alargaSecoes(cabecalho); });
        }
        if (auto* grade = qobject_cast<QAbstractItemView*>(cabecalho->parentWidget()))
            alargaGrade(grade, cabecalho);
    }
}

} // namespace tervano::ui
