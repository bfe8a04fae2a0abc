/*
 * Finds the template folder, the absolute form of TERVANO_REPORTS when that is set and not empty,
 * otherwise recursos::caminho for "reports", and maps a template name to its .json file there.
 */
#include "reports/engine/reportfolder.h"

#include "core/recursos.h"
#include "reports/engine/reporterror.h"

#include <QDir>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace tervano::reports {

QString ReportFolder::folder()
{
    const QString overridden = qEnvironmentVariable("TERVANO_REPORTS");
    if (!overridden.isEmpty())
        return QDir(overridden).absolutePath();
    return recursos::caminho(u"reports"_s);
}

QString ReportFolder::templatePath(const QString& name)
{
    // Letters, digits, '_' and '-' only, so "../x" throws.
    static const QRegularExpression plain(u"^[A-Za-z0-9_-]+$"_s);
    if (!plain.match(name).hasMatch())
        throw ReportError(u"Nome de modelo de relatório inválido: %1"_s.arg(name));
    return QDir(folder()).filePath(name + u".json"_s);
}

} // namespace tervano::reports
