// Links only the report engine (with core and db under it): what a tool without a window
// has to print a report. Widgets or the printer support reaching the engine would fail the link.
#include "core/session.h"
#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/pageoutput.h"
#include "reports/engine/report.h"
#include "reports/engine/reporterror.h"
#include "reports/engine/reporttemplate.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {
namespace {

// Runs pdftotext with the layout kept, and with "-" so the text goes to standard output. A timeout
// or a non-zero exit adds a non-fatal failure, and the text read so far is still returned.
QString textoDoPdf(const QString& pdf)
{
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The ASSERT in this void helper returns only from the helper. The calling test goes on, and later
// fails on the missing file.
void grava(const QString& caminho, const QByteArray& conteudo)
{
    QFile arquivo(caminho);
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(conteudo);
}

// A shipped template whose page header comes from the shared block, printed to a PDF with
// the engine alone: the location's lines and the report's own title are on the page.
TEST(RelatorioSemJanela, ModeloComCabecalhoCompartilhadoViraPdf)
{
    // Points the template lookup at this source tree before Report::load reads the template.
    qputenv("TERVANO_REPORTS", TERVANO_SOURCE_REPORTS_DIR);
    // Loads the shipped "bairros" template, whose page header is a reference to the shared block.
    auto report = Report::load(u"bairros"_s);
    Dataset linhas({u"NOME_BAIRRO"_s, u"NOME_CIDADE"_s, u"NOME_ESTADO"_s});
    linhas.addRow({u"JARDIM DAS FLORES"_s, u"CAMPINAS"_s, u"SÃO PAULO"_s});
    // frxDBDataset1 is the dataset name the template's bands read their rows from.
    report->setDataset(u"frxDBDataset1"_s, std::move(linhas));
    Session sessao;
    sessao.AUXNomeSedeAtiva = u"ACADEMIA SOL NASCENTE"_s;
    sessao.AUXCnpjSede = u"12.345.678/0001-90"_s;
    sessao.AUXEnderecoSede = u"RUA DAS PALMEIRAS, 10"_s;
    sessao.AUXBairroSede = u"CENTRO"_s;
    sessao.AUXCidadeUFSede = u"CAMPINAS/SP"_s;
    // Fills the shared header's lines from the session, passing an empty picture.
    CabecalhoRelatorio::preenche(*report, sessao, QByteArray());

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u"bairros.pdf"_s);
    // PageOutput is the engine's own PDF writer, so this test needs no widget code.
    PageOutput::writePdf(report->prepare(), pdf);
    const QString texto = textoDoPdf(pdf);
    for (const QString& esperado :
         {u"ACADEMIA SOL NASCENTE"_s, u"12.345.678/0001-90"_s, u"RUA DAS PALMEIRAS, 10 / CENTRO"_s,
          u"CAMPINAS/SP"_s, u"RELATÓRIO DE BAIRROS"_s, u"Página: 1"_s, u"JARDIM DAS FLORES"_s})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << " missing from:\n"
                                              << texto.toStdString();
}

// Two blocks. "topo" declares the parameters titulo and largura, with defaults "" and 190, and
// uses them as "$titulo" and "$largura". "errado" uses "$altura", which it does not declare, for
// the error case.
const QByteArray kBlocos = R"({
  "blocos": {
    "topo": {
      "parametros": {"titulo": "", "largura": 190},
      "objetos": [
        {"tipo": "caixa", "nome": "Moldura", "x": 0, "y": 0, "largura": "$largura", "altura": 20},
        {"tipo": "texto", "nome": "LblEmpresa", "x": 2, "y": 2, "largura": 100, "altura": 5},
        {"tipo": "texto", "nome": "MemoPagina", "x": 150, "y": 2, "largura": 38, "altura": 5, "texto": "[Page]"},
        {"tipo": "texto", "nome": "MemoTitulo", "x": 0, "y": 12, "largura": "$largura", "altura": 6, "texto": "$titulo"}
      ]
    },
    "errado": {
      "objetos": [{"tipo": "texto", "nome": "X", "x": 0, "y": 0, "largura": "$altura", "altura": 5}]
    }
  }
})";

// Builds a template whose title band, ReportTitle1, holds the given block reference followed by
// its own object "Proprio".
QByteArray modeloCom(const QByteArray& referencia)
{
    return R"({"titulo": "T", "tituloRelatorio": {"nome": "ReportTitle1", "altura": 30, "objetos": [)" +
           referencia +
           R"(, {"tipo": "texto", "nome": "Proprio", "x": 0, "y": 22, "largura": 50, "altura": 5, "texto": "x"}]}})";
}

