#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <vector>

namespace tervano::reports {

// A bar-code symbol as zint draws it, in zint's own units (one unit = one module), to be
// scaled into the box a template gives it: an EAN-13 with its digits, or a QR code.
struct SimboloBarras
{
    struct Label
    {
        QPointF position;  // baseline point; see `alignment`
        double size = 0;   // font size in units
        double width = 0;  // width the text should take, in units (0: any)
        int alignment = 0; // 0 centre, 1 left, 2 right, as zint gives it
        QString text;
    };

    QString digits; // EAN-13: all 13, check digit included
    double width = 0;
    double height = 0;
    std::vector<QRectF> bars;
    std::vector<Label> labels;

    // 12 digits get their check digit; 13 digits must carry the right one. Anything else
    // throws ReportError with zint's reason.
    static SimboloBarras ean13(const QString& digits, bool withText = true);
    // A square QR code of `texto` (error correction M, as payment codes are printed), with
    // its quiet zone; throws ReportError when zint refuses it.
    static SimboloBarras qrCode(const QString& texto);
    // A Code 128 of `texto` (a card's code), its text under the bars when `withText`; throws
    // ReportError when zint refuses it.
    static SimboloBarras code128(const QString& texto, bool withText = true);

    // The symbol drawn black on white, `pixelsPorUnidade` pixels to a module, for a screen.
    QImage imagem(int pixelsPorUnidade) const;
};

} // namespace tervano::reports
