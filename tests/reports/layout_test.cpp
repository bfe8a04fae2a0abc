/*
 * Tests how a prepared report lays its bands out on pages. It covers page breaks and numbering,
 * nested groups with totals, empty datasets, shaded rows, hidden and stretching bands, the header
 * block filled from a session, bands that start a new page, barcodes, bands in columns and text
 * fitted to one line. It also checks that every shipped template loads. Each test builds a
 * template from inline JSON through the test helpers, or loads a source template, then sets
 * datasets or variables and calls prepare. It then finds items on the resulting pages by printed
 * text or by object name and checks their text, kind and position in millimetres.
 */
#include "core/session.h"
#include "core/texto.h"
#include "reports/engine/barcode.h"
#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/reporterror.h"
#include "reports/engine/reporttemplate.h"
#include "reports/engine/textmetrics.h"
#include "tests/reports/reportsupport.h"

#include <gtest/gtest.h>
#include <QDir>
#include <tuple>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using tervano::reports::PageItem;
using tervano::reports::PreparedReport;

namespace {

// One NOME column whose rows read LINHA 1 to LINHA count; a count of zero gives an empty dataset.
reports::Dataset numberedRows(int count)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({u"LINHA %1"_s.arg(i)});
    return test::dataset({u"NOME"_s}, rows);
}

const PageItem* itemAt(const PreparedReport& report, int page, const QString& text)
{
    // Null when the page has no item with that text, which the EXPECT_FALSE checks rely on.
    return report.pages.at(page).find(text);
}

} // namespace

// 20 mm title, 10 mm column header repeated on each page, 10 mm rows and a 10 mm page
// footer on A4 with 10 mm margins: page one holds 23 rows, the next ones 25.
TEST(ReportLayout, BreaksPagesAndNumbersThem)
{
    // A4 is 297 mm high, so 277 mm lie inside the margins. Page one loses 20 to the title, 10 to
    // the header and 10 to the footer, leaving 237 for 23 rows. Later pages lose only header and
    // footer, leaving 257 for 25 rows.
    auto report = test::reportFromJson(R"({
      "pagina": {"papel": "A4", "margens": [10, 10, 10, 10]},
      "tituloRelatorio": {"altura": 20, "objetos": [{"tipo": "texto", "largura": 100, "altura": 5, "texto": "TITULO"}]},
      "dados": [{"nome": "MasterData1", "dataset": "frxDBDataset1", "altura": 10,
        "cabecalho": {"altura": 10, "repeteEmCadaPagina": true, "objetos": [{"tipo": "texto", "largura": 50, "altura": 5, "texto": "NOME"}]},
        "objetos": [{"tipo": "texto", "largura": 100, "altura": 5, "texto": "[Line] [frxDBDataset1.\"NOME\"]"}]}],
      "rodapePagina": {"altura": 10, "objetos": [{"tipo": "texto", "largura": 100, "altura": 5, "texto": "Página [Page] de [TotalPages]"}]}
    })");
    report->setDataset(u"frxDBDataset1"_s, numberedRows(60));
    const PreparedReport prepared = report->prepare();

    // 60 rows: 23 + 25 = 48 on the first two pages and 12 left for page three, so every footer
    // reads "de 3".
    ASSERT_EQ(prepared.pages.size(), 3u);
    for (int page = 0; page < 3; ++page) {
        EXPECT_TRUE(itemAt(prepared, page, u"Página %1 de 3"_s.arg(page + 1))) << page;
        EXPECT_TRUE(itemAt(prepared, page, u"NOME"_s)) << "column header on page " << page;
    }
    EXPECT_TRUE(itemAt(prepared, 0, u"TITULO"_s));
    EXPECT_FALSE(itemAt(prepared, 1, u"TITULO"_s));
    // [Line] keeps counting across pages, so row 23 prints as "23 LINHA 23".
    EXPECT_TRUE(itemAt(prepared, 0, u"23 LINHA 23"_s));
    EXPECT_FALSE(itemAt(prepared, 0, u"24 LINHA 24"_s));
    const PageItem* first = itemAt(prepared, 1, u"24 LINHA 24"_s);
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->rect.top(), 20.0); // under the repeated header
    EXPECT_TRUE(itemAt(prepared, 2, u"60 LINHA 60"_s));
    const PageItem* footer = itemAt(prepared, 2, u"Página 3 de 3"_s);
    // The footer sits at the foot of the area inside the margins, 297 − 10 − 10 = 277, even on the
    // part-filled last page.
    EXPECT_DOUBLE_EQ(footer->rect.top(), 277.0);
}

