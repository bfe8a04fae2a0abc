#pragma once

#include <QByteArray>
#include <QImage>
#include <QMetaType>
#include <QString>

namespace tervano::documents {

// The layout of one frame as the scanner reports it before sending its bytes.
struct FormatoQuadro
{
    enum Tipo
    {
        Cinza,
        Cores,
        Vermelho,
        Verde,
        Azul,
        Outro
    };
    Tipo tipo = Cinza;
    bool ultimo = true;
    int bytesPorLinha = 0;
    int pixelsPorLinha = 0;
    int linhas = -1; // -1: the scanner does not know in advance (hand scanners)
    int profundidade = 8;
};

// Builds the picture out of the frames and bytes a scanner sends: grey (1, 8 or 16 bits),
// colour in one pass or in three (red, green, blue), 8 or 16 bits per sample.
class ImagemSane
{
public:
    // Starts a frame; false (with `erro`) when its layout cannot be shown.
    bool iniciaQuadro(const FormatoQuadro& formato);
    void acrescenta(const QByteArray& bytes);
    // How much of the whole picture has arrived, 0 to 100; -1 when the height is unknown.
    int percentual() const;
    // The picture from the complete lines received; null when there is none.
    QImage imagem() const;
    const QString& erro() const { return m_erro; }

private:
    int linhasRecebidas(int canal) const;

    FormatoQuadro m_formato;
    QByteArray m_planos[3]; // one plane for grey or one-pass colour, three for three-pass
    int m_canalAtual = 0;
    bool m_tresPassadas = false;
    QString m_erro;
};

} // namespace tervano::documents

Q_DECLARE_METATYPE(tervano::documents::FormatoQuadro)
