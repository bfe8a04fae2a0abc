/*
 * Tests how report text objects evaluate and format expressions, and the errors raised for broken
 * templates and unknown names. printed wraps a text and a format in a one-object title band, sets
 * the given variables, prepares the report and returns what the object named Alvo prints. The
 * formatting cases are a table fed through printed. The error cases check that the ReportError
 * message names the problem, either when the template loads or when prepare resolves names.
 */
#include "core/money.h"
#include "reports/engine/reporterror.h"
#include "tests/reports/reportsupport.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using tervano::reports::ReportError;

namespace {

// The text one object prints, with the variables given.
QString printed(const QString& text, const QString& format,
                const QList<std::pair<QString, QVariant>>& variables)
{
    // The text is encoded as a one-element JSON array and the brackets are stripped, leaving a
    // quoted, escaped JSON string for %1; the format is spliced in raw inside quotes.
    const QString json =
        uR"({"tituloRelatorio": {"altura": 10, "objetos": [
        {"tipo": "texto", "nome": "Alvo", "x": 0, "y": 0, "largura": 100, "altura": 5, "texto": %1, "formato": "%2"}]}})"_s
            .arg(QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact))
                     .mid(1)
                     .chopped(1),
                 format);
    auto report = test::reportFromJson(json.toUtf8());
    for (const auto& [name, value] : variables)
        report->setVariable(name, value);
    const auto prepared = report->prepare();
    const auto* item = prepared.pages.at(0).findNamed(u"Alvo"_s);
    // "<nada>" marks a missing object, distinct from an object that prints empty text.
    return item ? item->text : u"<nada>"_s;
}

QVariant reais(qint64 centavos)
{
    // Wraps a cent count in Money so the cases exercise money arithmetic rather than doubles;
    // reais(10) is ten cents and prints 0,10.
    return QVariant::fromValue(Money::fromCents(centavos));
}

struct Case
{
    const char* text;
    const char* format;
    QList<std::pair<QString, QVariant>> variables;
    QString expected;
};

} // namespace

TEST(ReportExpression, PrintsFormattedValues)
{
    // [Date] reads the current day, so the expected text is built at run time in the same
    // dd/MM/yyyy form.
    const QString today = QDate::currentDate().toString(u"dd/MM/yyyy"_s);
    // %2.2m prints with R$ and grouped thousands, ##0.00 without grouping, and a string amount is
    // read before formatting. A datetime under dd/mm/yyyy loses its time. Division by zero and a
    // null value print nothing, and [[ yields a literal bracket. Money traces: 3 × 10 − 30 cents
    // gives R$ 0,00; adding null to 123450 cents keeps 1234,50; a Money of 0 is false in IIF.
    // Multiplying 1000 cents (10,00) by 1.5 gives a plain 15, without cents.
    const QList<Case> cases{
        {"Data: [Date]", "", {}, u"Data: "_s + today},
        {"[v]", "%2.2m", {{"v", 1234.5}}, u"R$ 1.234,50"_s},
        {"[v]", "##0.00", {{"v", 1234.5}}, u"1234,50"_s},
        {"[v]", "##,##0.00", {{"v", 1234.5}}, u"1.234,50"_s},
        {"[v]", "%2.2n", {{"v", 1234.5}}, u"1.234,50"_s},
        {"[v]", "%2.2m", {{"v", u"1.234,50"_s}}, u"R$ 1.234,50"_s},
        {"[d]", "", {{"d", QDate(2024, 3, 5)}}, u"05/03/2024"_s},
        {"[d]", "dd/mm/yyyy", {{"d", QDateTime(QDate(2024, 3, 5), QTime(14, 7))}}, u"05/03/2024"_s},
        {"[a] - [b]", "", {{"a", "X"}, {"b", "Y"}}, u"X - Y"_s},
        {"[v - w]", "%2.2m", {{"v", 100}, {"w", 120.5}}, u"-R$ 20,50"_s},
        {"[v + w]", "", {{"v", 2}, {"w", 3}}, u"5"_s},
        {"[IIF(t = 'E', 'R$ ' + FORMAT('##0.00', v), 'R$ 0,00')]",
         "",
         {{"t", "E"}, {"v", 30}},
         u"R$ 30,00"_s},
        {"[IIF(t = 'E', 'R$ ' + FORMAT('##0.00', v), 'R$ 0,00')]", "", {{"t", "S"}, {"v", 30}}, u"R$ 0,00"_s},
        {"[IIF(s <> '', 'SEG', '')]", "", {{"s", ""}}, QString()},
        {"[[literal]", "", {}, u"[literal]"_s},
        {"[v / 0]", "", {{"v", 10}}, QString()},
        {"[nada]", "%2.2m", {{"nada", QVariant()}}, QString()},
        // Amounts keep their cents through the arithmetic and print with them.
        {"[a + b + c]", "", {{"a", reais(10)}, {"b", reais(10)}, {"c", reais(10)}}, u"0,30"_s},
        {"[a * 3]", "", {{"a", reais(10)}}, u"0,30"_s},
        {"[3 * a - b]", "%2.2m", {{"a", reais(10)}, {"b", reais(30)}}, u"R$ 0,00"_s},
        {"[a - b]", "", {{"a", reais(10)}, {"b", reais(30)}}, u"-0,20"_s},
        {"[-a + 1]", "%2.2m", {{"a", reais(10)}}, u"R$ 0,90"_s},
        {"[a + nada]", "", {{"a", reais(123450)}, {"nada", QVariant()}}, u"1234,50"_s},
        {"[a]", "%2.2n", {{"a", reais(123456789012)}}, u"1.234.567.890,12"_s},
        {"['R$ ' + a]", "", {{"a", reais(30000)}}, u"R$ 300,00"_s},
        {"[IIF(a + b = c, 'IGUAL', 'DIFERENTE')]",
         "",
         {{"a", reais(10)}, {"b", reais(20)}, {"c", reais(30)}},
         u"IGUAL"_s},
        {"[IIF(a > 0, 'SIM', 'NAO')] [IIF(b, 'SIM', 'NAO')]",
         "",
         {{"a", reais(1)}, {"b", reais(0)}},
         u"SIM NAO"_s},
        // A fraction is no amount: it keeps its own arithmetic.
        {"[a * 1.5]", "", {{"a", reais(1000)}}, u"15"_s},
        {"[a / 4]", "", {{"a", reais(100)}}, u"0,25"_s},
    };
    // Each failure names the text and format so the failing row can be found.
    for (const Case& c : cases)
        EXPECT_EQ(printed(QString::fromUtf8(c.text), QString::fromUtf8(c.format), c.variables), c.expected)
            << c.text << " / " << c.format;
}

