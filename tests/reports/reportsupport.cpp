/*
 * Helpers shared by the report tests. They build a report from JSON text under the name "teste",
 * build a Dataset from column names and rows, read a PDF's text through pdftotext, point the
 * template lookup at the source tree, and draw a small JPEG. useSourceTemplates sets an
 * environment variable, so it has to run before a test loads a shipped template.
 */
#include "tests/reports/reportsupport.h"

#include "reports/engine/reporttemplate.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QProcess>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {

std::unique_ptr<reports::Report> reportFromJson(const QByteArray& json)
{
    // "teste" is the template name that template errors quote in their messages.
    return std::make_unique<reports::Report>(reports::ReportTemplate::fromJson(json, u"teste"_s));
}

reports::Dataset dataset(const QStringList& columns, const QList<QVariantList>& rows)
{
    reports::Dataset data(columns);
    // Each QVariantList row is copied into the QVector that Dataset::addRow takes.
    for (const QVariantList& row : rows)
        data.addRow(QVector<QVariant>(row.begin(), row.end()));
    return data;
}

QString pdfText(const QString& pdf)
{
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // A timeout or a non-zero exit records a non-fatal failure. Whatever text was read is still
    // returned, so the test's own checks then report what is missing.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

void useSourceTemplates()
{
    // TERVANO_SOURCE_REPORTS_DIR is a build-time define that holds the template folder of this
    // source tree.
    qputenv("TERVANO_REPORTS", TERVANO_SOURCE_REPORTS_DIR);
}

QByteArray sampleJpeg()
{
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setBrush(QColor(20, 90, 160));
    painter.drawEllipse(10, 10, 100, 100);
    // Painting must end before the image is encoded.
    painter.end();
    QByteArray bytes;
    // The QBuffer writes straight into `bytes`, so the encoded JPEG ends up in the returned array.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

} // namespace tervano::test
