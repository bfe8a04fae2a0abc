#pragma once

#include "reports/engine/reporttemplate.h"

#include <QFont>
#include <QString>

namespace tervano::reports {

QFont toQFont(const FontStyle& style);

// Height in mm that `text` needs when wrapped into `widthMm`, measured on a fine
// resolution so the preview, the printer and the PDF agree.
double wrappedTextHeight(const QString& text, const FontStyle& style, double widthMm);

} // namespace tervano::reports
