// Amounts read from the server add up to the cent in a report, however many rows: the
// DECIMAL column's values are money to the engine, not floating point.
#include "db/query.h"
#include "reports/ui/reportoutput.h"
#include "tests/reports/reportsupport.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;

namespace {

// The rows, hidden when there are too many to print, and a summary of their total.
constexpr char kModelo[] = R"({
  "dados": [{"nome": "MasterData1", "dataset": "frxDBDataset1", "altura": 5,
    "objetos": [{"tipo": "texto", "nome": "Linha", "largura": 50, "altura": 5, "formato": "##,##0.00", "texto": "[frxDBDataset1.\"VALOR\"]"}]}],
  "resumo": {"altura": 20, "objetos": [
    {"tipo": "texto", "nome": "Total", "x": 0, "y": 0, "largura": 150, "altura": 5, "formato": "##,##0.00",
     "texto": "TOTAL [SUM(frxDBDataset1.\"VALOR\", MasterData1)]"},
    {"tipo": "texto", "nome": "Confere", "x": 0, "y": 5, "largura": 150, "altura": 5,
     "texto": "[IIF(SUM(frxDBDataset1.\"VALOR\", MasterData1) * 100 = centavos, 'EXATO', 'DIVERGENTE')]"},
    {"tipo": "texto", "nome": "Media", "x": 0, "y": 10, "largura": 150, "altura": 5, "formato": "##,##0.00",
     "texto": "MEDIA [AVG(frxDBDataset1.\"VALOR\", MasterData1)]"}]}
})";

// One scenario: how many bills carry the amount, how many have none, and the exact cents and
// printed texts the report must produce from them.
struct Caso
{
    // Also sets whether the detail band is shown: rows print only when there are fewer than 100.
    int linhas;
    const char* valor; // as bound for the DECIMAL column
    int semValor;      // and this many bills without an amount (NULL)
    qint64 centavos;   // the exact total
    const char* total; // as printed
    // The printed average, taken over the bills that have an amount: in the first case it is 0,30
    // / 3 = 0,10, not 0,30 / 4.
    const char* media;
};

} // namespace

// Each case refills contas_pagar, reads it back through Dataset::fromSql and checks the summary
// both on the prepared page and in the written PDF.
TEST(MoneyTotalsDb, AmountsFromTheServerAddUpToTheCentOnThePageAndInThePdf)
{
    db::Database& db = test::testDb();
    const Caso casos[] = {
        // A bill without an amount prints nothing and counts in neither the total nor the average.
        {3, "0.10", 1, 30, "TOTAL 0,30", "MEDIA 0,10"},
        {100000, "0.10", 0, 1000000, "TOTAL 10.000,00", "MEDIA 0,10"},
        // Floating point drifts by cents here: it printed 9.999.998.999,98.
        {100000, "99999.99", 0, 999999900000, "TOTAL 9.999.999.000,00", "MEDIA 99.999,99"},
    };
    for (const Caso& c : casos) {
        // Labels any failure with its case, for example "100000 x 0.10".
        SCOPED_TRACE(std::to_string(c.linhas) + " x " + c.valor);
        // Empties the table so that each case totals only its own rows and none left by the case
        // before.
        db::Query::execute(db, u"DELETE FROM contas_pagar"_s);
        // The CTE d yields the digits 0 to 9, and five cross-joined copies make i run from 0 to
        // 99999, so i < :linhas inserts exactly linhas rows. The amount is bound as its decimal
        // text, never as a double.
        db::Query::execute(db,
                           u"INSERT INTO contas_pagar (id_sede, descricao, data_vencimento, paga, valor) "
                           "SELECT 1, 'CONTA', '2026-03-10', 'NAO', :valor FROM ("
                           "WITH d (n) AS (SELECT 0 UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL "
                           "SELECT 3 UNION ALL SELECT 4 UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL "
                           "SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) "
                           "SELECT a.n + 10 * b.n + 100 * c.n + 1000 * e.n + 10000 * f.n AS i "
                           "FROM d a, d b, d c, d e, d f) AS linhas WHERE i < :linhas"_s,
                           {{u":valor"_s, QString::fromLatin1(c.valor)}, {u":linhas"_s, c.linhas}});
        // These rows leave valor out of the column list, which makes them the bills without an
        // amount.
        for (int i = 0; i < c.semValor; ++i)
            db::Query::execute(db, u"INSERT INTO contas_pagar (id_sede, descricao, data_vencimento, paga) "
                                   "VALUES (1, 'SEM VALOR', '2026-03-10', 'NAO')"_s);
        // Ordering by id keeps insertion order, so the bills without an amount come after the
        // others.
        reports::Dataset linhas = reports::Dataset::fromSql(
            db, u"SELECT valor FROM contas_pagar WHERE id_sede = :sede ORDER BY id_contas_pagar"_s,
            {{u":sede"_s, 1}});
        // The rows without an amount are still rows: 3 + 1 = 4 in the first case.
        ASSERT_EQ(linhas.rowCount(), c.linhas + c.semValor);
        // Column 0 must come back as money; the exact totals depend on that.
        ASSERT_TRUE(linhas.isMoney(0));

        auto report = test::reportFromJson(kModelo);
        report->setDataset(u"frxDBDataset1"_s, std::move(linhas));
        // Confere compares SUM × 100 with this variable, for example 10.000,00 × 100 = 1000000.
        report->setVariable(u"centavos"_s, c.centavos);
        const bool mostraLinhas = c.linhas < 100;
        // A hidden band prints no rows, yet its rows must still count in SUM and AVG over
        // MasterData1.
        report->setBandVisible(u"MasterData1"_s, mostraLinhas);
        const reports::PreparedReport prepared = report->prepare();
        // The summary must fit on a single page whether the case has 4 rows or 100000 hidden ones.
        ASSERT_EQ(prepared.pages.size(), 1u);
        const auto& pagina = prepared.pages[0];
        // Returns "(nada)" for a missing item, so the EXPECT fails with a readable text instead of
        // dereferencing null.
        const auto texto = [&pagina](const char* nome) {
            const reports::PageItem* item = pagina.findNamed(QString::fromLatin1(nome));
            return item ? item->text.toStdString() : std::string("(nada)");
        };
        EXPECT_EQ(texto("Total"), c.total);
        EXPECT_EQ(texto("Confere"), "EXATO");
        EXPECT_EQ(texto("Media"), c.media);
        if (mostraLinhas) {
            QStringList impressas;
            for (const reports::PageItem& item : pagina.items)
                if (item.name == u"Linha")
                    impressas << item.text;
            // The empty field after the last '|' is the bill without an amount, which prints
            // nothing.
            EXPECT_EQ(impressas.join(u'|').toStdString(), "0,10|0,10|0,10|");
        }

        // QTemporaryDir removes the directory and the PDF when it goes out of scope.
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(u"totais.pdf"_s);
        reports::ReportOutput::writePdf(prepared, pdf);
        // The same three texts must survive into the PDF, not only appear on the prepared page.
        const QString impresso = test::pdfText(pdf);
        for (const char* esperado : {c.total, "EXATO", c.media})
            EXPECT_TRUE(impresso.contains(QString::fromLatin1(esperado))) << esperado << "\n"
                                                                          << impresso.toStdString();
    }
}
