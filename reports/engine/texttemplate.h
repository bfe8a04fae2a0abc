#pragma once

#include "reports/engine/expression.h"

#include <memory>
#include <QString>
#include <vector>

namespace tervano::reports {

// The text of a template object: literal text with expressions in brackets, as in
// "Página: [Page]" or "[frxDBDataset1.\"NOME_CIDADE\"]/[frxDBDataset1.\"SIGLA_ESTADO\"]".
// "[[" prints a bracket.
class TextTemplate
{
public:
    TextTemplate() = default;
    static TextTemplate parse(const QString& text);
    // Text that is printed as it stands, never read for expressions (values a screen sets).
    static TextTemplate literal(const QString& text);

    void bind(const ExpressionEnv& env);
    // Each expression's value goes through `format` (see formatValue).
    QString render(ExpressionEnv& env, const QString& format) const;

    bool isConstant() const { return m_parts.size() <= 1 && (m_parts.empty() || !m_parts[0].expression); }
    bool uses(Builtin which) const;
    const QString& source() const { return m_source; }

private:
    struct Part
    {
        QString literal;
        std::shared_ptr<Expression> expression;
    };
    QString m_source;
    std::vector<Part> m_parts;
};

} // namespace tervano::reports
