#include "ui/main/tdatamodulo.h"

#include "core/funcoes.h"
#include "core/processos.h"
#include "core/recursos.h"
#include "core/scrambling.h"
#include "core/texto.h"
#include "db/query.h"
#include "db/schemaloader.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/main/tfrminstalacao.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpSocket>

namespace tervano::ui {

namespace {

const QString kSecaoServidor = u"SERVIDOR"_s;
// Used when the settings file names no address of its own: a public name server answers TCP.
const QString kTesteConexaoPadrao = u"8.8.8.8:53"_s;

// A host name as written in the settings, without the brackets of an IPv6 address and with
// this machine's usual names taken as one.
QString hostComparavel(QString host)
{
    host = host.trimmed().toLower();
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    if (host.isEmpty() || host == u"localhost" || QHostAddress(host).isLoopback())
        return u"localhost"_s;
    return host;
}

} // namespace

bool testaConexaoTcp(const QString& hostPorta)
{
    const qsizetype sep = hostPorta.lastIndexOf(u':');
    if (sep <= 0)
        return false;
    bool ok = false;
    const int porta = hostPorta.mid(sep + 1).toInt(&ok);
    if (!ok)
        return false;
    QTcpSocket socket;
    socket.connectToHost(hostPorta.left(sep), quint16(porta));
    return socket.waitForConnected(5000);
}

TDataModulo::TDataModulo(QObject* parent) : QObject(parent)
{
    testaConexao = testaConexaoTcp;
    finalizaPrograma = [] {
        // Every running copy ends, this one included, so the updater's new file takes over.
        FNCFinalizaProcesso(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    };
}

TDataModulo::~TDataModulo() = default;

QString TDataModulo::pastaSistema()
{
    QString pasta = qEnvironmentVariable("TERVANO_HOME");
    if (pasta.isEmpty() && recursos::instalado()) {
        // An installed program's folder is read-only and shared by every user of the machine:
        // each user's settings, documents and scans go to that user's data folder.
        pasta = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/tervano"_s;
        if (!QDir(pasta).exists() && QDir().mkpath(pasta))
            QFile::setPermissions(pasta,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    if (pasta.isEmpty())
        pasta = QCoreApplication::applicationDirPath();
    pasta = QDir(pasta).absolutePath();
    return pasta.endsWith(u'/') ? pasta : pasta + u'/';
}

void TDataModulo::copiaModelosPadrao(const QString& pastaSistema)
{
    // The settings file names the default document templates inside the program folder; a
    // folder other than the shipped one gets the missing ones, and a user's edits are kept.
    const QDir origem(recursos::caminho(u"documentos"_s));
    const QDir destino(pastaSistema + u"documentos"_s);
    if (!origem.exists() || origem.canonicalPath() == destino.canonicalPath())
        return;
    QDirIterator it(origem.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString arquivo = it.next();
        const QString alvo = destino.filePath(origem.relativeFilePath(arquivo));
        if (QFileInfo::exists(alvo))
            continue;
        QDir().mkpath(QFileInfo(alvo).path());
        if (QFile::copy(arquivo, alvo))
            QFile::setPermissions(alvo, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

QString TDataModulo::mensagemSemInternet()
{
    return u"Conecte-se à internet para poder utilizar o sistema.\n\nVerifique sua conexão e tente novamente"_s;
}

QString TDataModulo::mensagemSemAlcance(const QString& enderecoTestado,
                                        const db::ConnectionSettings& servidor)
{
    const qsizetype sep = enderecoTestado.lastIndexOf(u':');
    const QString host = enderecoTestado.left(sep).trimmed();
    const QString porta = sep < 0 ? QString() : enderecoTestado.mid(sep + 1).trimmed();
    const QString testado = hostComparavel(host);
    const bool local = testado == u"localhost";
    // A socket means the server runs on this desk, so a check of this machine is a check of it.
    const bool doBanco = testado == hostComparavel(servidor.host) || (local && !servidor.socket.isEmpty());
    if (!doBanco)
        return mensagemSemInternet();
    if (!servidor.socket.isEmpty() && local)
        return u"Não foi possível alcançar o servidor do banco de dados desta estação (socket %1, porta "
               u"%2).\n\n"
               "Verifique se o servidor está ligado."_s.arg(servidor.socket, porta);
    return u"Não foi possível alcançar o servidor do banco de dados %1, porta %2.\n\n"
           "Verifique se o servidor está ligado e se esta estação está na rede do clube."_s.arg(host, porta);
}

QString TDataModulo::mensagemSemBanco()
{
    return u"Não consegui conectar à base de dados.\n\nVerifique se o arquivo Tervano.ini está configurado corretamente."_s;
}

QString TDataModulo::perguntaAtualizacao()
{
    return u"Há uma versão mais atualizada do sistema.\nDeseja fazer o download e atualizar?"_s;
}

db::ConnectionSettings TDataModulo::conexaoConfigurada() const
{
    db::ConnectionSettings s;
    s.host = m_ini->value(kSecaoServidor, u"HOST"_s, u"127.0.0.1"_s);
    s.port = m_ini->value(kSecaoServidor, u"PORTA"_s, u"3306"_s).toInt();
    s.socket = m_ini->value(kSecaoServidor, u"SOCKET"_s);
    s.user = m_ini->value(kSecaoServidor, u"USUARIO"_s);
    s.password = FNCDecodifica(m_ini->value(kSecaoServidor, u"SENHA"_s), kChaveCodificacao);
    s.database = nomeBanco(AUXBaseDados);
    return s;
}

TDataModulo::Resultado TDataModulo::DataModuleCreate()
{
    Funcoes = std::make_unique<TFuncoes>(Conexao);
    AUXVersaoSistema = FNCVersaoSistema();
    AUXPastaSistema = pastaSistema();
    copiaModelosPadrao(AUXPastaSistema);
    AUXArquivoIni = AUXPastaSistema + SettingsFile::fileName();
    AUXBibliotecaMySQL = AUXPastaSistema + u"Libs/libmysql.so"_s;
    m_ini = std::make_unique<SettingsFile>(AUXArquivoIni);

    if (!ui::emSilencio("arquivo de configuração não lido", [&] { m_ini->load(); })) {
        ui::Mensagem::erro(nullptr, mensagemSemBanco());
        return Resultado::Encerrar;
    }
    // The reachability test comes before anything else is attempted on the network; its
    // address is part of the settings so a site without internet can point it at its server.
    const QString enderecoTestado = m_ini->value(kSecaoServidor, u"TESTE CONEXAO"_s, kTesteConexaoPadrao);
    if (!testaConexao(enderecoTestado)) {
        ui::Mensagem::aviso(nullptr, mensagemSemAlcance(enderecoTestado, conexaoConfigurada()));
        return Resultado::Encerrar;
    }
    if (!m_ini->exists() && !primeiraExecucao())
        return Resultado::Encerrar;
    leArquivoIni();

    bool encerrar = false;
    verificaVersao(&encerrar);
    if (encerrar)
        return Resultado::Encerrar;

    if (!abreConexao()) {
        ui::Mensagem::aviso(nullptr, mensagemSemBanco());
        return Resultado::Encerrar;
    }
    if (!atualizaBase())
        return Resultado::Encerrar;
    return Resultado::Continuar;
}

bool TDataModulo::primeiraExecucao()
{
    TFrmInstalacao::Respostas respostas;
    if (!TFrmInstalacao::pergunta(&respostas))
        return false;
    m_ini->writeFirstRunKeys(AUXPastaSistema, respostas.baseDados);
    m_ini->writeServerKeys(respostas.servidor);
    if (!ui::emSilencio("arquivo de configuração não gravado", [&] { m_ini->save(); })) {
        ui::Mensagem::erro(nullptr, u"Não foi possível gravar o arquivo %1"_s.arg(AUXArquivoIni));
        return false;
    }
    return true;
}

void TDataModulo::leArquivoIni()
{
    // Qt's MySQL driver is linked to its client library when the program is built, so this
    // key is kept for the file's sake but cannot swap the library.
    AUXBibliotecaMySQL = m_ini->value(u"LIB MYSQL"_s, u"NOME"_s, u"C:\\"_s);
    AUXBaseDados = m_ini->value(kSecaoServidor, u"BASE DE DADOS"_s, u"BASE DE DADOS"_s);
    AUXSkin = m_ini->value(u"SKIN"_s, u"DESCRICAO"_s, u"WLM"_s);
}

void TDataModulo::verificaVersao(bool* encerrar)
{
    *encerrar = false;
    ConexaoWeb.close();
    db::ConnectionSettings central = conexaoConfigurada();
    central.database = AUXBaseCentral;
    // Without the central database the program still works with the version it has.
    AUXVersaoServidor =
        ui::emSilencio("versão publicada não consultada", [&] {
            ConexaoWeb.open(central);
            return db::Query::scalar(ConexaoWeb,
                                     u"SELECT valor FROM parametro WHERE parametro = 'versao_tervano'"_s)
                .toString();
        }).value_or(QString());
    ConexaoWeb.close();

    if (FNCVersaoNumero(AUXVersaoSistema) >= FNCVersaoNumero(AUXVersaoServidor))
        return;
    if (!ui::Mensagem::confirma(nullptr, perguntaAtualizacao()))
        return;
    FNCExecutaAguarda(AUXPastaSistema + u"Atualizacao"_s, QString());
    finalizaPrograma();
    *encerrar = true;
}

bool TDataModulo::abreConexao()
{
    Conexao.close();
    AUXBaseDados = FNCDecodifica(AUXBaseDados, kChaveCodificacao);
    if (AUXBaseDados.isEmpty())
        return false;
    return ui::emSilencio("base de dados não aberta", [&] { Conexao.open(conexaoConfigurada()); });
}

bool TDataModulo::atualizaBase()
{
    // A newer program brings the base forward before any screen reads it.
    // The driver's text is for whoever fixes the base: the desk gets the system's message.
    const std::optional<int> aplicadas = ui::emSilencio("base de dados não atualizada", [&] {
        return db::SchemaLoader(recursos::pastaBanco()).migrate(Conexao);
    });
    if (!aplicadas) {
        ui::Mensagem::erro(nullptr, mensagemBaseNaoAtualizada());
        return false;
    }
    if (*aplicadas > 0)
        qInfo("%d atualizações aplicadas na base %s", *aplicadas, qPrintable(nomeBanco(AUXBaseDados)));
    return true;
}

QString TDataModulo::mensagemBaseNaoAtualizada()
{
    return u"Não foi possível atualizar a base de dados para esta versão do sistema."_s;
}

} // namespace tervano::ui
