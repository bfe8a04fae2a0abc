// Operating the program as a club does: a base of the first version brought forward by a
// newer program on start, backup and restore with tervano-setup, and two desks (two program
// processes on the least-privilege account) sharing one server.
#include "core/settingsfile.h"
#include "db/database.h"
#include "db/query.h"
#include "db/schemaloader.h"
#include "tests/support/appfixture.h"
#include "tests/support/testdatabase.h"
#include "tools/setup/operacao.h"
#include "tools/setup/sampledata.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// Turns a UTF-8 C string, such as a build-time program path or a privilege name, into a QString.
QString P(const char* s)
{
    return QString::fromUtf8(s);
}

// Outcome of one finished child process; codigo stays -1 unless the process exited normally.
struct Resultado
{
    int codigo = -1;
    QString saida;
    QString erro;
};

// Starts the program with the given environment (the caller's own by default) and waits up to 90
// seconds; a failed start or timeout is only recorded as a failed expectation, so the test still
// gets a Resultado and goes on to its own checks.
Resultado executa(const QString& programa, const QStringList& argumentos,
                  const QProcessEnvironment& ambiente = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(ambiente);
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForStarted()) << programa.toStdString();
    EXPECT_TRUE(p.waitForFinished(90000)) << programa.toStdString();
    // A crash is reported as -1, so checks for exit code 0 or 1 cannot pass on whatever code a
    // crashed process leaves behind.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

Resultado setup(const QStringList& argumentos)
{
    return executa(P(TERVANO_SETUP_BIN), argumentos);
}

// A second working base on the test server, dropped with the test.
class OutraBase
{
public:
    // The simple name is the test's own plus the suffix, so each extra base gets a distinct name.
    // The server connection is opened at once because the destructor needs it to drop the base.
    explicit OutraBase(const char* sufixo) : m_simples(nomeSimplesDoTeste() + P(sufixo))
    {
        m_servidor.open(serverSettings());
    }
    // The base's own connection is closed before the drop. Because the object lives on the test's
    // stack, the base is dropped even when an ASSERT ends the test early.
    ~OutraBase()
    {
        m_conexao.close();
        db::SchemaLoader::dropDatabase(m_servidor, nome());
    }
    QString simples() const { return m_simples; }
    // simples() is what tools and settings files are given; nome() is the schema on the server.
    // For example, a test named x with suffix "_v1" gives "x_v1" and "tervano_x_v1".
    QString nome() const { return u"tervano_"_s + m_simples; }
    db::Database& servidor() { return m_servidor; }
    // Opened lazily, since the base must already exist: callers create it through servidor()
    // before their first conexao().
    db::Database& conexao()
    {
        if (!m_conexao.isOpen()) {
            db::ConnectionSettings s = serverSettings();
            s.database = nome();
            m_conexao.open(s);
        }
        return m_conexao;
    }

private:
    QString m_simples;
    db::Database m_servidor;
    db::Database m_conexao;
};

QStringList linhas(db::Database& db, const QString& sql, const QString& base = {})
{
    // :base is bound only when a base name is given, so plain queries such as SHOW GRANTS run
    // without parameters.
    db::Query q = base.isEmpty() ? db::Query::run(db, sql) : db::Query::run(db, sql, {{u":base"_s, base}});
    QStringList r;
    while (q.next()) {
        QStringList campos;
        // Each row becomes its values joined by '|', so whole result sets can be compared as
        // string lists.
        for (int i = 0; i < q.raw().record().count(); ++i)
            campos << q.value(i).toString();
        r << campos.join(u'|');
    }
    return r;
}

// Everything of a base's structure a program relies on, in a stable order.
QStringList estrutura(db::Database& db, const QString& base)
{
    QStringList r;
    r << linhas(
        db,
        u"SELECT table_name, engine FROM information_schema.tables WHERE table_schema = :base ORDER BY 1"_s,
        base);
    // COALESCE writes a NULL default as '-', so it can be told apart from an empty-string default,
    // which toString() would also turn into an empty field.
    r << linhas(
        db,
        u"SELECT table_name, column_name, column_type, is_nullable, COALESCE(column_default, '-'), extra "
        "FROM information_schema.columns WHERE table_schema = :base ORDER BY 1, 2"_s,
        base);
    r << linhas(db,
                u"SELECT table_name, index_name, seq_in_index, column_name, non_unique "
                "FROM information_schema.statistics WHERE table_schema = :base ORDER BY 1, 2, 3"_s,
                base);
    r << linhas(db,
                u"SELECT table_name, column_name, referenced_table_name, referenced_column_name "
                "FROM information_schema.key_column_usage WHERE table_schema = :base "
                "AND referenced_table_name IS NOT NULL ORDER BY 1, 2, 3"_s,
                base);
    // Tables with engines, columns, index columns and foreign keys, each in a fixed ORDER BY, so
    // two bases give equal lists only when these parts of their structure match.
    return r;
}

