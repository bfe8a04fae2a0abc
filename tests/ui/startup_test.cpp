#include "app/tdatamodulo.h"
#include "app/tfrminstalacao.h"
#include "core/scrambling.h"
#include "core/settingsfile.h"
#include "db/query.h"
#include "db/schemaloader.h"
#include "tests/support/captura.h"
#include "tests/support/modais.h"
#include "tests/support/testdatabase.h"
#include "tests/support/appfixture.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <gtest/gtest.h>

using namespace tervano;
using tervano::test::PastaPrograma;
using tervano::test::RespondeModais;

namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

// The (section, key) pairs of a settings file, in the order they stand in it.
QStringList chavesEmOrdem(const QString& caminho)
{
    QFile file(caminho);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList chaves;
    QString secao;
    for (const QByteArray& bruta : file.readAll().split('\n')) {
        const QString linha = QString::fromUtf8(bruta).trimmed();
        if (linha.startsWith(u'['))
            secao = linha.mid(1, linha.size() - 2);
        else if (linha.contains(u'='))
            chaves << secao + u'/' + linha.section(u'=', 0, 0).trimmed();
    }
    return chaves;
}

} // namespace

TEST(StartupDb, FirstRunAsksForTheBaseAndWritesTheNineKeysInOrder)
{
    tervano::test::testDb();
    PastaPrograma pasta;
    app::TDataModulo dados;
    dados.testaConexao = [](const QString&) { return true; };
    dados.AUXBaseCentral = tervano::test::testDatabaseName() + P("_nenhuma");
    QString tituloDialogo;
    RespondeModais respostas([&](QWidget* w) {
        if (auto* dialogo = qobject_cast<app::TFrmInstalacao*>(w)) {
            tituloDialogo = dialogo->windowTitle();
            // Pictured with a name a club would type; the test's own base is what is saved.
            dialogo->findChild<QLineEdit*>(P("EdtBaseDados"))->setText(P("academia"));
            tervano::test::salvaCaptura(dialogo, P("TFrmInstalacao"));
            dialogo->findChild<QLineEdit*>(P("EdtBaseDados"))->setText(tervano::test::nomeSimplesDoTeste());
            dialogo->accept();
        }
    });

    ASSERT_EQ(dados.DataModuleCreate(), app::TDataModulo::Resultado::Continuar);
    EXPECT_EQ(tituloDialogo, P("Instalação Sistema Tervano"));
    EXPECT_TRUE(dados.Conexao.isOpen());
    EXPECT_EQ(dados.AUXBaseDados, tervano::test::nomeSimplesDoTeste());

    const QString ini = pasta.caminho() + P("/Tervano.ini");
    QStringList chaves = chavesEmOrdem(ini);
    // The connection keys are this program's own additions to the server section.
    for (const char* propria : {"HOST", "PORTA", "SOCKET", "USUARIO", "SENHA", "TESTE CONEXAO"})
        EXPECT_EQ(chaves.removeAll(P("SERVIDOR/") + P(propria)), 1) << propria;
    EXPECT_EQ(chaves, (QStringList{P("LIB MYSQL/NOME"), P("SERVIDOR/BASE DE DADOS"), P("SKIN/DESCRICAO"),
                                   P("ATRASO_PAGAMENTO/MULTA"), P("ATRASO_PAGAMENTO/POR DIA"), P("DOCUMENTOS/CONTRATO"),
                                   P("EVENTOS/AUTORIZACAO_MENOR"), P("EVENTOS/AUTORIZACAO_MAIOR"),
                                   P("EVENTOS/LISTAGEM_PASSAGEIRO")}));
    EXPECT_EQ(dados.ini().value(P("SERVIDOR"), P("BASE DE DADOS")),
              FNCCodifica(tervano::test::nomeSimplesDoTeste(), kChaveCodificacao));
    EXPECT_EQ(dados.ini().value(P("ATRASO_PAGAMENTO"), P("MULTA")), P("0,00"));
    EXPECT_EQ(dados.AUXSkin, P("WLM"));
    // The database password is never in the clear, and only the owner may read the file.
    EXPECT_FALSE(QFile(ini).readAll().contains(qgetenv("TERVANO_DB_PASSWORD")));
    EXPECT_EQ(QFile(ini).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST(StartupDb, FatalFailuresShowTheirMessageAndEndTheProgram)
{
    struct Case
    {
        const char* what;
        bool rede;
        const char* base; // plain name written to the settings file; null = the test database
        QString mensagem;
    };
    const Case cases[] = {
        // The settings point the check at the database server itself, so that is what is named.
        {"server unreachable", false, nullptr,
         app::TDataModulo::mensagemSemAlcance(tervano::test::serverSettings().host + u':' +
                                                  QString::number(tervano::test::serverSettings().port),
                                              tervano::test::serverSettings())},
        {"database missing", true, "nao_existe_xyz", app::TDataModulo::mensagemSemBanco()},
    };
    tervano::test::testDb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PastaPrograma pasta;
        pasta.escreveIni(c.base ? P(c.base) : tervano::test::nomeSimplesDoTeste());
        app::TDataModulo dados;
        dados.testaConexao = [&](const QString&) { return c.rede; };
        dados.AUXBaseCentral = tervano::test::testDatabaseName() + P("_nenhuma");
        RespondeModais respostas;
        EXPECT_EQ(dados.DataModuleCreate(), app::TDataModulo::Resultado::Encerrar);
        EXPECT_EQ(respostas.textos(), QStringList{c.mensagem});
    }
}

// The reachability check names what it could not reach: the database server when the checked
// address is that server (by its name in the settings, this machine's loopback names taken as
// one, or this machine when the server is reached through a local socket); any other address
// keeps the internet wording.
TEST(StartupDb, AnUnreachableCheckNamesTheDatabaseServerItTriedOrAsksForTheInternet)
{
    struct Case
    {
        const char* host;
        const char* socket;
        const char* teste;   // "TESTE CONEXAO"
        QString mensagem;
    };
    const auto servidor = [](const char* host, const char* porta) {
        return P("Não foi possível alcançar o servidor do banco de dados %1, porta %2.\n\n"
                 "Verifique se o servidor está ligado e se esta estação está na rede do clube.")
            .arg(P(host), P(porta));
    };
    const QString internet = app::TDataModulo::mensagemSemInternet();
    const Case cases[] = {
        {"192.168.0.10", "", "192.168.0.10:3306", servidor("192.168.0.10", "3306")},
        {"servidor-clube", "", "SERVIDOR-CLUBE:3307", servidor("SERVIDOR-CLUBE", "3307")},
        {"localhost", "", "127.0.0.1:3306", servidor("127.0.0.1", "3306")},
        {"192.168.0.10", "", "8.8.8.8:53", internet},
        {"192.168.0.10", "", "www.exemplo.com.br:443", internet},
        {"127.0.0.1", "/run/mysqld/mysqld.sock", "localhost:3306",
         P("Não foi possível alcançar o servidor do banco de dados desta estação "
           "(socket /run/mysqld/mysqld.sock, porta 3306).\n\nVerifique se o servidor está ligado.")},
        {"127.0.0.1", "/run/mysqld/mysqld.sock", "8.8.8.8:53", internet},
    };
    tervano::test::testDb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teste);
        PastaPrograma pasta;
        pasta.escreveIni(tervano::test::nomeSimplesDoTeste());
        {
            SettingsFile ini(pasta.caminho() + P("/Tervano.ini"));
            ini.load();
            ini.setValue(P("SERVIDOR"), P("HOST"), P(c.host));
            ini.setValue(P("SERVIDOR"), P("PORTA"), P("3306"));
            ini.setValue(P("SERVIDOR"), P("SOCKET"), P(c.socket));
            ini.setValue(P("SERVIDOR"), P("TESTE CONEXAO"), P(c.teste));
            ini.save();
        }
        app::TDataModulo dados;
        QStringList testados;
        dados.testaConexao = [&](const QString& endereco) {
            testados << endereco;
            return false;
        };
        dados.AUXBaseCentral = tervano::test::testDatabaseName() + P("_nenhuma");
        RespondeModais respostas([&](QWidget* w) {
            if (&c == &cases[0])
                tervano::test::salvaCaptura(w, P("sem_alcance_servidor"));
            RespondeModais::pressiona(P("OK"))(w);
        });
        EXPECT_EQ(dados.DataModuleCreate(), app::TDataModulo::Resultado::Encerrar);
        EXPECT_EQ(testados, QStringList{P(c.teste)});
        EXPECT_EQ(respostas.textos(), QStringList{c.mensagem});
    }
}

