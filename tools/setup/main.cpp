// Command-line set-up of the private databases. The server is described by the TERVANO_DB_*
// variables (scripts/db-server.sh writes them); secrets come from the environment, never
// from the command line, so they do not show in the process list.
#include "core/funcoes.h"
#include "core/passwordhash.h"
#include "core/recursos.h"
#include "core/settingsfile.h"
#include "core/textrules.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/query.h"
#include "db/schemaloader.h"
#include "tools/setup/operacao.h"
#include "tools/setup/sampledata.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;

namespace {

// Shared by every command: results go to out, while usage and error texts go to err.
QTextStream out(stdout);
QTextStream err(stderr);

// The central base name is used as it stands, without the "tervano_" prefix that workingName adds
// to working bases.
const QString kCentralDatabase = u"tervano_configuracoes"_s;

db::ConnectionSettings serverSettings()
{
    // Read from the TERVANO_DB_* environment on each call. An empty user throws DbError, which
    // main prints before returning 1.
    db::ConnectionSettings s = db::ConnectionSettings::doAmbiente();
    if (s.user.isEmpty())
        throw db::DbError(db::DbErrorKind::Other,
                          u"TERVANO_DB_USER não definido (source var/mariadb/env.sh)"_s);
    return s;
}

bool databaseExists(db::Database& server, const QString& name)
{
    // The name is bound as a parameter and counted in information_schema.schemata; a count above 0
    // means the base exists.
    return db::Query::scalar(server,
                             u"SELECT COUNT(*) FROM information_schema.schemata WHERE schema_name = :nome"_s,
                             {{u":nome"_s, name}})
               .toInt() > 0;
}

std::unique_ptr<db::Database> openDatabase(const QString& name)
{
    // A new connection on every call, owned by the caller. Opening a missing base is left to
    // Database::open to report.
    auto database = std::make_unique<db::Database>();
    db::ConnectionSettings s = serverSettings();
    s.database = name;
    database->open(s);
    return database;
}

QString workingName(const QString& base)
{
    // For example, "clube" becomes "tervano_clube"; run validates this prefixed name.
    return u"tervano_"_s + base;
}

// The login screen's boxes turn every typed letter into upper case and take at most 10
// characters; the screen trims the login and refuses a blank password. User 1 is stored as
// those boxes send it, or refused here: a login or password they cannot send locks the base.
constexpr int kTamanhoMaximoLogin = 10;

// Why user 1 cannot be `login`/`senha` (already upper-cased, the login trimmed); empty when
// it can.
QString recusaDoAdministrador(const QString& login, const QString& senha)
{
    // For example, "ADMINISTRADOR" has 13 characters and is refused, while "ADMIN" passes.
    if (login.isEmpty() || login.size() > kTamanhoMaximoLogin)
        return u"TERVANO_ADMIN_LOGIN deve ter de 1 a %1 caracteres, os que a tela de login aceita"_s.arg(
            kTamanhoMaximoLogin);
    // A password of only spaces is refused, although the password is neither trimmed here nor when
    // it is stored.
    if (senha.trimmed().isEmpty())
        return u"TERVANO_ADMIN_PASSWORD não definido ou em branco: a senha do usuário 1 é obrigatória"_s;
    // Measured in upper case: a letter such as "ß" grows when upper-cased, and the box cuts
    // what outgrows it.
    if (senha.size() > kTamanhoMaximoSenha)
        return u"TERVANO_ADMIN_PASSWORD tem mais de %1 caracteres: a tela de login não aceita senha maior"_s
            .arg(kTamanhoMaximoSenha);
    // An empty string means user 1 is accepted.
    return {};
}

// Returns 2 when user 1 is refused and 1 when the base already exists without --substituir. It
// returns 0 once the base is created; other failures are thrown to main.
int createWorking(const QString& base, bool replace)
{
    // Both values are upper-cased as the login boxes would send them; only the login is trimmed.
    // The login defaults to "ADMIN".
    const QString login = toUpperTyped(qEnvironmentVariable("TERVANO_ADMIN_LOGIN", u"ADMIN"_s)).trimmed();
    const QString password = toUpperTyped(qEnvironmentVariable("TERVANO_ADMIN_PASSWORD"));
    if (const QString recusa = recusaDoAdministrador(login, password); !recusa.isEmpty()) {
        err << recusa << "\n";
        return 2;
    }
    {
        db::Database server;
        server.open(serverSettings());
        // With --substituir the existence check is skipped and the replace flag goes to
        // createDatabase.
        if (!replace && databaseExists(server, workingName(base))) {
            err << "A base " << workingName(base) << " já existe\n";
            return 1;
        }
        db::SchemaLoader::createDatabase(server, workingName(base), replace);
    }
    // Any failure while filling the new base drops it and rethrows to main.
    try {
        auto database = openDatabase(workingName(base));
        const db::SchemaLoader loader(recursos::pastaBanco());
        loader.createWorkingSchema(*database);
        loader.loadFirstContent(*database);
        // Runs after the first content is loaded, so it only changes a row with id_usuario 1 if
        // that content created one; the password is stored hashed.
        db::Query::execute(*database,
                           u"UPDATE usuario SET login = :login, senha = :senha WHERE id_usuario = 1"_s,
                           {{u":login"_s, login}, {u":senha"_s, hashPassword(password)}});
    } catch (...) {
        db::Database server;
        server.open(serverSettings());
        db::SchemaLoader::dropDatabase(server, workingName(base));
        throw;
    }
    out << "Base " << workingName(base) << " criada.\n";
    return 0;
}

// Does nothing and returns 0 when the central base already exists, so running it again leaves the
// existing base untouched.
int createCentral()
{
    db::Database server;
    server.open(serverSettings());
    if (databaseExists(server, kCentralDatabase))
        return 0;
    db::SchemaLoader::createDatabase(server, kCentralDatabase, false);
    try {
        auto database = openDatabase(kCentralDatabase);
        // The schema records this program's own version from FNCVersaoSistema.
        db::SchemaLoader(recursos::pastaBanco()).createCentralSchema(*database, FNCVersaoSistema());
    } catch (...) {
        // A half-made base would pass for a finished one at the next run.
        db::SchemaLoader::dropDatabase(server, kCentralDatabase);
        throw;
    }
    out << "Base " << kCentralDatabase << " criada.\n";
    return 0;
}

int dropTestDatabases()
{
    db::Database server;
    server.open(serverSettings());
    // In LIKE, '_' matches any single character, so the escaped underscores keep the pattern to
    // names beginning with the literal text "tervano_test_".
    db::Query q = db::Query::run(server,
                                 u"SELECT schema_name FROM information_schema.schemata "
                                 "WHERE schema_name LIKE :padrao"_s,
                                 {{u":padrao"_s, u"tervano\\_test\\_%"_s}});
    // All names are read first and dropped afterwards, so no drop runs while the result is still
    // being read.
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    for (const QString& name : names)
        db::SchemaLoader::dropDatabase(server, name);
    out << names.size() << " bases de teste removidas.\n";
    return 0;
}

int usage()
{
    err << "uso: tervano-setup exists BASE | create BASE [--substituir] | migrate BASE | central |\n"
           "                     sample BASE --alunos N | settings BASE PASTA | drop BASE |\n"
           "                     backup BASE ARQUIVO | restore BASE ARQUIVO [--substituir] |\n"
           "                     usuario BASE LOGIN [--origem ENDERECO] | permissoes BASE LOGIN [--origem "
           "ENDERECO] |\n"
           "                     drop-test-databases\n"
           "O servidor vem de TERVANO_DB_HOST, _PORT, _SOCKET, _USER e _PASSWORD; a senha do usuário das\n"
           "estações, de TERVANO_MESA_SENHA.\n";
    // Exit code 2 marks a misuse of the command line.
    return 2;
}

int run(const QStringList& args)
{
    // "central" and "drop-test-databases" need no BASE; every other command needs one. With fewer
    // than two arguments they fall back to usage.
    if (args.isEmpty())
        return usage();
    const QString command = args.at(0);
    if (command == u"central")
        return createCentral();
    if (command == u"drop-test-databases")
        return dropTestDatabases();
    if (args.size() < 2)
        return usage();
    const QString base = args.at(1);
    if (!db::SchemaLoader::isValidDatabaseName(workingName(base))) {
        err << "Nome de base inválido: use letras minúsculas, dígitos e _\n";
        return 2;
    }
    if (command == u"exists") {
        db::Database server;
        server.open(serverSettings());
        // The exit code is the answer: 0 if the base exists, 1 if not.
        return databaseExists(server, workingName(base)) ? 0 : 1;
    }
    if (command == u"create")
        return createWorking(base, args.contains(u"--substituir"_s));
    if (command == u"migrate") {
        auto database = openDatabase(workingName(base));
        // A line is printed only when at least one migration ran.
        const int ran = db::SchemaLoader(recursos::pastaBanco()).migrate(*database);
        if (ran > 0)
            out << ran << " migrações aplicadas em " << workingName(base) << ".\n";
        return 0;
    }
    if (command == u"sample") {
        const qsizetype at = args.indexOf(u"--alunos"_s);
        // at must be above 0 because index 0 holds the command. Without the flag, or with nothing
        // after it, 300 students are made; a non-numeric value converts to 0.
        const int students = at > 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : 300;
        auto database = openDatabase(workingName(base));
        QElapsedTimer timer;
        timer.start();
        const SampleDataSummary summary = fillSampleData(*database, SampleDataOptions{students});
        out << "Dados de exemplo: " << summary.students << " alunos, " << summary.installments
            << " parcelas em " << timer.elapsed() / 1000.0 << " s.\n";
        return 0;
    }
    if (command == u"drop") {
        db::Database server;
        server.open(serverSettings());
        db::SchemaLoader::dropDatabase(server, workingName(base));
        out << "Base " << workingName(base) << " removida.\n";
        return 0;
    }
    // backup and restore need the FILE argument; with only two arguments they fall through to
    // usage.
    if (command == u"backup" && args.size() >= 3) {
        setup::backup(serverSettings(), workingName(base), args.at(2));
        out << "Cópia de " << workingName(base) << " gravada em " << args.at(2) << ".\n";
        return 0;
    }
    if (command == u"restore" && args.size() >= 3) {
        setup::restore(serverSettings(), workingName(base), args.at(2), args.contains(u"--substituir"_s));
        out << "Base " << workingName(base) << " restaurada de " << args.at(2) << ".\n";
        return 0;
    }
    if ((command == u"usuario" || command == u"permissoes") && args.size() >= 3) {
        const qsizetype at = args.indexOf(u"--origem"_s);
        // Without --origem the host is "%", which in MariaDB user accounts matches any host.
        const QString origem = at > 0 && at + 1 < args.size() ? args.at(at + 1) : u"%"_s;
        // Only prints the statements, each ended with ';', and needs no password.
        if (command == u"permissoes") {
            for (const QString& sql :
                 setup::permissoesMesa(serverSettings(), workingName(base), args.at(2), origem))
                out << sql << ";\n";
            return 0;
        }
        // The workstation user's password comes only from the environment; when it is empty,
        // nothing is created.
        const QString senha = qEnvironmentVariable("TERVANO_MESA_SENHA");
        if (senha.isEmpty()) {
            err << "TERVANO_MESA_SENHA não definido: a senha do usuário das estações é obrigatória\n";
            return 2;
        }
        setup::criaUsuarioMesa(serverSettings(), workingName(base), args.at(2), senha, origem);
        out << "Usuário " << args.at(2) << "@" << origem << " pronto para a base " << workingName(base)
            << ".\n";
        return 0;
    }
    if (command == u"settings" && args.size() >= 3) {
        // Writes a settings file for development into PASTA, from this base name and the server
        // settings.
        SettingsFile::writeForDevelopment(args.at(2), base, serverSettings());
        return 0;
    }
    return usage();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    try {
        // mid(1) drops the program name, so args.at(0) is the command.
        return run(application.arguments().mid(1));
    } catch (const db::DbError& e) {
        // DbError is caught first, so its own message() is printed rather than a generic text.
        err << "Erro de banco de dados: " << e.message() << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << "Erro: " << e.what() << "\n";
        return 1;
    }
}
