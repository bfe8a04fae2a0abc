#include "core/funcoes.h"

#include "core/conversionerror.h"
#include "core/dates.h"

#include "tervano_version.h"

#include <array>
#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// The digit at `position` (0-based) of `text`; anything else is a conversion error, as the
// caller asked for a number there.
int digitAt(const QString& text, qsizetype position)
{
    const QChar c = text.at(position);
    if (c < u'0' || c > u'9')
        throw tervano::ConversionError(u"'%1' não é um valor inteiro válido"_s.arg(c));
    return c.unicode() - u'0';
}

void requireLength(const QString& text, qsizetype length, const QString& form)
{
    // Reading past the end would be undefined; a short text is simply not in the form.
    if (text.size() < length)
        throw tervano::ConversionError(u"'%1' não está no formato %2"_s.arg(text, form));
}

// 11 minus the remainder, 0 when that gives 10 or 11: the rule of both CPF and CNPJ.
int modulo11Digit(int sum)
{
    const int digit = 11 - sum % 11;
    return digit >= 10 ? 0 : digit;
}

// Both check digits by the modulo-11 rule; the second one weighs the first as well. The given
// check characters are compared as text, not read as digits.
template <std::size_t N>
bool checkDigitsMatch(const QString& text, const std::array<qsizetype, N>& positions,
                      const std::array<int, N>& firstWeights, const std::array<int, N + 1>& secondWeights,
                      qsizetype checkPosition)
{
    int firstSum = 0;
    int secondSum = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const int digit = digitAt(text, positions[i]);
        firstSum += digit * firstWeights[i];
        secondSum += digit * secondWeights[i];
    }
    const int c1 = modulo11Digit(firstSum);
    const int c2 = modulo11Digit(secondSum + c1 * secondWeights[N]);
    return QString::number(c1) + QString::number(c2) == text.mid(checkPosition, 2);
}

} // namespace

QString FNCValorSQL(const QString& valor)
{
    QString text = valor;
    text.remove(u'.');
    text.replace(u',', u'.');
    return text;
}

QString FNCDigitoVerificador(const QString& codigo)
{
    constexpr int kLength = 12;
    requireLength(codigo, kLength, u"de 12 dígitos"_s);
    int weight = 3;
    int sum = 0;
    for (int position = kLength - 1; position >= 0; --position) {
        sum += digitAt(codigo, position) * weight;
        weight = weight == 3 ? 1 : 3;
    }
    int check = (sum / 10 + 1) * 10 - sum;
    if (check == 10)
        check = 0;
    return QString::number(check);
}

int FNCCalculaIdade(const QString& primeira, const QString& segunda)
{
    const auto first = tervano::parseScreenDate(primeira);
    const auto second = tervano::parseScreenDate(segunda);
    if (!first || !second)
        throw tervano::ConversionError(u"'%1' não é uma data válida"_s.arg(first ? segunda : primeira));
    // Unsigned 16-bit arithmetic, as the stored ages have always been computed.
    return static_cast<quint16>(second->year() - first->year());
}

QString FNCCompletaZeros(const QString& texto, int largura)
{
    if (texto.size() >= largura)
        return texto;
    return QString(largura - texto.size(), u'0') + texto;
}

QString FNCRemoveAcentos(const QString& texto)
{
    static const QString from = u"àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜªº"_s;
    static const QString to = u"aaeouaoaeioucuAAEOUAOAEIOUCU.."_s;
    static const QHash<QChar, QChar> table = [] {
        QHash<QChar, QChar> map;
        for (qsizetype i = 0; i < from.size(); ++i)
            map.insert(from.at(i), to.at(i));
        return map;
    }();
    QString result = texto;
    for (QChar& c : result)
        c = table.value(c, c);
    return result;
}

bool FNCValidaCPF(const QString& cpf)
{
    requireLength(cpf, 14, u"999.999.999-99"_s);
    return checkDigitsMatch<9>(cpf, {0, 1, 2, 4, 5, 6, 8, 9, 10}, {10, 9, 8, 7, 6, 5, 4, 3, 2},
                               {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}, 12);
}

bool FNCValidaCNPJ(const QString& cnpj)
{
    requireLength(cnpj, 18, u"99.999.999/9999-99"_s);
    return checkDigitsMatch<12>(cnpj, {0, 1, 3, 4, 5, 7, 8, 9, 11, 12, 13, 14},
                                {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2},
                                16);
}

qint64 FNCSegundosEntre(const QDateTime& a, const QDateTime& b)
{
    // Whole days and the whole seconds of the rest add up to the truncated total.
    return b.msecsTo(a) / 1000;
}

QString FNCVersaoSistema()
{
    return u"%1.%2.%3"_s.arg(TERVANO_VERSION_MAJOR).arg(TERVANO_VERSION_MINOR).arg(TERVANO_VERSION_PATCH);
}

int FNCVersaoNumero(const QString& versao)
{
    QString digits = versao;
    digits.remove(u'.');
    bool ok = false;
    const int number = digits.toInt(&ok);
    return ok ? number : 0;
}

bool cpfDigitadoValido(const QString& cpf)
{
    try {
        return FNCValidaCPF(cpf);
    } catch (const tervano::ConversionError&) {
        return false;
    }
}

bool cnpjDigitadoValido(const QString& cnpj)
{
    try {
        return FNCValidaCNPJ(cnpj);
    } catch (const tervano::ConversionError&) {
        return false;
    }
}
