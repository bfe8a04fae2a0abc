/*
 * Tests what a prepared report turns into outside the engine: EAN-13 and Code 128 symbols, written
 * PDFs, output sent to a QPrinter set to roll paper, the preview window, and the preview's CSV
 * export. Results are read back with outside tools: pdfinfo through the local pdfInfo helper,
 * zbarimg for the barcode image, and test::pdfText for the PDF text. The booklet test takes its
 * rows from the carne helper and the installment codes from codigoBarrasParcela. The CSV test
 * swaps the ui::SalvarCsv::escolhaArquivo hook for a lambda and puts the default back before it
 * ends.
 */
#include "core/codigobarrasparcela.h"
#include "core/funcoes.h"
#include "reports/engine/barcode.h"
#include "reports/engine/reporterror.h"
#include "reports/ui/reportoutput.h"
#include "reports/ui/reportpreview.h"
#include "tests/reports/reportsupport.h"
#include "tests/support/captura.h"
#include "tests/support/modais.h"
#include "ui/base/salvarcsv.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using tervano::reports::ReportError;
using tervano::reports::SimboloBarras;

namespace {

// One row per installment, due on the 10th of month i, so parcelas cannot exceed 12. VALOR is 150
// + i, so the first installment is 151,00.
reports::Dataset carne(int parcelas)
{
    QList<QVariantList> rows;
    for (int i = 1; i <= parcelas; ++i) {
        const QDate vencimento(2024, i, 10);
        rows.append({vencimento, QDate(2024, 1, 2), 150.0 + i, codigoBarrasParcela(vencimento, 7, 42),
                     "JOSÉ DA SILVA", "123.456.789-09", "ANA MARIA DA SILVA", "RUA DAS ACÁCIAS, 100",
                     "SAO PAULO", "SAO PAULO", "CENTRO", "000042", ""});
    }
    return test::dataset({"DATA_VENCIMENTO", "DATA_CADASTRO", "VALOR", "CODIGO_BARRAS", "NOME_RESPONSAVEL",
                          "CPF_RESPONSAVEL", "NOME_ALUNO", "ENDERECO", "NOME_CIDADE", "NOME_ESTADO",
                          "NOME_BAIRRO", "CODIGO_ALUNO", "PIX"},
                         rows);
}

// Waits up to 30 seconds and returns pdfinfo's standard output. If the tool is missing or fails,
// the result is empty and the checks on it fail.
QString pdfInfo(const QString& pdf)
{
    QProcess process;
    process.start(u"pdfinfo"_s, {pdf});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// EAN-13 weights the digits 1, 3, 1, 3 and so on. For 400638133393: 20 + 3 × 23 = 89, and (10 − 9)
// mod 10 gives the check digit 1.
TEST(ReportBarcode, Ean13CarriesTheRightCheckDigit)
{
    const QList<std::pair<QString, QString>> cases{
        {u"400638133393"_s, u"4006381333931"_s},
        {u"789100031550"_s, u"7891000315507"_s},
        {u"031000070042"_s, codigoBarrasParcela(QDate(2024, 3, 10), 7, 42)},
    };
    for (const auto& [twelve, full] : cases) {
        const SimboloBarras code = SimboloBarras::ean13(twelve);
        EXPECT_EQ(code.digits, full);
        // The report engine's digit and FNCDigitoVerificador must agree on every code.
        EXPECT_EQ(code.digits.right(1), FNCDigitoVerificador(twelve)) << twelve.toStdString();
        EXPECT_EQ(SimboloBarras::ean13(full).digits, full); // a stored code keeps its digit
        // 95 modules of bars: 3 + 42 + 5 + 42 + 3, drawn as 30 bars (2 per digit and guards).
        EXPECT_EQ(code.bars.size(), 30u);
        // Joined together, the digits printed under the bars must read as the full 13-digit code.
        QString printed;
        for (const SimboloBarras::Label& label : code.labels)
            printed += label.text;
        EXPECT_EQ(printed, full);
    }
    // A wrong check digit, eleven digits and a non-digit character are each rejected with
    // ReportError.
    for (const QString& bad : {u"4006381333932"_s, u"40063813339"_s, u"40063813339A"_s})
        EXPECT_THROW(SimboloBarras::ean13(bad), ReportError) << bad.toStdString();
}

// A card's Code 128 as a scanner at the door reads it.
TEST(ReportBarcode, Code128ReadsBackAsTheCardCode)
{
    // The symbol is rendered with imagem(4) and saved as PNG; zbarimg must read the same text back
    // from it.
    const SimboloBarras code = SimboloBarras::code128(u"0000422"_s);
    EXPECT_EQ(code.digits, u"0000422");
    ASSERT_FALSE(code.labels.empty());
    EXPECT_EQ(code.labels.front().text, u"0000422");
    QTemporaryDir pasta;
    const QString png = pasta.filePath(u"codigo.png"_s);
    ASSERT_TRUE(code.imagem(4).save(png));
    QProcess zbar;
    // -Sdisable turns every symbology off and -Scode128.enable turns Code 128 back on, so only a
    // Code 128 read can match; --raw prints just the decoded text.
    zbar.start(u"zbarimg"_s, {u"--quiet"_s, u"--raw"_s, u"-Sdisable"_s, u"-Scode128.enable"_s, png});
    ASSERT_TRUE(zbar.waitForFinished(30000));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(), u"0000422");
    // Input made only of blanks is rejected.
    EXPECT_THROW(SimboloBarras::code128(u"  "_s), ReportError);
}

TEST(ReportOutput, PdfShowsTheTextsAndTheBookletCodes)
{
    // Must come before Report::load, which then reads the "carne" template.
    test::useSourceTemplates();
    QTemporaryDir dir;
    auto report = reports::Report::load(u"carne"_s);
    report->setDataset(u"frxDBDataset1"_s, carne(12));
    report->setText(u"LblEmpresa"_s, u"ACADEMIA DE JUDÔ"_s);
    report->setPicture(u"RpLogotipo"_s, test::sampleJpeg());
    const auto prepared = report->prepare();
    const QString pdf = dir.filePath(u"carne.pdf"_s);
    reports::ReportOutput::writePdf(prepared, pdf);

    const QString text = test::pdfText(pdf);
    // Checks the first installment's value and the last installment's barcode digits, so both ends
    // of the 12 rows reach the PDF.
    for (const QString& expected :
         {u"CARNÊ DE PAGAMENTO"_s, u"ACADEMIA DE JUDÔ"_s, u"NOSSO NÚMERO"_s, u"R$ 151,00"_s,
          u"RUA DAS ACÁCIAS, 100"_s, u"SAO PAULO/SAO PAULO - BAIRRO CENTRO"_s,
          u"Após o vencimento, multa de R$ 5,00 + R$ 2,50 ao dia."_s,
          codigoBarrasParcela(QDate(2024, 12, 10), 7, 42)})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
    // Twelve installments of this template are expected to fill 5 pages.
    EXPECT_TRUE(pdfInfo(pdf).contains(u"Pages:           5"_s));
    // The page image is written only when TERVANO_CAPTURAS names a folder.
    if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
        reports::ReportOutput::renderPage(prepared, 0, 150)
            .save(QDir(qEnvironmentVariable("TERVANO_CAPTURAS")).filePath(u"carne_pagina1.png"_s));
}

TEST(ReportOutput, PrinterGetsTheRollPageSize)
{
    QTemporaryDir dir;
    // pdfinfo reports points, so the expected width is mm / 25.4 × 72: about 164.4 pt for 58 mm
    // and 226.8 pt for 80 mm.
    for (const auto& [paper, widthMm] : {std::pair{"rolo58", 58.0}, std::pair{"rolo80", 80.0}}) {
        // The paper name replaces %1 in the template's "papel" field.
        auto report = test::reportFromJson(uR"({"pagina": {"papel": "%1"},
            "tituloRelatorio": {"altura": 10, "objetos": [{"tipo": "texto", "largura": 50, "altura": 5, "texto": "RECIBO DE PAGAMENTO"}]}})"_s
                                               .arg(QLatin1String(paper))
                                               .toUtf8());
        const auto prepared = report->prepare();
        // A printer that writes a file stands for the receipt printer here.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString pdf = dir.filePath(QLatin1String(paper) + u".pdf"_s);
        printer.setOutputFileName(pdf);
        reports::ReportOutput::print(prepared, printer);
        // pdfinfo: "Page size:       164 x 842 pts" (points, maybe rounded).
        const auto match =
            QRegularExpression(u"Page size:\\s+([0-9.]+) x ([0-9.]+) pts"_s).match(pdfInfo(pdf));
        ASSERT_TRUE(match.hasMatch()) << paper;
        EXPECT_NEAR(match.captured(1).toDouble(), widthMm / 25.4 * 72, 1.0) << paper;
        // The expected height is 297 / 25.4 × 72 ≈ 841.9 pt; the 1.0 tolerance absorbs pdfinfo's
        // rounding.
        EXPECT_NEAR(match.captured(2).toDouble(), 297 / 25.4 * 72, 1.0) << paper;
        EXPECT_TRUE(test::pdfText(pdf).contains(u"RECIBO DE PAGAMENTO"_s));
    }
}

