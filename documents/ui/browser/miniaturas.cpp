/*
 * Gives pictures for files in two ways. One is the thumbnail a desktop file manager already cached
 * under the user's cache folder, rejected when older than the file. The other is a folder or page
 * icon drawn with QPainter at any square size, with the extension written on the page.
 */
#include "documents/ui/browser/miniaturas.h"

#include <algorithm>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

QImage miniaturaDoSistema(const QString& caminho)
{
    const QFileInfo info(caminho);
    const QByteArray uri = QUrl::fromLocalFile(info.absoluteFilePath()).toEncoded();
    const QString nome =
        QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + u".png"_s;
    const QString cache =
        QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) + u"/thumbnails/"_s;
    // Sizes are tried in this order; the first readable, current and non-null image wins.
    for (const char* tamanho : {"large", "normal", "x-large", "xx-large"}) {
        QImageReader leitor(cache + QString::fromLatin1(tamanho) + u'/' + nome);
        if (!leitor.canRead())
            continue;
        // A thumbnail made before the file last changed shows old content.
        const QString mtime = leitor.text(u"Thumb::MTime"_s);
        // A thumbnail without Thumb::MTime is accepted. One that has it must match the file's
        // modification time in whole seconds since the epoch.
        if (!mtime.isEmpty() && mtime.toLongLong() != info.lastModified().toSecsSinceEpoch())
            continue;
        QImage imagem = leitor.read();
        if (!imagem.isNull())
            return imagem;
    }
    return {};
}

QImage iconeGenerico(bool pasta, const QString& extensao, int lado)
{
    // Premultiplied ARGB filled with transparency, so everything outside the drawn shapes shows
    // the background.
    QImage imagem(lado, lado, QImage::Format_ARGB32_Premultiplied);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // Shapes are laid out on a 90-unit grid scaled by u; for lado 256, u ≈ 2.84.
    const double u = lado / 90.0;
    if (pasta) {
        p.setPen(QPen(QColor(0xb0, 0x85, 0x1f), 1.5 * u));
        p.setBrush(QColor(0xf3, 0xc6, 0x4d));
        // The tab is drawn before the body, so the body covers its lower part.
        p.drawRoundedRect(QRectF(8 * u, 18 * u, 30 * u, 14 * u), 3 * u, 3 * u);
        p.drawRoundedRect(QRectF(8 * u, 24 * u, 74 * u, 52 * u), 4 * u, 4 * u);
        return imagem;
    }
    // A sheet with a folded corner and the document's extension on it.
    const double dobra = 18 * u;
    // The outline cuts the top-right corner diagonally by dobra, and the two lines after it draw
    // the folded flap.
    const QRectF folha(18 * u, 6 * u, 54 * u, 78 * u);
    QPainterPath contorno;
    contorno.moveTo(folha.topLeft());
    contorno.lineTo(folha.right() - dobra, folha.top());
    contorno.lineTo(folha.right(), folha.top() + dobra);
    contorno.lineTo(folha.bottomRight());
    contorno.lineTo(folha.bottomLeft());
    contorno.closeSubpath();
    p.setPen(QPen(QColor(0x80, 0x80, 0x80), 1.5 * u));
    p.setBrush(Qt::white);
    p.drawPath(contorno);
    p.drawLine(QPointF(folha.right() - dobra, folha.top()),
               QPointF(folha.right() - dobra, folha.top() + dobra));
    p.drawLine(QPointF(folha.right() - dobra, folha.top() + dobra),
               QPointF(folha.right(), folha.top() + dobra));
    QFont fonte = p.font();
    fonte.setBold(true);
    // The font size follows the grid but never drops below 6 pixels; for lado 256 it is int(13 ×
    // 2.84) = 36.
    fonte.setPixelSize(std::max(6, int(13 * u)));
    p.setFont(fonte);
    p.setPen(QColor(0x1f, 0x5f, 0xbf));
    // The label is centred in the part of the sheet below the fold.
    p.drawText(folha.adjusted(2 * u, dobra, -2 * u, 0), Qt::AlignCenter, extensao.toUpper());
    return imagem;
}

} // namespace tervano::documents
