#pragma once

#include <functional>
#include <memory>
#include <QString>
#include <QVariant>
#include <vector>

namespace tervano::reports {

class Expression;

// Values an expression reads while a report is prepared.
enum class Builtin
{
    Date,
    Time,
    Page,
    TotalPages,
    Line,
    LineThrough
};
enum class AggregateKind
{
    Sum,
    Count,
    Min,
    Max,
    Avg
};

// What an expression is evaluated against: the report being prepared. Names are resolved
// once into slots by `bind`, so evaluating a row costs no string look-ups.
class ExpressionEnv
{
public:
    virtual ~ExpressionEnv() = default;

    // -1 when there is no such dataset, column or variable.
    virtual int datasetSlot(const QString& dataset) const = 0;
    virtual int columnSlot(int dataset, const QString& column) const = 0;
    virtual int variableSlot(const QString& name) const = 0;
    virtual bool hasDataBand(const QString& name) const = 0;

    virtual QVariant field(int dataset, int column) const = 0;
    virtual QVariant variable(int slot) const = 0;
    virtual QVariant builtin(Builtin which) const = 0;
    // `argument` evaluates the aggregated expression on the current row and is null for
    // COUNT; `band` names a data band, empty meaning the one the expression belongs to.
    virtual QVariant aggregate(AggregateKind kind, const std::function<QVariant()>* argument,
                               const QString& band) = 0;
};

// One expression of a template, as written between brackets in a text:
//   frxDBDataset1."NOME_ESTADO"   a dataset field
//   data_inicial                  a report variable
//   Date  Time  Page  TotalPages  Line  LineThrough
//   'text'  12  12.5  + - * /  = <> < > <= >=  and or not  ( )
//   SUM(expr [, DataBand])  COUNT([DataBand])  MIN/MAX/AVG(expr [, DataBand])
//   IIF(condition, a, b)  FORMAT('%2.2m', expr)  UPPER(expr)  TRIM(expr)
// "+" adds numbers and joins anything else as text.
class Expression
{
public:
    struct Node;

    // Throws ReportError naming the position of a syntax error.
    static std::shared_ptr<Expression> parse(const QString& text);
    ~Expression();

    // Resolves datasets, fields and variables; throws ReportError for an unknown name.
    void bind(const ExpressionEnv& env);
    QVariant evaluate(ExpressionEnv& env) const;

    const QString& text() const { return m_text; }
    bool uses(Builtin which) const;

private:
    Expression(QString text, std::unique_ptr<Node> root);
    QString m_text;
    std::unique_ptr<Node> m_root;
};

} // namespace tervano::reports
