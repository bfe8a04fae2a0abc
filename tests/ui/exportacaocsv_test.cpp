// The CSV writer every "Exportar CSV" goes through: what a spreadsheet program in Brazil
// needs to open the file without questions, and the flow around it (the proposed name, the
// chosen file, the messages) with the save dialog answered by the test.
#include "core/errocommensagem.h"
#include "core/money.h"
#include "tests/support/calc.h"
#include "tests/support/modais.h"
#include "ui/base/exportacaocsv.h"
#include "ui/base/salvarcsv.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>
#include <QWidget>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

QByteArray le(const QString& caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(ExportacaoCsv, FieldsAreQuotedOnlyWhenASpreadsheetWouldSplitThem)
{
    const std::pair<const char*, const char*> casos[] = {
        {"JOÃO DA SILVA", "JOÃO DA SILVA"},
        {"", ""},
        {"1234,50", "1234,50"},
        {"RUA A; CASA 2", "\"RUA A; CASA 2\""},
        {"O \"BRABO\"", "\"O \"\"BRABO\"\"\""},
        {"LINHA 1\nLINHA 2", "\"LINHA 1\nLINHA 2\""},
        {"LINHA 1\r\nLINHA 2", "\"LINHA 1\r\nLINHA 2\""},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(ui::ExportacaoCsv::campo(P(texto)), P(esperado)) << texto;
}

// What reaches the file for one cell: a text a spreadsheet would run as a formula gets an
// apostrophe inside quotes; a number as the screens write it keeps its sign.
TEST(ExportacaoCsv, TextsASpreadsheetWouldRunAsFormulasAreWrittenAsText)
{
    const std::pair<const char*, const char*> casos[] = {
        {"=1+2", "\"'=1+2\"\r\n"},
        {"=HYPERLINK(\"http://x\";\"y\")", "\"'=HYPERLINK(\"\"http://x\"\";\"\"y\"\")\"\r\n"},
        {"+55 11 3333-4444", "\"'+55 11 3333-4444\"\r\n"},
        {"-JO\xC3\x83O", "\"'-JO\xC3\x83O\"\r\n"},
        {"@SOMA(A1:A9)", "\"'@SOMA(A1:A9)\"\r\n"},
        {"\tCMD", "\"'\tCMD\"\r\n"},
        {"\rCMD", "\"'\rCMD\"\r\n"},
        {"-", "\"'-\"\r\n"},
        {"-10,00 A PAGAR", "\"'-10,00 A PAGAR\"\r\n"},
        {"-1+2", "\"'-1+2\"\r\n"},
        {"--10", "\"'--10\"\r\n"},
        {"-12.34", "\"'-12.34\"\r\n"},
        // Numbers and amounts as the screens write them stay numbers.
        {"-10,00", "-10,00\r\n"},
        {"-1.234,50", "-1.234,50\r\n"},
        {"-1234567,89", "-1234567,89\r\n"},
        {"-0,125", "-0,125\r\n"},
        {"-250", "-250\r\n"},
        // Nothing to guard elsewhere in the text, nor at the start of another character.
        {"05/03/2026", "05/03/2026\r\n"},
        {"A=B+C", "A=B+C\r\n"},
        {" =1+2", " =1+2\r\n"},
        {"'=1+2", "'=1+2\r\n"},
    };
    for (const auto& [texto, esperado] : casos)
        EXPECT_EQ(ui::ExportacaoCsv::linha({P(texto)}), QByteArray(esperado)) << texto;
    // A negative amount read from the database keeps its sign in the file.
    EXPECT_EQ(ui::ExportacaoCsv::linha(
                  {ui::ExportacaoCsv::texto(-10.0), ui::ExportacaoCsv::texto(QDate(2026, 3, 5))}),
              QByteArray("-10,00;05/03/2026\r\n"));
}

TEST(ExportacaoCsv, DatabaseValuesAreWrittenAsTheScreensShowThem)
{
    const std::pair<QVariant, const char*> casos[] = {
        {QDate(2026, 3, 5), "05/03/2026"},
        {QDateTime(QDate(2026, 12, 13), QTime(8, 5, 9)), "13/12/2026 08:05:09"},
        {QTime(19, 30), "19:30:00"},
        {1234.5, "1234,50"},
        {-45.1, "-45,10"},
        {0.0, "0,00"},
        {1234567.89, "1234567,89"},
        {0.125, "0,125"},
        {qlonglong(250), "250"},
        {u"AÇÚCAR"_s, "AÇÚCAR"},
        {QVariant(QMetaType(QMetaType::QDate)), ""},
        {QVariant(QMetaType(QMetaType::Double)), ""},
        {QByteArray("\xFF\xD8\xFF\xE0 JPEG"), ""},
        {QVariant::fromValue(Money::fromCents(-123450)), "-1234,50"},
        {QVariant::fromValue(Money::fromCents(10)), "0,10"},
    };
    for (const auto& [valor, esperado] : casos)
        EXPECT_EQ(ui::ExportacaoCsv::texto(valor), P(esperado)) << valor.typeName() << " " << esperado;
}

TEST(ExportacaoCsv, TheProposedNameIsTheCaptionAndTheDateWithoutCharactersFileSystemsRefuse)
{
    const QDate dia(2026, 12, 13);
    const std::pair<const char*, const char*> casos[] = {
        {"Listagem de Professores", "Listagem de Professores 13-12-2026.csv"},
        {"Contas a Pagar/Receber: \"Total\"?", "Contas a Pagar-Receber- -Total-- 13-12-2026.csv"},
        {"A\\B*C<D>E|F", "A-B-C-D-E-F 13-12-2026.csv"},
        {"Relatório.  ", "Relatório 13-12-2026.csv"},
        {"", "Exportação 13-12-2026.csv"},
    };
    for (const auto& [titulo, esperado] : casos)
        EXPECT_EQ(ui::ExportacaoCsv::nomeSugerido(P(titulo), dia), P(esperado)) << titulo;
}

TEST(ExportacaoCsv, WritesBomSemicolonsAndCrlfAndReplacesAnOldFileWhole)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"lista.csv"_s);
    {
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write(QByteArray(1000, 'x'));
    }
    ui::ExportacaoCsv::grava(caminho,
                             {{u"NOME"_s, u"VALOR"_s}, {{u"JOÃO"_s, u"10,00"_s}, {u"A;B"_s, u""_s}}});
    EXPECT_EQ(le(caminho), QByteArray("\xEF\xBB\xBF"
                                      "NOME;VALOR\r\n"
                                      "JO\xC3\x83O;10,00\r\n"
                                      "\"A;B\";\r\n"));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{u"lista.csv"_s})
        << "no temporary file is left";
}