TEST(ReportLayout, NestedGroupsPrintHeadersFootersAndSums)
{
    // The outer group breaks on MODALIDADE and the inner one on COMBO. SUM in a group footer
    // totals that group's rows and COUNT() counts them. The summary SUM names MasterData1 so that
    // it totals every row.
    auto report = test::reportFromJson(R"({
      "dados": [{"nome": "MasterData1", "dataset": "frxDBDataset1", "altura": 5,
        "grupos": [
          {"condicao": "frxDBDataset1.\"MODALIDADE\"",
           "cabecalho": {"altura": 5, "objetos": [{"tipo": "texto", "largura": 90, "altura": 5, "texto": "MODALIDADE [frxDBDataset1.\"MODALIDADE\"]"}]},
           "rodape": {"altura": 5, "objetos": [{"tipo": "texto", "largura": 90, "altura": 5, "formato": "%2.2m", "texto": "TOTAL MODALIDADE [SUM(frxDBDataset1.\"VALOR\")]"}]}},
          {"condicao": "frxDBDataset1.\"COMBO\"",
           "cabecalho": {"altura": 5, "objetos": [{"tipo": "texto", "largura": 90, "altura": 5, "texto": "COMBO [frxDBDataset1.\"COMBO\"]"}]},
           "rodape": {"altura": 5, "objetos": [{"tipo": "texto", "largura": 90, "altura": 5, "texto": "TOTAL COMBO [FORMAT('%2.2m', SUM(frxDBDataset1.\"VALOR\"))] EM [COUNT()]"}]}}],
        "objetos": [{"tipo": "texto", "largura": 90, "altura": 5, "texto": "[Line]. [FORMAT('%2.2m', frxDBDataset1.\"VALOR\")]"}]}],
      "resumo": {"altura": 5, "objetos": [{"tipo": "texto", "largura": 90, "altura": 5, "formato": "%2.2m", "texto": "TOTAL GERAL [SUM(frxDBDataset1.\"VALOR\", MasterData1)] MAIOR [MAX(frxDBDataset1.\"VALOR\")]"}]}
    })");
    // Column names are lowercase while expressions use uppercase, so this passes only if field
    // lookup ignores case.
    report->setDataset(
        u"frxDBDataset1"_s,
        test::dataset(
            {u"modalidade"_s, u"combo"_s, u"valor"_s},
            {{"JUDO", "A", 100.0}, {"JUDO", "A", 50.5}, {"JUDO", "B", 10.0}, {"KARATE", "B", 1000.0}}));
    const QStringList texts = report->prepare().pages.at(0).texts();
    // [Line] restarts at 1 in each inner group. JUDO totals 100 + 50,50 + 10 = 160,50, and the
    // grand total adds KARATE's 1000 for 1.160,50.
    const QStringList expected{
        "MODALIDADE JUDO", "COMBO A", "1. R$ 100,00", "2. R$ 50,50", "TOTAL COMBO R$ 150,50 EM 2", "COMBO B",
        "1. R$ 10,00", "TOTAL COMBO R$ 10,00 EM 1", "TOTAL MODALIDADE R$ 160,50",
        // Same combo key under another modality: a new inner group all the same.
        "MODALIDADE KARATE", "COMBO B", "1. R$ 1.000,00", "TOTAL COMBO R$ 1.000,00 EM 1",
        "TOTAL MODALIDADE R$ 1.000,00", "TOTAL GERAL R$ 1.160,50 MAIOR R$ 1.000,00"};
    EXPECT_EQ(texts.join(u'|').toStdString(), expected.join(u'|').toStdString());
}

