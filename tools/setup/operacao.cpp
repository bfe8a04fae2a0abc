#include "tools/setup/operacao.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/schemaloader.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace tervano::setup {

namespace {

[[noreturn]] void falha(const QString& texto)
{
    throw db::DbError(db::DbErrorKind::Other, texto);
}

QString programa(const QStringList& nomes)
{
    for (const QString& nome : nomes) {
        const QString caminho = QStandardPaths::findExecutable(nome);
        if (!caminho.isEmpty())
            return caminho;
    }
    falha(QStringLiteral("%1 não encontrado: instale o pacote mariadb-client").arg(nomes.first()));
}

// An option-file value in double quotes, so any password survives the client's parser.
QString entreAspas(const QString& valor)
{
    QString v = valor;
    v.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + v + u'"';
}

// The credentials go to the client tools in an owner-only option file, never on their
// command line, where every user of the machine could read them.
class ArquivoCredenciais
{
public:
    explicit ArquivoCredenciais(const db::ConnectionSettings& s)
    {
        if (!m_arquivo.open())
            falha(QStringLiteral("Não foi possível criar o arquivo temporário de credenciais"));
        QString texto = QStringLiteral("[client]\nuser=%1\npassword=%2\n").arg(entreAspas(s.user), entreAspas(s.password));
        if (!s.socket.isEmpty())
            texto += QStringLiteral("socket=%1\nhost=localhost\n").arg(entreAspas(s.socket));
        else
            texto += QStringLiteral("host=%1\nport=%2\nprotocol=tcp\n").arg(entreAspas(s.host)).arg(s.port);
        m_arquivo.write(texto.toUtf8());
        m_arquivo.flush();
    }
    QString opcao() const { return QStringLiteral("--defaults-extra-file=") + m_arquivo.fileName(); }

private:
    QTemporaryFile m_arquivo;
};

void executa(const QString& executavel, const QStringList& argumentos, const QString& entrada = {})
{
    QProcess processo;
    if (!entrada.isEmpty())
        processo.setStandardInputFile(entrada);
    processo.start(executavel, argumentos);
    if (!processo.waitForStarted())
        falha(QStringLiteral("Não foi possível executar %1").arg(executavel));
    processo.waitForFinished(-1);
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        falha(QStringLiteral("%1 falhou: %2")
                  .arg(QFileInfo(executavel).fileName(), QString::fromUtf8(processo.readAllStandardError()).trimmed()));
}

void validaNome(const QString& base)
{
    if (!db::SchemaLoader::isValidDatabaseName(base))
        falha(QStringLiteral("Nome de base inválido: %1").arg(base));
}

bool existe(db::Database& servidor, const QString& base)
{
    return db::Query::scalar(servidor, QStringLiteral("SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = :b"),
                             {{QStringLiteral(":b"), base}})
               .toInt() > 0;
}

QStringList tabelas(db::Database& servidor, const QString& base)
{
    db::Query q = db::Query::run(servidor,
                                 QStringLiteral("SELECT table_name FROM information_schema.tables WHERE table_schema = :b "
                                                "ORDER BY table_name"),
                                 {{QStringLiteral(":b"), base}});
    QStringList nomes;
    while (q.next())
        nomes << q.value(0).toString();
    return nomes;
}

QString identificador(const QString& nome)
{
    // Names come from information_schema or from the narrow base-name rule; quoting keeps a
    // table named like a keyword working.
    QString n = nome;
    return u'`' + n.replace(u'`', QStringLiteral("``")) + u'`';
}

} // namespace

