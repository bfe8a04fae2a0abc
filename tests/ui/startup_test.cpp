/*
 * Checks how ui::TDataModulo::DataModuleCreate starts the program against the test database
 * server. Each test makes a fresh program folder with PastaPrograma and may write or edit its
 * Tervano.ini through SettingsFile. It replaces the network check testaConexao, and sometimes
 * finalizaPrograma, with lambdas. RespondeModais answers or records the modal dialogs that
 * start-up raises. The tests then check the Resultado returned, the dialog texts and the settings
 * file left behind. Most tests set AUXBaseCentral to the test database name plus "_nenhuma", a
 * base none of these tests creates; only the updater test builds a central base and drops it at
 * the end.
 */
#include "core/scrambling.h"
#include "core/settingsfile.h"
#include "db/query.h"
#include "db/schemaloader.h"
#include "tests/support/appfixture.h"
#include "tests/support/captura.h"
#include "tests/support/modais.h"
#include "tests/support/testdatabase.h"
#include "ui/main/tdatamodulo.h"
#include "ui/main/tfrminstalacao.h"

#include <gtest/gtest.h>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using tervano::test::PastaPrograma;
using tervano::test::RespondeModais;

namespace {

// The (section, key) pairs of a settings file, in the order they stand in it.
QStringList chavesEmOrdem(const QString& caminho)
{
    QFile file(caminho);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void; if the open fails, readAll gives nothing and the list comes back empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList chaves;
    QString secao;
    for (const QByteArray& bruta : file.readAll().split('\n')) {
        const QString linha = QString::fromUtf8(bruta).trimmed();
        // A header such as "[SERVIDOR]" loses its first and last characters, giving "SERVIDOR". A
        // line "HOST = x" then yields "SERVIDOR/HOST". Blank lines and lines without '=' are
        // skipped, and keys before any header get an empty section.
        if (linha.startsWith(u'['))
            secao = linha.mid(1, linha.size() - 2);
        else if (linha.contains(u'='))
            chaves << secao + u'/' + linha.section(u'=', 0, 0).trimmed();
    }
    return chaves;
}

} // namespace