TEST(ExportacaoCsv, AFileThatCannotBeWrittenIsNamedInTheErrorAndNotCreated)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"não existe/lista.csv"_s);
    try {
        ui::ExportacaoCsv::grava(caminho, {{u"NOME"_s}, {{u"A"_s}}});
        FAIL() << "no error";
    } catch (const ErroComMensagem& e) {
        EXPECT_EQ(e.message(), u"Não foi possível gravar o arquivo "_s + caminho);
    }
    EXPECT_FALSE(QFile::exists(caminho));
    EXPECT_FALSE(QDir(pasta.filePath(u"não existe"_s)).exists());
}

TEST(ExportacaoCsv, LibreOfficeCalcShowsAFormulaLikeNameAsTextAndANegativeAmountAsANumber)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(u"alunos.csv"_s);
    // The cells as a list's formatters give them: the name as stored, the amount as a money
    // column shows it.
    ui::ExportacaoCsv::grava(
        caminho, {{u"NOME"_s, u"VALOR"_s, u"VENCIMENTO"_s},
                  {{u"=HYPERLINK(\"http://x\";\"y\")"_s, Money::textoColuna(u"-10.00"_s), u"05/03/2026"_s},
                   {u"-JOÃO"_s, Money::textoColuna(u"-1234.50"_s), u""_s}}});
    const QList<QStringList> lido = lidoPeloCalc(caminho, pasta.path());
    if (lido.isEmpty())
        GTEST_SKIP() << "LibreOffice Calc não está instalado: leitura do CSV não verificada";
    ASSERT_GE(lido.size(), 3);
    EXPECT_EQ(lido[1].join(u'|').toStdString(),
              "string:'=HYPERLINK(\"http://x\";\"y\")|float:-10|date:2026-03-05");
    EXPECT_EQ(lido[2].join(u'|').toStdString(), "string:'-JOÃO|float:-1234.5");
}