TEST(ReportLayout, EmptyDatasetPrintsNoBandOfIt)
{
    auto report = test::reportFromJson(R"({
      "dados": [{"nome": "MasterData1", "dataset": "frxDBDataset1", "altura": 5,
        "cabecalho": {"altura": 5, "objetos": [{"tipo": "texto", "largura": 50, "altura": 5, "texto": "ALUNO"}]},
        "rodape": {"altura": 5, "objetos": [{"tipo": "texto", "largura": 50, "altura": 5, "texto": "TOTAL [SUM(frxDBDataset1.\"VALOR\")]"}]},
        "objetos": [{"tipo": "texto", "largura": 50, "altura": 5, "texto": "[frxDBDataset1.\"VALOR\"]"}]}],
      "resumo": {"altura": 5, "objetos": [{"tipo": "texto", "largura": 50, "altura": 5, "texto": "GERAL [SUM(frxDBDataset1.\"VALOR\")]"}]}
    })");
    // With no rows the header, rows and footer are all left out; only the summary prints, and SUM
    // over nothing gives 0.
    report->setDataset(u"frxDBDataset1"_s, test::dataset({u"VALOR"_s}, {}));
    const auto prepared = report->prepare();
    ASSERT_EQ(prepared.pages.size(), 1u);
    EXPECT_EQ(prepared.pages[0].texts(), QStringList{u"GERAL 0"_s});
}

TEST(ReportLayout, AlternateRowsAreShaded)
{
    auto report = test::reportFromJson(R"({
      "dados": [{"nome": "MasterData1", "dataset": "frxDBDataset1", "altura": 5, "fundoAlternado": [235, 235, 235],
        "objetos": [{"tipo": "texto", "largura": 50, "altura": 5, "texto": "[frxDBDataset1.\"NOME\"]"}]}]
    })");
    report->setDataset(u"frxDBDataset1"_s, numberedRows(4));
    const auto prepared = report->prepare();
    // Rows are 5 mm and the first one starts at 10 mm, so rows 1 and 3 get the 235 grey box at 10
    // and 20, while rows 2 and 4 stay bare.
    std::vector<double> shadedTops;
    for (const PageItem& item : prepared.pages[0].items)
        if (item.kind == PageItem::Kind::Box && item.fill == QColor(235, 235, 235))
            shadedTops.push_back(item.rect.top());
    EXPECT_EQ(shadedTops, (std::vector<double>{10.0, 20.0})); // lines 1 and 3
}

// The cover block of the booklet hidden by code: the coupons start at the top margin.
TEST(ReportLayout, HiddenBandLeavesItsPlaceToTheNextOne)
{
    test::useSourceTemplates();
    // Twelve coupon rows, one per month, with the columns the carne template reads.
    auto rows = [] {
        QList<QVariantList> list;
        for (int i = 1; i <= 12; ++i)
            list.append({QDate(2024, i, 10), QDate(2024, 1, 2), 150.0, u"0110000100421"_s, "MARIA", "123",
                         "ANA", "RUA A", "SAO PAULO", "SAO PAULO", "CENTRO", "77", ""});
        return test::dataset({"DATA_VENCIMENTO", "DATA_CADASTRO", "VALOR", "CODIGO_BARRAS",
                              "NOME_RESPONSAVEL", "CPF_RESPONSAVEL", "NOME_ALUNO", "ENDERECO", "NOME_CIDADE",
                              "NOME_ESTADO", "NOME_BAIRRO", "CODIGO_ALUNO", "PIX"},
                             list);
    };
    for (const bool capa : {true, false}) {
        auto report = reports::Report::load(u"carne"_s);
        report->setDataset(u"frxDBDataset1"_s, rows());
        // The assert requires the call to succeed for band rptitulo, so a renamed band fails here
        // rather than silently printing the cover.
        ASSERT_TRUE(report->setBandVisible(u"rptitulo"_s, capa));
        // Pages: with the cover, 2 + 3 + 3 + 3 = 11 coupons leave one for a fifth page; without
        // it, 12 / 3 = 4 pages.
        const auto prepared = report->prepare();
        const PageItem* cut = prepared.pages[0].findNamed(u"LinhaCorte"_s);
        ASSERT_TRUE(cut);
        // 5 mm top margin, the 78 mm cover when shown, the cut rule 76 mm into the coupon.
        EXPECT_DOUBLE_EQ(cut->rect.top(), 5.0 + (capa ? 78.0 : 0.0) + 76.0);
        EXPECT_EQ(prepared.pages[0].find(u"CARNÊ DE PAGAMENTO"_s) != nullptr &&
                      prepared.pages[0].findNamed(u"MemoCarne"_s) != nullptr,
                  capa);
        // 12 coupons of 78 mm: 2 under the cover then 3 a page, or 3 a page from the start.
        EXPECT_EQ(prepared.pages.size(), capa ? 5u : 4u);
    }
}

