/*
 * Drives the parameters screen (code 12) and the skin screen through the main window, then checks
 * what reached Tervano.ini in the program folder and the database. Each INI check reloads the file
 * from disk through iniGravado, so it sees only what a close or button wrote. For parameters,
 * closing the screen runs the checks: an unreadable amount or PIX key shows one box, keeps the
 * screen open and writes nothing. For skins, the shipped .qss files are first copied into the
 * program folder. Picking a skin in the combo applies it at once, and the button pressed decides
 * whether it is stored.
 */
#include "core/settingsfile.h"
#include "tests/support/registerfixture.h"
#include "ui/base/skins.h"

#include <QDir>
#include <QFile>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using namespace tervano::test;

namespace {

// Builds a new SettingsFile and loads it each call, so every check reads the file's current
// contents rather than a copy loaded earlier; callers call it again after each close.
std::unique_ptr<SettingsFile> iniGravado(const PastaPrograma& pasta)
{
    auto ini = std::make_unique<SettingsFile>(pasta.caminho() + u"/Tervano.ini"_s);
    ini->load();
    return ini;
}

} // namespace

TEST_F(RegisterDb, ParametersAreWrittenOnCloseAndAmountsMustBeDecimal)
{
    // Baseline: the starting INI has no printer sections, so their presence later shows the close
    // wrote them.
    EXPECT_FALSE(iniGravado(pasta)->hasSection(u"IMPRESSORA_RELATORIO"_s));
    // Kept so a later check can show that emptying the contract box leaves this stored path in
    // place.
    const QString contratoAntes = iniGravado(pasta)->value(u"DOCUMENTOS"_s, u"CONTRATO"_s);
    ASSERT_FALSE(contratoAntes.isEmpty());

    ASSERT_TRUE(principal->abreTelaPorCodigo(12));
    ui::Tela* parametros = tela("TFrmParametroCadastro");
    ASSERT_NE(parametros, nullptr);
    filho<QLineEdit>(parametros, "EdtContrato")->clear();
    // A word instead of a decimal amount, so the close must be refused.
    filho<QLineEdit>(parametros, "EdtMulta")->setText(u"dois"_s);
    {
        // Inside this scope every box shown is answered and its text collected; the refused close
        // must show exactly the one amount message.
        RespondeModais respostas;
        parametros->close();
        EXPECT_EQ(respostas.textos(),
                  QStringList{u"Informe a multa e o valor por dia em reais, por exemplo 2,50"_s});
    }
    EXPECT_TRUE(parametros->isVisible()) << "nothing is written while an amount is unreadable";
    // The printer sections are still missing, so the refused close wrote none of the file, not
    // just the amount.
    EXPECT_FALSE(iniGravado(pasta)->hasSection(u"IMPRESSORA_RELATORIO"_s));

    // Amounts use a decimal comma and are stored in the INI as typed, e.g. "2,50" and "0,10".
    filho<QLineEdit>(parametros, "EdtMulta")->setText(u"2,50"_s);
    filho<QLineEdit>(parametros, "EdtValorDia")->setText(u"0,10"_s);
    parametros->close();
    const auto ini = iniGravado(pasta);
    for (const char* secao : {"IMPRESSORA_RELATORIO", "IMPRESSORA_RECIBO", "IMPRESSORA_TAMANHO"})
        EXPECT_TRUE(ini->hasSection(P(secao))) << secao;
    // The test never touches the size, yet the section is written with index "0".
    EXPECT_EQ(ini->value(u"IMPRESSORA_TAMANHO"_s, u"INDICE"_s), u"0"_s);
    EXPECT_EQ(ini->value(u"ATRASO_PAGAMENTO"_s, u"MULTA"_s), u"2,50"_s);
    EXPECT_EQ(ini->value(u"ATRASO_PAGAMENTO"_s, u"POR DIA"_s), u"0,10"_s);
    EXPECT_EQ(ini->value(u"DOCUMENTOS"_s, u"CONTRATO"_s), contratoAntes)
        << "an emptied box keeps the old path";
    // The main window's menu panel must be enabled again once the screen has closed.
    EXPECT_TRUE(principal->findChild<QWidget*>(u"PnlMenu"_s)->isEnabled());
}