TEST(ReportExpression, BrokenTemplatesAreReportedByName)
{
    // Each malformed template must be rejected while loading, with a message containing the
    // fragment: a bad expression, a misspelled key, an unknown format, an unknown paper, a data
    // band lacking its dataset, and truncated JSON.
    const QList<std::pair<const char*, const char*>> cases{
        {R"({"tituloRelatorio": {"altura": 5, "objetos": [{"tipo": "texto", "texto": "[1 +]"}]}})",
         "Expressão inválida"},
        {R"({"tituloRelatorio": {"altura": 5, "objetos": [{"tipo": "texto", "txto": "x"}]}})",
         "chave desconhecida \"txto\""},
        {R"({"tituloRelatorio": {"altura": 5, "objetos": [{"tipo": "texto", "formato": "#?#"}]}})",
         "formato desconhecido"},
        {R"({"pagina": {"papel": "A3"}})", "papel desconhecido"},
        {R"({"dados": [{"nome": "M", "altura": 5}]})", "sem \"dataset\""},
        {R"({"tituloRelatorio": )", "ilegível"},
    };
    for (const auto& [json, message] : cases) {
        try {
            test::reportFromJson(json);
            // Reached only when loading did not throw.
            ADD_FAILURE() << "accepted: " << json;
        } catch (const ReportError& e) {
            // Only a ReportError counts; any other exception leaves the test.
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(message))) << e.message().toStdString();
        }
    }
}

TEST(ReportExpression, UnknownNamesStopThePreparation)
{
    // These templates load; the names are resolved only when prepare runs against the datasets set
    // on the report. The escaped quotes survive the splice into JSON as a quoted field name.
    const QList<std::pair<const char*, const char*>> cases{
        {"[naoexiste]", "Variável desconhecida: naoexiste"},
        {"[frxDBDataset9.\\\"X\\\"]", "Dataset desconhecido: frxDBDataset9"},
        {"[frxDBDataset1.\\\"NAO_HA\\\"]", "Campo desconhecido: frxDBDataset1.\"NAO_HA\""},
    };
    for (const auto& [text, message] : cases) {
        auto report = test::reportFromJson(uR"({"tituloRelatorio": {"altura": 5, "objetos": [
            {"tipo": "texto", "texto": "%1"}]}})"_s.arg(QLatin1String(text))
                                               .toUtf8());
        // frxDBDataset1 exists with only a NOME column, so the dataset case and the field case
        // fail for different reasons.
        report->setDataset(u"frxDBDataset1"_s, test::dataset({u"NOME"_s}, {}));
        try {
            report->prepare();
            ADD_FAILURE() << "prepared: " << text;
        } catch (const ReportError& e) {
            // Exact equality here, unlike the substring check on load errors above.
            EXPECT_EQ(e.message(), QString::fromUtf8(message));
        }
    }
}
