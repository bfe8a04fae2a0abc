/*
 * Tests celularBrasil, which turns typed phone text into an international mobile number or into
 * nothing. It also tests linkWhatsApp and linkEmail, which build links carrying a message. The
 * second test writes a message full of characters that mean something in a URL and decodes it back
 * out of each link unchanged.
 */
#include "core/contato.h"
#include "core/texto.h"

#include <gtest/gtest.h>
#include <QUrlQuery>

namespace tervano {
namespace {

TEST(Contato, AMobileBecomesPlusFiftyFiveTheAreaAndNineDigitsAnythingElseIsNoMobile)
{
    // A result is "+55", a two-digit area and nine digits starting with 9. An eight-digit number
    // gets a 9 in front, so "(51) 8765-4321" gives "+5551987654321". nullptr means no mobile is
    // expected.
    const std::pair<const char*, const char*> casos[] = {
        {"(11) 98765-4321", "+5511987654321"},
        {"11987654321", "+5511987654321"},
        {"+55 11 98765-4321", "+5511987654321"},  // with the country
        {"5511987654321", "+5511987654321"},      //
        {"011 98765-4321", "+5511987654321"},     // the trunk zero
        {"0 21 11 98765-4321", "+5511987654321"}, // and a carrier's code
        {"(51) 8765-4321", "+5551987654321"},     // before the ninth digit
        {"55 51 8765-4321", "+5551987654321"},    //
        {"55 98765-4321", "+5555987654321"},      // area 55 itself
        {"(11) 3456-7890", nullptr},              // a landline
        {"(11) 2345-6789", nullptr},              //
        {"98765-4321", nullptr},                  // no area code
        {"(20) 98765-4321", nullptr},             // an area code not in use
        {"(11) 88765-4321", nullptr},             // nine digits not starting with 9
        {"(11) 98765-43210", nullptr},            // a digit too many
        {"ABC", nullptr},                         //
        {"", nullptr},                            //
        {"11 98765-432l", nullptr},               // a letter for a digit
        {"١١٩٨٧٦٥٤٣٢١", nullptr},                 // digits of another script
    };
    for (const auto& [digitado, esperado] : casos) {
        SCOPED_TRACE(digitado);
        const std::optional<QString> celular = celularBrasil(P(digitado));
        if (esperado)
            EXPECT_EQ(celular, std::optional<QString>(P(esperado)));
        else
            EXPECT_FALSE(celular.has_value()) << celular.value_or(QString()).toStdString();
    }
}

TEST(Contato, TheLinksCarryTheWholeTextBack)
{
    // Accents, CR/LF, &, #, %, ?, = and / all have to survive the encoding.
    const QString mensagem =
        P("Olá, Conceição!\nParcelas de JOÃO & MARIA #2:\r\n 10/03 R$ 1.234,50 + 50% ?=/");
    const QUrl wa = linkWhatsApp(P("+5511987654321"), mensagem);
    EXPECT_TRUE(wa.isValid());
    EXPECT_EQ(wa.scheme(), P("https"));
    EXPECT_EQ(wa.host(), P("wa.me"));
    EXPECT_EQ(wa.path(), P("/5511987654321"));
    EXPECT_TRUE(wa.fragment().isEmpty()) << "a # in the text must not start a fragment";
    const QString encoded = QString::fromLatin1(wa.toEncoded());
    EXPECT_FALSE(encoded.contains(u'\n'));
    // The encoded text begins six characters after the start of "?text=", the length of that
    // marker. Percent-decoding it and reading it as UTF-8 must give the message back exactly.
    const QString texto = encoded.mid(encoded.indexOf(P("?text=")) + 6);
    EXPECT_FALSE(texto.contains(u'&')) << "a & in the text must not end it";
    EXPECT_EQ(QString::fromUtf8(QByteArray::fromPercentEncoding(texto.toLatin1())), mensagem);

    // The address is given with spaces around it, and the path check below expects it trimmed.
    const QUrl mail = linkEmail(P(" mae@exemplo.com.br "), P("Mensalidade & cia"), mensagem);
    EXPECT_EQ(mail.scheme(), P("mailto"));
    // The query is read fully encoded, so an & inside subject or body stays escaped and splits
    // nothing. Each value is then decoded on its own.
    const QUrlQuery q(mail.query(QUrl::FullyEncoded));
    EXPECT_EQ(q.queryItemValue(P("subject"), QUrl::FullyDecoded), P("Mensalidade & cia"));
    EXPECT_EQ(q.queryItemValue(P("body"), QUrl::FullyDecoded), mensagem);
    EXPECT_EQ(mail.path(), P("mae@exemplo.com.br"));
}

} // namespace
} // namespace tervano