// Each table's row count and checksum.
QStringList conteudo(db::Database& db, const QString& base)
{
    QStringList r;
    for (const QString& tabela : linhas(
             db, u"SELECT table_name FROM information_schema.tables WHERE table_schema = :base ORDER BY 1"_s,
             base)) {
        // The name is backtick-quoted and qualified with the base, so this works over a connection
        // opened to another database, such as the plain server connection.
        const QString nome = u'`' + base + u"`.`"_s + tabela + u'`';
        const QString contagem = db::Query::scalar(db, u"SELECT COUNT(*) FROM "_s + nome).toString();
        db::Query soma = db::Query::run(db, u"CHECKSUM TABLE "_s + nome);
        EXPECT_TRUE(soma.next());
        // CHECKSUM TABLE returns the table name and then the checksum, hence value(1); equal row
        // count and checksum are taken as equal content.
        r << tabela + u'|' + contagem + u'|' + soma.value(1).toString();
    }
    return r;
}

TEST(OperacaoDb, ABaseOfTheFirstVersionIsBroughtForwardWhenANewerProgramStarts)
{
    db::Database& atual = testDb();
    OutraBase antiga("_v1");
    db::SchemaLoader::createDatabase(antiga.servidor(), antiga.nome(), true);
    const db::SchemaLoader primeiraVersao(P(TERVANO_VERSAO1_DIR));
    const db::SchemaLoader loader(sourceDbDir());
    primeiraVersao.createWorkingSchema(antiga.conexao());
    loader.loadFirstContent(antiga.conexao());
    ASSERT_EQ(loader.currentVersion(antiga.conexao()), 1);
    // A row added before migration lets the test check afterwards that data survives the
    // migration.
    db::Query::execute(antiga.conexao(),
                       u"INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo) "
                       "SELECT 1, id_cidade, id_estado, 'ANA LUIZA', 'SIM' FROM cidade LIMIT 1"_s);
    // Without this difference, the equality checked after the program runs would prove nothing.
    ASSERT_NE(estrutura(antiga.conexao(), antiga.nome()), estrutura(atual, testDatabaseName()))
        << "the first version's structure differs from today's";

    // The program itself, started against the old base, migrates it before its login window.
    QTemporaryDir pasta;
    // The settings file points at the old base. TERVANO_HOME makes the program read it, and the
    // offscreen platform lets the login window open without a display.
    SettingsFile::writeForDevelopment(pasta.path(), antiga.simples(), serverSettings());
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(u"TERVANO_HOME"_s, pasta.path());
    ambiente.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    const Resultado inicio = executa(P(TERVANO_BIN), {u"--verificar"_s}, ambiente);
    EXPECT_EQ(inicio.codigo, 0) << inicio.erro.toStdString();
    EXPECT_TRUE(inicio.saida.contains(u"Janela de login aberta."_s)) << inicio.saida.toStdString();

    // Once the program has exited, the old base must be at the latest version, match today's
    // structure and still hold the student.
    EXPECT_EQ(loader.currentVersion(antiga.conexao()), loader.latestVersion());
    EXPECT_EQ(estrutura(antiga.conexao(), antiga.nome()), estrutura(atual, testDatabaseName()));
    EXPECT_EQ(db::Query::scalar(antiga.conexao(), u"SELECT nome_aluno FROM aluno"_s).toString(),
              u"ANA LUIZA"_s);
    EXPECT_EQ(loader.migrate(antiga.conexao()), 0) << "a second start finds nothing to do";
}

