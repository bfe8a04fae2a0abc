/*
 * Runs the setup tool's server-side work: dumping a base to a file, loading a dump back through a
 * scratch base, and creating the desks' account with its grants. Backup and restore hand the SQL
 * to the MariaDB or MySQL client programs found on the search path, and pass credentials through a
 * temporary option file. The existence checks, table listings, renames and account statements go
 * through the program's own db::Database connection. Failures raised here go out as db::DbError
 * through falha; the cleanup paths catch, remove their partial file or scratch base, and rethrow.
 * Account statements are assembled by the server from session variables set by one parameterised
 * SET.
 */
#include "tools/setup/operacao.h"

#include "db/database.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/schemaloader.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryFile>

using namespace Qt::Literals::StringLiterals;

namespace tervano::setup {

namespace {

// Marked noreturn, so a caller such as programa can end a path with it and needs no return after
// it; every message raised here carries DbErrorKind::Other.
[[noreturn]] void falha(const QString& texto)
{
    throw db::DbError(db::DbErrorKind::Other, texto);
}

// Returns the first name in nomes that QStandardPaths finds among the executables, so the MariaDB
// name wins and the MySQL one is the fallback. When none is found it throws, naming the first
// candidate, so nomes must not be empty.
QString programa(const QStringList& nomes)
{
    for (const QString& nome : nomes) {
        const QString caminho = QStandardPaths::findExecutable(nome);
        if (!caminho.isEmpty())
            return caminho;
    }
    falha(u"%1 não encontrado: instale o pacote mariadb-client"_s.arg(nomes.first()));
}

// An option-file value in double quotes, so any password survives the client's parser.
QString entreAspas(const QString& valor)
{
    QString v = valor;
    // Backslashes are doubled before quotes are escaped; in the other order the backslash added
    // for each quote would be doubled too. Example: ab"c becomes "ab\"c" and a\b becomes "a\\b".
    v.replace(u'\\', u"\\\\"_s).replace(u'"', u"\\\""_s);
    return u'"' + v + u'"';
}

// The credentials go to the client tools in an owner-only option file, never on their
// command line, where every user of the machine could read them.
class ArquivoCredenciais
{
public:
    // The file is written when the object is built, so opcao can be used right away.
    // QTemporaryFile removes its file when destroyed by default, so the object must stay alive
    // until the client program has finished.
    explicit ArquivoCredenciais(const db::ConnectionSettings& s)
    {
        if (!m_arquivo.open())
            falha(u"Não foi possível criar o arquivo temporário de credenciais"_s);
        QString texto = u"[client]\nuser=%1\npassword=%2\n"_s.arg(entreAspas(s.user), entreAspas(s.password));
        // With a socket, host is set to localhost, the host value under which the client connects
        // through the socket. Otherwise protocol=tcp makes the client use host and port even when
        // host is localhost.
        if (!s.socket.isEmpty())
            texto += u"socket=%1\nhost=localhost\n"_s.arg(entreAspas(s.socket));
        else
            texto += u"host=%1\nport=%2\nprotocol=tcp\n"_s.arg(entreAspas(s.host)).arg(s.port);
        m_arquivo.write(texto.toUtf8());
        // Flushed so the text is on disk before the client program opens the file by name; the
        // file itself stays open here.
        m_arquivo.flush();
    }
    QString opcao() const { return u"--defaults-extra-file="_s + m_arquivo.fileName(); }

private:
    QTemporaryFile m_arquivo;
};

// Runs a client program to completion, waiting with no timeout. When entrada is given it is a file
// path fed to the program's standard input. A start failure, a crash or any non-zero exit code
// throws, and the message carries the program's trimmed standard error.
void executa(const QString& executavel, const QStringList& argumentos, const QString& entrada = {})
{
    QProcess processo;
    if (!entrada.isEmpty())
        processo.setStandardInputFile(entrada);
    processo.start(executavel, argumentos);
    if (!processo.waitForStarted())
        falha(u"Não foi possível executar %1"_s.arg(executavel));
    processo.waitForFinished(-1);
    if (processo.exitStatus() != QProcess::NormalExit || processo.exitCode() != 0)
        falha(u"%1 falhou: %2"_s.arg(QFileInfo(executavel).fileName(),
                                     QString::fromUtf8(processo.readAllStandardError()).trimmed()));
}

// Each entry point calls this before anything else, because the name reaches the dump's command
// line and, in restore, the scratch base name and the RENAME statement.
void validaNome(const QString& base)
{
    if (!db::SchemaLoader::isValidDatabaseName(base))
        falha(u"Nome de base inválido: %1"_s.arg(base));
}

// The name is bound as a parameter against information_schema.schemata; any count above zero means
// the base exists.
bool existe(db::Database& servidor, const QString& base)
{
    return db::Query::scalar(servidor,
                             u"SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = :b"_s,
                             {{u":b"_s, base}})
               .toInt() > 0;
}

// Returns the table names in name order. An empty list is what restore reads as a base with
// nothing to lose, and as a dump that loaded nothing.
QStringList tabelas(db::Database& servidor, const QString& base)
{
    db::Query q = db::Query::run(servidor,
                                 u"SELECT table_name FROM information_schema.tables WHERE table_schema = :b "
                                 "ORDER BY table_name"_s,
                                 {{u":b"_s, base}});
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
    // Example: the name a`b becomes `a``b`.
    return u'`' + n.replace(u'`', u"``"_s) + u'`';
}

} // namespace

// The existence check runs in its own block, so that connection goes out of scope before the dump
// starts.
void backup(const db::ConnectionSettings& servidor, const QString& base, const QString& arquivo)
{
    validaNome(base);
    {
        db::Database s;
        s.open(servidor);
        if (!existe(s, base))
            falha(u"A base %1 não existe"_s.arg(base));
    }
    const QString parcial = arquivo + u".parcial"_s;
    // A partial file left by an earlier run is removed, so the file opened next is newly created
    // and gets owner-only permissions before any data goes in.
    QFile::remove(parcial);
    {
        // Created owner-only before the dump writes personal data into it.
        QFile f(parcial);
        if (!f.open(QIODevice::WriteOnly))
            falha(u"Não foi possível criar o arquivo %1"_s.arg(parcial));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    const ArquivoCredenciais credenciais(servidor);
    try {
        // --single-transaction gives the consistent snapshot, --hex-blob keeps binary columns
        // intact in the text dump, and --result-file makes the tool write into parcial itself
        // instead of standard output.
        executa(programa({u"mariadb-dump"_s, u"mysqldump"_s}),
                {credenciais.opcao(), u"--single-transaction"_s, u"--routines"_s, u"--triggers"_s,
                 u"--hex-blob"_s, u"--no-tablespaces"_s, u"--default-character-set=utf8mb4"_s,
                 u"--result-file="_s + parcial, base});
    } catch (...) {
        // On any failure the partial file is deleted before the error goes on, so no half-written
        // dump remains.
        QFile::remove(parcial);
        throw;
    }
    // The old file is removed first because QFile::rename does not replace an existing target.
    QFile::remove(arquivo);
    if (!QFile::rename(parcial, arquivo))
        falha(u"Não foi possível gravar o arquivo %1"_s.arg(arquivo));
}

void restore(const db::ConnectionSettings& servidor, const QString& base, const QString& arquivo,
             bool substituir)
{
    validaNome(base);
    // isReadable is also false for a missing file, hence the wording of the message.
    if (!QFileInfo(arquivo).isReadable())
        falha(u"Arquivo não encontrado: %1"_s.arg(arquivo));
    // Example: base clube gives the scratch base clube_restauracao. The cut to 50 characters plus
    // the 12-character suffix keeps the name within the server's 64-character identifier limit.
    const QString rascunho = base.left(50) + u"_restauracao"_s;
    db::Database s;
    s.open(servidor);
    const bool baseExiste = existe(s, base);
    // A base that is missing or has no tables is filled without --substituir; only a base that
    // holds tables needs it.
    if (baseExiste && !tabelas(s, base).isEmpty() && !substituir)
        falha(u"A base %1 não está vazia; use --substituir para sobrescrevê-la"_s.arg(base));

    // Created before the try block, so a failure while creating it leaves nothing for the catch to
    // drop.
    db::SchemaLoader::createDatabase(s, rascunho, true);
    try {
        const ArquivoCredenciais credenciais(servidor);
        // The dump is fed as standard input to the command-line client, and the scratch base named
        // as its last argument is the default database, not base.
        executa(programa({u"mariadb"_s, u"mysql"_s}),
                {credenciais.opcao(), u"--default-character-set=utf8mb4"_s, rascunho}, arquivo);
        // A dump that the client accepted but that created no tables is refused here, before base
        // is touched.
        const QStringList carregadas = tabelas(s, rascunho);
        if (carregadas.isEmpty())
            falha(u"O arquivo %1 não contém tabelas"_s.arg(arquivo));
        // Only now is the old content given up: the loaded tables take its place in one
        // statement (the schema has no views, triggers or routines that would stay behind).
        db::SchemaLoader::createDatabase(s, base, baseExiste);
        // Example: tables aluno and turma with base clube give `clube_restauracao`.`aluno` TO
        // `clube`.`aluno`, `clube_restauracao`.`turma` TO `clube`.`turma`.
        QStringList pares;
        for (const QString& t : carregadas)
            pares << identificador(rascunho) + u'.' + identificador(t) + u" TO "_s + identificador(base) +
                         u'.' + identificador(t);
        db::Query::execute(s, u"RENAME TABLE "_s + pares.join(u", "_s));
    } catch (...) {
        // Whatever failed, the scratch base is dropped before the error goes on.
        db::SchemaLoader::dropDatabase(s, rascunho);
        throw;
    }
    // On success the scratch base, now without tables, is dropped as well.
    db::SchemaLoader::dropDatabase(s, rascunho);
}

namespace {

// Account statements take no parameters, so their values are bound into session variables
// and the server itself writes them into the statement, quoted (QUOTE) or as an identifier.
// One text per statement serves both to run it and to print it.
const QString kConta = u"QUOTE(@tervano_login), '@', QUOTE(@tervano_origem)"_s;
// IF NOT EXISTS leaves an existing account in place, which is why criaUsuarioMesa runs
// kSenhaDaConta next, so the password is set in either case.
const QString kCriaConta =
    u"CONCAT('CREATE USER IF NOT EXISTS ', %1, ' IDENTIFIED BY PASSWORD ', QUOTE(@tervano_hash))"_s.arg(
        kConta);
// IDENTIFIED BY PASSWORD takes the hash that PASSWORD() produced in defineConta, so the plain
// password is never part of the generated statement.
const QString kSenhaDaConta =
    u"CONCAT('ALTER USER ', %1, ' IDENTIFIED BY PASSWORD ', QUOTE(@tervano_hash))"_s.arg(kConta);
// The server quotes the base name as an identifier, doubling any backtick; the second grant names
// the central configuration base literally.
const QStringList kPermissoes{
    u"CONCAT('GRANT SELECT, INSERT, UPDATE, DELETE, CREATE TEMPORARY TABLES, CREATE, ALTER, INDEX, DROP, "
    "REFERENCES ON ', CONCAT('`', REPLACE(@tervano_base, '`', '``'), '`'), '.* TO ', %1)"_s.arg(kConta),
    u"CONCAT('GRANT SELECT ON `tervano_configuracoes`.* TO ', %1)"_s.arg(kConta),
};

// Example: login mesa_1 with origin % passes, while a login with a space or a quote, or one longer
// than 32 characters, is refused. The % is accepted in the origin as the host wildcard.
void validaConta(const QString& base, const QString& login, const QString& origem)
{
    validaNome(base);
    static const QRegularExpression nomeConta(u"^[A-Za-z0-9_]{1,32}$"_s);
    static const QRegularExpression nomeOrigem(u"^[A-Za-z0-9_.%-]{1,60}$"_s);
    if (!nomeConta.match(login).hasMatch())
        falha(u"Nome de usuário inválido: use letras, dígitos e _"_s);
    if (!nomeOrigem.match(origem).hasMatch())
        falha(u"Origem inválida: use um endereço, um nome ou %"_s);
}

// Binds the four values into session variables that the later statements on this same connection
// read. The password is hashed on the server; permissoesMesa passes an empty one because it only
// prints the grants.
void defineConta(db::Database& s, const QString& base, const QString& login, const QString& origem,
                 const QString& senha)
{
    db::Query::execute(
        s,
        u"SET @tervano_base = :base, @tervano_login = :login, @tervano_origem = :origem, "
        "@tervano_hash = PASSWORD(:senha)"_s,
        {{u":base"_s, base}, {u":login"_s, login}, {u":origem"_s, origem}, {u":senha"_s, senha}});
}

// EXECUTE IMMEDIATE cannot be prepared: the fixed text, which holds no value of ours, goes as is.
void executaMontado(db::Database& s, const QString& expressao)
{
    // Runs on the connection's own handle, so the session variables set by defineConta are in
    // scope; a failure becomes a DbError built from the driver's last error.
    QSqlQuery q(s.handle());
    if (!q.exec(u"EXECUTE IMMEDIATE "_s + expressao))
        throw db::DbError::fromSqlError(q.lastError());
}

} // namespace

// Each grant expression is evaluated with SELECT instead of EXECUTE IMMEDIATE, so the statement
// text comes back and nothing is granted.
QStringList permissoesMesa(const db::ConnectionSettings& servidor, const QString& base, const QString& login,
                           const QString& origem)
{
    validaConta(base, login, origem);
    db::Database s;
    s.open(servidor);
    defineConta(s, base, login, origem, {});
    QStringList textos;
    for (const QString& expressao : kPermissoes)
        textos << db::Query::scalar(s, u"SELECT "_s + expressao).toString();
    return textos;
}

void criaUsuarioMesa(const db::ConnectionSettings& servidor, const QString& base, const QString& login,
                     const QString& senha, const QString& origem)
{
    validaConta(base, login, origem);
    // size() counts UTF-16 code units of the QString, so the check is on that count.
    if (senha.size() < 8)
        falha(u"A senha do usuário das estações deve ter ao menos 8 caracteres"_s);
    db::Database s;
    s.open(servidor);
    defineConta(s, base, login, origem, senha);
    // Order matters: the account is created, then its password is set, then the grants are given,
    // and the grants need the account to exist.
    executaMontado(s, kCriaConta);
    executaMontado(s, kSenhaDaConta);
    for (const QString& expressao : kPermissoes)
        executaMontado(s, expressao);
    // The hash is cleared from the session once every statement has run; when one of them throws,
    // this line is not reached.
    db::Query::execute(s, u"SET @tervano_hash = NULL"_s);
}

} // namespace tervano::setup