TEST(ReportOutput, PreviewNavigatesZoomsAndSaves)
{
    // Six rows with a band height of 100 must come out as three pages.
    auto report = test::reportFromJson(R"({
      "dados": [{"nome": "MasterData1", "dataset": "frxDBDataset1", "altura": 100,
        "objetos": [{"tipo": "texto", "largura": 100, "altura": 10, "texto": "PÁGINA DE [frxDBDataset1.\"NOME\"]", "fonte": {"tamanho": 14}}]}]
    })");
    report->setDataset(u"frxDBDataset1"_s,
                       test::dataset({u"NOME"_s}, {{"A"}, {"B"}, {"C"}, {"D"}, {"E"}, {"F"}}));
    auto* preview = reports::ReportPreview::mostra(report->prepare());
    // The QPointer becomes null once the preview is deleted, which the last check relies on.
    QPointer<reports::ReportPreview> guard(preview);
    auto* pagina = preview->findChild<QLabel*>(u"LblPagina"_s);
    ASSERT_EQ(preview->pageCount(), 3);
    EXPECT_EQ(pagina->text(), u"Página 1 de 3"_s);
    // Going back is disabled on the first page, and going forward is disabled on the last page.
    EXPECT_FALSE(preview->findChild<QPushButton*>(u"BtnAnterior"_s)->isEnabled());
    preview->findChild<QPushButton*>(u"BtnProxima"_s)->click();
    EXPECT_EQ(pagina->text(), u"Página 2 de 3"_s);
    preview->findChild<QPushButton*>(u"BtnUltima"_s)->click();
    EXPECT_EQ(pagina->text(), u"Página 3 de 3"_s);
    EXPECT_FALSE(preview->findChild<QPushButton*>(u"BtnProxima"_s)->isEnabled());
    // Home jumps back to the first page, numbered from 0.
    QTest::keyClick(preview, Qt::Key_Home);
    EXPECT_EQ(preview->currentPage(), 0);

    auto* zoom = preview->findChild<QComboBox*>(u"CbZoom"_s);
    preview->setZoom(2.0);
    EXPECT_DOUBLE_EQ(preview->zoom(), 2.0);
    EXPECT_EQ(zoom->findText(u"Largura da página"_s) >= 0, true);
    test::salvaCaptura(preview, u"preview"_s);

    QTemporaryDir dir;
    EXPECT_TRUE(preview->salvaPdf(dir.filePath(u"saida.pdf"_s)));
    // "PÁGINA DE F" is the last row, so the saved PDF holds every page and not only the one on
    // screen.
    EXPECT_TRUE(test::pdfText(dir.filePath(u"saida.pdf"_s)).contains(u"PÁGINA DE F"_s));
    {
        test::RespondeModais modais;
        // Saving into a folder that does not exist returns false and shows exactly one message.
        EXPECT_FALSE(preview->salvaPdf(dir.filePath(u"nao/existe/saida.pdf"_s)));
        ASSERT_EQ(modais.textos().size(), 1);
        EXPECT_TRUE(modais.textos()[0].startsWith(u"Não foi possível gravar o arquivo"_s));
    }
    preview->close();
    // Closing leaves the deletion pending; flushing the DeferredDelete events makes it happen now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
}

