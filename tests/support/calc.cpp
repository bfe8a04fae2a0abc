#include "tests/support/calc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

namespace tervano::test {

namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

QList<QStringList> lidoPeloCalc(const QString& csv, const QString& pastaTrabalho)
{
    const QString soffice = QStandardPaths::findExecutable(P("soffice"));
    if (soffice.isEmpty() ||
        !QFile::exists(QFileInfo(QFileInfo(soffice).canonicalFilePath()).dir().filePath(P("libsclo.so"))))
        return {};
    QProcess processo;
    processo.start(
        soffice, {P("-env:UserInstallation=") + QUrl::fromLocalFile(pastaTrabalho + P("/perfil")).toString(),
                  P("--headless"), P("--infilter=CSV:59,34,76,1,,1046"), P("--convert-to"), P("fods"),
                  P("--outdir"), pastaTrabalho, csv});
    if (!processo.waitForFinished(120000))
        return {{P("(LibreOffice não terminou)")}};
    QFile fods(QDir(pastaTrabalho).filePath(QFileInfo(csv).completeBaseName() + P(".fods")));
    if (!fods.open(QIODevice::ReadOnly))
        return {{P("(não convertido)")}};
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
            const QString tipo = a.value(P("office:value-type")).toString();
            if (a.hasAttribute(P("table:formula")))
                linhas.last() << P("formula:") + a.value(P("table:formula")).toString();
            else if (tipo == u"float")
                linhas.last() << tipo + u':' + a.value(P("office:value")).toString();
            else if (tipo == u"date")
                linhas.last() << tipo + u':' + a.value(P("office:date-value")).toString();
            else if (!tipo.isEmpty())
                linhas.last() << tipo + u':' +
                                     xml.readElementText(QXmlStreamReader::IncludeChildElements).trimmed();
        }
    }
    return linhas;
}

} // namespace tervano::test
