/*
 * Checks that arquivoCaptura builds the JPEG path in the request's folder from the target's name
 * and the key. It must return an empty string for an unknown or empty target, or for a key
 * containing a slash, which could lead outside the folder.
 */
#include "documents/ui/capture/pedidocaptura.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace tervano::documents;

TEST(ArquivoCaptura, NomeSegueAlvoEChaveSemSairDaPasta)
{
    struct Caso
    {
        QString alvo;
        QString chave;
        QString esperado; // empty: no file
    };
    const Caso casos[] = {
        {kAlvoFoto, {}, u"/p/imagens/temp/Foto.jpg"_s},
        {kAlvoRGFrente, u"7"_s, u"/p/imagens/temp/RGFrente7.jpg"_s},
        {kAlvoRGVerso, u"123"_s, u"/p/imagens/temp/RGVerso123.jpg"_s},
        {kAlvoCPF, u"45"_s, u"/p/imagens/temp/CPF45.jpg"_s},
        {u"ImgOutra"_s, u"1"_s, {}},
        {QString(), QString(), {}},
        {kAlvoFoto, u"../../x"_s, {}},
        {kAlvoFoto, u"1/2"_s, {}},
    };
    for (const Caso& c : casos) {
        // The folder ends in a slash, so the expected paths join it directly to the file name.
        const PedidoCaptura pedido{c.alvo, c.chave, u"/p/imagens/temp/"_s};
        EXPECT_EQ(arquivoCaptura(pedido), c.esperado) << c.alvo.toStdString() << " " << c.chave.toStdString();
    }
}
