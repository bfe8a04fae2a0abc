/*
 * Checks the process and file helpers: a wait that keeps handling events, a file's size, deleting
 * a folder's files, starting a program and waiting for it, and ending processes by name. The file
 * tests work inside QTemporaryDir folders. The process tests use /bin programs and a renamed copy
 * of sleep, so a kill by name reaches only what they started. Fixtures kill every process they
 * started when each test ends.
 */
#include "core/fileerror.h"
#include "core/processos.h"

#include <gtest/gtest.h>
#include <memory>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Returns false when the file cannot be opened or not every byte was written, so callers can
// ASSERT on it.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// PROAguarda(0) must last at least a second and still deliver the 100 ms timer, which fires only
// if events are processed during the wait. A negative count returns at once.
TEST(Aguarda, WaitsUntilMoreThanTheWholeSecondsAndHandlesEventsMeanwhile)
{
    bool timerFired = false;
    QTimer::singleShot(100, [&timerFired] { timerFired = true; });
    QElapsedTimer clock;
    clock.start();
    PROAguarda(0);
    EXPECT_GE(clock.elapsed(), 1000); // "more than 0 whole seconds" is one whole second
    EXPECT_LT(clock.elapsed(), 3000);
    EXPECT_TRUE(timerFired);

    clock.restart();
    PROAguarda(-1);
    EXPECT_LT(clock.elapsed(), 500);
}

TEST(TamanhoArquivo, GivesTheSizeOrThrowsWhenTheFileCannotBeOpened)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString full = dir.filePath(u"foto.jpg"_s);
    const QString empty = dir.filePath(u"vazio"_s);
    ASSERT_TRUE(writeFile(full, QByteArray(1234, 'x')));
    ASSERT_TRUE(writeFile(empty, QByteArray()));
    EXPECT_EQ(FNCTamanhoArquivo(full), 1234);
    EXPECT_EQ(FNCTamanhoArquivo(empty), 0);

    // A missing file and a folder both count as unopenable. The FileError must carry the exact
    // path and the Portuguese message.
    const QString unopenable[] = {dir.filePath(u"nao_existe.jpg"_s), dir.path()};
    for (const QString& path : unopenable) {
        SCOPED_TRACE(path.toStdString());
        try {
            FNCTamanhoArquivo(path);
            ADD_FAILURE() << "no error for a file that cannot be opened";
        } catch (const tervano::FileError& error) {
            EXPECT_EQ(error.path(), path);
            EXPECT_TRUE(error.message().startsWith(u"Não foi possível abrir o arquivo "_s));
        }
    }
}

// A folder with files of several kinds and a subfolder that must survive.
class ApagaArquivos : public testing::TestWithParam<bool>
{
protected:
    // Hidden and extension-less files are included, so deleting only names with a dot would leave
    // files behind and fail.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"sub"_s));
        for (const QString& name : {u"a.txt"_s, u"sem_extensao"_s, u".oculto"_s, u"sub/dentro.txt"_s})
            ASSERT_TRUE(writeFile(m_dir.filePath(name), QByteArrayLiteral("x")));
    }

    QStringList filesLeft() const
    {
        // Lists files, hidden ones included, but no folders, so sub is never counted.
        return QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }

    QTemporaryDir m_dir;
};

TEST_P(ApagaArquivos, DeletesTheFilesOfTheFolderButNotItsSubfolders)
{
    const bool trailingSeparator = GetParam();
    // Runs once with and once without a trailing slash on the folder path.
    PROApagaArquivos(trailingSeparator ? m_dir.path() + u'/' : m_dir.path());
    EXPECT_TRUE(filesLeft().isEmpty()) << filesLeft().join(u", "_s).toStdString();
    EXPECT_TRUE(QFile::exists(m_dir.filePath(u"sub/dentro.txt"_s)));
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutTrailingSeparator, ApagaArquivos, testing::Bool());

TEST_F(ApagaArquivos, AnEmptyFolderNameDeletesNothingInTheCurrentFolder)
{
    const QString previous = QDir::currentPath();
    // Moves into the fixture folder so that an empty name taken as the current folder would delete
    // its three top-level files. The old folder is restored before the checks.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    PROApagaArquivos(QString());
    QDir::setCurrent(previous);
    EXPECT_EQ(filesLeft().size(), 3);
}

