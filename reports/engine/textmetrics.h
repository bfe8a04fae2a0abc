#pragma once

#include "reports/engine/reporttemplate.h"

#include <QFont>
#include <QString>

namespace tervano::reports {

// Room kept inside a text's box, left and right, in mm.
constexpr double kTextPaddingMm = 0.5;

QFont toQFont(const FontStyle& style);

// Width in mm of `text` on one line.
double textWidth(const QString& text, const FontStyle& style);
// `text` cut with "…" to fit `widthMm` on one line; the whole of it when it fits.
QString elidedText(const QString& text, const FontStyle& style, double widthMm);

// Height in mm that `text` needs when wrapped into `widthMm`, measured on a fine
// resolution so the preview, the printer and the PDF agree.
double wrappedTextHeight(const QString& text, const FontStyle& style, double widthMm);

} // namespace tervano::reports
