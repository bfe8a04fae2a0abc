#include "core/processos.h"

#include "core/fileerror.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <csignal>
#include <sys/types.h>

using namespace Qt::StringLiterals;

namespace {

// How often the wait wakes up to look at the clock when no other event arrives.
constexpr int kTickMs = 20;

struct RunningProgram
{
    QString path;      // empty when the link cannot be read
    QString shortName; // the kernel's name, cut to 15 characters
};

RunningProgram programOf(const QString& procEntry)
{
    RunningProgram program;
    program.path = QFile::symLinkTarget(procEntry + u"/exe"_s);
    if (program.path.isEmpty()) {
        QFile comm(procEntry + u"/comm"_s);
        if (comm.open(QIODevice::ReadOnly))
            program.shortName = QString::fromUtf8(comm.readAll()).trimmed();
    }
    return program;
}

bool matches(const RunningProgram& program, const QString& name)
{
    auto same = [&name](const QString& candidate) {
        return !candidate.isEmpty() && candidate.compare(name, Qt::CaseInsensitive) == 0;
    };
    // The short name stands in only where the program link cannot be read (another user's
    // process): being cut short, it would otherwise let "tervano_atualiz" hit a longer name.
    if (program.path.isEmpty())
        return same(program.shortName);
    return same(program.path) || same(QFileInfo(program.path).fileName());
}

} // namespace

void PROAguarda(int segundos)
{
    QElapsedTimer elapsed; // monotonic: midnight or a clock change does not disturb it
    elapsed.start();
    // The tick wakes the event loop up even when nothing else happens, so the wait neither
    // spins the processor nor sleeps through the events it should handle.
    QTimer tick;
    tick.start(kTickMs);
    while (elapsed.elapsed() / 1000 <= segundos)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

bool FNCFinalizaProcesso(const QString& nome)
{
    if (nome.isEmpty())
        return false;
    const QDir proc(u"/proc"_s);
    bool lastSucceeded = false;
    for (const QString& entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (!isPid || pid <= 0)
            continue;
        if (!matches(programOf(proc.filePath(entry)), nome))
            continue;
        // SIGTERM lets the program end normally, as closing it would.
        lastSucceeded = ::kill(static_cast<pid_t>(pid), SIGTERM) == 0;
    }
    return lastSucceeded;
}

qint64 FNCTamanhoArquivo(const QString& caminho)
{
    QFile file(caminho);
    if (!file.open(QIODevice::ReadOnly))
        throw tervano::FileError(
            u"Não foi possível abrir o arquivo %1: %2"_s.arg(caminho, file.errorString()), caminho);
    return file.size();
}

void PROApagaArquivos(const QString& pasta)
{
    // An empty name would mean the current folder, which is never what a caller wants emptied.
    if (pasta.isEmpty())
        return;
    const QDir folder(pasta);
    const auto files = folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& file : files)
        QFile::remove(file.absoluteFilePath()); // one that stays is left as it is
}

bool FNCExecutaAguarda(const QString& programa, const QString& parametros, tervano::ShowMode modo)
{
    Q_UNUSED(modo)
    const QFileInfo program(programa);
    QProcess process;
    // A path is made absolute before the working folder changes under it; a bare name is
    // looked up on PATH.
    process.setProgram(programa.contains(u'/') ? program.absoluteFilePath() : programa);
    process.setArguments(QProcess::splitCommand(parametros));
    process.setWorkingDirectory(program.absolutePath());
    // The program talks to the same terminal as we do; nothing piles up in pipes while we wait.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    if (!process.waitForStarted(-1))
        return false;
    process.waitForFinished(-1);
    return true;
}
