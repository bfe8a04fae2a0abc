/*
 * Gives each test a program folder of its own in a temporary directory, named through
 * TERVANO_HOME, and starts the program against the test database. iniciaDados needs testDb first,
 * then writes the settings file, then runs the data module's start. iniciaPrograma builds the
 * program from that module, shows the main window and logs in with entraComo, so each step relies
 * on the one before.
 */
#include "tests/support/appfixture.h"

#include "core/recursos.h"
#include "core/settingsfile.h"
#include "db/query.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <stdexcept>

namespace tervano::test {

// Keeps the previous TERVANO_HOME for the destructor; m_dir is declared first, so it is built
// first and its path already exists here.
PastaPrograma::PastaPrograma() : m_homeAnterior(qgetenv("TERVANO_HOME"))
{
    qputenv("TERVANO_HOME", m_dir.path().toUtf8());
}

PastaPrograma::~PastaPrograma()
{
    qputenv("TERVANO_HOME", m_homeAnterior);
}

void PastaPrograma::escreveIni(const QString& nomeSimples) const
{
    SettingsFile::writeForDevelopment(m_dir.path(), nomeSimples, serverSettings());
}

QStringList PastaPrograma::documentosProduzidos() const
{
    const QDir documentos(m_dir.path() + u"/documentos"_s);
    const QDir padrao(recursos::caminho(u"documentos"_s));
    QStringList arquivos;
    for (QDirIterator it(documentos.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString arquivo = it.next();
        // A file is left out when the same relative path exists under the default documentos
        // resource, as for a template copied in at start.
        if (!QFileInfo::exists(padrao.filePath(documentos.relativeFilePath(arquivo))))
            arquivos << arquivo;
    }
    arquivos.sort();
    return arquivos;
}

QString nomeSimplesDoTeste()
{
    // Drops as many leading characters as tervano_ has, so tervano_x becomes x; the prefix itself
    // is not checked.
    return testDatabaseName().mid(u"tervano_"_s.size());
}

std::unique_ptr<ui::TDataModulo> iniciaDados(const PastaPrograma& pasta)
{
    testDb(); // the database exists before the program opens it
    pasta.escreveIni(nomeSimplesDoTeste());
    auto dados = std::make_unique<ui::TDataModulo>();
    // The connection check always passes, and the central base is a name with _nenhuma appended,
    // so start-up runs on the test database alone.
    dados->testaConexao = [](const QString&) { return true; };
    dados->AUXBaseCentral = testDatabaseName() + u"_nenhuma"_s;
    if (dados->DataModuleCreate() != ui::TDataModulo::Resultado::Continuar)
        throw std::runtime_error("start-up did not reach the main window");
    return dados;
}

} // namespace tervano::test

#include "app/programa.h"
#include "core/store/loginstore.h"
#include "ui/main/tfrmprincipal.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {

void entraComo(ui::TDataModulo& dados, ui::TFrmPrincipal& principal, const QString& idUsuario)
{
    dados.sessao.AUXIdUsuarioLogado = idUsuario;
    // As the login fills them, so the main window shows who is in.
    db::Query q = db::Query::run(dados.Conexao, u"SELECT nome, login FROM usuario WHERE id_usuario = :u"_s,
                                 {{u":u"_s, idUsuario}});
    // With no such user, the name and login keep whatever the session held.
    if (q.next()) {
        dados.sessao.AUXNomeUsuarioLogado = q.value(0).toString();
        dados.sessao.AUXLoginUsuarioLogado = q.value(1).toString();
    }
    dados.sessao.AUXIdSedeAtiva = u"1"_s;
    LoginStore(dados.Conexao).carregaDadosSede(dados.sessao);
    principal.entrou();
}

std::unique_ptr<app::Programa> iniciaPrograma(const PastaPrograma& pasta, const app::Montagem& montagem)
{
    std::unique_ptr<app::Programa> programa = app::montaPrograma(iniciaDados(pasta), montagem);
    programa->principal->show();
    entraComo(*programa->dados, *programa->principal);
    return programa;
}

} // namespace tervano::test
