// A base made by `tervano-setup create`, entered by its administrator through the login
// screen as the desk does: the login and password chosen in the environment must be ones
// the login screen's boxes can send.
#include "app/programa.h"
#include "db/database.h"
#include "db/query.h"
#include "db/schemaloader.h"
#include "tests/support/appfixture.h"
#include "tests/support/modais.h"
#include "tests/support/testdatabase.h"
#include "ui/base/screenregistry.h"
#include "ui/main/tdatamodulo.h"
#include "ui/main/tfrmprincipal.h"
#include "ui/main/tfrmverificasenha.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

struct Resultado
{
    int codigo = -1;
    QString erro;
};

// A working base of its own for each case, made only by the set-up tool and dropped after.
class CriaBaseDb : public ::testing::Test
{
protected:
    void SetUp() override { m_servidor.open(serverSettings()); }
    void TearDown() override { db::SchemaLoader::dropDatabase(m_servidor, u"tervano_"_s + simples()); }

    static QString simples() { return nomeSimplesDoTeste() + u"_criada"_s; }

    static Resultado cria(const QString& login, const QString& senha)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u"TERVANO_ADMIN_LOGIN"_s, login);
        ambiente.insert(u"TERVANO_ADMIN_PASSWORD"_s, senha);
        QProcess p;
        p.setProcessEnvironment(ambiente);
        p.start(P(TERVANO_SETUP_BIN), {u"create"_s, simples()});
        EXPECT_TRUE(p.waitForFinished(90000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardError())};
    }

    bool existe()
    {
        return db::Query::scalar(m_servidor,
                                 u"SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = :n"_s,
                                 {{u":n"_s, u"tervano_"_s + simples()}})
                   .toInt() > 0;
    }

    db::Database m_servidor;
};

TEST_F(CriaBaseDb, TheAdministratorEntersByTypingTheChosenLoginAndPasswordAsTheyWereGiven)
{
    // Mixed case, and as long as the password box allows.
    const Resultado criada = cria(u"Gerente"_s, u"Clube.2026"_s);
    ASSERT_EQ(criada.codigo, 0) << criada.erro.toStdString();

    // The program started against the new base, logged in from its login screen.
    PastaPrograma pasta;
    pasta.escreveIni(simples());
    auto inicio = std::make_unique<ui::TDataModulo>();
    inicio->testaConexao = [](const QString&) { return true; };
    inicio->AUXBaseCentral = u"tervano_"_s + simples() + u"_nenhuma"_s;
    ASSERT_EQ(inicio->DataModuleCreate(), ui::TDataModulo::Resultado::Continuar);
    const std::unique_ptr<app::Programa> programa =
        app::montaPrograma(std::move(inicio), {.verificaCategoriasAoEntrar = false});
    ui::TDataModulo& dados = *programa->dados;
    ui::TFrmPrincipal& principal = *programa->principal;
    principal.show();
    principal.findChild<QToolButton*>(u"SbLogin"_s)->click();
    auto* login = principal.findChild<ui::TFrmVerificaSenha*>();
    ASSERT_NE(login, nullptr);
    QTest::keyClicks(login->findChild<QLineEdit*>(u"edtLogin"_s), u"Gerente"_s);
    QTest::keyClicks(login->findChild<QLineEdit*>(u"edtSenha"_s), u"Clube.2026"_s);
    auto* sede = login->findChild<QComboBox*>(u"DblCbSede"_s);
    sede->setCurrentIndex(sede->findText(u"SEDE PRINCIPAL"_s));
    RespondeModais respostas;
    login->findChild<QPushButton*>(u"BtnAcessar"_s)->click();

    EXPECT_EQ(respostas.textos().join(u'|').toStdString(), "");
    EXPECT_EQ(dados.sessao.AUXIdUsuarioLogado.toStdString(), "1");
    EXPECT_EQ(dados.sessao.AUXLoginUsuarioLogado.toStdString(), "GERENTE");
}

TEST_F(CriaBaseDb, ALoginOrPasswordTheLoginScreenCannotSendIsRefusedAndNoBaseIsMade)
{
    const struct
    {
        const char* login;
        const char* senha;
        const char* mensagem;
    } casos[] = {
        {"ADMIN", "Clube.20261",
         "TERVANO_ADMIN_PASSWORD tem mais de 10 caracteres: a tela de login não aceita senha maior"},
        // Six letters the box turns into twelve, and then cuts.
        {"ADMIN", "ßßßßßß",
         "TERVANO_ADMIN_PASSWORD tem mais de 10 caracteres: a tela de login não aceita senha maior"},
        {"ADMIN", "   ",
         "TERVANO_ADMIN_PASSWORD não definido ou em branco: a senha do usuário 1 é obrigatória"},
        {"Administrador", "Clube2026",
         "TERVANO_ADMIN_LOGIN deve ter de 1 a 10 caracteres, os que a tela de login aceita"},
        {"  ", "Clube2026",
         "TERVANO_ADMIN_LOGIN deve ter de 1 a 10 caracteres, os que a tela de login aceita"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.senha);
        SCOPED_TRACE(c.login);
        const Resultado r = cria(P(c.login), P(c.senha));
        EXPECT_EQ(r.codigo, 2);
        EXPECT_EQ(r.erro.trimmed().toStdString(), c.mensagem);
        EXPECT_FALSE(existe());
        // A base made anyway would make the next case fail for the wrong reason.
        db::SchemaLoader::dropDatabase(m_servidor, u"tervano_"_s + simples());
    }
}

} // namespace
} // namespace tervano::test
