/*
 * Finds the folder of the program's shipped files, and whether it is an installation, the first
 * time either is asked. local keeps procura's result in a function-local static, so pasta, caminho
 * and instalado all answer from one lookup. pastaBanco alone can be redirected by the environment.
 */
#include "core/recursos.h"

#include <QCoreApplication>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::recursos {

namespace {

struct Local
{
    QString pasta;
    bool instalado = false;
};

Local procura()
{
    // The build tree: the program beside its files, tools and tests in subfolders of it.
    QDir dir(QCoreApplication::applicationDirPath());
    // Looks in the executable's folder and up to three parents for db/schema.
    for (int nivel = 0; nivel < 4; ++nivel) {
        if (QDir(dir.filePath(u"db/schema"_s)).exists())
            return {dir.absolutePath(), false};
        if (!dir.cdUp())
            break;
    }
    const QDir instalacao(QCoreApplication::applicationDirPath() + u"/../share/tervano"_s);
    if (instalacao.exists())
        return {instalacao.absolutePath(), true};
    // With neither layout present, the executable's own folder is used, marked as not installed.
    return {QCoreApplication::applicationDirPath(), false};
}

const Local& local()
{
    static const Local l = procura();
    return l;
}

} // namespace

QString pasta()
{
    return local().pasta;
}

QString caminho(const QString& relativo)
{
    return QDir(pasta()).filePath(relativo);
}

bool instalado()
{
    return local().instalado;
}

QString pastaBanco()
{
    // A set variable overrides the db folder, whichever layout was found.
    const QString doAmbiente = qEnvironmentVariable("TERVANO_DB_RESOURCES");
    if (!doAmbiente.isEmpty())
        return doAmbiente;
    return caminho(u"db"_s);
}

} // namespace tervano::recursos
