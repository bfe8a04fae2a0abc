#pragma once

#include "reports/engine/dataset.h"
#include "reports/engine/report.h"

#include <memory>
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace tervano::test {

// A report from template text written in the test itself.
std::unique_ptr<reports::Report> reportFromJson(const QByteArray& json);

// A dataset of `columns` holding `rows`.
reports::Dataset dataset(const QStringList& columns, const QList<QVariantList>& rows);

// The text pdftotext reads from `pdf` (layout kept), so a test checks what a person sees.
QString pdfText(const QString& pdf);

// Points TERVANO_REPORTS at the templates of this source tree.
void useSourceTemplates();

// A small JPEG, as a location's logo is stored.
QByteArray sampleJpeg();

} // namespace tervano::test