TEST(OperacaoDb, ABackupRestoresExactlyAndARestoreNeverOverwritesUnasked)
{
    fillSampleData(testDb(), SampleDataOptions{40});
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"copia.sql"_s);
    const Resultado copia = setup({u"backup"_s, nomeSimplesDoTeste(), arquivo});
    ASSERT_EQ(copia.codigo, 0) << copia.erro.toStdString();
    // Only group and other read bits are checked; owner bits are not examined.
    EXPECT_EQ(QFileInfo(arquivo).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0)
        << "the dump holds personal data: owner only";

    OutraBase restaurada("_r");
    const Resultado volta = setup({u"restore"_s, restaurada.simples(), arquivo});
    ASSERT_EQ(volta.codigo, 0) << volta.erro.toStdString();
    const QStringList original = conteudo(testDb(), testDatabaseName());
    // More than 30 tables keeps the comparison from passing on two nearly empty lists.
    EXPECT_GT(original.size(), 30);
    EXPECT_EQ(conteudo(restaurada.servidor(), restaurada.nome()), original);
    EXPECT_EQ(estrutura(restaurada.servidor(), restaurada.nome()), estrutura(testDb(), testDatabaseName()));

    // A base with tables is not overwritten unless asked, and a failed restore changes nothing.
    db::Query::execute(restaurada.conexao(), u"DELETE FROM log"_s);
    // Deleting the log makes the base differ from the dump; this snapshot shows whether the later
    // failed restore changed anything.
    const QStringList alterada = conteudo(restaurada.servidor(), restaurada.nome());
    const Resultado recusada = setup({u"restore"_s, restaurada.simples(), arquivo});
    // Without --substituir, a restore onto a base that has tables must exit with 1.
    EXPECT_EQ(recusada.codigo, 1);
    EXPECT_TRUE(recusada.erro.contains(u"não está vazia; use --substituir"_s)) << recusada.erro.toStdString();
    QFile quebrado(pasta.filePath(u"quebrado.sql"_s));
    ASSERT_TRUE(quebrado.open(QIODevice::WriteOnly));
    // Two valid statements come before a line that is not SQL. After the failed run with
    // --substituir, the content must still equal alterada, so neither the old tables are lost nor
    // table t left behind.
    quebrado.write("CREATE TABLE t (a INT);\nINSERT INTO t VALUES (1);\nESTE NAO E SQL;\n");
    quebrado.close();
    const Resultado falhou =
        setup({u"restore"_s, restaurada.simples(), quebrado.fileName(), u"--substituir"_s});
    EXPECT_EQ(falhou.codigo, 1);
    EXPECT_EQ(conteudo(restaurada.servidor(), restaurada.nome()), alterada);

    const Resultado substitui = setup({u"restore"_s, restaurada.simples(), arquivo, u"--substituir"_s});
    EXPECT_EQ(substitui.codigo, 0) << substitui.erro.toStdString();
    EXPECT_EQ(conteudo(restaurada.servidor(), restaurada.nome()), original);
}

// A desk process; its answers are read line by line.
class Mesa
{
public:
    // Only starts the desk process; the caller must read its "pronta" through linha() before
    // sending commands.
    explicit Mesa(const QString& pasta)
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(u"TERVANO_HOME"_s, pasta);
        ambiente.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        m_processo.setProcessEnvironment(ambiente);
        m_processo.start(P(TERVANO_MESA_BIN), {});
    }
    ~Mesa()
    {
        // Closing the write channel ends the desk's input loop even if "sair" was never read;
        // after 20 seconds the process is killed.
        m_processo.write("sair\n");
        m_processo.closeWriteChannel();
        if (!m_processo.waitForFinished(20000))
            m_processo.kill();
    }
    QString linha()
    {
        // Waits up to 60 seconds at a time for a whole line. On a timeout it returns a marker
        // carrying the desk's stderr, so the failing assertion shows why.
        while (!m_processo.canReadLine())
            if (!m_processo.waitForReadyRead(60000))
                return u"(sem resposta) "_s + QString::fromUtf8(m_processo.readAllStandardError());
        return QString::fromUtf8(m_processo.readLine()).trimmed();
    }
    QString pede(const QString& comando)
    {
        m_processo.write((comando + u'\n').toUtf8());
        return linha();
    }
    // The cash book's first line and its descriptions.
    QStringList caixa()
    {
        // The first reply is the header, then descriptions until "fim". An empty cash book with an
        // empty entries label prints "caixa 0 ", trimmed to "caixa 0", and "fim" follows at once,
        // giving a one-element list.
        QStringList r{pede(u"caixa"_s)};
        // Stopping on the timeout marker keeps a hung desk from looping forever.
        for (QString l = linha(); l != u"fim" && !l.startsWith(u"(sem resposta)"_s); l = linha())
            r << l;
        return r;
    }

