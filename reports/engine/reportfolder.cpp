#include "reports/engine/reportfolder.h"

#include "reports/engine/reporterror.h"
#include "core/recursos.h"

#include <QDir>
#include <QRegularExpression>

namespace tervano::reports {

QString ReportFolder::folder()
{
    const QString overridden = qEnvironmentVariable("TERVANO_REPORTS");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
    return recursos::caminho(QStringLiteral("reports"));
}

QString ReportFolder::templatePath(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!plain.match(name).hasMatch())
        throw ReportError(QStringLiteral("Nome de modelo de relatório inválido: %1").arg(name));
    return QDir(folder()).filePath(name + QStringLiteral(".json"));
}

} // namespace tervano::reports