// The dialog is answered by the test; a real one would wait for a user.
class SalvarCsvTeste : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui::SalvarCsv::escolhaArquivo = [this](QWidget*, const QString& sugerido) {
            propostos << sugerido;
            return resposta;
        };
    }
    void TearDown() override { ui::SalvarCsv::escolhaArquivo = {}; }

    bool exporta(QStringList* mensagens)
    {
        RespondeModais respostas;
        const bool ok = ui::SalvarCsv::executa(&tela, u"Listagem de Alunos"_s, [this] {
            ++leituras;
            if (falhaLeitura)
                throw ErroComMensagem(u"Falha ao ler"_s);
            return ui::TabelaCsv{{u"NOME"_s}, {{u"ANA"_s}}};
        });
        *mensagens = respostas.textos();
        return ok;
    }

    QWidget tela;
    QTemporaryDir pasta;
    QString resposta;
    QStringList propostos;
    int leituras = 0;
    bool falhaLeitura = false;
};

TEST_F(SalvarCsvTeste, AsksWithTheProposedNameWritesTheChosenFileAndTellsTheOutcome)
{
    QStringList mensagens;
    // Given up in the dialog: nothing read, nothing said.
    EXPECT_FALSE(exporta(&mensagens));
    EXPECT_EQ(mensagens, QStringList{});
    EXPECT_EQ(leituras, 0);
    ASSERT_EQ(propostos.size(), 1);
    EXPECT_EQ(propostos[0], QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                .filePath(u"Listagem de Alunos "_s +
                                          QDate::currentDate().toString(u"dd-MM-yyyy"_s) + u".csv"_s));

    // A name typed without the extension gets it.
    resposta = pasta.filePath(u"alunos"_s);
    EXPECT_TRUE(exporta(&mensagens));
    EXPECT_EQ(mensagens, QStringList{u"Arquivo exportado com sucesso"_s});
    EXPECT_EQ(le(pasta.filePath(u"alunos.csv"_s)), QByteArray("\xEF\xBB\xBFNOME\r\nANA\r\n"));
    // The next export proposes the folder of this one.
    exporta(&mensagens);
    EXPECT_EQ(QFileInfo(propostos.last()).absolutePath(), QFileInfo(pasta.path()).absoluteFilePath());

    resposta = pasta.filePath(u"sem pasta/alunos.csv"_s);
    EXPECT_FALSE(exporta(&mensagens));
    EXPECT_EQ(mensagens, QStringList{u"Não foi possível gravar o arquivo "_s + resposta});
    EXPECT_FALSE(QFile::exists(resposta));

    // Rows that cannot be read: their message, and no file.
    falhaLeitura = true;
    resposta = pasta.filePath(u"falha.csv"_s);
    EXPECT_FALSE(exporta(&mensagens));
    EXPECT_EQ(mensagens, QStringList{u"Falha ao ler"_s});
    EXPECT_FALSE(QFile::exists(resposta));
}

} // namespace
} // namespace tervano::test