private:
    QProcess m_processo;
};

TEST(OperacaoDb, APaymentAtOneDeskIsInTheOtherDesksCashBookWithoutARestart)
{
    db::Database& db = testDb();
    // The cash book starts empty, so the desk's first count is 0.
    db::Query::execute(db, u"DELETE FROM caixa"_s);
    const qint64 aluno =
        db::Query::insert(db, u"INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo) "
                              "SELECT 1, id_cidade, id_estado, 'ANA LUIZA', 'SIM' FROM cidade LIMIT 1"_s);
    // One installment with status 'A' and bar code 77700001 for 123.45, due in five days, which
    // desk A settles and desk B then fails to find open.
    db::Query::execute(
        db,
        u"INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, valor, "
        "status, codigo_barras) VALUES (1, :a, 1, CURDATE(), CURDATE() + INTERVAL 5 DAY, 123.45, 'A', "
        "'77700001')"_s,
        {{u":a"_s, aluno}});

    // The desks' own account, with only what the program needs.
    const QString login = u"tervano_mesa_%1"_s.arg(QCoreApplication::applicationPid());
    // The process id in the login and password keeps parallel test runs from sharing one account.
    const QString senha = u"Mesa-%1-senha"_s.arg(QCoreApplication::applicationPid());
    setup::criaUsuarioMesa(serverSettings(), testDatabaseName(), login, senha, u"%"_s);
    // The account is dropped when the test's scope ends, even after an early ASSERT return.
    struct RemoveConta
    {
        QString login;
        ~RemoveConta()
        {
            db::Database s;
            s.open(serverSettings());
            db::Query::execute(s, u"DROP USER IF EXISTS '%1'@'%'"_s.arg(login));
        }
    } remove{login};
    // Each desk reaches the server over the network with that account.
    db::ConnectionSettings mesa = serverSettings();
    // With the socket cleared the connection goes over the network, matching the '%' host given to
    // the account.
    mesa.socket.clear();
    mesa.user = login;
    mesa.password = senha;
    db::Database comoMesa;
    comoMesa.open(mesa);
    const QString permissoes = linhas(comoMesa, u"SHOW GRANTS"_s).join(u'\n');
    comoMesa.close();
    for (const char* proibida : {"SUPER", "FILE", "ALL PRIVILEGES", "GRANT OPTION", "PROCESS"})
        EXPECT_FALSE(permissoes.contains(P(proibida))) << proibida << "\n" << permissoes.toStdString();
    // USAGE on *.* means no privilege over the server as a whole.
    EXPECT_TRUE(permissoes.contains(u"GRANT USAGE ON *.* TO"_s)) << "nothing on the server as a whole";

    QTemporaryDir pastaA;
    QTemporaryDir pastaB;
    // Both desks share one account and base but each has its own settings folder.
    SettingsFile::writeForDevelopment(pastaA.path(), nomeSimplesDoTeste(), mesa);
    SettingsFile::writeForDevelopment(pastaB.path(), nomeSimplesDoTeste(), mesa);
    Mesa a(pastaA.path());
    Mesa b(pastaB.path());
    ASSERT_EQ(a.linha(), u"pronta"_s);
    ASSERT_EQ(b.linha(), u"pronta"_s);

    EXPECT_EQ(b.caixa(), QStringList{u"caixa 0"_s}) << "no movement yet: the day panel is empty";
    // Desk A settles the installment through its own connection.
    EXPECT_EQ(a.pede(u"paga 77700001"_s), u"pago R$ 123,45"_s);
    // Desk B's caixa command closes and reopens the list screen, so the new entry must show up
    // without restarting B: one row, 123,45 in the entries label and the student's name in the
    // description.
    const QStringList depois = b.caixa();
    ASSERT_EQ(depois.size(), 2) << depois.join(u'\n').toStdString();
    EXPECT_EQ(depois[0], u"caixa 1 123,45"_s);
    EXPECT_TRUE(depois[1].contains(u"ANA LUIZA"_s)) << depois[1].toStdString();
    // The second desk gets the refusal for an installment with no open balance.
    EXPECT_EQ(b.pede(u"paga 77700001"_s),
              u"recusado "_s + u"Não há parcelas em aberto para esse código digitado"_s)
        << "the other desk finds it paid";
}

} // namespace
} // namespace tervano::test
