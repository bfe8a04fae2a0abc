/*
 * Parses a template expression into a tree of Nodes with a recursive-descent Parser, resolves its
 * names to slots with bindNode, and evaluates the tree against an ExpressionEnv with eval. The
 * required order is parse, then bind against the report, then evaluate once per row; until bind
 * runs, Field and Variable nodes keep slot -1. Precedence from loosest is or, and, not, a single
 * comparison, + and -, * and /, unary minus, then primaries. Arithmetic tries exact cents first,
 * then 64-bit integers, then doubles, and + falls back to joining text.
 */
#include "reports/engine/expression.h"

#include "reports/engine/reporterror.h"
#include "reports/engine/valueformat.h"

#include <functional>
#include <QDate>
#include <QDateTime>

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

namespace {

// Literal, Field, Variable and BuiltinValue are leaves; the other kinds read their operands from
// children in order.
enum class Kind
{
    Literal,
    Field,
    Variable,
    BuiltinValue,
    Negate,
    Not,
    And,
    Or,
    Add,
    Subtract,
    Multiply,
    Divide,
    Compare,
    Aggregate,
    Iif,
    Format,
    Upper,
    Trim
};

// Chosen by parseComparison; eval maps the -1/0/1 result of compare through it.
enum class Comparison
{
    Equal,
    NotEqual,
    Less,
    Greater,
    LessEqual,
    GreaterEqual
};

} // namespace

// One parsed node. name and column keep the text as written, while datasetSlot and slot are filled
// in by bindNode; children owns the operands, e.g. two for Compare and three for Iif.
struct Expression::Node
{
    Kind kind = Kind::Literal;
    QVariant value;
    QString name; // dataset, variable, or data band of an aggregate
    QString column;
    // Set only on Field nodes.
    int datasetSlot = -1;
    int slot = -1; // column or variable
    Builtin builtin = Builtin::Date;
    AggregateKind aggregate = AggregateKind::Sum;
    Comparison comparison = Comparison::Equal;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = Expression::Node;

// position is the character offset where the token starts; error messages report it 1-based.
struct Token
{
    enum Type
    {
        End,
        Number,
        String,
        Name,
        Quoted,
        Symbol
    } type = End;
    QString text;
    int position = 0;
};

// Holds one token of lookahead in m_token, and advance replaces it with the next. m_text is a
// reference, so the text must outlive the parser.
class Parser
{
public:
    // Reading the first token here keeps m_token always the current, not yet consumed, token.
    explicit Parser(const QString& text) : m_text(text) { advance(); }

    std::unique_ptr<Node> parseAll()
    {
        auto node = parseOr();
        // Trailing input is an error: "a b" parses a, then fails with sobra "b".
        if (m_token.type != Token::End)
            fail(u"sobra \"%1\""_s.arg(m_token.text));
        return node;
    }

private:
    [[noreturn]] void fail(const QString& what) const
    {
        throw ReportError(
            u"Expressão inválida [%1] na posição %2: %3"_s.arg(m_text).arg(m_token.position + 1).arg(what));
    }