TEST_F(RegisterDb, TheLocationsPixKeyIsCheckedOnCloseAndKeptInTheDatabase)
{
    ASSERT_TRUE(principal->abreTelaPorCodigo(12));
    ui::Tela* parametros = tela("TFrmParametroCadastro");
    ASSERT_NE(parametros, nullptr);
    EXPECT_EQ(filho<QLineEdit>(parametros, "EdtChavePix")->text(), QString());
    // Same digits as the key accepted below except the last one (24 instead of 25), so the close
    // answers "Chave PIX inválida".
    filho<QLineEdit>(parametros, "EdtChavePix")->setText(u"529.982.247-24"_s);
    {
        RespondeModais respostas;
        parametros->close();
        EXPECT_EQ(respostas.textos(), QStringList{u"Chave PIX inválida"_s});
    }
    EXPECT_TRUE(parametros->isVisible());
    // The refused close left no row in sede_pix.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM sede_pix").toInt(), 0);
    filho<QLineEdit>(parametros, "EdtChavePix")->setText(u"529.982.247-25"_s);
    preenche(parametros, "EdtNomePix", u"Academia"_s);
    parametros->close();
    // The key is stored with its punctuation removed (529.982.247-25 becomes 52998224725), the
    // name upper-cased, tied to location 1, with no city.
    EXPECT_EQ(
        escalar("SELECT CONCAT_WS('|', id_sede, chave, nome, COALESCE(cidade, '')) FROM sede_pix").toString(),
        u"1|52998224725|ACADEMIA|"_s);
    // Shown again as kept.
    ASSERT_TRUE(principal->abreTelaPorCodigo(12));
    // Reopening reloads the key from sede_pix, so the box shows the stored digits-only form.
    parametros = tela("TFrmParametroCadastro");
    ASSERT_NE(parametros, nullptr);
    EXPECT_EQ(filho<QLineEdit>(parametros, "EdtChavePix")->text(), u"52998224725"_s);
    parametros->close();
}

TEST_F(RegisterDb, ASkinIsPreviewedAndOnlyAlterarKeepsIt)
{
    // The program folder carries the skins the program ships.
    const QDir origem(sourceDbDir() + u"/../skins"_s);
    // The folder is made first because QFile::copy creates no directories, and the copy leaves any
    // file of the same name as it is.
    QDir().mkpath(pasta.caminho() + u"/skins"_s);
    for (const QString& arquivo : origem.entryList({u"*.qss"_s}, QDir::Files))
        QFile::copy(origem.filePath(arquivo), pasta.caminho() + u"/skins/"_s + arquivo);
    const QString gravada = iniGravado(pasta)->value(u"SKIN"_s, u"DESCRICAO"_s);
    // The starting skin is WLM, so a switch to Grafite is visible in both the live skin and the
    // file.
    ASSERT_EQ(gravada, u"WLM"_s);

    // The same steps run once per button, leaving by "Sair" and then by "Alterar"; SCOPED_TRACE
    // names the button in any failure.
    for (const char* botao : {"BtnSair", "BtnAltera"}) {
        SCOPED_TRACE(botao);
        ASSERT_TRUE(principal->abreTelaSemVerificacao(u"TFrmAlteraSkin"_s));
        ui::Tela* skins = tela("TFrmAlteraSkin");
        ASSERT_NE(skins, nullptr);
        auto* lista = filho<QComboBox>(skins, "SkinsComboBox");
        EXPECT_GE(lista->count(), 3);
        lista->setCurrentText(u"Grafite"_s);
        // Choosing in the combo applies the skin before any button is pressed.
        EXPECT_EQ(ui::Skins::atual(), u"Grafite"_s) << "shown at once";
        filho<QPushButton>(skins, botao)->click();
    }
    // "Sair" undid the preview and kept the file; "Alterar" stored the choice.
    EXPECT_EQ(ui::Skins::atual(), u"Grafite"_s);
    EXPECT_EQ(iniGravado(pasta)->value(u"SKIN"_s, u"DESCRICAO"_s), u"Grafite"_s);
    // Each of the two passes left one "ALTEROU SKIN" line in the log.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log WHERE descricao = 'ALTEROU SKIN'").toInt(), 2);
}

TEST_F(RegisterDb, LeavingTheSkinScreenRestoresTheStoredSkin)
{
    const QDir origem(sourceDbDir() + u"/../skins"_s);
    QDir().mkpath(pasta.caminho() + u"/skins"_s);
    for (const QString& arquivo : origem.entryList({u"*.qss"_s}, QDir::Files))
        QFile::copy(origem.filePath(arquivo), pasta.caminho() + u"/skins/"_s + arquivo);
    ASSERT_TRUE(principal->abreTelaSemVerificacao(u"TFrmAlteraSkin"_s));
    ui::Tela* skins = tela("TFrmAlteraSkin");
    filho<QComboBox>(skins, "SkinsComboBox")->setCurrentText(u"Grafite"_s);
    filho<QPushButton>(skins, "BtnSair")->click();
    // Leaving by "Sair" after a preview brings back the skin stored in the INI, and the file still
    // names WLM.
    EXPECT_EQ(ui::Skins::atual(), u"WLM"_s);
    EXPECT_EQ(iniGravado(pasta)->value(u"SKIN"_s, u"DESCRICAO"_s), u"WLM"_s);
}
