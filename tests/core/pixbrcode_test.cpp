// The PIX code's text: the key in the one form each kind is written, the fields and their
// lengths, names cut and without accents, and the checksum against published codes.
#include "core/pixbrcode.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace tervano::pix {
namespace {

// Turns UTF-8 C strings, which may hold accented letters, into QString.
QString P(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(PixBrCode, TheChecksumMatchesPublishedCodes)
{
    // The nine-digit string is the common check input for CRC routines, so a wrong start value or
    // polynomial fails here before the full codes are tried.
    EXPECT_EQ(crc16(QByteArrayLiteral("123456789")), 0x29B1);
    // Codes printed by other generators, their last four characters being the checksum.
    const char* const publicados[] = {
        "00020126330014BR.GOV.BCB.PIX011197212482404520400005303986540530.005802BR5918Victor Julio "
        "Rocha6006RECIFE"
        "62110507VIPSURF630425A1",
        "00020126410014br.gov.bcb.pix0119rayane@alvoz.com.br5204000053039865802BR5901N6001C62070503***"
        "63043A81",
    };
    for (const char* codigo : publicados) {
        const QByteArray c(codigo);
        // The checksum is four upper-case, zero-padded hexadecimal digits. It covers everything
        // before it, including its own field header 6304.
        EXPECT_EQ(u"%1"_s.arg(crc16(c.left(c.size() - 4)), 4, 16, QLatin1Char('0')).toUpper(),
                  QString::fromLatin1(c.right(4)))
            << codigo;
    }
}

TEST(PixBrCode, EachKindOfKeyIsRecognisedAndWrittenInItsOneForm)
{
    struct Caso
    {
        const char* digitada;
        std::optional<TipoChave> tipo;
        const char* texto;
    };
    // CPF and CNPJ lose their punctuation, e-mail and random keys are lowered, and phones get the
    // +55 prefix. Nothing is returned unless the check digits, area code and shape all hold.
    const Caso casos[] = {
        {"529.982.247-25", TipoChave::Cpf, "52998224725"},
        {"11.222.333/0001-81", TipoChave::Cnpj, "11222333000181"},
        {"Contato@Academia.com.BR", TipoChave::Email, "contato@academia.com.br"},
        {"(11) 98765-4321", TipoChave::Telefone, "+5511987654321"},
        {"+55 21 3333-4444", TipoChave::Telefone, "+552133334444"},
        {"123E4567-E12B-12D1-A456-426655440000", TipoChave::Aleatoria,
         "123e4567-e12b-12d1-a456-426655440000"},
        {"529.982.247-24", std::nullopt, ""}, // a wrong check digit, and 52 is no area code
        {"11.222.333/0001-80", std::nullopt, ""},
        {"fulano@", std::nullopt, ""},
        {"+1 212 555 0100", std::nullopt, ""},
        {"12345", std::nullopt, ""},
        {"", std::nullopt, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitada);
        const std::optional<Chave> chave = interpretaChave(P(c.digitada));
        ASSERT_EQ(chave.has_value(), c.tipo.has_value());
        if (chave) {
            EXPECT_EQ(chave->tipo, *c.tipo);
            EXPECT_EQ(chave->texto, P(c.texto));
        }
    }
}

TEST(PixBrCode, ThePayloadHoldsTheFieldsInOrderWithTheirLengths)
{
    struct Caso
    {
        Cobranca cobranca;
        const char* esperado; // without the last four characters, the checksum
    };
    // Each field is a two-digit id, a two-digit length and a value. The name is cut to 25
    // characters and the city to 15, both upper-cased without accents. Field 54 carries the amount
    // with a dot and is left out at zero, and an empty reference becomes ***.
    const Caso casos[] = {
        {{u"529.982.247-25"_s, u"Academia São Jorge de Artes Marciais"_s, u"São José dos Campos"_s,
          Money::fromCents(1), u"0000123456789"_s},
         "00020126330014br.gov.bcb.pix01115299822472552040000530398654040.015802BR"
         "5925ACADEMIA SAO JORGE DE ART6015SAO JOSE DOS CA6217051300001234567896304"},
        {{u"contato@academia.com.br"_s, u"Dojô Çaí"_s, u"Jaú"_s, Money::fromCents(123450),
          u"7891234567895"_s},
         "00020126450014br.gov.bcb.pix0123contato@academia.com.br5204000053039865407"
         "1234.505802BR5908DOJO CAI6003JAU6217051378912345678956304"},
        {{u"(11) 98765-4321"_s, u"Clube"_s, u"Santos"_s, Money(), QString()},
         "00020126360014br.gov.bcb.pix0114+55119876543215204000053039865802BR5905CLUBE6006SANTOS62070503***"
         "6304"},
    };
    for (const Caso& c : casos) {
        const QString esperado = P(c.esperado);
        SCOPED_TRACE(esperado.toStdString());
        const QString p = payload(c.cobranca);
        // Compared as std::string so a mismatch prints both texts in full.
        EXPECT_EQ(p.left(p.size() - 4).toStdString(), esperado.toStdString());
        EXPECT_EQ(p.right(4),
                  u"%1"_s.arg(crc16(p.left(p.size() - 4).toLatin1()), 4, 16, QLatin1Char('0')).toUpper());
    }
    // A text that is no key throws instead of giving a code, and so does a negative amount.
    EXPECT_THROW(payload({u"12345"_s, u"X"_s, u"Y"_s, Money(), {}}), std::invalid_argument);
    EXPECT_THROW(payload({u"52998224725"_s, u"X"_s, u"Y"_s, Money::fromCents(-1), {}}),
                 std::invalid_argument);
}

} // namespace
} // namespace tervano::pix