// A receipt on roll paper: the title band stretches with a long name, and what follows
// moves down instead of being overprinted.
TEST(ReportLayout, RollPaperWidthAndStretchingBand)
{
    // Both text objects are drawn paper width minus 4 wide, and the last loop requires every item
    // to end no further right than width minus 2.
    for (const auto& [paper, width] : {std::pair{"rolo58", 58.0}, std::pair{"rolo80", 80.0}}) {
        auto report = test::reportFromJson(uR"({
          "pagina": {"papel": "%1"},
          "tituloRelatorio": {"altura": 20, "estica": true, "objetos": [
            {"tipo": "texto", "nome": "Nome", "x": 0, "y": 0, "largura": %2, "altura": 5, "estica": true, "texto": "[nome_aluno]"},
            {"tipo": "texto", "nome": "Valor", "x": 0, "y": 6, "largura": %2, "altura": 5, "alinhamento": "direita", "texto": "[valor]"}]},
          "resumo": {"altura": 5, "objetos": [{"tipo": "texto", "nome": "Fim", "largura": 20, "altura": 5, "texto": "FIM"}]}
        })"_s.arg(QLatin1String(paper))
                                               .arg(width - 4)
                                               .toUtf8());
        report->setVariable(u"nome_aluno"_s,
                            u"MARIA DAS GRAÇAS APARECIDA DOS SANTOS FERREIRA DE OLIVEIRA E SOUZA"_s);
        report->setVariable(u"valor"_s, u"R$ 150,00"_s);
        const auto prepared = report->prepare();
        EXPECT_DOUBLE_EQ(prepared.page.size.width(), width);
        // Roll paper keeps a 297 mm page height here, whatever its width.
        EXPECT_DOUBLE_EQ(prepared.page.size.height(), 297.0);
        const auto& page = prepared.pages.at(0);
        const PageItem* nome = page.findNamed(u"Nome"_s);
        const PageItem* valor = page.findNamed(u"Valor"_s);
        const PageItem* fim = page.findNamed(u"Fim"_s);
        ASSERT_TRUE(nome && valor && fim);
        // The long name wraps, so the stretching object grows past its 5 mm. Valor, placed at y 6,
        // must then start at or below the name's new bottom, and FIM below Valor; the 0.01 absorbs
        // rounding.
        EXPECT_GT(nome->rect.height(), 5.0) << paper;
        EXPECT_GE(valor->rect.top(), nome->rect.bottom() - 0.01) << paper;
        EXPECT_GE(fim->rect.top(), valor->rect.bottom() - 0.01) << paper;
        for (const PageItem& item : page.items)
            EXPECT_LE(item.rect.right(), width - 2 + 0.01) << paper;
    }
}

TEST(ReportLayout, HeaderBlockIsFilledByNameWithoutRegardToCase)
{
    // Object names are spelt in mixed case, and the logo is later found as RpLogotipo, so filling
    // and lookup by name ignore case.
    auto report = test::reportFromJson(R"({"tituloRelatorio": {"altura": 30, "objetos": [
        {"tipo": "imagem", "nome": "RPLOGOTIPO", "x": 0, "y": 0, "largura": 20, "altura": 20},
        {"tipo": "texto", "nome": "lblempresa", "x": 25, "y": 0, "largura": 100, "altura": 5},
        {"tipo": "texto", "nome": "LBLCNPJ", "x": 25, "y": 5, "largura": 100, "altura": 5},
        {"tipo": "texto", "nome": "LblEndereco", "x": 25, "y": 10, "largura": 100, "altura": 5},
        {"tipo": "texto", "nome": "lblCidade", "x": 25, "y": 15, "largura": 100, "altura": 5}]}})");
    Session sessao;
    sessao.AUXNomeSedeAtiva = u"ACADEMIA [CENTRO]"_s; // brackets print as they are
    sessao.AUXCnpjSede = u"12.345.678/0001-95"_s;
    sessao.AUXEnderecoSede = u"RUA DAS FLORES, 10"_s;
    sessao.AUXBairroSede = u"CENTRO"_s;
    sessao.AUXCidadeUFSede = u"SAO PAULO / SP"_s;

    // Fills the named objects from the session fields; as the expected text shows, address and
    // bairro are joined with " / ".
    reports::CabecalhoRelatorio::preenche(*report, sessao, test::sampleJpeg());
    auto page = report->prepare().pages.at(0);
    // The company name's brackets print as given, so the filled text is not read as an expression.
    EXPECT_EQ(page.texts().join(u'|').toStdString(),
              "ACADEMIA [CENTRO]|12.345.678/0001-95|RUA DAS FLORES, 10 / CENTRO|SAO PAULO / SP");
    const PageItem* logo = page.findNamed(u"RpLogotipo"_s);
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->kind, PageItem::Kind::Picture);

    // A logo that is no picture is left out without a word.
    reports::CabecalhoRelatorio::preenche(*report, sessao, QByteArray("not a jpeg"));
    // Refilling the same report with bytes that are no image removes the picture item, while the
    // texts still print.
    page = report->prepare().pages.at(0);
    EXPECT_FALSE(page.findNamed(u"RpLogotipo"_s));
    EXPECT_TRUE(page.find(u"ACADEMIA [CENTRO]"_s));
}

