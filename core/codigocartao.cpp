/*
 * Builds card codes as a zero-padded student key plus a Luhn check digit, and reads them back by
 * checking length, digits and that digit before returning the key.
 */
#include "core/codigocartao.h"

#include "core/texto.h"

namespace tervano {

namespace {

constexpr int kDigitosMinimos = 6;

// Luhn's digit for `digitos`: every second digit from the right doubled.
int digitoLuhn(QStringView digitos)
{
    int soma = 0;
    // Starts doubled because the appended digit will be rightmost, which makes the key's last
    // digit the second from the right.
    bool dobra = true;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        int d = digitos.at(i).unicode() - u'0';
        if (dobra) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        soma += d;
        dobra = !dobra;
    }
    return (10 - soma % 10) % 10;
}

} // namespace

QString codigoCartao(qint64 idAluno)
{
    // Key 42 gives "000042", Luhn sum 4 + 4 = 8, check digit 2, so "0000422".
    const QString chave = u"%1"_s.arg(idAluno, kDigitosMinimos, 10, QChar(u'0'));
    return chave + QChar(u'0' + digitoLuhn(chave));
}

std::optional<qint64> alunoDoCartao(const QString& codigo)
{
    const QString texto = codigo.trimmed();
    if (texto.size() < kDigitosMinimos + 1 || texto.size() > 19)
        return std::nullopt;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const QStringView chave = QStringView(texto).chopped(1);
    if (texto.back().unicode() - u'0' != digitoLuhn(chave))
        return std::nullopt;
    bool ok = false;
    const qint64 id = chave.toLongLong(&ok);
    // A zero key is refused even when its check digit matches.
    if (!ok || id <= 0)
        return std::nullopt;
    return id;
}

} // namespace tervano