TEST(StartupDb, AStoredBaseNameThatIsNotHexadecimalCannotConnect)
{
    tervano::test::testDb();
    PastaPrograma pasta;
    pasta.escreveIni(tervano::test::nomeSimplesDoTeste());
    {
        SettingsFile ini(pasta.caminho() + P("/Tervano.ini"));
        ini.load();
        ini.setValue(P("SERVIDOR"), P("BASE DE DADOS"), P("BASE DE DADOS"));
        ini.save();
    }
    app::TDataModulo dados;
    dados.testaConexao = [](const QString&) { return true; };
    dados.AUXBaseCentral = tervano::test::testDatabaseName() + P("_nenhuma");
    RespondeModais respostas;
    EXPECT_EQ(dados.DataModuleCreate(), app::TDataModulo::Resultado::Encerrar);
    EXPECT_EQ(respostas.textos(), QStringList{app::TDataModulo::mensagemSemBanco()});
}

TEST(StartupDb, ANewerPublishedVersionOffersTheUpdater)
{
    struct Case
    {
        const char* publicada;
        const char* resposta; // button pressed on the question, null = no question expected
        bool atualizadorRoda;
        app::TDataModulo::Resultado resultado;
    };
    const Case cases[] = {
        {"99.0.0", "&Sim", true, app::TDataModulo::Resultado::Encerrar},
        {"99.0.0", "&Não", false, app::TDataModulo::Resultado::Continuar},
        {"0.0.1", nullptr, false, app::TDataModulo::Resultado::Continuar},
    };
    tervano::test::testDb();
    const QString central = tervano::test::testDatabaseName() + P("_central");
    db::Database servidor;
    servidor.open(tervano::test::serverSettings());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.publicada);
        db::SchemaLoader::createDatabase(servidor, central, true);
        {
            db::Database banco;
            db::ConnectionSettings s = tervano::test::serverSettings();
            s.database = central;
            banco.open(s);
            db::SchemaLoader(tervano::test::sourceDbDir()).createCentralSchema(banco, P(c.publicada));
        }
        PastaPrograma pasta;
        pasta.escreveIni(tervano::test::nomeSimplesDoTeste());
        // A stand-in updater that leaves a mark of having run.
        const QString marca = pasta.caminho() + P("/atualizou");
        QFile atualizador(pasta.caminho() + P("/Atualizacao"));
        ASSERT_TRUE(atualizador.open(QIODevice::WriteOnly));
        atualizador.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/atualizou\"\n");
        atualizador.close();
        atualizador.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        app::TDataModulo dados;
        dados.testaConexao = [](const QString&) { return true; };
        dados.AUXBaseCentral = central;
        bool finalizou = false;
        dados.finalizaPrograma = [&] { finalizou = true; };
        RespondeModais respostas(RespondeModais::pressiona(c.resposta ? P(c.resposta) : P("&Não")));

        EXPECT_EQ(dados.DataModuleCreate(), c.resultado);
        EXPECT_EQ(dados.AUXVersaoServidor, P(c.publicada));
        EXPECT_EQ(respostas.textos(), c.resposta ? QStringList{app::TDataModulo::perguntaAtualizacao()} : QStringList{});
        EXPECT_EQ(QFile::exists(marca), c.atualizadorRoda);
        EXPECT_EQ(finalizou, c.atualizadorRoda);
    }
    db::SchemaLoader::dropDatabase(servidor, central);
}

TEST(StartupDb, TheDefaultTemplatesMissingFromTheProgramFolderAreCopiedAndAUsersEditIsKept)
{
    PastaPrograma pasta;
    const QString contrato = pasta.caminho() + P("/documentos/contratos/_contrato padrao.docx");
    QDir().mkpath(QFileInfo(contrato).path());
    QFile editado(contrato);
    ASSERT_TRUE(editado.open(QIODevice::WriteOnly));
    editado.write("modelo editado pela academia");
    editado.close();

    const auto dados = tervano::test::iniciaDados(pasta);
    ASSERT_TRUE(editado.open(QIODevice::ReadOnly));
    EXPECT_EQ(editado.readAll(), QByteArray("modelo editado pela academia"));
    for (const char* modelo : {"/documentos/eventos/_autorizacao viagem menor - padrao.docx",
                               "/documentos/eventos/_autorizacao viagem maior - padrao.docx",
                               "/documentos/eventos/_listagem de passageiro - padrao.docx"})
        EXPECT_GT(QFileInfo(pasta.caminho() + P(modelo)).size(), 1000) << modelo;
}
