/*
 * Checks the states report against the test database, from the query rows to the printed page. One
 * test builds the report with monta from rows that linhas fetched, prepares it, and then inspects
 * the page's texts, its named logo object and a PDF written by ReportOutput. In that PDF,
 * pdftotext reads the text and pdfimages counts the pictures. The other test opens the report
 * through mostra with a filtered query and an emptied logo column. Both tests call
 * useSourceTemplates first and print the header values from sessaoPrincipal.
 */
#include "core/session.h"
#include "db/query.h"
#include "reports/ui/relatorioestados.h"
#include "reports/ui/reportoutput.h"
#include "reports/ui/reportpreview.h"
#include "tests/reports/reportsupport.h"
#include "tests/support/captura.h"
#include "tests/support/testdatabase.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using tervano::reports::PageItem;

namespace {

// The session values that the shared header prints. The test expects address and neighbourhood
// joined as "A INFORMAR / CENTRO", and the other values as they are given here.
Session sessaoPrincipal()
{
    Session sessao;
    sessao.AUXIdUsuarioLogado = u"1"_s;
    sessao.AUXIdSedeAtiva = u"1"_s;
    sessao.AUXNomeSedeAtiva = u"SEDE PRINCIPAL"_s;
    sessao.AUXCnpjSede = u"12.345.678/0001-95"_s;
    sessao.AUXEnderecoSede = u"A INFORMAR"_s;
    sessao.AUXBairroSede = u"CENTRO"_s;
    sessao.AUXCidadeUFSede = u"SAO PAULO / SP"_s;
    return sessao;
}

// Counts the images that pdfimages lists. For a PDF holding just the logo, the output has three
// lines, so the result is 1. If the tool prints nothing, the trimmed empty text still splits into
// one element, so the result is -1.
int imagesIn(const QString& pdf)
{
    QProcess process;
    process.start(u"pdfimages"_s, {u"-list"_s, pdf});
    // The wait result is not checked: after a 30 s timeout, whatever output was read so far is
    // counted.
    process.waitForFinished(30000);
    // Two heading lines, then one line per image.
    return static_cast<int>(
               QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(u'\n').size()) -
           2;
}

} // namespace

TEST(RelatorioEstadosDb, PrintsTheListedStatesUnderTheHeaderBlock)
{
    test::useSourceTemplates();
    db::Database& db = test::testDb();
    // Stores the generated JPEG as the location's report picture, so the header has a logo to
    // show. The RpLogotipo lookup and the image count of 1 below depend on this.
    db::Query::execute(db, u"UPDATE sede SET img_relatorio = :img WHERE id_sede = 1"_s,
                       {{u":img"_s, test::sampleJpeg()}});
    const Session sessao = sessaoPrincipal();

    // linhas runs the SQL and collects its rows, and monta builds the report from them with the
    // session's header lines.
    auto report = reports::RelatorioEstados::monta(
        db, sessao, reports::RelatorioEstados::linhas(db, u"SELECT * FROM estado ORDER BY nome_estado"_s));
    const auto prepared = report->prepare();
    // The whole state list is expected to fit on a single page.
    ASSERT_EQ(prepared.pages.size(), 1u);
    const auto& page = prepared.pages[0];
    const QStringList texts = page.texts();
    for (const char* expected :
         {"RELATÓRIO DE ESTADOS", "SEDE PRINCIPAL", "12.345.678/0001-95", "A INFORMAR / CENTRO",
          "SAO PAULO / SP", "ESTADO", "SIGLA", "ACRE", "TOCANTINS", "SP"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(texts.contains(u"Página: 1"_s));
    // ACRE before TOCANTINS shows the ORDER BY nome_estado order is kept on the page.
    EXPECT_LT(texts.indexOf(u"ACRE"_s), texts.indexOf(u"TOCANTINS"_s));
    ASSERT_TRUE(page.findNamed(u"RpLogotipo"_s));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"estados.pdf"_s);
    reports::ReportOutput::writePdf(prepared, pdf);
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(u"RELATÓRIO DE ESTADOS"_s));
    EXPECT_TRUE(text.contains(u"RIO GRANDE DO SUL"_s));
    // Exactly one picture: the logo set above.
    EXPECT_EQ(imagesIn(pdf), 1);
    // Only when TERVANO_CAPTURAS names a folder, page 0 is rendered at 150 dpi and saved there for
    // a person to look at.
    if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
        reports::ReportOutput::renderPage(prepared, 0, 150)
            .save(QDir(qEnvironmentVariable("TERVANO_CAPTURAS")).filePath(u"estados_pagina1.png"_s));
}

TEST(RelatorioEstadosDb, SearchedRowsOnlyAndNoLogoWhenTheLocationHasNone)
{
    test::useSourceTemplates();
    db::Database& db = test::testDb();
    // Clears the picture to an empty value rather than NULL, the case the last check covers.
    db::Query::execute(db, u"UPDATE sede SET img_relatorio = '' WHERE id_sede = 1"_s);
    // The :busca parameter with "%SUL%" keeps only states whose name contains SUL, so SAO PAULO
    // must be absent.
    const auto linhas = reports::RelatorioEstados::linhas(
        db, u"SELECT * FROM estado WHERE nome_estado LIKE :busca"_s, {{u":busca"_s, u"%SUL%"_s}});
    // mostra with no parent returns the preview window, or null, which ends the test at the next
    // check. The test closes the window itself at the end.
    auto* preview = reports::RelatorioEstados::mostra(nullptr, db, sessaoPrincipal(), linhas);
    ASSERT_TRUE(preview);
    const auto& page = preview->report().pages.at(0);
    EXPECT_TRUE(page.find(u"RIO GRANDE DO SUL"_s));
    EXPECT_TRUE(page.find(u"MATO GROSSO DO SUL"_s));
    EXPECT_FALSE(page.find(u"SAO PAULO"_s));
    EXPECT_FALSE(page.findNamed(u"RpLogotipo"_s)); // an empty picture means none
    // Saves a picture of the preview through the shared capture helper.
    test::salvaCaptura(preview, u"preview_estados"_s);
    preview->close();
}
