#pragma once

#include <QString>

namespace tervano::reports {

// Where the report templates live: the folder named by TERVANO_REPORTS when it is set
// (tests, a client trying a changed layout), otherwise "reports" beside the executable.
// Templates are plain files there so a layout can be adjusted without a rebuild.
class ReportFolder
{
public:
    static QString folder();
    // The file of template `name`; a name that is not a plain file name throws ReportError,
    // so nothing outside the folder is ever read.
    static QString templatePath(const QString& name);
};

} // namespace tervano::reports
