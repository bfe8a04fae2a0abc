#include "core/money.h"
#include "reports/engine/reporterror.h"
#include "tests/reports/reportsupport.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using namespace tervano;
using tervano::reports::ReportError;

namespace {

// The text one object prints, with the variables given.
QString printed(const QString& text, const QString& format, const QList<std::pair<QString, QVariant>>& variables)
{
    const QString json = QStringLiteral(R"({"tituloRelatorio": {"altura": 10, "objetos": [
        {"tipo": "texto", "nome": "Alvo", "x": 0, "y": 0, "largura": 100, "altura": 5, "texto": %1, "formato": "%2"}]}})")
                             .arg(QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1),
                                  format);
    auto report = test::reportFromJson(json.toUtf8());
    for (const auto& [name, value] : variables)
        report->setVariable(name, value);
    const auto prepared = report->prepare();
    const auto* item = prepared.pages.at(0).findNamed(QStringLiteral("Alvo"));
    return item ? item->text : QStringLiteral("<nada>");
}

QVariant reais(qint64 centavos)
{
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
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    const QList<Case> cases{
        {"Data: [Date]", "", {}, QStringLiteral("Data: ") + today},
        {"[v]", "%2.2m", {{"v", 1234.5}}, QStringLiteral("R$ 1.234,50")},
        {"[v]", "##0.00", {{"v", 1234.5}}, QStringLiteral("1234,50")},
        {"[v]", "##,##0.00", {{"v", 1234.5}}, QStringLiteral("1.234,50")},
        {"[v]", "%2.2n", {{"v", 1234.5}}, QStringLiteral("1.234,50")},
        {"[v]", "%2.2m", {{"v", QStringLiteral("1.234,50")}}, QStringLiteral("R$ 1.234,50")},
        {"[d]", "", {{"d", QDate(2024, 3, 5)}}, QStringLiteral("05/03/2024")},
        {"[d]", "dd/mm/yyyy", {{"d", QDateTime(QDate(2024, 3, 5), QTime(14, 7))}}, QStringLiteral("05/03/2024")},
        {"[a] - [b]", "", {{"a", "X"}, {"b", "Y"}}, QStringLiteral("X - Y")},
        {"[v - w]", "%2.2m", {{"v", 100}, {"w", 120.5}}, QStringLiteral("-R$ 20,50")},
        {"[v + w]", "", {{"v", 2}, {"w", 3}}, QStringLiteral("5")},
        {"[IIF(t = 'E', 'R$ ' + FORMAT('##0.00', v), 'R$ 0,00')]", "", {{"t", "E"}, {"v", 30}}, QStringLiteral("R$ 30,00")},
        {"[IIF(t = 'E', 'R$ ' + FORMAT('##0.00', v), 'R$ 0,00')]", "", {{"t", "S"}, {"v", 30}}, QStringLiteral("R$ 0,00")},
        {"[IIF(s <> '', 'SEG', '')]", "", {{"s", ""}}, QString()},
        {"[[literal]", "", {}, QStringLiteral("[literal]")},
        {"[v / 0]", "", {{"v", 10}}, QString()},
        {"[nada]", "%2.2m", {{"nada", QVariant()}}, QString()},
        // Amounts keep their cents through the arithmetic and print with them.
        {"[a + b + c]", "", {{"a", reais(10)}, {"b", reais(10)}, {"c", reais(10)}}, QStringLiteral("0,30")},
        {"[a * 3]", "", {{"a", reais(10)}}, QStringLiteral("0,30")},
        {"[3 * a - b]", "%2.2m", {{"a", reais(10)}, {"b", reais(30)}}, QStringLiteral("R$ 0,00")},
        {"[a - b]", "", {{"a", reais(10)}, {"b", reais(30)}}, QStringLiteral("-0,20")},
        {"[-a + 1]", "%2.2m", {{"a", reais(10)}}, QStringLiteral("R$ 0,90")},
        {"[a + nada]", "", {{"a", reais(123450)}, {"nada", QVariant()}}, QStringLiteral("1234,50")},
        {"[a]", "%2.2n", {{"a", reais(123456789012)}}, QStringLiteral("1.234.567.890,12")},
        {"['R$ ' + a]", "", {{"a", reais(30000)}}, QStringLiteral("R$ 300,00")},
        {"[IIF(a + b = c, 'IGUAL', 'DIFERENTE')]", "", {{"a", reais(10)}, {"b", reais(20)}, {"c", reais(30)}}, QStringLiteral("IGUAL")},
        {"[IIF(a > 0, 'SIM', 'NAO')] [IIF(b, 'SIM', 'NAO')]", "", {{"a", reais(1)}, {"b", reais(0)}}, QStringLiteral("SIM NAO")},
        // A fraction is no amount: it keeps its own arithmetic.
        {"[a * 1.5]", "", {{"a", reais(1000)}}, QStringLiteral("15")},
        {"[a / 4]", "", {{"a", reais(100)}}, QStringLiteral("0,25")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(printed(QString::fromUtf8(c.text), QString::fromUtf8(c.format), c.variables), c.expected)
            << c.text << " / " << c.format;
}

TEST(ReportExpression, BrokenTemplatesAreReportedByName)
{
    const QList<std::pair<const char*, const char*>> cases{
        {R"({"tituloRelatorio": {"altura": 5, "objetos": [{"tipo": "texto", "texto": "[1 +]"}]}})", "Expressão inválida"},
        {R"({"tituloRelatorio": {"altura": 5, "objetos": [{"tipo": "texto", "txto": "x"}]}})", "chave desconhecida \"txto\""},
        {R"({"tituloRelatorio": {"altura": 5, "objetos": [{"tipo": "texto", "formato": "#?#"}]}})", "formato desconhecido"},
        {R"({"pagina": {"papel": "A3"}})", "papel desconhecido"},
        {R"({"dados": [{"nome": "M", "altura": 5}]})", "sem \"dataset\""},
        {R"({"tituloRelatorio": )", "ilegível"},
    };
    for (const auto& [json, message] : cases) {
        try {
            test::reportFromJson(json);
            ADD_FAILURE() << "accepted: " << json;
        } catch (const ReportError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(message))) << e.message().toStdString();
        }
    }
}

TEST(ReportExpression, UnknownNamesStopThePreparation)
{
    const QList<std::pair<const char*, const char*>> cases{
        {"[naoexiste]", "Variável desconhecida: naoexiste"},
        {"[frxDBDataset9.\\\"X\\\"]", "Dataset desconhecido: frxDBDataset9"},
        {"[frxDBDataset1.\\\"NAO_HA\\\"]", "Campo desconhecido: frxDBDataset1.\"NAO_HA\""},
    };
    for (const auto& [text, message] : cases) {
        auto report = test::reportFromJson(QStringLiteral(R"({"tituloRelatorio": {"altura": 5, "objetos": [
            {"tipo": "texto", "texto": "%1"}]}})").arg(QLatin1String(text)).toUtf8());
        report->setDataset(QStringLiteral("frxDBDataset1"), test::dataset({QStringLiteral("NOME")}, {}));
        try {
            report->prepare();
            ADD_FAILURE() << "prepared: " << text;
        } catch (const ReportError& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(message));
        }
    }
}
