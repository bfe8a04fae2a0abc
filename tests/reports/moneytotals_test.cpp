// Amounts in a report's bands: every aggregate of a money column, in group footers, the
// band's footer and the summary, exact to the cent.
#include "core/money.h"
#include "tests/reports/reportsupport.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;

namespace {

// Turns a count of cents into a Money value held in a QVariant, so the column holds Money rather
// than double; reais(10) prints as 0,10.
QVariant reais(qint64 centavos)
{
    return QVariant::fromValue(Money::fromCents(centavos));
}

} // namespace

// Every aggregate of a Money column must stay exact: SUM, AVG, MIN and MAX in group footers, a sum
// in the band's footer and in the summary, and sums compared with = and <.
TEST(MoneyTotals, EveryAggregateOfAnAmountIsExactInEveryBand)
{
    // Groups break on MODALIDADE. The summary's sums name MasterData1 and use the "%2.2m" format,
    // which prints them with "R$ ".
    auto report = test::reportFromJson(R"({
      "dados": [{"nome": "MasterData1", "dataset": "frxDBDataset1", "altura": 5,
        "grupos": [{"condicao": "frxDBDataset1.\"MODALIDADE\"",
          "rodape": {"altura": 5, "objetos": [{"tipo": "texto", "largura": 190, "altura": 5, "formato": "##,##0.00",
            "texto": "[frxDBDataset1.\"MODALIDADE\"] SOMA [SUM(frxDBDataset1.\"ENTRADA\")] MEDIA [AVG(frxDBDataset1.\"ENTRADA\")] MENOR [MIN(frxDBDataset1.\"ENTRADA\")] MAIOR [MAX(frxDBDataset1.\"ENTRADA\")] SALDO [SUM(frxDBDataset1.\"ENTRADA\") - SUM(frxDBDataset1.\"SAIDA\")] [IIF(SUM(frxDBDataset1.\"ENTRADA\") - SUM(frxDBDataset1.\"SAIDA\") < 0, 'NEGATIVO', IIF(SUM(frxDBDataset1.\"ENTRADA\") = SUM(frxDBDataset1.\"SAIDA\"), 'ZERADO', 'POSITIVO'))]"}]}}],
        "rodape": {"altura": 5, "objetos": [{"tipo": "texto", "largura": 190, "altura": 5, "texto": "BANDA [SUM(frxDBDataset1.\"ENTRADA\")]"}]},
        "objetos": [{"tipo": "texto", "largura": 190, "altura": 5, "texto": "[frxDBDataset1.\"ENTRADA\"] x3 = [frxDBDataset1.\"ENTRADA\" * 3]"}]}],
      "resumo": {"altura": 5, "objetos": [{"tipo": "texto", "largura": 190, "altura": 5, "formato": "%2.2m",
        "texto": "ENTRADAS [SUM(frxDBDataset1.\"ENTRADA\", MasterData1)] SAIDAS [SUM(frxDBDataset1.\"SAIDA\", MasterData1)] SALDO [SUM(frxDBDataset1.\"ENTRADA\", MasterData1) - SUM(frxDBDataset1.\"SAIDA\", MasterData1)]"}]}
    })");
    // The first two SAIDA values are null and SUM passes over them. That leaves JUDO with 0,30 in
    // and 0,30 out, and KARATE with 0,21 in and 0,51 out, a balance of -0,30. Overall it is 0,51
    // in and 0,81 out.
    report->setDataset(u"frxDBDataset1"_s, test::dataset({u"MODALIDADE"_s, u"ENTRADA"_s, u"SAIDA"_s},
                                                         {{"JUDO", reais(10), QVariant()},
                                                          {"JUDO", reais(10), QVariant()},
                                                          {"JUDO", reais(10), reais(30)},
                                                          {"KARATE", reais(10), reais(1)},
                                                          {"KARATE", reais(11), reais(50)}}));
    // Expected order: each group's rows come first and its footer follows before the next group
    // starts; the band footer and then the summary close the page.
    const QStringList esperados{
        "0,10 x3 = 0,30", "0,10 x3 = 0,30", "0,10 x3 = 0,30",
        // 0,10 + 0,10 + 0,10 is what was paid out: nothing left, not a trace above zero.
        "JUDO SOMA 0,30 MEDIA 0,10 MENOR 0,10 MAIOR 0,10 SALDO 0,00 ZERADO", "0,10 x3 = 0,30",
        "0,11 x3 = 0,33",
        // The average 0,105 rounds half away from zero, as Money does.
        "KARATE SOMA 0,21 MEDIA 0,11 MENOR 0,10 MAIOR 0,11 SALDO -0,30 NEGATIVO", "BANDA 0,51",
        "ENTRADAS R$ 0,51 SAIDAS R$ 0,81 SALDO -R$ 0,30"};
    // Joining the texts with '|' makes a failure show the whole page sequence, not just the first
    // difference.
    EXPECT_EQ(report->prepare().pages.at(0).texts().join(u'|').toStdString(),
              esperados.join(u'|').toStdString());
}
