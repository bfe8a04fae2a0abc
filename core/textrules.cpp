#include "core/textrules.h"

#include "core/funcoes.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace tervano {

QString toStoredText(const QString& text)
{
    // Upper case first: the accent table maps upper-case letters to upper-case letters.
    return FNCRemoveAcentos(toUpperTyped(text));
}

QString toUpperTyped(const QString& text)
{
    // QString::toUpper does not depend on the locale, so an "i" never becomes a dotted "İ".
    return text.toUpper();
}

} // namespace tervano

namespace tervano {

bool temDigito(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

QString semMascaraVazia(const QString& text)
{
    return temDigito(text) ? text : u""_s;
}

QString padraoPesquisa(const QString& digitado)
{
    return u'%' + FNCRemoveAcentos(digitado.trimmed()) + u'%';
}

} // namespace tervano

namespace tervano {

QString recusaNumeroDigitado(const QString& texto, int tamanho, int casas)
{
    if (tamanho > 0 && texto.size() > tamanho)
        return u"O valor pode ter no máximo %1 caracteres"_s.arg(tamanho);
    const qsizetype virgula = texto.indexOf(u',');
    if (virgula >= 0 && (casas == 0 || texto.size() - virgula - 1 > casas))
        return casas == 0 ? u"O valor deve ser um número inteiro"_s
                          : u"O valor pode ter no máximo %1 casas decimais"_s.arg(casas);
    return {};
}

} // namespace tervano
