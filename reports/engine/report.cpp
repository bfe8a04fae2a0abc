/*
 * Holds one report run: the template, plus datasets and variables kept in insertion order under
 * names matched without regard to case. The screen's changes are written straight into the
 * template's objects and bands. Setting a name again replaces its value in place. prepare hands
 * the whole run to a ReportBuilder, which reads these members as a friend.
 */
#include "reports/engine/report.h"

#include "reports/engine/reportbuilder.h"
#include "reports/engine/reportfolder.h"

namespace tervano::reports {

Report::Report(ReportTemplate layout) : m_layout(std::move(layout)) {}

std::unique_ptr<Report> Report::load(const QString& name)
{
    return std::make_unique<Report>(ReportTemplate::fromFile(ReportFolder::templatePath(name)));
}

void Report::setDataset(const QString& name, Dataset rows)
{
    // An existing name gets its rows replaced, keeping its first spelling and position; a new name
    // is appended at the end.
    for (auto& [key, data] : m_datasets) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            data = std::move(rows);
            return;
        }
    }
    m_datasets.emplace_back(name, std::move(rows));
}

void Report::setVariable(const QString& name, const QVariant& value)
{
    for (auto& [key, current] : m_variables) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            current = value;
            return;
        }
    }
    m_variables.emplace_back(name, value);
}

std::vector<ObjectDef*> Report::objectsNamed(const QString& name)
{
    std::vector<ObjectDef*> found;
    // Every band of the layout is searched, so all objects that share a name come back.
    for (BandDef* band : m_layout.allBands())
        for (ObjectDef& object : band->objects)
            if (object.name.compare(name, Qt::CaseInsensitive) == 0)
                found.push_back(&object);
    return found;
}

bool Report::setText(const QString& objectName, const QString& text)
{
    const auto objects = objectsNamed(objectName);
    for (ObjectDef* object : objects)
        object->text = TextTemplate::literal(text);
    return !objects.empty();
}

bool Report::setPicture(const QString& objectName, const QByteArray& bytes)
{
    const auto objects = objectsNamed(objectName);
    QImage image;
    // Empty bytes skip decoding and leave a null image, so every object of that name loses its
    // picture and the call returns false.
    if (!bytes.isEmpty())
        image.loadFromData(bytes);
    // One decoded image shared by every page, so a PDF embeds the logo once.
    const auto shared = image.isNull() ? nullptr : std::make_shared<const QImage>(std::move(image));
    for (ObjectDef* object : objects)
        object->picture = shared;
    // Returns true only when an object was found and the bytes decoded.
    return !objects.empty() && shared;
}

bool Report::setBandVisible(const QString& bandName, bool visible)
{
    bool found = false;
    for (BandDef* band : m_layout.allBands()) {
        if (band->name.compare(bandName, Qt::CaseInsensitive) == 0) {
            band->visible = visible;
            found = true;
        }
    }
    return found;
}

bool Report::setObjectVisible(const QString& objectName, bool visible)
{
    const auto objects = objectsNamed(objectName);
    for (ObjectDef* object : objects)
        object->hidden = !visible;
    return !objects.empty();
}

bool Report::hasObject(const QString& objectName) const
{
    // objectsNamed only reads the layout in this call; the pointers are counted and never used.
    return !const_cast<Report*>(this)->objectsNamed(objectName).empty();
}

PreparedReport Report::prepare()
{
    return ReportBuilder(*this).build();
}

} // namespace tervano::reports
