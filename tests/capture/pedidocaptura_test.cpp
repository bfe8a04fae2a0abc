#include "documents/ui/capture/pedidocaptura.h"

#include <gtest/gtest.h>

using namespace tervano::documents;

TEST(ArquivoCaptura, NomeSegueAlvoEChaveSemSairDaPasta)
{
    struct Caso
    {
        QString alvo;
        QString chave;
        QString esperado;  // empty: no file
    };
    const Caso casos[] = {
        {kAlvoFoto, {}, QStringLiteral("/p/imagens/temp/Foto.jpg")},
        {kAlvoRGFrente, QStringLiteral("7"), QStringLiteral("/p/imagens/temp/RGFrente7.jpg")},
        {kAlvoRGVerso, QStringLiteral("123"), QStringLiteral("/p/imagens/temp/RGVerso123.jpg")},
        {kAlvoCPF, QStringLiteral("45"), QStringLiteral("/p/imagens/temp/CPF45.jpg")},
        {QStringLiteral("ImgOutra"), QStringLiteral("1"), {}},
        {QString(), QString(), {}},
        {kAlvoFoto, QStringLiteral("../../x"), {}},
        {kAlvoFoto, QStringLiteral("1/2"), {}},
    };
    for (const Caso& c : casos) {
        const PedidoCaptura pedido{c.alvo, c.chave, QStringLiteral("/p/imagens/temp/")};
        EXPECT_EQ(arquivoCaptura(pedido), c.esperado) << c.alvo.toStdString() << " " << c.chave.toStdString();
    }
}
