#include "core/session.h"
#include "db/query.h"
#include "reports/ui/reportoutput.h"
#include "reports/ui/reportpreview.h"
#include "reports/ui/relatorioestados.h"
#include "tests/reports/reportsupport.h"
#include "tests/support/captura.h"
#include "tests/support/testdatabase.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tervano;
using tervano::reports::PageItem;

namespace {

Session sessaoPrincipal()
{
    Session sessao;
    sessao.AUXIdUsuarioLogado = QStringLiteral("1");
    sessao.AUXIdSedeAtiva = QStringLiteral("1");
    sessao.AUXNomeSedeAtiva = QStringLiteral("SEDE PRINCIPAL");
    sessao.AUXCnpjSede = QStringLiteral("12.345.678/0001-95");
    sessao.AUXEnderecoSede = QStringLiteral("A INFORMAR");
    sessao.AUXBairroSede = QStringLiteral("CENTRO");
    sessao.AUXCidadeUFSede = QStringLiteral("SAO PAULO / SP");
    return sessao;
}

int imagesIn(const QString& pdf)
{
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
    process.waitForFinished(30000);
    // Two heading lines, then one line per image.
    return static_cast<int>(QString::fromUtf8(process.readAllStandardOutput()).trimmed().split(u'\n').size()) - 2;
}

} // namespace

TEST(RelatorioEstadosDb, PrintsTheListedStatesUnderTheHeaderBlock)
{
    test::useSourceTemplates();
    db::Database& db = test::testDb();
    db::Query::execute(db, QStringLiteral("UPDATE sede SET img_relatorio = :img WHERE id_sede = 1"),
                       {{QStringLiteral(":img"), test::sampleJpeg()}});
    const Session sessao = sessaoPrincipal();

    auto report = reports::RelatorioEstados::monta(
        db, sessao,
        reports::RelatorioEstados::linhas(db, QStringLiteral("SELECT * FROM estado ORDER BY nome_estado")));
    const auto prepared = report->prepare();
    ASSERT_EQ(prepared.pages.size(), 1u);
    const auto& page = prepared.pages[0];
    const QStringList texts = page.texts();
    for (const char* expected : {"RELATÓRIO DE ESTADOS", "SEDE PRINCIPAL", "12.345.678/0001-95", "A INFORMAR / CENTRO",
                                 "SAO PAULO / SP", "ESTADO", "SIGLA", "ACRE", "TOCANTINS", "SP"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_TRUE(texts.contains(QStringLiteral("Página: 1")));
    EXPECT_LT(texts.indexOf(QStringLiteral("ACRE")), texts.indexOf(QStringLiteral("TOCANTINS")));
    ASSERT_TRUE(page.findNamed(QStringLiteral("RpLogotipo")));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("estados.pdf"));
    reports::ReportOutput::writePdf(prepared, pdf);
    const QString text = test::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("RELATÓRIO DE ESTADOS")));
    EXPECT_TRUE(text.contains(QStringLiteral("RIO GRANDE DO SUL")));
    EXPECT_EQ(imagesIn(pdf), 1);
    if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
        reports::ReportOutput::renderPage(prepared, 0, 150)
            .save(QDir(qEnvironmentVariable("TERVANO_CAPTURAS")).filePath(QStringLiteral("estados_pagina1.png")));
}

TEST(RelatorioEstadosDb, SearchedRowsOnlyAndNoLogoWhenTheLocationHasNone)
{
    test::useSourceTemplates();
    db::Database& db = test::testDb();
    db::Query::execute(db, QStringLiteral("UPDATE sede SET img_relatorio = '' WHERE id_sede = 1"));
    const auto linhas = reports::RelatorioEstados::linhas(
        db, QStringLiteral("SELECT * FROM estado WHERE nome_estado LIKE :busca"), {{QStringLiteral(":busca"), QStringLiteral("%SUL%")}});
    auto* preview = reports::RelatorioEstados::mostra(nullptr, db, sessaoPrincipal(), linhas);
    ASSERT_TRUE(preview);
    const auto& page = preview->report().pages.at(0);
    EXPECT_TRUE(page.find(QStringLiteral("RIO GRANDE DO SUL")));
    EXPECT_TRUE(page.find(QStringLiteral("MATO GROSSO DO SUL")));
    EXPECT_FALSE(page.find(QStringLiteral("SAO PAULO")));
    EXPECT_FALSE(page.findNamed(QStringLiteral("RpLogotipo")));   // an empty picture means none
    test::salvaCaptura(preview, QStringLiteral("preview_estados"));
    preview->close();
}
