/*
 * Builds the text of a static PIX payment code. interpretaChave turns a typed key into its kind
 * and one canonical form, or nothing. payload writes the fields in a fixed order as id, two-digit
 * length and value through campo, nesting a field by passing campo's output as the value. The
 * header "6304" is appended before crc16 runs, so the checksum covers it too. textoSimples and the
 * txid filter narrow free text to plain ASCII before it is measured.
 */
#include "core/pixbrcode.h"

#include "core/funcoes.h"

#include <QRegularExpression>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace tervano::pix {

namespace {

QString campo(const char* id, const QString& valor)
{
    // The length is two digits: every field the code uses is shorter than 100.
    return QString::fromLatin1(id) + u"%1"_s.arg(valor.size(), 2, 10, QLatin1Char('0')) + valor;
}

bool dddValido(const QString& ddd)
{
    static const QStringList codigos =
        u"11 12 13 14 15 16 17 18 19 21 22 24 27 28 31 32 33 34 35 37 38 41 42 43 44 45 46 47 48 49 51 53 54 "
        u"55 "
        "61 62 63 64 65 66 67 68 69 71 73 74 75 77 79 81 82 83 84 85 86 87 88 89 91 92 93 94 95 96 97 98 99"_s
            .split(u' ');
    // Only an exact two-character code from the list matches.
    return codigos.contains(ddd);
}

QString soDigitos(const QString& texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    return d;
}

// Upper case ASCII letters, digits and spaces only: the payer's bank shows this text.
QString textoSimples(const QString& texto, int maximo)
{
    QString s;
    for (QChar c : FNCRemoveAcentos(texto).toUpper())
        if ((c >= u'A' && c <= u'Z') || c.isDigit() || c == u' ')
            s += c;
    // Cutting happens after spaces are collapsed, and trimming happens after the cut, since the
    // cut may end on a space: "  São  Paulo " gives "SAO PAULO".
    return s.simplified().left(maximo).trimmed();
}

} // namespace

std::optional<Chave> interpretaChave(const QString& digitada)
{
    const QString t = digitada.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QRegularExpression aleatoria(
        u"^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"_s);
    // Random keys are matched and kept in lower case.
    if (aleatoria.match(t.toLower()).hasMatch())
        return Chave{TipoChave::Aleatoria, t.toLower()};
    static const QRegularExpression email(u"^[a-z0-9._%+-]+@[a-z0-9-]+(\\.[a-z0-9-]+)+$"_s);
    // Any text with '@' is an e-mail or nothing; it never falls through to the digit rules.
    if (t.contains(u'@'))
        return email.match(t.toLower()).hasMatch() && t.size() <= 77
                   ? std::optional<Chave>(Chave{TipoChave::Email, t.toLower()})
                   : std::nullopt;
    const QString d = soDigitos(t);
    // A telephone is typed with its area code, with or without the country's +55.
    if (t.startsWith(u'+'))
        return d.startsWith(u"55"_s) && (d.size() == 12 || d.size() == 13) && dddValido(d.mid(2, 2))
                   ? std::optional<Chave>(Chave{TipoChave::Telefone, u'+' + d})
                   : std::nullopt;
    // The validators take punctuated text, so the digits are reformatted, as in "123.456.789-09".
    // A CPF is tried before a phone.
    if (d.size() == 11 &&
        cpfDigitadoValido(d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9)))
        return Chave{TipoChave::Cpf, d};
    if (d.size() == 14 && cnpjDigitadoValido(d.left(2) + u'.' + d.mid(2, 3) + u'.' + d.mid(5, 3) + u'/' +
                                             d.mid(8, 4) + u'-' + d.mid(12)))
        return Chave{TipoChave::Cnpj, d};
    // A number with one of the country's area codes (a mobile: 11 digits, 9 first), when it
    // is no valid CPF.
    if ((d.size() == 10 || (d.size() == 11 && d.at(2) == u'9')) && dddValido(d.left(2)))
        return Chave{TipoChave::Telefone, u"+55"_s + d};
    return std::nullopt;
}

quint16 crc16(const QByteArray& dados)
{
    quint16 crc = 0xFFFF;
    for (const char byte : dados) {
        // Each byte enters the top of the register and is then shifted out bit by bit, most
        // significant first.
        crc ^= static_cast<quint16>(static_cast<quint8>(byte)) << 8;
        for (int i = 0; i < 8; ++i)
            crc = (crc & 0x8000) ? static_cast<quint16>((crc << 1) ^ 0x1021) : static_cast<quint16>(crc << 1);
    }
    return crc;
}

QString payload(const Cobranca& c)
{
    const std::optional<Chave> chave = interpretaChave(c.chave);
    if (!chave)
        throw std::invalid_argument("invalid PIX key");
    if (c.valor.cents() < 0)
        throw std::invalid_argument("negative PIX amount");
    QString txid;
    for (QChar ch : c.txid)
        if (ch.isLetterOrNumber() && ch.unicode() < 128)
            txid += ch;
    txid = txid.left(25);

    QString p = campo("00", u"01"_s);
    p += campo("26", campo("00", u"br.gov.bcb.pix"_s) + campo("01", chave->texto));
    p += campo("52", u"0000"_s);
    p += campo("53", u"986"_s);
    // A zero amount leaves the amount field out entirely.
    if (c.valor.cents() > 0)
        p += campo("54", c.valor.toSqlText());
    p += campo("58", u"BR"_s);
    p += campo("59", textoSimples(c.nome, 25));
    p += campo("60", textoSimples(c.cidade, 15));
    p += campo("62", campo("05", txid.isEmpty() ? u"***"_s : txid));
    p += u"6304"_s;
    // The CRC is written as four upper-case hex digits, zero-padded.
    return p + u"%1"_s.arg(crc16(p.toLatin1()), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace tervano::pix
