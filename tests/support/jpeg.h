#pragma once

#include <algorithm>
#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QPainter>

namespace tervano::test {

// A real JPEG grown to exactly `tamanho` bytes with comment segments after its start marker,
// so every byte is part of a picture a decoder reads.
inline QByteArray jpegDeTamanho(qint64 tamanho, QColor cor = Qt::darkCyan)
{
    QImage imagem(160, 100, QImage::Format_RGB32);
    imagem.fill(cor);
    QPainter(&imagem).fillRect(20, 20, 60, 40, Qt::yellow);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    imagem.save(&buffer, "JPEG", 90);
    qint64 falta = tamanho - jpeg.size();
    QByteArray comentarios;
    while (falta > 0) {
        qint64 segmento = std::min<qint64>(falta, 65537);
        if (falta - segmento > 0 && falta - segmento < 4)
            segmento = falta - 4; // leave room for one more whole segment
        const qint64 dados = segmento - 4;
        comentarios += char(0xFF);
        comentarios += char(0xFE);
        comentarios += char((dados + 2) >> 8);
        comentarios += char((dados + 2) & 0xFF);
        comentarios += QByteArray(dados, 'x');
        falta -= segmento;
    }
    return jpeg.left(2) + comentarios + jpeg.mid(2);
}

} // namespace tervano::test