TEST(ReportOutput, PreviewExportsTheFirstBandsRowsOnceTheReportIsComplete)
{
    // Two bands: the rows of the first one are the report's main data.
    auto report = test::reportFromJson(R"({
      "dados": [{"nome": "MasterData1", "dataset": "frxDBDataset1", "altura": 8,
                 "objetos": [{"tipo": "texto", "largura": 100, "altura": 6, "texto": "[frxDBDataset1.\"NOME\"]"}]},
                {"nome": "DetailData1", "dataset": "frxDBDataset2", "altura": 8,
                 "objetos": [{"tipo": "texto", "largura": 100, "altura": 6, "texto": "[frxDBDataset2.\"OUTRO\"]"}]}]
    })");
    // The rows hold a field with ';' and quotes, a null double, a byte array and a value that
    // starts with '='.
    report->setDataset(
        u"frxDBDataset1"_s,
        test::dataset({"NOME", "VALOR", "VENCIMENTO", "FOTO", "PARCELA"},
                      {{"JOSÉ; \"ZÉ\"", 1234.5, QDate(2026, 3, 5), QByteArray("\xFF\xD8"), 3},
                       {"ANA", QVariant(QMetaType(QMetaType::Double)), QDate(2026, 12, 31), QVariant(), 12},
                       {"=HYPERLINK(\"http://x\";\"y\")", -10.0, QDate(2026, 1, 2), QVariant(), 1}}));
    report->setDataset(u"frxDBDataset2"_s, test::dataset({"OUTRO"}, {{"X"}}));
    const reports::PreparedReport completo = report->prepare();

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(u"relatorio.csv"_s);
    int perguntas = 0;
    // Counts each time the file is asked for and always answers with the temporary path. The
    // lambda captures locals, so it is cleared again at the end.
    ui::SalvarCsv::escolhaArquivo = [&](QWidget*, const QString&) {
        ++perguntas;
        return arquivo;
    };
    auto* preview = new reports::ReportPreview(completo);
    // Keeps the preview alive until the explicit delete at the end, even if it gets closed.
    preview->setAttribute(Qt::WA_DeleteOnClose, false);
    // Marks the report as unfinished: exporting must refuse with a message and never ask for a
    // file.
    preview->defineParcial();
    auto* botao = preview->findChild<QPushButton*>(u"BtnExportarCsv"_s);
    ASSERT_NE(botao, nullptr);
    {
        test::RespondeModais modais;
        botao->click();
        EXPECT_EQ(modais.textos(), QStringList{u"Aguarde o término do relatório"_s});
    }
    EXPECT_EQ(perguntas, 0);
    EXPECT_FALSE(QFile::exists(arquivo));

    // Once the complete report is handed over, the same button exports.
    preview->completa(completo);
    {
        test::RespondeModais modais;
        botao->click();
        EXPECT_EQ(modais.textos(), QStringList{u"Arquivo exportado com sucesso"_s});
    }
    // Puts the default hook back so no later test calls a lambda whose captured locals no longer
    // exist.
    ui::SalvarCsv::escolhaArquivo = {};
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Only the first band's dataset is written, preceded by a UTF-8 BOM with ';' separators and
    // CRLF line ends. Quotes inside a field are doubled, numbers get a comma and two decimals,
    // dates read dd/MM/yyyy, null and byte-array fields stay empty, and the formula is prefixed
    // with an apostrophe.
    EXPECT_EQ(f.readAll(),
              QByteArray("\xEF\xBB\xBF") +
                  u"NOME;VALOR;VENCIMENTO;FOTO;PARCELA\r\n"
                  "\"JOSÉ; \"\"ZÉ\"\"\";1234,50;05/03/2026;;3\r\n"
                  "ANA;;31/12/2026;;12\r\n"
                  // Shown as text, never run as a formula.
                  "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\";-10,00;02/01/2026;;1\r\n"_s.toUtf8());
    delete preview;
}
