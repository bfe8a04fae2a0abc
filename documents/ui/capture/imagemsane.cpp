/*
 * Rebuilds a scanned picture from frames that arrive in pieces. iniciaQuadro checks a frame's
 * format and picks the plane it fills, acrescenta appends raw bytes to that plane, and imagem
 * turns the complete lines received so far into a QImage. A grey or interleaved colour picture
 * uses one plane, while a three-pass picture sends separate red, green and blue frames into three
 * planes. Each frame's bytes must follow its iniciaQuadro.
 */
#include "documents/ui/capture/imagemsane.h"

#include <algorithm>
#include <cstring>
#include <QtEndian>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

// Reads sample `i` of a line as 0..255, whatever the depth. 16-bit samples come in the
// machine's byte order, as scanners deliver them.
int amostra(const uchar* linha, int i, int profundidade)
{
    switch (profundidade) {
    case 1:
        // One-bit samples are packed eight to a byte, with the first pixel in the highest bit:
        // sample 10 is bit 5 of byte 1.
        return (linha[i / 8] >> (7 - i % 8)) & 1 ? 255 : 0;
    case 16: {
        quint16 v;
        // The value is copied rather than cast, so odd byte offsets are read safely for a 16-bit
        // value. Only the high byte is kept, so 0xABCD gives 171.
        std::memcpy(&v, linha + 2 * i, 2);
        return v >> 8;
    }
    default:
        return linha[i];
    }
}

} // namespace

bool ImagemSane::iniciaQuadro(const FormatoQuadro& f)
{
    const bool profundidadeValida = f.profundidade == 1 || f.profundidade == 8 || f.profundidade == 16;
    if (f.tipo == FormatoQuadro::Outro || !profundidadeValida || f.bytesPorLinha <= 0 ||
        f.pixelsPorLinha <= 0) {
        // m_erro keeps the text for the caller, and the planes stay as they were.
        m_erro = u"O scanner enviou a imagem num formato que o sistema não reconhece."_s;
        return false;
    }
    const bool separado =
        f.tipo == FormatoQuadro::Vermelho || f.tipo == FormatoQuadro::Verde || f.tipo == FormatoQuadro::Azul;
    // A grey, colour or red frame begins a new picture; green and blue add to it.
    if (!separado || f.tipo == FormatoQuadro::Vermelho) {
        for (QByteArray& p : m_planos)
            p.clear();
    }
    m_tresPassadas = separado;
    // Red, green and blue go to planes by their distance from Vermelho, and single-pass frames use
    // plane 0. The chosen plane is emptied, so a repeated frame replaces its channel.
    m_canalAtual = separado ? int(f.tipo) - int(FormatoQuadro::Vermelho) : 0;
    m_planos[m_canalAtual].clear();
    m_formato = f;
    return true;
}

void ImagemSane::acrescenta(const QByteArray& bytes)
{
    m_planos[m_canalAtual].append(bytes);
}

int ImagemSane::linhasRecebidas(int canal) const
{
    const int completas = int(m_planos[canal].size() / m_formato.bytesPorLinha);
    // Counts complete lines only, held to the declared count when that count is not negative: 1000
    // bytes at 300 per line give 3.
    return m_formato.linhas >= 0 ? std::min(completas, m_formato.linhas) : completas;
}

int ImagemSane::percentual() const
{
    if (m_formato.linhas <= 0 || m_formato.bytesPorLinha <= 0)
        return -1;
    const qint64 porQuadro = qint64(m_formato.bytesPorLinha) * m_formato.linhas;
    qint64 recebido = std::min<qint64>(m_planos[m_canalAtual].size(), porQuadro);
    qint64 total = porQuadro;
    // In three passes, finished channels count in full. With 1000 bytes per frame, 500 bytes of
    // green give (500 + 1000) × 100 / 3000 = 50.
    if (m_tresPassadas) {
        recebido += porQuadro * m_canalAtual;
        total *= 3;
    }
    return int(recebido * 100 / total);
}

QImage ImagemSane::imagem() const
{
    const FormatoQuadro& f = m_formato;
    if (f.bytesPorLinha <= 0)
        return {};
    int linhas = linhasRecebidas(m_canalAtual);
    if (m_tresPassadas)
        for (int c = 0; c < 3; ++c)
            linhas = std::min(linhas, linhasRecebidas(c));
    if (linhas <= 0)
        return {};

    const int largura = f.pixelsPorLinha;
    if (!m_tresPassadas && f.tipo == FormatoQuadro::Cinza) {
        QImage img(largura, linhas, QImage::Format_Grayscale8);
        for (int y = 0; y < linhas; ++y) {
            const auto* origem =
                reinterpret_cast<const uchar*>(m_planos[0].constData()) + qint64(y) * f.bytesPorLinha;
            uchar* destino = img.scanLine(y);
            for (int x = 0; x < largura; ++x) {
                const int v = amostra(origem, x, f.profundidade);
                // In line art a set bit is black; grey values grow towards white.
                destino[x] = uchar(f.profundidade == 1 ? 255 - v : v);
            }
        }
        return img;
    }

    QImage img(largura, linhas, QImage::Format_RGB888);
    for (int y = 0; y < linhas; ++y) {
        uchar* destino = img.scanLine(y);
        for (int c = 0; c < 3; ++c) {
            const int plano = m_tresPassadas ? c : 0;
            const auto* origem =
                reinterpret_cast<const uchar*>(m_planos[plano].constData()) + qint64(y) * f.bytesPorLinha;
            for (int x = 0; x < largura; ++x)
                destino[3 * x + c] = uchar(m_tresPassadas ? amostra(origem, x, f.profundidade)
                                                          : amostra(origem, 3 * x + c, f.profundidade));
        }
    }
    return img;
}

} // namespace tervano::documents