    // Skips whitespace; at the end of the text the token stays End, with position equal to the
    // text length.
    void advance()
    {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
        m_token = Token{};
        m_token.position = m_pos;
        if (m_pos >= m_text.size())
            return;
        const QChar c = m_text[m_pos];
        if (c.isDigit()) {
            const int start = m_pos;
            // Digits and dots are taken greedily, so "1.2.3" becomes one Number token and is
            // rejected later in parsePrimary. A minus sign is never part of a number; unary minus
            // handles it.
            while (m_pos < m_text.size() && (m_text[m_pos].isDigit() || m_text[m_pos] == u'.'))
                ++m_pos;
            m_token = {Token::Number, m_text.mid(start, m_pos - start), start};
        } else if (c == u'\'' || c == u'"') {
            // 'text' is a literal, "NAME" a field name after a dataset; a doubled quote escapes.
            const int start = m_pos++;
            QString out;
            while (true) {
                if (m_pos >= m_text.size())
                    fail(u"aspas sem fechamento"_s);
                if (m_text[m_pos] == c) {
                    // A doubled quote stands for one quote character: 'it''s' reads as it's.
                    if (m_pos + 1 < m_text.size() && m_text[m_pos + 1] == c) {
                        out += c;
                        m_pos += 2;
                        continue;
                    }
                    ++m_pos;
                    break;
                }
                out += m_text[m_pos++];
            }
            m_token = {c == u'\'' ? Token::String : Token::Quoted, out, start};
        } else if (c.isLetter() || c == u'_') {
            const int start = m_pos;
            // Keywords such as and, or and not lex as ordinary Names; isWord recognises them.
            while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
                ++m_pos;
            m_token = {Token::Name, m_text.mid(start, m_pos - start), start};
        } else {
            // Only <>, <= and >= are two characters, so "==" lexes as two "=" symbols and the
            // second one fails as an unexpected symbol.
            static const QStringList twoChar{u"<>"_s, u"<="_s, u">="_s};
            const QString two = m_text.mid(m_pos, 2);
            const QString symbol = twoChar.contains(two) ? two : QString(c);
            m_token = {Token::Symbol, symbol, m_pos};
            m_pos += static_cast<int>(symbol.size());
        }
    }

