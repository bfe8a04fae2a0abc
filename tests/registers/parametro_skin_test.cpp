#include "core/settingsfile.h"
#include "tests/registers/registerfixture.h"
#include "ui/base/skins.h"

#include <QDir>
#include <QFile>

using namespace tervano;
using namespace tervano::test;

namespace {

std::unique_ptr<SettingsFile> iniGravado(const PastaPrograma& pasta)
{
    auto ini = std::make_unique<SettingsFile>(pasta.caminho() + P("/Tervano.ini"));
    ini->load();
    return ini;
}

} // namespace

TEST_F(RegisterDb, ParametersAreWrittenOnCloseAndAmountsMustBeDecimal)
{
    EXPECT_FALSE(iniGravado(pasta)->hasSection(P("IMPRESSORA_RELATORIO")));
    const QString contratoAntes = iniGravado(pasta)->value(P("DOCUMENTOS"), P("CONTRATO"));
    ASSERT_FALSE(contratoAntes.isEmpty());

    ASSERT_TRUE(principal->abreTelaPorCodigo(12));
    ui::Tela* parametros = tela("TFrmParametroCadastro");
    ASSERT_NE(parametros, nullptr);
    filho<QLineEdit>(parametros, "EdtContrato")->clear();
    filho<QLineEdit>(parametros, "EdtMulta")->setText(P("dois"));
    {
        RespondeModais respostas;
        parametros->close();
        EXPECT_EQ(respostas.textos(), QStringList{P("Informe a multa e o valor por dia em reais, por exemplo 2,50")});
    }
    EXPECT_TRUE(parametros->isVisible()) << "nothing is written while an amount is unreadable";
    EXPECT_FALSE(iniGravado(pasta)->hasSection(P("IMPRESSORA_RELATORIO")));

    filho<QLineEdit>(parametros, "EdtMulta")->setText(P("2,50"));
    filho<QLineEdit>(parametros, "EdtValorDia")->setText(P("0,10"));
    parametros->close();
    const auto ini = iniGravado(pasta);
    for (const char* secao : {"IMPRESSORA_RELATORIO", "IMPRESSORA_RECIBO", "IMPRESSORA_TAMANHO"})
        EXPECT_TRUE(ini->hasSection(P(secao))) << secao;
    EXPECT_EQ(ini->value(P("IMPRESSORA_TAMANHO"), P("INDICE")), P("0"));
    EXPECT_EQ(ini->value(P("ATRASO_PAGAMENTO"), P("MULTA")), P("2,50"));
    EXPECT_EQ(ini->value(P("ATRASO_PAGAMENTO"), P("POR DIA")), P("0,10"));
    EXPECT_EQ(ini->value(P("DOCUMENTOS"), P("CONTRATO")), contratoAntes) << "an emptied box keeps the old path";
    EXPECT_TRUE(principal->findChild<QWidget*>(P("PnlMenu"))->isEnabled());
}

TEST_F(RegisterDb, TheLocationsPixKeyIsCheckedOnCloseAndKeptInTheDatabase)
{
    ASSERT_TRUE(principal->abreTelaPorCodigo(12));
    ui::Tela* parametros = tela("TFrmParametroCadastro");
    ASSERT_NE(parametros, nullptr);
    EXPECT_EQ(filho<QLineEdit>(parametros, "EdtChavePix")->text(), QString());
    filho<QLineEdit>(parametros, "EdtChavePix")->setText(P("529.982.247-24"));
    {
        RespondeModais respostas;
        parametros->close();
        EXPECT_EQ(respostas.textos(), QStringList{P("Chave PIX inválida")});
    }
    EXPECT_TRUE(parametros->isVisible());
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM sede_pix").toInt(), 0);
    filho<QLineEdit>(parametros, "EdtChavePix")->setText(P("529.982.247-25"));
    preenche(parametros, "EdtNomePix", P("Academia"));
    parametros->close();
    EXPECT_EQ(escalar("SELECT CONCAT_WS('|', id_sede, chave, nome, COALESCE(cidade, '')) FROM sede_pix").toString(),
              P("1|52998224725|ACADEMIA|"));
    // Shown again as kept.
    ASSERT_TRUE(principal->abreTelaPorCodigo(12));
    parametros = tela("TFrmParametroCadastro");
    ASSERT_NE(parametros, nullptr);
    EXPECT_EQ(filho<QLineEdit>(parametros, "EdtChavePix")->text(), P("52998224725"));
    parametros->close();
}

TEST_F(RegisterDb, ASkinIsPreviewedAndOnlyAlterarKeepsIt)
{
    // The program folder carries the skins the program ships.
    const QDir origem(sourceDbDir() + P("/../skins"));
    QDir().mkpath(pasta.caminho() + P("/skins"));
    for (const QString& arquivo : origem.entryList({P("*.qss")}, QDir::Files))
        QFile::copy(origem.filePath(arquivo), pasta.caminho() + P("/skins/") + arquivo);
    const QString gravada = iniGravado(pasta)->value(P("SKIN"), P("DESCRICAO"));
    ASSERT_EQ(gravada, P("WLM"));

    for (const char* botao : {"BtnSair", "BtnAltera"}) {
        SCOPED_TRACE(botao);
        ASSERT_TRUE(principal->abreTelaSemVerificacao(P("TFrmAlteraSkin")));
        ui::Tela* skins = tela("TFrmAlteraSkin");
        ASSERT_NE(skins, nullptr);
        auto* lista = filho<QComboBox>(skins, "SkinsComboBox");
        EXPECT_GE(lista->count(), 3);
        lista->setCurrentText(P("Grafite"));
        EXPECT_EQ(ui::Skins::atual(), P("Grafite")) << "shown at once";
        filho<QPushButton>(skins, botao)->click();
    }
    // "Sair" undid the preview and kept the file; "Alterar" stored the choice.
    EXPECT_EQ(ui::Skins::atual(), P("Grafite"));
    EXPECT_EQ(iniGravado(pasta)->value(P("SKIN"), P("DESCRICAO")), P("Grafite"));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log WHERE descricao = 'ALTEROU SKIN'").toInt(), 2);
}

TEST_F(RegisterDb, LeavingTheSkinScreenRestoresTheStoredSkin)
{
    const QDir origem(sourceDbDir() + P("/../skins"));
    QDir().mkpath(pasta.caminho() + P("/skins"));
    for (const QString& arquivo : origem.entryList({P("*.qss")}, QDir::Files))
        QFile::copy(origem.filePath(arquivo), pasta.caminho() + P("/skins/") + arquivo);
    ASSERT_TRUE(principal->abreTelaSemVerificacao(P("TFrmAlteraSkin")));
    ui::Tela* skins = tela("TFrmAlteraSkin");
    filho<QComboBox>(skins, "SkinsComboBox")->setCurrentText(P("Grafite"));
    filho<QPushButton>(skins, "BtnSair")->click();
    EXPECT_EQ(ui::Skins::atual(), P("WLM"));
    EXPECT_EQ(iniGravado(pasta)->value(P("SKIN"), P("DESCRICAO")), P("WLM"));
}
