/*
 * Hands a CSV file to LibreOffice run headless, has it converted to a flat ODS file, then walks
 * that XML and gives back each row's typed cells as text. Two marker rows tell a stuck run or a
 * missing output apart from Calc not being installed, which yields an empty list.
 */
#include "tests/support/calc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {

namespace {

} // namespace

QList<QStringList> lidoPeloCalc(const QString& csv, const QString& pastaTrabalho)
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    // The binary is followed to its real path, and a library file must sit beside it; otherwise
    // the caller gets an empty list.
    if (soffice.isEmpty() ||
        !QFile::exists(QFileInfo(QFileInfo(soffice).canonicalFilePath()).dir().filePath(u"libsclo.so"_s)))
        return {};
    QProcess processo;
    // A profile inside pastaTrabalho keeps the run from using or changing the user's own profile.
    processo.start(
        soffice, {u"-env:UserInstallation="_s + QUrl::fromLocalFile(pastaTrabalho + u"/perfil"_s).toString(),
                  u"--headless"_s, u"--infilter=CSV:59,34,76,1,,1046"_s, u"--convert-to"_s, u"fods"_s,
                  u"--outdir"_s, pastaTrabalho, csv});
    // Waits at most 120000 ms, two minutes.
    if (!processo.waitForFinished(120000))
        return {{u"(LibreOffice não terminou)"_s}};
    QFile fods(QDir(pastaTrabalho).filePath(QFileInfo(csv).completeBaseName() + u".fods"_s));
    if (!fods.open(QIODevice::ReadOnly))
        return {{u"(não convertido)"_s}};
    QList<QStringList> linhas;
    QXmlStreamReader xml(&fods);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == u"table-row") {
            linhas.append(QStringList());
        } else if (xml.name() == u"table-cell" && !linhas.isEmpty()) {
            const auto a = xml.attributes();
            const QString tipo = a.value(u"office:value-type"_s).toString();
            // A formula wins over the value type. Cells with no value type add nothing, so an
            // empty cell takes no place in its row.
            if (a.hasAttribute(u"table:formula"_s))
                linhas.last() << u"formula:"_s + a.value(u"table:formula"_s).toString();
            else if (tipo == u"float")
                linhas.last() << tipo + u':' + a.value(u"office:value"_s).toString();
            else if (tipo == u"date")
                linhas.last() << tipo + u':' + a.value(u"office:date-value"_s).toString();
            else if (!tipo.isEmpty())
                linhas.last() << tipo + u':' +
                                     xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
    }
    return linhas;
}

} // namespace tervano::test
