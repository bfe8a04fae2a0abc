#include "tests/support/appfixture.h"

#include "core/settingsfile.h"
#include "db/query.h"
#include "core/recursos.h"
#include "tests/support/testdatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <stdexcept>

namespace tervano::test {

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
    const QDir documentos(m_dir.path() + QStringLiteral("/documentos"));
    const QDir padrao(recursos::caminho(QStringLiteral("documentos")));
    QStringList arquivos;
    for (QDirIterator it(documentos.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
        const QString arquivo = it.next();
        if (!QFileInfo::exists(padrao.filePath(documentos.relativeFilePath(arquivo))))
            arquivos << arquivo;
    }
    arquivos.sort();
    return arquivos;
}

QString nomeSimplesDoTeste()
{
    return testDatabaseName().mid(QStringLiteral("tervano_").size());
}

std::unique_ptr<app::TDataModulo> iniciaDados(const PastaPrograma& pasta)
{
    testDb(); // the database exists before the program opens it
    pasta.escreveIni(nomeSimplesDoTeste());
    auto dados = std::make_unique<app::TDataModulo>();
    dados->testaConexao = [](const QString&) { return true; };
    dados->AUXBaseCentral = testDatabaseName() + QStringLiteral("_nenhuma");
    if (dados->DataModuleCreate() != app::TDataModulo::Resultado::Continuar)
        throw std::runtime_error("start-up did not reach the main window");
    return dados;
}

} // namespace tervano::test

#include "core/store/loginstore.h"
#include "ui/main/tfrmprincipal.h"

namespace tervano::test {

void entraComo(app::TDataModulo& dados, ui::TFrmPrincipal& principal, const QString& idUsuario)
{
    dados.sessao.AUXIdUsuarioLogado = idUsuario;
    // As the login fills them, so the main window shows who is in.
    db::Query q = db::Query::run(dados.Conexao, QStringLiteral("SELECT nome, login FROM usuario WHERE id_usuario = :u"),
                                 {{QStringLiteral(":u"), idUsuario}});
    if (q.next()) {
        dados.sessao.AUXNomeUsuarioLogado = q.value(0).toString();
        dados.sessao.AUXLoginUsuarioLogado = q.value(1).toString();
    }
    dados.sessao.AUXIdSedeAtiva = QStringLiteral("1");
    LoginStore(dados.Conexao).carregaDadosSede(dados.sessao);
    principal.entrou();
}

} // namespace tervano::test