// A band that asks for a page of its own: the first row stays under the title, where no
// body is printed yet, every later one opens a page, and the next band shares its page.
TEST(ReportLayout, BandWithNewPageStartsItsOwnPage)
{
    auto report = test::reportFromJson(R"({
      "tituloRelatorio": {"altura": 20, "objetos": [{"tipo": "texto", "largura": 100, "altura": 5, "texto": "TITULO"}]},
      "dados": [
        {"nome": "Folhas", "dataset": "frxDBDataset1", "altura": 10, "novaPagina": true,
         "objetos": [{"tipo": "texto", "largura": 100, "altura": 5, "texto": "[frxDBDataset1.\"NOME\"] PÁGINA [Page]"}]},
        {"nome": "Fim", "dataset": "frxDBDataset2", "altura": 10,
         "objetos": [{"tipo": "texto", "largura": 100, "altura": 5, "texto": "[frxDBDataset2.\"NOME\"]"}]}]
    })");
    report->setDataset(u"frxDBDataset1"_s, numberedRows(2));
    report->setDataset(u"frxDBDataset2"_s, test::dataset({u"NOME"_s}, {{"FIM"}}));
    const PreparedReport prepared = report->prepare();

    ASSERT_EQ(prepared.pages.size(), 2u);
    EXPECT_EQ(prepared.pages[0].texts(), (QStringList{"TITULO", "LINHA 1 PÁGINA 1"}));
    EXPECT_EQ(prepared.pages[1].texts(), (QStringList{"LINHA 2 PÁGINA 2", "FIM"}));
    // Page two has no title, so row 2 starts at the 10 mm top margin.
    EXPECT_DOUBLE_EQ(itemAt(prepared, 1, u"LINHA 2 PÁGINA 2"_s)->rect.top(), 10.0);
}

// Two long texts stacked in one stretching band: the lower one moves down by the upper one's
// growth and grows itself, so the line under both moves by the two growths together.
TEST(ReportLayout, StackedStretchingTextsNeverOverlap)
{
    auto report = test::reportFromJson(R"({
      "tituloRelatorio": {"altura": 17, "estica": true, "objetos": [
        {"tipo": "texto", "nome": "Alergia", "x": 0, "y": 0, "largura": 40, "altura": 5, "estica": true, "texto": "[alergia]"},
        {"tipo": "texto", "nome": "Rotulo", "x": 45, "y": 6, "largura": 20, "altura": 5, "texto": "OBS"},
        {"tipo": "texto", "nome": "Observacao", "x": 0, "y": 6, "largura": 40, "altura": 5, "estica": true, "texto": "[observacao]"},
        {"tipo": "texto", "nome": "Fim", "x": 0, "y": 12, "largura": 40, "altura": 5, "texto": "FIM"}]}
    })");
    // Twenty words in a 40 mm box wrap over several lines, so both stretching texts grow past
    // their 5 mm.
    const QString longo = u"PALAVRA "_s.repeated(20).trimmed();
    report->setVariable(u"alergia"_s, longo);
    report->setVariable(u"observacao"_s, longo);
    const auto page = report->prepare().pages.at(0);
    const PageItem* alergia = page.findNamed(u"Alergia"_s);
    const PageItem* rotulo = page.findNamed(u"Rotulo"_s);
    const PageItem* observacao = page.findNamed(u"Observacao"_s);
    const PageItem* fim = page.findNamed(u"Fim"_s);
    ASSERT_TRUE(alergia && rotulo && observacao && fim);
    EXPECT_GT(alergia->rect.height(), 10.0);
    EXPECT_GE(observacao->rect.top(), alergia->rect.bottom() - 0.01);
    EXPECT_DOUBLE_EQ(rotulo->rect.top(), observacao->rect.top()); // its caption moves with it
    // FIM, at y 12 in the template, must follow Observacao's new bottom, which includes both
    // growths.
    EXPECT_GE(fim->rect.top(), observacao->rect.bottom() - 0.01);
}

