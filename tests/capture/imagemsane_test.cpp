/*
 * Unit tests for ImagemSane, which assembles a QImage from raw frames described by FormatoQuadro.
 * Each case starts its frames with iniciaQuadro and feeds bytes with acrescenta. It then compares
 * the pixels, with alpha masked off, to expected RGB values. Other cases check that a 4-bit depth,
 * an unknown type and zero bytes per line are refused with an error text, and how percentual
 * follows bytes received over one or three passes.
 */
#include "documents/ui/capture/imagemsane.h"

#include <gtest/gtest.h>
#include <QtEndian>

using namespace tervano::documents;

namespace {

QByteArray bytes(std::initializer_list<int> valores)
{
    QByteArray b;
    for (int v : valores)
        b.append(char(v));
    return b;
}

QByteArray amostras16(std::initializer_list<quint16> valores)
{
    QByteArray b;
    for (quint16 v : valores)
        b.append(reinterpret_cast<const char*>(&v), 2); // the machine's byte order, as scanners send
    return b;
}

QList<QRgb> pixels(const QImage& imagem)
{
    QList<QRgb> lista;
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            lista << (imagem.pixel(x, y) & 0xffffff);
    return lista;
}

} // namespace

TEST(ImagemSane, MontaCadaFormatoDeQuadro)
{
    struct Quadro
    {
        FormatoQuadro formato;
        QByteArray dados;
    };
    struct Caso
    {
        const char* nome;
        QList<Quadro> quadros;
        QSize tamanho;
        QList<QRgb> esperado;
    };
    const FormatoQuadro::Tipo cinza = FormatoQuadro::Cinza;
    // Worked values: with 4 bytes per line for 3 pixels, each line's trailing 9 is dropped.
    // 0b10100000 gives black, white, black. The 16-bit samples 0x1234 and 0xff00 keep their high
    // bytes, 0x12 and 0xff. The red, green and blue passes 10/30/50 and 20/40/60 combine into
    // 0x0a1e32 and 0x14283c. With unknown height, 5 bytes at 2 per line give two whole lines. With
    // 3 of an expected 5 lines' bytes, only 1 line is kept.
    const Caso casos[] = {
        // Lines carry padding beyond their pixels.
        {"cinza 8 bits com preenchimento",
         {{{cinza, true, 4, 3, 2, 8}, bytes({0, 128, 255, 9, 10, 20, 30, 9})}},
         {3, 2},
         {0x000000, 0x808080, 0xffffff, 0x0a0a0a, 0x141414, 0x1e1e1e}},
        // In line art a set bit is black.
        {"traço 1 bit",
         {{{cinza, true, 1, 3, 1, 1}, bytes({0b10100000})}},
         {3, 1},
         {0x000000, 0xffffff, 0x000000}},
        {"cinza 16 bits",
         {{{cinza, true, 4, 2, 1, 16}, amostras16({0x1234, 0xff00})}},
         {2, 1},
         {0x121212, 0xffffff}},
        {"cores 8 bits",
         {{{FormatoQuadro::Cores, true, 6, 2, 1, 8}, bytes({255, 0, 0, 1, 2, 3})}},
         {2, 1},
         {0xff0000, 0x010203}},
        {"cores 16 bits",
         {{{FormatoQuadro::Cores, true, 6, 1, 1, 16}, amostras16({0xab00, 0x1200, 0x3400})}},
         {1, 1},
         {0xab1234}},
        {"três passadas",
         {{{FormatoQuadro::Vermelho, false, 2, 2, 1, 8}, bytes({10, 20})},
          {{FormatoQuadro::Verde, false, 2, 2, 1, 8}, bytes({30, 40})},
          {{FormatoQuadro::Azul, true, 2, 2, 1, 8}, bytes({50, 60})}},
         {2, 1},
         {0x0a1e32, 0x14283c}},
        // A hand scanner does not know the height: every complete line counts.
        {"altura desconhecida",
         {{{cinza, true, 2, 2, -1, 8}, bytes({1, 2, 3, 4, 5})}},
         {2, 2},
         {0x010101, 0x020202, 0x030303, 0x040404}},
        // A scan cut short keeps only the lines that arrived whole.
        {"interrompida", {{{cinza, true, 2, 2, 5, 8}, bytes({1, 2, 3})}}, {2, 1}, {0x010101, 0x020202}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ImagemSane montagem;
        for (const Quadro& q : c.quadros) {
            // Every frame in a case must be accepted before its bytes are added.
            ASSERT_TRUE(montagem.iniciaQuadro(q.formato));
            montagem.acrescenta(q.dados);
        }
        const QImage imagem = montagem.imagem();
        EXPECT_EQ(imagem.size(), c.tamanho);
        EXPECT_EQ(pixels(imagem), c.esperado);
    }
}

TEST(ImagemSane, RecusaFormatoDesconhecido)
{
    for (const FormatoQuadro& f : {FormatoQuadro{FormatoQuadro::Cinza, true, 2, 4, 1, 4},
                                   FormatoQuadro{FormatoQuadro::Outro, true, 2, 2, 1, 8},
                                   FormatoQuadro{FormatoQuadro::Cinza, true, 0, 2, 1, 8}}) {
        ImagemSane montagem;
        EXPECT_FALSE(montagem.iniciaQuadro(f));
        EXPECT_FALSE(montagem.erro().isEmpty());
    }
}

TEST(ImagemSane, PercentualAcompanhaOsBytes)
{
    ImagemSane umaPassada;
    // 10 bytes per line over 10 lines is 100 bytes, so 50 bytes read as 50.
    ASSERT_TRUE(umaPassada.iniciaQuadro({FormatoQuadro::Cinza, true, 10, 10, 10, 8}));
    EXPECT_EQ(umaPassada.percentual(), 0);
    umaPassada.acrescenta(QByteArray(50, 'x'));
    EXPECT_EQ(umaPassada.percentual(), 50);
    umaPassada.acrescenta(QByteArray(50, 'x'));
    EXPECT_EQ(umaPassada.percentual(), 100);

    ImagemSane tresPassadas;
    // In three passes each frame is a third. After red's 100 bytes, starting green reads 33, and
    // 50 more bytes make 150 of 300, which is 50.
    ASSERT_TRUE(tresPassadas.iniciaQuadro({FormatoQuadro::Vermelho, false, 10, 10, 10, 8}));
    tresPassadas.acrescenta(QByteArray(100, 'x'));
    ASSERT_TRUE(tresPassadas.iniciaQuadro({FormatoQuadro::Verde, false, 10, 10, 10, 8}));
    EXPECT_EQ(tresPassadas.percentual(), 33);
    tresPassadas.acrescenta(QByteArray(50, 'x'));
    EXPECT_EQ(tresPassadas.percentual(), 50);

    ImagemSane semAltura;
    // With unknown height there is no total, so percentual reports -1.
    ASSERT_TRUE(semAltura.iniciaQuadro({FormatoQuadro::Cinza, true, 10, 10, -1, 8}));
    semAltura.acrescenta(QByteArray(50, 'x'));
    EXPECT_EQ(semAltura.percentual(), -1);
}
