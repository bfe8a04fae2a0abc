/*
 * Turns text into barcode symbols with the zint library. Each factory creates a zint_symbol, sets
 * its symbology and options, encodes the bytes and asks zint to lay out a vector. doVetor then
 * copies the rectangles and text strings into a SimboloBarras. zint warnings, codes below
 * ZINT_ERROR, are accepted, while errors throw ReportError with zint's errtxt. imagem paints the
 * bars at a chosen scale.
 */
#include "reports/engine/barcode.h"

#include "reports/engine/reporterror.h"

#include <memory>
#include <QPainter>
#include <zint.h>

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

namespace {

// The symbol zint laid out, as bars and (when it drew any) the text under them.
SimboloBarras doVetor(const zint_symbol& symbol)
{
    SimboloBarras result;
    const zint_vector* vector = symbol.vector;
    result.width = vector->width;
    result.height = vector->height;
    // Both lists are null-terminated linked lists. Coordinates stay in zint's vector units, which
    // imagem later scales.
    for (const zint_vector_rect* r = vector->rectangles; r; r = r->next)
        result.bars.emplace_back(r->x, r->y, r->width, r->height);
    for (const zint_vector_string* s = vector->strings; s; s = s->next)
        result.labels.push_back({QPointF(s->x, s->y), s->fsize, s->width, s->halign,
                                 QString::fromUtf8(reinterpret_cast<const char*>(s->text), s->length)});
    return result;
}

} // namespace

SimboloBarras SimboloBarras::ean13(const QString& digits, bool withText)
{
    // The text is trimmed and converted to Latin-1, and only its length is checked here. A 12- or
    // 13-character string passes; 11 or 14 characters throw.
    const QByteArray data = digits.trimmed().toLatin1();
    if (data.size() != 12 && data.size() != 13)
        throw ReportError(u"Código EAN-13 deve ter 12 ou 13 dígitos: \"%1\""_s.arg(digits));
    // The unique_ptr frees the symbol through ZBarcode_Delete on every path, including the throws
    // below.
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol)
        throw ReportError(u"Sem memória para o código de barras"_s);
    symbol->symbology = BARCODE_EANX;
    symbol->show_hrt = withText ? 1 : 0;
    // DATA_MODE passes the bytes to zint unchanged.
    symbol->input_mode = DATA_MODE;
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                             static_cast<int>(data.size()));
    // Vector layout runs only when encoding gave at most a warning, so one check below catches an
    // error from either step.
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR)
        throw ReportError(
            u"Código EAN-13 inválido \"%1\": %2"_s.arg(digits, QString::fromLatin1(symbol->errtxt)));

    SimboloBarras result = doVetor(*symbol);
    // zint's readable text is the full code; a 13-digit input was checked against it.
    result.digits = QString::fromLatin1(reinterpret_cast<const char*>(symbol->text)).left(13);
    return result;
}

SimboloBarras SimboloBarras::qrCode(const QString& texto)
{
    // The text is encoded as UTF-8 bytes, with no trimming and no length check here.
    const QByteArray data = texto.toUtf8();
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol)
        throw ReportError(u"Sem memória para o código QR"_s);
    symbol->symbology = BARCODE_QRCODE;
    symbol->option_1 = 2; // level M
    symbol->input_mode = DATA_MODE;
    symbol->show_hrt = 0;
    // Four modules of quiet zone on every side, so a phone finds the code on a busy coupon.
    symbol->whitespace_width = 4;
    symbol->whitespace_height = 4;
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                             static_cast<int>(data.size()));
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR)
        throw ReportError(u"Código QR inválido: %1"_s.arg(QString::fromLatin1(symbol->errtxt)));
    // No text is drawn under a QR code, so the vector holds bars only.
    return doVetor(*symbol);
}

SimboloBarras SimboloBarras::code128(const QString& texto, bool withText)
{
    const QByteArray data = texto.trimmed().toUtf8();
    // The emptiness check comes after trimming, so "   " throws.
    if (data.isEmpty())
        throw ReportError(u"Código 128 vazio"_s);
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(), &ZBarcode_Delete);
    if (!symbol)
        throw ReportError(u"Sem memória para o código de barras"_s);
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = withText ? 1 : 0;
    symbol->input_mode = DATA_MODE;
    // Ten modules of quiet zone each side, as scanners at a door need.
    symbol->whitespace_width = 10;
    int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                             static_cast<int>(data.size()));
    if (rc < ZINT_ERROR)
        rc = ZBarcode_Buffer_Vector(symbol.get(), 0);
    if (rc >= ZINT_ERROR)
        throw ReportError(
            u"Código 128 inválido \"%1\": %2"_s.arg(texto, QString::fromLatin1(symbol->errtxt)));
    SimboloBarras result = doVetor(*symbol);
    // The returned digits are the trimmed input, not zint's text.
    result.digits = texto.trimmed();
    return result;
}

QImage SimboloBarras::imagem(int pixelsPorUnidade) const
{
    // Each vector unit becomes pixelsPorUnidade pixels: a width of 100.5 at 2 gives 201 pixels,
    // with fractions cut off by int(). Only the bars are painted, in black on white; the labels
    // are not drawn here.
    QImage img(int(width * pixelsPorUnidade), int(height * pixelsPorUnidade), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    for (const QRectF& b : bars)
        p.fillRect(QRectF(b.x() * pixelsPorUnidade, b.y() * pixelsPorUnidade, b.width() * pixelsPorUnidade,
                          b.height() * pixelsPorUnidade),
                   Qt::black);
    return img;
}

} // namespace tervano::reports