// Every template the program ships is read as the engine reads it, so a key spelled the way
// the engine does not take fails here instead of at the desk when someone prints.
// A template names the code's kind; one it does not know is a template error.
TEST(ReportLayout, BarCodeObjectsDrawTheSymbologyTheTemplateNames)
{
    // One barcode object whose value comes from the CODIGO variable through origem.
    const auto modelo = [](const char* simbologia) {
        return uR"({"tituloRelatorio": {"altura": 30, "objetos": [
            {"tipo": "codigoBarras", "nome": "Codigo", "simbologia": "%1", "x": 0, "y": 0, "largura": 60,
             "altura": 20, "origem": "CODIGO"}]}})"_s.arg(P(simbologia))
            .toUtf8();
    };
    // CODE128 prints the digits unchanged; for EAN13 the twelve given digits come back with a
    // thirteenth appended.
    for (const auto& [simbologia, codigo, digitos] : {std::tuple{"CODE128", "0000422", "0000422"},
                                                      std::tuple{"EAN13", "031000070042", "0310000700429"}}) {
        auto report = test::reportFromJson(modelo(simbologia));
        report->setVariable(u"CODIGO"_s, P(codigo));
        const auto prepared = report->prepare();
        const auto* item = prepared.pages.at(0).findNamed(u"Codigo"_s);
        ASSERT_TRUE(item) << simbologia;
        ASSERT_TRUE(item->barcode) << simbologia;
        EXPECT_EQ(item->barcode->digits, P(digitos)) << simbologia;
    }
    // A symbology the engine does not know is rejected at load time.
    EXPECT_THROW(test::reportFromJson(modelo("PDF417")), reports::ReportError);
}