// The block's objects take the reference's place, the band's own objects after them;
// parameters the reference leaves out keep the block's defaults.
TEST(BlocoCompartilhado, ReferenciaTrocaParametrosEOmiteObjetos)
{
    QTemporaryDir pasta;
    grava(pasta.filePath(u"_comum.json"_s), kBlocos);
    // The reference sets largura to 277 and titulo, and drops MemoPagina. The block's four objects
    // become three, so with Proprio after them the band holds Moldura, LblEmpresa, MemoTitulo and
    // Proprio, in that order.
    const ReportTemplate t = ReportTemplate::fromJson(
        modeloCom(
            R"({"bloco": "_comum#topo", "titulo": "RELATÓRIO DE CAIXA", "largura": 277, "sem": ["MemoPagina"]})"),
        u"teste"_s, pasta.path());
    ASSERT_TRUE(t.reportTitle);
    const auto& objetos = t.reportTitle->objects;
    ASSERT_EQ(objetos.size(), 4u);
    EXPECT_EQ(objetos[0].name, u"Moldura"_s);
    EXPECT_DOUBLE_EQ(objetos[0].rect.width(), 277);
    EXPECT_EQ(objetos[1].name, u"LblEmpresa"_s);
    EXPECT_EQ(objetos[2].name, u"MemoTitulo"_s);
    EXPECT_EQ(objetos[2].text.source(), u"RELATÓRIO DE CAIXA"_s);
    EXPECT_EQ(objetos[3].name, u"Proprio"_s);

    // With no parameters and no "sem", the width keeps the default of 190. All four block objects
    // stay, plus Proprio, which makes 5.
    const ReportTemplate padrao =
        ReportTemplate::fromJson(modeloCom(R"({"bloco": "_comum#topo"})"), u"teste"_s, pasta.path());
    EXPECT_DOUBLE_EQ(padrao.reportTitle->objects[0].rect.width(), 190);
    EXPECT_EQ(padrao.reportTitle->objects.size(), 5u);
}

// A reference that cannot be followed is a template error naming the template, the band and
// what is wrong, as any other mistake in a template.
TEST(BlocoCompartilhado, ReferenciaErradaEhErroDeModelo)
{
    QTemporaryDir pasta;
    grava(pasta.filePath(u"_comum.json"_s), kBlocos);
    // A blocks file cut off in the middle, so it cannot be parsed.
    grava(pasta.filePath(u"_quebrado.json"_s), "{\"blocos\": ");
    // Each case pairs a reference with the text its error message must contain. The path that
    // climbs out of the folder is refused with the same message as a reference without "#".
    const struct
    {
        const char* referencia;
        const char* mensagem;
    } casos[] = {
        {R"({"bloco": "_falta#topo"})", "arquivo de blocos não encontrado"},
        {R"({"bloco": "_quebrado#topo"})", "ilegível"},
        {R"({"bloco": "_comum#rodape"})", "bloco desconhecido \"rodape\""},
        {R"({"bloco": "_comum"})", "referência de bloco deve ser \"arquivo#bloco\""},
        {R"({"bloco": "../_comum#topo"})", "referência de bloco deve ser \"arquivo#bloco\""},
        {R"({"bloco": "_comum#topo", "cor": 3})", "parâmetro desconhecido \"cor\""},
        {R"({"bloco": "_comum#topo", "sem": ["Rodape"]})",
         "\"sem\" nomeia objeto que o bloco não tem: Rodape"},
        {R"({"bloco": "_comum#topo", "largura": "larga"})", "\"largura\" deve ser um número"},
        {R"({"bloco": "_comum#errado"})", "bloco usa parâmetro não declarado \"altura\""},
    };
    // Each case must throw ReportError. A call that returns adds a failure and the loop moves on
    // to the next case.
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.referencia);
        try {
            (void)ReportTemplate::fromJson(modeloCom(caso.referencia), u"teste"_s, pasta.path());
            ADD_FAILURE() << "no error";
        } catch (const ReportError& e) {
            // Every message starts by naming the template ("teste"), the band kind and name
            // (tituloRelatorio ReportTitle1) and "bloco".
            EXPECT_TRUE(
                e.message().startsWith(u"Modelo de relatório teste, tituloRelatorio ReportTitle1 / bloco "_s))
                << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(caso.mensagem))) << e.message().toStdString();
        }
    }
}

} // namespace
} // namespace tervano::reports

int main(int argc, char** argv)
{
    // Uses the offscreen platform unless the caller chose one, so the tests run without a display.
    // A QGuiApplication is enough, since only the engine is linked.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
