/*
 * Splits template text once into an ordered list of literal runs and bracketed expressions, then
 * renders by joining the literals with each expression's formatted value. bind passes the
 * environment to every expression part, and render evaluates them in text order.
 */
#include "reports/engine/texttemplate.h"

#include "reports/engine/valueformat.h"

namespace tervano::reports {

TextTemplate TextTemplate::parse(const QString& text)
{
    TextTemplate result;
    result.m_source = text;
    QString literal;
    int i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        // Only "[[" is an escape; a "]" outside an expression stays literal, so "a]]b" prints as
        // written.
        if (c == u'[' && i + 1 < text.size() && text[i + 1] == u'[') {
            literal += u'[';
            i += 2;
            continue;
        }
        if (c != u'[') {
            literal += c;
            ++i;
            continue;
        }
        // Find the closing bracket, skipping brackets inside quoted text.
        int j = i + 1;
        QChar quote;
        // A quote opens only outside quotes and closes only on the same character, so in "[x =
        // ']']" the quoted bracket does not end the expression.
        while (j < text.size() && (text[j] != u']' || !quote.isNull())) {
            if (quote.isNull() && (text[j] == u'\'' || text[j] == u'"'))
                quote = text[j];
            else if (text[j] == quote)
                quote = QChar();
            ++j;
        }
        // An unclosed bracket keeps the rest as literal text: "Total [x" prints as typed.
        if (j >= text.size()) {
            literal += text.mid(i);
            break;
        }
        // The pending literal is flushed before the expression so the parts stay in text order.
        if (!literal.isEmpty())
            result.m_parts.push_back({literal, nullptr});
        literal.clear();
        result.m_parts.push_back({{}, Expression::parse(text.mid(i + 1, j - i - 1))});
        i = j + 1;
    }
    if (!literal.isEmpty())
        result.m_parts.push_back({literal, nullptr});
    return result;
}

TextTemplate TextTemplate::literal(const QString& text)
{
    TextTemplate result;
    result.m_source = text;
    if (!text.isEmpty())
        result.m_parts.push_back({text, nullptr});
    return result;
}

void TextTemplate::bind(const ExpressionEnv& env)
{
    for (Part& part : m_parts)
        if (part.expression)
            part.expression->bind(env);
}

QString TextTemplate::render(ExpressionEnv& env, const QString& format) const
{
    // One part needs no concatenation; a template with no parts falls through the loop and renders
    // an empty string.
    if (m_parts.size() == 1)
        return m_parts[0].expression ? formatValue(m_parts[0].expression->evaluate(env), format)
                                     : m_parts[0].literal;
    QString out;
    for (const Part& part : m_parts)
        out += part.expression ? formatValue(part.expression->evaluate(env), format) : part.literal;
    return out;
}

bool TextTemplate::uses(Builtin which) const
{
    for (const Part& part : m_parts)
        if (part.expression && part.expression->uses(which))
            return true;
    return false;
}

} // namespace tervano::reports