// Nothing is written into the folder first, so start-up has to ask for the base through the
// installation dialog and then create the settings file itself.
TEST(StartupDb, FirstRunAsksForTheBaseAndWritesTheNineKeysInOrder)
{
    tervano::test::testDb();
    PastaPrograma pasta;
    ui::TDataModulo dados;
    // The reachability check always passes here, so start-up goes on to the base question instead
    // of stopping with a reachability message.
    dados.testaConexao = [](const QString&) { return true; };
    dados.AUXBaseCentral = tervano::test::testDatabaseName() + u"_nenhuma"_s;
    QString tituloDialogo;
    RespondeModais respostas([&](QWidget* w) {
        // Only the installation dialog is handled; any other widget passed to this handler is left
        // as it is.
        if (auto* dialogo = qobject_cast<ui::TFrmInstalacao*>(w)) {
            tituloDialogo = dialogo->windowTitle();
            // Pictured with a name a club would type; the test's own base is what is saved.
            dialogo->findChild<QLineEdit*>(u"EdtBaseDados"_s)->setText(u"academia"_s);
            tervano::test::salvaCaptura(dialogo, u"TFrmInstalacao"_s);
            // This is the value accepted, so it is what AUXBaseDados and the stored base name are
            // compared with below.
            dialogo->findChild<QLineEdit*>(u"EdtBaseDados"_s)->setText(tervano::test::nomeSimplesDoTeste());
            dialogo->accept();
        }
    });

    // ASSERT stops the test here, so the file checks below never run against a start that did not
    // continue.
    ASSERT_EQ(dados.DataModuleCreate(), ui::TDataModulo::Resultado::Continuar);
    EXPECT_EQ(tituloDialogo, u"Instalação Sistema Tervano"_s);
    EXPECT_TRUE(dados.Conexao.isOpen());
    EXPECT_EQ(dados.AUXBaseDados, tervano::test::nomeSimplesDoTeste());

    const QString ini = pasta.caminho() + u"/Tervano.ini"_s;
    // removeAll returns how many entries it removed, so each expectation of 1 means the key is
    // present and not duplicated.
    QStringList chaves = chavesEmOrdem(ini);
    // The connection keys are this program's own additions to the server section.
    for (const char* propria : {"HOST", "PORTA", "SOCKET", "USUARIO", "SENHA", "TESTE CONEXAO"})
        EXPECT_EQ(chaves.removeAll(u"SERVIDOR/"_s + P(propria)), 1) << propria;
    // After the six connection keys are removed, exactly these nine must remain in this order; a
    // key written twice, missing or moved fails the list comparison.
    EXPECT_EQ(chaves, (QStringList{u"LIB MYSQL/NOME"_s, u"SERVIDOR/BASE DE DADOS"_s, u"SKIN/DESCRICAO"_s,
                                   u"ATRASO_PAGAMENTO/MULTA"_s, u"ATRASO_PAGAMENTO/POR DIA"_s,
                                   u"DOCUMENTOS/CONTRATO"_s, u"EVENTOS/AUTORIZACAO_MENOR"_s,
                                   u"EVENTOS/AUTORIZACAO_MAIOR"_s, u"EVENTOS/LISTAGEM_PASSAGEIRO"_s}));
    // The base name is stored only in the form FNCCodifica gives with kChaveCodificacao, not as
    // typed.
    EXPECT_EQ(dados.ini().value(u"SERVIDOR"_s, u"BASE DE DADOS"_s),
              FNCCodifica(tervano::test::nomeSimplesDoTeste(), kChaveCodificacao));
    // The fine is written with a decimal comma, as "0,00".
    EXPECT_EQ(dados.ini().value(u"ATRASO_PAGAMENTO"_s, u"MULTA"_s), u"0,00"_s);
    EXPECT_EQ(dados.AUXSkin, u"WLM"_s);
    // The database password is never in the clear, and only the owner may read the file.
    EXPECT_FALSE(QFile(ini).readAll().contains(qgetenv("TERVANO_DB_PASSWORD")));
    // Masking with the group and other read bits must leave nothing; a file readable by group or
    // others would leave a bit set here.
    EXPECT_EQ(QFile(ini).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

// Each case must end the program after showing exactly one message.
TEST(StartupDb, FatalFailuresShowTheirMessageAndEndTheProgram)
{
    struct Case
    {
        const char* what;
        // What the replaced reachability check returns for every address.
        bool rede;
        const char* base; // plain name written to the settings file; null = the test database
        // The only dialog text the case expects start-up to show.
        QString mensagem;
    };
    const Case cases[] = {
        // The settings point the check at the database server itself, so that is what is named.
        {"server unreachable", false, nullptr,
         ui::TDataModulo::mensagemSemAlcance(tervano::test::serverSettings().host + u':' +
                                                 QString::number(tervano::test::serverSettings().port),
                                             tervano::test::serverSettings())},
        {"database missing", true, "nao_existe_xyz", ui::TDataModulo::mensagemSemBanco()},
    };
    tervano::test::testDb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PastaPrograma pasta;
        // A null base writes the test's own simple name into the settings file.
        pasta.escreveIni(c.base ? P(c.base) : tervano::test::nomeSimplesDoTeste());
        ui::TDataModulo dados;
        dados.testaConexao = [&](const QString&) { return c.rede; };
        dados.AUXBaseCentral = tervano::test::testDatabaseName() + u"_nenhuma"_s;
        // No handler is given; textos() is still expected to list the message that was shown.
        RespondeModais respostas;
        EXPECT_EQ(dados.DataModuleCreate(), ui::TDataModulo::Resultado::Encerrar);
        EXPECT_EQ(respostas.textos(), QStringList{c.mensagem});
    }
}

// The reachability check names what it could not reach: the database server when the checked
// address is that server (by its name in the settings, this machine's loopback names taken as
// one, or this machine when the server is reached through a local socket); any other address
// keeps the internet wording.
TEST(StartupDb, AnUnreachableCheckNamesTheDatabaseServerItTriedOrAsksForTheInternet)
{
    // One settings file per case: HOST, SOCKET and TESTE CONEXAO vary, while PORTA is always 3306.
    struct Case
    {
        const char* host;
        const char* socket;
        const char* teste; // "TESTE CONEXAO"
        QString mensagem;
    };
    const auto servidor = [](const char* host, const char* porta) {
        return u"Não foi possível alcançar o servidor do banco de dados %1, porta %2.\n\n"
               "Verifique se o servidor está ligado e se esta estação está na rede do clube."_s.arg(P(host),
                                                                                                    P(porta));
    };
    const QString internet = ui::TDataModulo::mensagemSemInternet();
    const Case cases[] = {
        {"192.168.0.10", "", "192.168.0.10:3306", servidor("192.168.0.10", "3306")},
        {"servidor-clube", "", "SERVIDOR-CLUBE:3307", servidor("SERVIDOR-CLUBE", "3307")},
        {"localhost", "", "127.0.0.1:3306", servidor("127.0.0.1", "3306")},
        {"192.168.0.10", "", "8.8.8.8:53", internet},
        {"192.168.0.10", "", "www.exemplo.com.br:443", internet},
        {"127.0.0.1", "/run/mysqld/mysqld.sock", "localhost:3306",
         u"Não foi possível alcançar o servidor do banco de dados desta estação "
         "(socket /run/mysqld/mysqld.sock, porta 3306).\n\nVerifique se o servidor está ligado."_s},
        {"127.0.0.1", "/run/mysqld/mysqld.sock", "8.8.8.8:53", internet},
    };
    tervano::test::testDb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.teste);
        PastaPrograma pasta;
        pasta.escreveIni(tervano::test::nomeSimplesDoTeste());
        {
            SettingsFile ini(pasta.caminho() + u"/Tervano.ini"_s);
            ini.load();
            ini.setValue(u"SERVIDOR"_s, u"HOST"_s, P(c.host));
            ini.setValue(u"SERVIDOR"_s, u"PORTA"_s, u"3306"_s);
            ini.setValue(u"SERVIDOR"_s, u"SOCKET"_s, P(c.socket));
            ini.setValue(u"SERVIDOR"_s, u"TESTE CONEXAO"_s, P(c.teste));
            ini.save();
        }
        ui::TDataModulo dados;
        QStringList testados;
        // Records every address the start-up checks and always reports failure. The expectation
        // below therefore requires exactly one check, of the TESTE CONEXAO text as written.
        dados.testaConexao = [&](const QString& endereco) {
            testados << endereco;
            return false;
        };
        dados.AUXBaseCentral = tervano::test::testDatabaseName() + u"_nenhuma"_s;
        RespondeModais respostas([&](QWidget* w) {
            // Compares addresses, so only the first case saves a screenshot.
            if (&c == &cases[0])
                tervano::test::salvaCaptura(w, u"sem_alcance_servidor"_s);
            // The message is closed with its OK button in every case.
            RespondeModais::pressiona(u"OK"_s)(w);
        });
        EXPECT_EQ(dados.DataModuleCreate(), ui::TDataModulo::Resultado::Encerrar);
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
        SettingsFile ini(pasta.caminho() + u"/Tervano.ini"_s);
        ini.load();
        // The stored value is the key's own name in plain text, not the encoded form written on
        // first run. Start-up must refuse it with the missing-base message instead of connecting.
        ini.setValue(u"SERVIDOR"_s, u"BASE DE DADOS"_s, u"BASE DE DADOS"_s);
        ini.save();
    }
    ui::TDataModulo dados;
    dados.testaConexao = [](const QString&) { return true; };
    dados.AUXBaseCentral = tervano::test::testDatabaseName() + u"_nenhuma"_s;
    RespondeModais respostas;
    EXPECT_EQ(dados.DataModuleCreate(), ui::TDataModulo::Resultado::Encerrar);
    EXPECT_EQ(respostas.textos(), QStringList{ui::TDataModulo::mensagemSemBanco()});
}

