#include "core/contato.h"

#include "core/texto.h"

#include <QRegularExpression>

namespace tervano {

namespace {

// The area codes in use (ANATEL's numbering plan).
bool dddExiste(int ddd)
{
    static const int kDdds[] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 24, 27, 28, 31, 32, 33,
                                34, 35, 37, 38, 41, 42, 43, 44, 45, 46, 47, 48, 49, 51, 53, 54, 55,
                                61, 62, 63, 64, 65, 66, 67, 68, 69, 71, 73, 74, 75, 77, 79, 81, 82,
                                83, 84, 85, 86, 87, 88, 89, 91, 92, 93, 94, 95, 96, 97, 98, 99};
    return std::find(std::begin(kDdds), std::end(kDdds), ddd) != std::end(kDdds);
}

// Every byte but the unreserved ones percent-encoded: a chat link's text or a mail's body
// must not end at a "&" or a "#", nor lose a line break or an accent.
QString codifica(const QString& texto)
{
    return QString::fromLatin1(texto.toUtf8().toPercentEncoding());
}

} // namespace

std::optional<QString> celularBrasil(const QString& digitado)
{
    static const QRegularExpression kMarcas(u"[\\s().+\\-/]"_s);
    QString d = digitado.trimmed();
    d.remove(kMarcas);
    if (d.isEmpty() || d.size() > 15)
        return std::nullopt;
    for (QChar c : d)
        if (!c.isDigit() || c.unicode() > 127)
            return std::nullopt;
    // The trunk zero, then a carrier's two digits when they came with it ("0 21 11 9…").
    if (d.startsWith(u'0')) {
        d.remove(0, 1);
        if (d.size() == 13 || d.size() == 12)
            d.remove(0, 2);
    } else if (d.startsWith(u"55"_s) && (d.size() == 13 || d.size() == 12)) {
        d.remove(0, 2);
    }
    if (d.size() != 11 && d.size() != 10)
        return std::nullopt;
    if (!dddExiste(d.left(2).toInt()))
        return std::nullopt;
    QString numero = d.mid(2);
    const int primeiro = numero.at(0).unicode() - u'0';
    if (numero.size() == 9) {
        if (primeiro != 9)
            return std::nullopt;
    } else if (primeiro >= 6) {
        numero.prepend(u'9');
    } else {
        return std::nullopt; // a landline
    }
    return u"+55"_s + d.left(2) + numero;
}

QUrl linkWhatsApp(const QString& celular, const QString& mensagem)
{
    QString numero = celular;
    numero.remove(u'+');
    return QUrl(u"https://wa.me/%1?text=%2"_s.arg(numero, codifica(mensagem)), QUrl::StrictMode);
}

QUrl linkEmail(const QString& endereco, const QString& assunto, const QString& corpo)
{
    return QUrl(u"mailto:%1?subject=%2&body=%3"_s.arg(codifica(endereco.trimmed()), codifica(assunto),
                                                      codifica(corpo)),
                QUrl::StrictMode);
}

} // namespace tervano