void backup(const db::ConnectionSettings& servidor, const QString& base, const QString& arquivo)
{
    validaNome(base);
    {
        db::Database s;
        s.open(servidor);
        if (!existe(s, base))
            falha(QStringLiteral("A base %1 não existe").arg(base));
    }
    const QString parcial = arquivo + QStringLiteral(".parcial");
    QFile::remove(parcial);
    {
        // Created owner-only before the dump writes personal data into it.
        QFile f(parcial);
        if (!f.open(QIODevice::WriteOnly))
            falha(QStringLiteral("Não foi possível criar o arquivo %1").arg(parcial));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const ArquivoCredenciais credenciais(servidor);
    try {
        executa(programa({QStringLiteral("mariadb-dump"), QStringLiteral("mysqldump")}),
                {credenciais.opcao(), QStringLiteral("--single-transaction"), QStringLiteral("--routines"),
                 QStringLiteral("--triggers"), QStringLiteral("--hex-blob"), QStringLiteral("--no-tablespaces"),
                 QStringLiteral("--default-character-set=utf8mb4"), QStringLiteral("--result-file=") + parcial, base});
    } catch (...) {
        QFile::remove(parcial);
        throw;
    }
    QFile::remove(arquivo);
    if (!QFile::rename(parcial, arquivo))
        falha(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
}

void restore(const db::ConnectionSettings& servidor, const QString& base, const QString& arquivo, bool substituir)
{
    validaNome(base);
    if (!QFileInfo(arquivo).isReadable())
        falha(QStringLiteral("Arquivo não encontrado: %1").arg(arquivo));
    const QString rascunho = base.left(50) + QStringLiteral("_restauracao");
    db::Database s;
    s.open(servidor);
    const bool baseExiste = existe(s, base);
    if (baseExiste && !tabelas(s, base).isEmpty() && !substituir)
        falha(QStringLiteral("A base %1 não está vazia; use --substituir para sobrescrevê-la").arg(base));

    db::SchemaLoader::createDatabase(s, rascunho, true);
    try {
        const ArquivoCredenciais credenciais(servidor);
        executa(programa({QStringLiteral("mariadb"), QStringLiteral("mysql")}),
                {credenciais.opcao(), QStringLiteral("--default-character-set=utf8mb4"), rascunho}, arquivo);
        const QStringList carregadas = tabelas(s, rascunho);
        if (carregadas.isEmpty())
            falha(QStringLiteral("O arquivo %1 não contém tabelas").arg(arquivo));
        // Only now is the old content given up: the loaded tables take its place in one
        // statement (the schema has no views, triggers or routines that would stay behind).
        db::SchemaLoader::createDatabase(s, base, baseExiste);
        QStringList pares;
        for (const QString& t : carregadas)
            pares << identificador(rascunho) + u'.' + identificador(t) + QStringLiteral(" TO ") + identificador(base) + u'.' +
                         identificador(t);
        db::Query::execute(s, QStringLiteral("RENAME TABLE ") + pares.join(QStringLiteral(", ")));
    } catch (...) {
        db::SchemaLoader::dropDatabase(s, rascunho);
        throw;
    }
    db::SchemaLoader::dropDatabase(s, rascunho);
}

namespace {

// Account statements take no parameters, so their values are bound into session variables
// and the server itself writes them into the statement, quoted (QUOTE) or as an identifier.
// One text per statement serves both to run it and to print it.
const QString kConta = QStringLiteral("QUOTE(@tervano_login), '@', QUOTE(@tervano_origem)");
const QString kCriaConta =
    QStringLiteral("CONCAT('CREATE USER IF NOT EXISTS ', %1, ' IDENTIFIED BY PASSWORD ', QUOTE(@tervano_hash))").arg(kConta);
const QString kSenhaDaConta =
    QStringLiteral("CONCAT('ALTER USER ', %1, ' IDENTIFIED BY PASSWORD ', QUOTE(@tervano_hash))").arg(kConta);
const QStringList kPermissoes{
    QStringLiteral("CONCAT('GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES, CREATE, ALTER, INDEX, DROP, "
                   "REFERENCES ON ', CONCAT('`', REPLACE(@tervano_base, '`', '``'), '`'), '.* TO ', %1)")
        .arg(kConta),
    QStringLiteral("CONCAT('GRANT SELECT ON `tervano_configuracoes`.* TO ', %1)").arg(kConta),
};

void validaConta(const QString& base, const QString& login, const QString& origem)
{
    validaNome(base);
    static const QRegularExpression nomeConta(QStringLiteral("^[A-Za-z0-9_]{1,32}$"));
    static const QRegularExpression nomeOrigem(QStringLiteral("^[A-Za-z0-9_.%-]{1,60}$"));
    if (!nomeConta.match(login).hasMatch())
        falha(QStringLiteral("Nome de usuário inválido: use letras, dígitos e _"));
    if (!nomeOrigem.match(origem).hasMatch())
        falha(QStringLiteral("Origem inválida: use um endereço, um nome ou %"));
}

void defineConta(db::Database& s, const QString& base, const QString& login, const QString& origem, const QString& senha)
{
    db::Query::execute(s,
                       QStringLiteral("SET @tervano_base = :base, @tervano_login = :login, @tervano_origem = :origem, "
                                      "@tervano_hash = PASSWORD(:senha)"),
                       {{QStringLiteral(":base"), base},
                        {QStringLiteral(":login"), login},
                        {QStringLiteral(":origem"), origem},
                        {QStringLiteral(":senha"), senha}});
}

// EXECUTE IMMEDIATE cannot be prepared: the fixed text, which holds no value of ours, goes as is.
void executaMontado(db::Database& s, const QString& expressao)
{
    QSqlQuery q(s.handle());
    if (!q.exec(QStringLiteral("EXECUTE IMMEDIATE ") + expressao))
        throw db::DbError::fromSqlError(q.lastError());
}

} // namespace

QStringList permissoesMesa(const db::ConnectionSettings& servidor, const QString& base, const QString& login,
                           const QString& origem)
{
    validaConta(base, login, origem);
    db::Database s;
    s.open(servidor);
    defineConta(s, base, login, origem, {});
    QStringList textos;
    for (const QString& expressao : kPermissoes)
        textos << db::Query::scalar(s, QStringLiteral("SELECT ") + expressao).toString();
    return textos;
}

void criaUsuarioMesa(const db::ConnectionSettings& servidor, const QString& base, const QString& login,
                     const QString& senha, const QString& origem)
{
    validaConta(base, login, origem);
    if (senha.size() < 8)
        falha(QStringLiteral("A senha do usuário das estações deve ter ao menos 8 caracteres"));
    db::Database s;
    s.open(servidor);
    defineConta(s, base, login, origem, senha);
    executaMontado(s, kCriaConta);
    executaMontado(s, kSenhaDaConta);
    for (const QString& expressao : kPermissoes)
        executaMontado(s, expressao);
    db::Query::execute(s, QStringLiteral("SET @tervano_hash = NULL"));
}

} // namespace tervano::setup