TEST(StartupDb, ANewerPublishedVersionOffersTheUpdater)
{
    struct Case
    {
        // The version written into the central base for this case.
        const char* publicada;
        const char* resposta; // button pressed on the question, null = no question expected
        // Whether the updater script should leave its mark; finalizaPrograma is expected to be
        // called in exactly the same cases.
        bool atualizadorRoda;
        ui::TDataModulo::Resultado resultado;
    };
    // Only the "99.0.0" cases raise the update question: answering "&Sim" runs the updater and
    // ends the program, while "&Não" continues. "0.0.1" continues without asking.
    const Case cases[] = {
        {"99.0.0", "&Sim", true, ui::TDataModulo::Resultado::Encerrar},
        {"99.0.0", "&Não", false, ui::TDataModulo::Resultado::Continuar},
        {"0.0.1", nullptr, false, ui::TDataModulo::Resultado::Continuar},
    };
    tervano::test::testDb();
    const QString central = tervano::test::testDatabaseName() + u"_central"_s;
    db::Database servidor;
    servidor.open(tervano::test::serverSettings());

    for (const Case& c : cases) {
        SCOPED_TRACE(c.publicada);
        // Created with replace set on every pass, so each case reads only the version it wrote.
        db::SchemaLoader::createDatabase(servidor, central, true);
        {
            // Scoped so this connection is closed before start-up opens its own connection to the
            // central base.
            db::Database banco;
            db::ConnectionSettings s = tervano::test::serverSettings();
            s.database = central;
            banco.open(s);
            db::SchemaLoader(tervano::test::sourceDbDir()).createCentralSchema(banco, P(c.publicada));
        }
        PastaPrograma pasta;
        pasta.escreveIni(tervano::test::nomeSimplesDoTeste());
        // A stand-in updater that leaves a mark of having run.
        const QString marca = pasta.caminho() + u"/atualizou"_s;
        QFile atualizador(pasta.caminho() + u"/Atualizacao"_s);
        ASSERT_TRUE(atualizador.open(QIODevice::WriteOnly));
        // The mark goes next to the script through dirname "$0", so it lands in the program folder
        // whatever the working directory is.
        atualizador.write("#!/bin/sh\ntouch \"$(dirname \"$0\")/atualizou\"\n");
        atualizador.close();
        // Owner-only read, write and execute, so the script can be run directly.
        atualizador.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        ui::TDataModulo dados;
        dados.testaConexao = [](const QString&) { return true; };
        dados.AUXBaseCentral = central;
        bool finalizou = false;
        // Ending the program only sets a flag, so the test keeps running and can inspect the
        // result.
        dados.finalizaPrograma = [&] { finalizou = true; };
        // When no question is expected, "&Não" is still armed; any question that did appear would
        // make textos() non-empty and fail the check below.
        RespondeModais respostas(RespondeModais::pressiona(c.resposta ? P(c.resposta) : u"&Não"_s));

        EXPECT_EQ(dados.DataModuleCreate(), c.resultado);
        EXPECT_EQ(dados.AUXVersaoServidor, P(c.publicada));
        EXPECT_EQ(respostas.textos(),
                  c.resposta ? QStringList{ui::TDataModulo::perguntaAtualizacao()} : QStringList{});
        EXPECT_EQ(QFile::exists(marca), c.atualizadorRoda);
        EXPECT_EQ(finalizou, c.atualizadorRoda);
    }
    // Dropped once after all cases, since each pass recreated it.
    db::SchemaLoader::dropDatabase(servidor, central);
}

