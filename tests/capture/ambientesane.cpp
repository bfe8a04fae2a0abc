/*
 * Keeps one temporary folder for the whole process and points SANE_CONFIG_DIR at it on first use;
 * configura then rewrites dll.conf and test.conf there.
 */
#include "tests/capture/ambientesane.h"

#include <QFile>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {

namespace {

QTemporaryDir& pasta()
{
    static QTemporaryDir dir;
    // This static initializer runs once, so the variable is set only on the first call to pasta().
    static const bool definida = [] {
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(dir.path()));
        return true;
    }();
    Q_UNUSED(definida);
    return dir;
}

void escreve(const QString& nome, const QString& texto)
{
    QFile arquivo(pasta().filePath(nome));
    // If the file cannot be opened, nothing is written.
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        arquivo.write(texto.toUtf8());
}

} // namespace

QString AmbienteSane::opcoesPadrao()
{
    return u"number_of_devices 1\nmode Color\nresolution 50\ntest-picture \"Color pattern\"\n"_s;
}

void AmbienteSane::configura(bool comScanner, const QString& opcoes)
{
    // An empty dll.conf lists no backend, which the no-scanner cases rely on.
    escreve(u"dll.conf"_s, comScanner ? u"test\n"_s : QString());
    escreve(u"test.conf"_s, opcoes.isEmpty() ? opcoesPadrao() : opcoes);
}

} // namespace tervano::test
