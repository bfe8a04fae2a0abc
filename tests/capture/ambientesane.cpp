#include "tests/capture/ambientesane.h"

#include <QFile>
#include <QTemporaryDir>

namespace tervano::test {

namespace {

QTemporaryDir& pasta()
{
    static QTemporaryDir dir;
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
    if (arquivo.open(QIODevice::WriteOnly | QIODevice::Truncate))
        arquivo.write(texto.toUtf8());
}

} // namespace

QString AmbienteSane::opcoesPadrao()
{
    return QStringLiteral("number_of_devices 1\nmode Color\nresolution 50\ntest-picture \"Color pattern\"\n");
}

void AmbienteSane::configura(bool comScanner, const QString& opcoes)
{
    escreve(QStringLiteral("dll.conf"), comScanner ? QStringLiteral("test\n") : QString());
    escreve(QStringLiteral("test.conf"), opcoes.isEmpty() ? opcoesPadrao() : opcoes);
}

} // namespace tervano::test