TEST(StartupDb, TheDefaultTemplatesMissingFromTheProgramFolderAreCopiedAndAUsersEditIsKept)
{
    PastaPrograma pasta;
    // The user-edited contract template is placed in the folder before start-up.
    const QString contrato = pasta.caminho() + u"/documentos/contratos/_contrato padrao.docx"_s;
    // mkpath creates every missing level of documentos/contratos.
    QDir().mkpath(QFileInfo(contrato).path());
    QFile editado(contrato);
    ASSERT_TRUE(editado.open(QIODevice::WriteOnly));
    editado.write("modelo editado pela academia");
    editado.close();

    // After start-up the edited contract must keep its text byte for byte.
    const auto dados = tervano::test::iniciaDados(pasta);
    ASSERT_TRUE(editado.open(QIODevice::ReadOnly));
    EXPECT_EQ(editado.readAll(), QByteArray("modelo editado pela academia"));
    for (const char* modelo : {"/documentos/eventos/_autorizacao viagem menor - padrao.docx",
                               "/documentos/eventos/_autorizacao viagem maior - padrao.docx",
                               "/documentos/eventos/_listagem de passageiro - padrao.docx"})
        EXPECT_GT(QFileInfo(pasta.caminho() + P(modelo)).size(), 1000) << modelo;
}