TEST(ExecutaAguarda, ReportsWhetherTheProgramStarted)
{
    const struct
    {
        QString program;
        bool started;
    } cases[] = {
        {u"/bin/true"_s, true},
        {u"/bin/false"_s, true}, // its exit code does not matter
        {u"/nao/existe/Atualizacao"_s, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        EXPECT_EQ(FNCExecutaAguarda(c.program, QString(), tervano::ShowMode::Normal), c.started);
    }
}

TEST(ExecutaAguarda, RunsInTheProgramsFolderWithSplitArgumentsAndWaitsForTheEnd)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString script = dir.filePath(u"registra.sh"_s);
    // It writes only after a pause, so the output is complete only if we waited for it.
    ASSERT_TRUE(
        writeFile(script, QByteArrayLiteral("#!/bin/sh\n"
                                            "sleep 0.5\n"
                                            "pwd -P > saida.txt\n"
                                            "for a in \"$@\"; do printf '%s\\n' \"$a\" >> saida.txt; done\n"
                                            "echo fim >> saida.txt\n")));
    ASSERT_TRUE(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // Quotes group b c into one argument, while ;touch, x and $HOME pass through literally. No
    // shell runs, so no file x appears and $HOME is not expanded.
    ASSERT_TRUE(FNCExecutaAguarda(script, uR"(a "b c" ;touch x $HOME)"_s, tervano::ShowMode::Hidden));

    QFile output(dir.filePath(u"saida.txt"_s));
    ASSERT_TRUE(output.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(output.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // pwd -P prints the resolved path, so the expected working folder is the canonical one.
    const QStringList expected{
        QDir(dir.path()).canonicalPath(), u"a"_s, u"b c"_s, u";touch"_s, u"x"_s, u"$HOME"_s, u"fim"_s};
    EXPECT_EQ(lines, expected);
    EXPECT_FALSE(QFile::exists(dir.filePath(u"x"_s))) << "the parameters went through a shell";
}

// A copy of sleep under a name no other process on the machine has, so that ending
// processes by name can only hit what the test started.
class FinalizaProcesso : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // Fixed width keeps the name longer than the kernel's 15-character short name.
        m_name = u"tvsleep_%1_%2"_s.arg(QCoreApplication::applicationPid(), 7, 10, QChar(u'0'))
                     .arg(QRandomGenerator::global()->bounded(1000000), 6, 10, QChar(u'0'));
        m_path = m_dir.filePath(m_name);
        ASSERT_TRUE(QFile::copy(u"/bin/sleep"_s, m_path));
        ASSERT_TRUE(QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void TearDown() override
    {
        // Kills whatever is still running, so a failed test leaves no 30-second sleeps behind.
        for (const auto& process : m_processes) {
            process->kill();
            process->waitForFinished(5000);
        }
    }

    // Each process is kept in m_processes so TearDown reaches it. It sleeps 30 seconds, so it is
    // still running when the test ends it.
    QProcess& start()
    {
        auto& process = m_processes.emplace_back(std::make_unique<QProcess>());
        process->start(m_path, {u"30"_s});
        EXPECT_TRUE(process->waitForStarted(5000));
        return *process;
    }

    QTemporaryDir m_dir;
    QString m_name;
    QString m_path;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

TEST_F(FinalizaProcesso, EndsEveryProcessWhoseFileNameOrPathMatchesIgnoringCase)
{
    // Tries the file name in upper case, then the canonical full path, each against two fresh
    // processes that must both end.
    const QString names[] = {m_name.toUpper(), QFileInfo(m_path).canonicalFilePath()};
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        QProcess& first = start();
        QProcess& second = start();
        ASSERT_EQ(first.state(), QProcess::Running);
        EXPECT_TRUE(FNCFinalizaProcesso(name));
        EXPECT_TRUE(first.waitForFinished(5000));
        EXPECT_TRUE(second.waitForFinished(5000));
        EXPECT_EQ(first.exitStatus(), QProcess::CrashExit); // ended by the signal, not by itself
    }
}

TEST_F(FinalizaProcesso, NothingMatchingGivesFalseAndEndsNothing)
{
    QProcess& running = start();
    // Names that extend or cut the real name must match nothing.
    EXPECT_FALSE(FNCFinalizaProcesso(m_name + u"_outro"_s));
    EXPECT_FALSE(FNCFinalizaProcesso(m_name.left(m_name.size() - 1)));
    // The kernel keeps only the first 15 characters as the process's short name.
    EXPECT_FALSE(FNCFinalizaProcesso(m_name.left(15)));
    EXPECT_FALSE(FNCFinalizaProcesso(QString()));
    // Still running after 300 ms shows nothing was ended.
    EXPECT_FALSE(running.waitForFinished(300));
    EXPECT_EQ(running.state(), QProcess::Running);
}

} // namespace
