#pragma once

#include "reports/engine/dataset.h"
#include "reports/engine/pagemodel.h"
#include "reports/engine/reporttemplate.h"

#include <memory>
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace tervano::reports {

// One report run: a template with its datasets bound by name ("frxDBDataset1", ...), its
// variables, and what the screen changed in it (header texts, the logo, a hidden band).
class Report
{
public:
    explicit Report(ReportTemplate layout);
    // The template `name` ("estados" reads estados.json) from the installed reports folder.
    static std::unique_ptr<Report> load(const QString& name);

    void setDataset(const QString& name, Dataset rows);
    void setVariable(const QString& name, const QVariant& value);

    // Objects and bands are found by name without regard to case; each returns whether it
    // found one. A text set here prints as it stands (no expressions).
    bool setText(const QString& objectName, const QString& text);
    // JPEG (or any picture Qt reads) bytes; bytes that do not decode leave the picture out.
    bool setPicture(const QString& objectName, const QByteArray& bytes);
    bool setBandVisible(const QString& bandName, bool visible);
    // Hides every object of that name, or shows it (also one the template marks "oculto");
    // a shown object still follows its "visivel" expression.
    bool setObjectVisible(const QString& objectName, bool visible);
    bool hasObject(const QString& objectName) const;

    // Lays the report out into pages. Throws ReportError for an unknown dataset, field or
    // variable, so a broken template shows itself the first time it runs.
    PreparedReport prepare();

    const ReportTemplate& layout() const { return m_layout; }
    const QString& title() const { return m_layout.title; }

private:
    friend class ReportBuilder;
    std::vector<ObjectDef*> objectsNamed(const QString& name);

    ReportTemplate m_layout;
    std::vector<std::pair<QString, Dataset>> m_datasets;
    std::vector<std::pair<QString, QVariant>> m_variables;
};

} // namespace tervano::reports
