/*
 * Stacks the caption and its box in a vertical layout, with a stretch placed first so any extra
 * height goes above the caption.
 */
#include "ui/base/rotulado.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tervano::ui {

QLayout* rotuladoAcima(const QString& texto, QWidget* caixa)
{
    auto* rotulo = new QLabel(texto, caixa->parentWidget());
    rotulo->setBuddy(caixa);
    auto* par = new QVBoxLayout;
    par->setSpacing(2);
    par->addStretch(1);
    par->addWidget(rotulo);
    par->addWidget(caixa);
    return par;
}

} // namespace tervano::ui
