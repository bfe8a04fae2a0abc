/*
 * Ties the bar's percentage text to its value, re-checking on every change.
 */
#include "ui/base/barraprogresso.h"

#include <QProgressBar>

namespace tervano::ui {

QProgressBar* percentualSoEmAndamento(QProgressBar* barra)
{
    const auto ajusta = [barra] { barra->setTextVisible(barra->value() > barra->minimum()); };
    QObject::connect(barra, &QProgressBar::valueChanged, barra, ajusta);
    // Applies the rule once now, before any change has fired.
    ajusta();
    return barra;
}

} // namespace tervano::ui