    bool isSymbol(const QString& s) const { return m_token.type == Token::Symbol && m_token.text == s; }
    bool isWord(const char* word) const
    {
        // Keywords match regardless of case: AND, And and and are all accepted.
        return m_token.type == Token::Name &&
               m_token.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    void expect(const QString& s)
    {
        if (!isSymbol(s))
            fail(u"esperado \"%1\""_s.arg(s));
        advance();
    }

    // Only non-null operands are added, so make(kind) alone yields a leaf.
    static std::unique_ptr<Node> make(Kind kind, std::unique_ptr<Node> a = {}, std::unique_ptr<Node> b = {})
    {
        auto node = std::make_unique<Node>();
        node->kind = kind;
        if (a)
            node->children.push_back(std::move(a));
        if (b)
            node->children.push_back(std::move(b));
        return node;
    }

    std::unique_ptr<Node> parseOr()
    {
        auto left = parseAnd();
        // The loop makes or left-associative: a or b or c becomes Or(Or(a, b), c).
        while (isWord("or")) {
            advance();
            left = make(Kind::Or, std::move(left), parseAnd());
        }
        return left;
    }
    std::unique_ptr<Node> parseAnd()
    {
        auto left = parseNot();
        while (isWord("and")) {
            advance();
            left = make(Kind::And, std::move(left), parseNot());
        }
        return left;
    }
    std::unique_ptr<Node> parseNot()
    {
        if (isWord("not")) {
            advance();
            // Recursing lets "not not x" nest.
            return make(Kind::Not, parseNot());
        }
        return parseComparison();
    }
    std::unique_ptr<Node> parseComparison()
    {
        auto left = parseAdditive();
        // Only one comparison is taken, so "a < b < c" fails at the second "<" as leftover input.
        // Because two-character operators lex as whole tokens, "<" never matches the start of
        // "<=".
        static const QList<std::pair<QString, Comparison>> ops{
            {u"="_s, Comparison::Equal},      {u"<>"_s, Comparison::NotEqual},
            {u"<="_s, Comparison::LessEqual}, {u">="_s, Comparison::GreaterEqual},
            {u"<"_s, Comparison::Less},       {u">"_s, Comparison::Greater}};
        for (const auto& [symbol, comparison] : ops) {
            if (isSymbol(symbol)) {
                advance();
                auto node = make(Kind::Compare, std::move(left), parseAdditive());
                node->comparison = comparison;
                return node;
            }
        }
        return left;
    }
    std::unique_ptr<Node> parseAdditive()
    {
        auto left = parseMultiplicative();
        while (isSymbol(u"+"_s) || isSymbol(u"-"_s)) {
            // Left-associative: 10 - 3 - 2 is Subtract(Subtract(10, 3), 2), which gives 5.
            const Kind kind = isSymbol(u"+"_s) ? Kind::Add : Kind::Subtract;
            advance();
            left = make(kind, std::move(left), parseMultiplicative());
        }
        return left;
    }
    std::unique_ptr<Node> parseMultiplicative()
    {
        auto left = parseUnary();
        while (isSymbol(u"*"_s) || isSymbol(u"/"_s)) {
            const Kind kind = isSymbol(u"*"_s) ? Kind::Multiply : Kind::Divide;
            advance();
            left = make(kind, std::move(left), parseUnary());
        }
        return left;
    }
    std::unique_ptr<Node> parseUnary()
    {
        // Unary minus binds tighter than * and /, so -a * b is (-a) * b.
        if (isSymbol(u"-"_s)) {
            advance();
            return make(Kind::Negate, parseUnary());
        }
        return parsePrimary();
    }

    std::unique_ptr<Node> parsePrimary()
    {
        const Token token = m_token;
        switch (token.type) {
        case Token::Number: {
            advance();
            auto node = make(Kind::Literal);
            bool ok = false;
            // "12" becomes a qlonglong literal and "12.5" a double; eval's choice between integer
            // and double arithmetic depends on this.
            if (token.text.contains(u'.'))
                node->value = token.text.toDouble(&ok);
            else
                node->value = token.text.toLongLong(&ok);
            if (!ok)
                fail(u"número inválido"_s);
            return node;
        }
        case Token::String: {
            advance();
            auto node = make(Kind::Literal);
            node->value = token.text;
            return node;
        }
        case Token::Symbol:
            // Parentheses return the inner node itself; they add no node to the tree.
            if (token.text == u'(') {
                advance();
                auto inner = parseOr();
                expect(u")"_s);
                return inner;
            }
            // fail never returns, so control cannot fall through into the Name case.
            fail(u"símbolo inesperado \"%1\""_s.arg(token.text));
        case Token::Name:
            advance();
            // A name followed by "." is a dataset field and one followed by "(" a call; any other
            // name is a builtin or a variable.
            if (isSymbol(u"."_s))
                return parseField(token.text);
            if (isSymbol(u"("_s))
                return parseCall(token.text);
            return parseName(token.text);
        default:
            fail(u"fim inesperado"_s);
        }
    }

    std::unique_ptr<Node> parseField(const QString& dataset)
    {
        advance();
        // The field may be quoted or bare: ds."NOME" and ds.NOME both work.
        if (m_token.type != Token::Quoted && m_token.type != Token::Name)
            fail(u"nome de campo esperado"_s);
        auto node = make(Kind::Field);
        node->name = dataset;
        node->column = m_token.text;
        advance();
        return node;
    }

    std::unique_ptr<Node> parseName(const QString& name)
    {
        static const QList<std::pair<QString, Builtin>> builtins{
            {u"date"_s, Builtin::Date}, {u"time"_s, Builtin::Time},
            {u"page"_s, Builtin::Page}, {u"totalpages"_s, Builtin::TotalPages},
            {u"line"_s, Builtin::Line}, {u"linethrough"_s, Builtin::LineThrough}};
        for (const auto& [word, builtin] : builtins) {
            // Builtins match regardless of case; any other name becomes a Variable, resolved later
            // by bind.
            if (name.compare(word, Qt::CaseInsensitive) == 0) {
                auto node = make(Kind::BuiltinValue);
                node->builtin = builtin;
                return node;
            }
        }
        auto node = make(Kind::Variable);
        node->name = name;
        return node;
    }

    std::vector<std::unique_ptr<Node>> parseArguments()
    {
        std::vector<std::unique_ptr<Node>> args;
        expect(u"("_s);
        if (!isSymbol(u")"_s)) {
            args.push_back(parseOr());
            while (isSymbol(u","_s)) {
                advance();
                args.push_back(parseOr());
            }
        }
        expect(u")"_s);
        return args;
    }

    std::unique_ptr<Node> parseCall(const QString& function)
    {
        const QString f = function.toUpper();
        static const QList<std::pair<QString, AggregateKind>> aggregates{{u"SUM"_s, AggregateKind::Sum},
                                                                         {u"COUNT"_s, AggregateKind::Count},
                                                                         {u"MIN"_s, AggregateKind::Min},
                                                                         {u"MAX"_s, AggregateKind::Max},
                                                                         {u"AVG"_s, AggregateKind::Avg}};
        // Arguments are parsed before the function name is checked, so a syntax error inside them
        // is reported before an unknown function.
        auto args = parseArguments();
        for (const auto& [word, kind] : aggregates) {
            if (f != word)
                continue;
            // COUNT takes no value argument and the others take one, each with an optional band.
            // The band was parsed as an expression and must have come out as a Variable, so SUM(x,
            // 'B') or SUM(x, Page) fails.
            const std::size_t valueArgs = kind == AggregateKind::Count ? 0 : 1;
            if (args.size() < valueArgs || args.size() > valueArgs + 1)
                fail(u"%1 com argumentos errados"_s.arg(f));
            auto node = make(Kind::Aggregate);
            node->aggregate = kind;
            if (args.size() == valueArgs + 1) {
                // The optional last argument names a data band, written as a bare name.
                if (args.back()->kind != Kind::Variable)
                    fail(u"%1: o último argumento é o nome de uma banda de dados"_s.arg(f));
                node->name = args.back()->name;
                args.pop_back();
            }
            node->children = std::move(args);
            return node;
        }
        struct Fixed
        {
            const char* name;
            Kind kind;
            std::size_t count;
        };
        // These functions take exactly the listed number of arguments.
        static const Fixed functions[] = {{"IIF", Kind::Iif, 3},
                                          {"FORMAT", Kind::Format, 2},
                                          {"UPPER", Kind::Upper, 1},
                                          {"TRIM", Kind::Trim, 1}};
        for (const Fixed& fn : functions) {
            if (f == QLatin1String(fn.name)) {
                if (args.size() != fn.count)
                    fail(u"%1 espera %2 argumentos"_s.arg(f).arg(fn.count));
                auto node = make(fn.kind);
                node->children = std::move(args);
                return node;
            }
        }
        fail(u"função desconhecida %1"_s.arg(function));
    }

    const QString& m_text;
    int m_pos = 0;
    Token m_token;
};

// Resolves dataset, column, variable and band names through env, then recurses into every child,
// throwing at the first unknown name. An aggregate's band is checked only when one is named.
void bindNode(Node& node, const ExpressionEnv& env)
{
    switch (node.kind) {
    case Kind::Field:
        node.datasetSlot = env.datasetSlot(node.name);
        if (node.datasetSlot < 0)
            throw ReportError(u"Dataset desconhecido: %1"_s.arg(node.name));
        node.slot = env.columnSlot(node.datasetSlot, node.column);
        if (node.slot < 0)
            throw ReportError(u"Campo desconhecido: %1.\"%2\""_s.arg(node.name, node.column));
        break;
    case Kind::Variable:
        node.slot = env.variableSlot(node.name);
        if (node.slot < 0)
            throw ReportError(u"Variável desconhecida: %1"_s.arg(node.name));
        break;
    case Kind::Aggregate:
        if (!node.name.isEmpty() && !env.hasDataBand(node.name))
            throw ReportError(u"Banda de dados desconhecida: %1"_s.arg(node.name));
        break;
    default:
        break;
    }
    for (auto& child : node.children)
        bindNode(*child, env);
}

// Null is false, a number is true when nonzero (one that does not convert counts as 0), and
// anything else is true when its text is non-empty.
bool truthy(const QVariant& v)
{
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (isNumber(v))
        return toNumber(v).value_or(0) != 0;
    return !v.toString().isEmpty();
}

bool bothIntegers(const QVariant& a, const QVariant& b)
{
    return isWholeNumber(a) && isWholeNumber(b);
}

// Throws a ReportError naming both the value and the whole expression, so the template author can
// find it.
double number(const QVariant& v, const Expression* owner)
{
    const auto n = toNumber(v);
    if (!n)
        throw ReportError(u"Valor não numérico \"%1\" em [%2]"_s.arg(v.toString(), owner->text()));
    return *n;
}

// "+" and "-" of amounts (or an amount and a whole number), "*" of an amount by a whole
// number: in cents. nullopt for anything else, which keeps its own arithmetic.
std::optional<Money> inCents(Kind kind, const QVariant& a, const QVariant& b)
{
    // Only an amount times a whole number stays in cents; an amount times a fractional number gets
    // nullopt and uses double arithmetic.
    if (kind == Kind::Multiply) {
        if (const auto m = moneyOf(a); m && isWholeNumber(b))
            return *m * b.toLongLong();
        if (const auto m = moneyOf(b); m && isWholeNumber(a))
            return *m * a.toLongLong();
        return std::nullopt;
    }
    const auto amounts = asAmounts(a, b);
    if (!amounts)
        return std::nullopt;
    return kind == Kind::Add ? amounts->first + amounts->second : amounts->first - amounts->second;
}

// Numbers compare numerically, including a null against a number; two dates compare as dates;
// everything else, two nulls included, compares the formatted text case-sensitively.
int compare(const QVariant& a, const QVariant& b)
{
    if ((isNumber(a) || a.isNull()) && (isNumber(b) || b.isNull()) && !(a.isNull() && b.isNull()))
        return compareNumbers(a, b);
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate)
        return a.toDate() < b.toDate() ? -1 : (a.toDate() > b.toDate() ? 1 : 0);
    return QString::compare(formatValue(a), formatValue(b));
}

QVariant eval(const Node& node, ExpressionEnv& env, const Expression* owner)
{
    // Operands are evaluated only when asked for, so And and Or short-circuit and Iif evaluates
    // only the branch it picks.
    auto arg = [&](std::size_t i) { return eval(*node.children[i], env, owner); };
    switch (node.kind) {
    case Kind::Literal:
        return node.value;
    case Kind::Field:
        return env.field(node.datasetSlot, node.slot);
    case Kind::Variable:
        return env.variable(node.slot);
    case Kind::BuiltinValue:
        return env.builtin(node.builtin);
    case Kind::Negate: {
        const QVariant v = arg(0);
        // Negation keeps the operand's kind: an amount stays in cents, an integer stays integer,
        // and anything else becomes a double or throws.
        if (const auto amount = moneyOf(v))
            return QVariant::fromValue(-*amount);
        // bothIntegers(v, v) simply tests v alone.
        if (bothIntegers(v, v))
            return -v.toLongLong();
        return -number(v, owner);
    }
    case Kind::Not:
        return !truthy(arg(0));
    case Kind::And:
        return truthy(arg(0)) && truthy(arg(1));
    case Kind::Or:
        return truthy(arg(0)) || truthy(arg(1));
    case Kind::Add: {
        const QVariant a = arg(0), b = arg(1);
        // A null beside a number counts as numeric, so a null field plus 5 is added as numbers;
        // with two nulls, or with any other operand, both sides are formatted and joined as text.
        const bool aNum = isNumber(a) || a.isNull(), bNum = isNumber(b) || b.isNull();
        if (aNum && bNum && !(a.isNull() && b.isNull())) {
            if (const auto amount = inCents(Kind::Add, a, b))
                return QVariant::fromValue(*amount);
            if (bothIntegers(a, b))
                return a.toLongLong() + b.toLongLong();
            return *toNumber(a) + *toNumber(b);
        }
        return formatValue(a) + formatValue(b);
    }
    case Kind::Subtract:
    case Kind::Multiply: {
        const QVariant a = arg(0), b = arg(1);
        if (const auto amount = inCents(node.kind, a, b))
            return QVariant::fromValue(*amount);
        // Whole numbers stay qlonglong: 7 * 3 gives the integer 21, while 7 * 1.5 falls through to
        // the double 10.5.
        if (bothIntegers(a, b))
            return node.kind == Kind::Subtract ? a.toLongLong() - b.toLongLong()
                                               : a.toLongLong() * b.toLongLong();
        const double x = number(a, owner), y = number(b, owner);
        return node.kind == Kind::Subtract ? x - y : x * y;
    }
    case Kind::Divide: {
        // Division never uses cents or integer arithmetic, so 7 / 2 gives 3.5.
        const double x = number(arg(0), owner), y = number(arg(1), owner);
        // A zero divisor prints blank instead of stopping the whole report.
        return y == 0 ? QVariant() : QVariant(x / y);
    }
    case Kind::Compare: {
        const int c = compare(arg(0), arg(1));
        switch (node.comparison) {
        case Comparison::Equal:
            return c == 0;
        case Comparison::NotEqual:
            return c != 0;
        case Comparison::Less:
            return c < 0;
        case Comparison::Greater:
            return c > 0;
        case Comparison::LessEqual:
            return c <= 0;
        case Comparison::GreaterEqual:
            return c >= 0;
        }
        // Unreachable with every Comparison handled; it satisfies the compiler.
        return false;
    }
    case Kind::Aggregate: {
        // The environment walks the rows of the band and evaluates the argument on each.
        if (node.children.empty())
            return env.aggregate(node.aggregate, nullptr, node.name);
        // The callback captures env and owner by reference and is valid only during this call; the
        // environment invokes it on each row it walks.
        const std::function<QVariant()> argument = [&] { return eval(*node.children[0], env, owner); };
        return env.aggregate(node.aggregate, &argument, node.name);
    }
    case Kind::Iif:
        return truthy(arg(0)) ? arg(1) : arg(2);
    case Kind::Format:
        // The format text comes first and the value second: FORMAT('%2.2m', x) calls
        // formatValue(x, '%2.2m').
        return formatValue(arg(1), arg(0).toString());
    case Kind::Upper:
        // UPPER and TRIM format the value as text first, so they also accept numbers and dates.
        return formatValue(arg(0)).toUpper();
    case Kind::Trim:
        return formatValue(arg(0)).trimmed();
    }
    return {};
}

// Searches the whole tree depth-first; e.g. 'Página ' + Page + ' de ' + TotalPages uses both Page
// and TotalPages.
bool usesNode(const Node& node, Builtin which)
{
    if (node.kind == Kind::BuiltinValue && node.builtin == which)
        return true;
    for (const auto& child : node.children)
        if (usesNode(*child, which))
            return true;
    return false;
}

} // namespace

Expression::Expression(QString text, std::unique_ptr<Node> root)
    : m_text(std::move(text)), m_root(std::move(root))
{
}
Expression::~Expression() = default;

std::shared_ptr<Expression> Expression::parse(const QString& text)
{
    Parser parser(text);
    auto root = parser.parseAll();
    // The constructor is private, so the object is built with new here instead of make_shared.
    return std::shared_ptr<Expression>(new Expression(text, std::move(root)));
}

void Expression::bind(const ExpressionEnv& env)
{
    // Writes the resolved slots into the tree itself, which is why bind is not const; evaluate
    // relies on those slots.
    bindNode(*m_root, env);
}

QVariant Expression::evaluate(ExpressionEnv& env) const
{
    // The expression stays const, but env is not, because aggregate may walk rows and change state
    // while it runs.
    return eval(*m_root, env, this);
}

bool Expression::uses(Builtin which) const
{
    return usesNode(*m_root, which);
}

} // namespace tervano::reports