TEST(ReportTemplates, EveryShippedTemplateLoads)
{
    const QDir pasta(P(TERVANO_SOURCE_REPORTS_DIR));
    const QStringList modelos = pasta.entryList({u"*.json"_s}, QDir::Files);
    // An empty folder fails outright instead of letting the loop pass with nothing checked.
    ASSERT_FALSE(modelos.isEmpty());
    for (const QString& modelo : modelos) {
        // "_" files hold blocks the templates share, no report of their own.
        if (modelo.startsWith(u'_'))
            continue;
        SCOPED_TRACE(modelo.toStdString());
        // Catching per file lets a single run report every broken template, not just the first
        // one.
        try {
            (void)reports::ReportTemplate::fromFile(pasta.filePath(modelo));
        } catch (const reports::ReportError& e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
}

// Labels and cards: rows side by side, across before down, a line breaking the page as one
// band does, and whatever follows the band starting under its last, unfinished line.
TEST(ReportLayout, BandWithColumnsFillsEachLineBeforeTheNext)
{
    // Custom 100 × 70 page with 5 mm margins, so bands fit between 5 and 65 mm from the top; 30 mm
    // columns start at 5, 35 and 65 mm from the left.
    auto report = test::reportFromJson(R"({
      "pagina": {"papel": "personalizado", "largura": 100, "altura": 70, "margens": [5, 5, 5, 5]},
      "dados": [{"nome": "Etiquetas", "dataset": "frxDBDataset1", "altura": 20, "colunas": 3, "larguraColuna": 30,
        "objetos": [{"tipo": "texto", "largura": 28, "altura": 5, "texto": "[frxDBDataset1.\"NOME\"]"}]}],
      "resumo": {"altura": 5, "objetos": [{"tipo": "texto", "largura": 50, "altura": 5, "texto": "FIM"}]}
    })");
    report->setDataset(u"frxDBDataset1"_s, numberedRows(11));
    const PreparedReport prepared = report->prepare();

    // Three lines of three fit a page (5 + 3 x 20 = 65); the tenth row starts the next page.
    ASSERT_EQ(prepared.pages.size(), 2u);
    // A row's place on its page is n = (i − 1) % 9, in column n % 3 and line n / 3. Row 11 gives n
    // = 1 on page two, at left 35 and top 5.
    for (int i = 1; i <= 11; ++i) {
        const int n = (i - 1) % 9;
        const PageItem* item = itemAt(prepared, i <= 9 ? 0 : 1, u"LINHA %1"_s.arg(i));
        ASSERT_TRUE(item) << i;
        EXPECT_DOUBLE_EQ(item->rect.left(), 5.0 + (n % 3) * 30) << i;
        EXPECT_DOUBLE_EQ(item->rect.top(), 5.0 + (n / 3) * 20) << i;
    }
    const PageItem* fim = itemAt(prepared, 1, u"FIM"_s);
    ASSERT_TRUE(fim);
    // Rows 10 and 11 fill part of the first line on page two, 5 to 25 mm, so FIM starts under that
    // line at 25.
    EXPECT_DOUBLE_EQ(fim->rect.top(), 25.0);
    // Zero columns, or several columns of zero width, are rejected at load time.
    for (const char* ruim : {R"("colunas": 0)", R"("colunas": 2, "larguraColuna": 0)"})
        EXPECT_THROW(
            test::reportFromJson(QByteArray(R"({"dados": [{"nome": "D", "dataset": "x", "altura": 5, )") +
                                 ruim + "}]}"),
            reports::ReportError)
            << ruim;
}

// A text that must stay on its line ("ajusta") shrinks into its box and, at half its size,
// is cut with an ellipsis; a short one keeps its size.
TEST(ReportLayout, FittedTextShrinksThenIsCutButNeverOverflows)
{
    auto report = test::reportFromJson(R"({
      "dados": [{"nome": "D", "dataset": "frxDBDataset1", "altura": 10,
        "objetos": [{"tipo": "texto", "nome": "Nome", "largura": 40, "altura": 6, "texto": "[frxDBDataset1.\"NOME\"]",
                     "fonte": {"tamanho": 10}, "ajusta": true}]}]
    })");
    const QString curto = u"ANA"_s;
    const QString medio = u"MARIA APARECIDA DOS SANTOS"_s;
    const QString longo = u"MARIA APARECIDA DOS SANTOS DE OLIVEIRA FIGUEIREDO MAGALHÃES"_s;
    report->setDataset(u"frxDBDataset1"_s, test::dataset({u"NOME"_s}, {{curto}, {medio}, {longo}}));
    const PreparedReport prepared = report->prepare();
    ASSERT_EQ(prepared.pages.size(), 1u);
    std::vector<const PageItem*> itens;
    for (const PageItem& item : prepared.pages[0].items)
        if (item.name == u"Nome")
            itens.push_back(&item);
    ASSERT_EQ(itens.size(), 3u);
    // Font sizes come from the prepared report's font table, indexed by each item's font.
    const auto tamanho = [&](const PageItem* item) { return prepared.fonts.at(item->font).size; };
    EXPECT_EQ(itens[0]->text, curto);
    EXPECT_DOUBLE_EQ(tamanho(itens[0]), 10.0);
    EXPECT_EQ(itens[1]->text, medio);
    EXPECT_LT(tamanho(itens[1]), 10.0);
    // The middle name shrinks below 10 but no lower than 5, half the size it was given.
    EXPECT_GE(tamanho(itens[1]), 5.0);
    EXPECT_TRUE(itens[2]->text.endsWith(u"…"_s)) << itens[2]->text.toStdString();
    // The longest name stops shrinking at 5 and is cut instead.
    EXPECT_DOUBLE_EQ(tamanho(itens[2]), 5.0);
    // Every printed text, shrunk or cut, must fit in the 40 mm box minus the padding on both
    // sides.
    for (const PageItem* item : itens)
        EXPECT_LE(reports::textWidth(item->text, prepared.fonts.at(item->font)),
                  40 - 2 * reports::kTextPaddingMm)
            << item->text.toStdString();
    // Fitting to one line and wrapping contradict each other, so a text that asks for both is
    // rejected at load time.
    EXPECT_THROW(test::reportFromJson(R"({"dados": [{"nome": "D", "dataset": "x", "altura": 5, "objetos": [
        {"tipo": "texto", "largura": 10, "altura": 5, "texto": "X", "ajusta": true, "quebraLinha": true}]}]})"),
                 reports::ReportError);
}
