/*
 * Helpers for the document tests. escreveModelo builds a minimal DOCX or ODT template from fixed
 * XML parts and writes it as a package. libreOfficeInstalado tells whether soffice and pdftotext
 * are both on the PATH. textoPdf runs the two in turn to get a document's text as it would print.
 * The templates hold placeholders split across runs, in capitals, repeated, and broken by a tab,
 * plus a header with two placeholders.
 */
#include "tests/documents/modelosteste.h"

#include "documents/store/zippackage.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {

namespace {

// Content types for the DOCX package, with overrides for the body and the single header part.
const QByteArray kDocxContentTypes = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/word/document.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/><Override PartName="/word/header1.xml" ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.header+xml"/></Types>)";

const QByteArray kDocxRels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="word/document.xml"/></Relationships>)";

// Links the body to the header under id rId7, which the body's w:headerReference uses.
const QByteArray kDocxDocumentRels = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId7" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/header" Target="header1.xml"/></Relationships>)";

// Runs split the way spell checking and later edits leave them.
const QByteArray kDocxDocument =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><w:body>)"
    R"(<w:p><w:r><w:t xml:space="preserve">Aluno: </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>[nome_</w:t></w:r><w:proofErr w:type="spellStart"/><w:r><w:rPr><w:i/></w:rPr><w:t>ALU</w:t></w:r><w:proofErr w:type="spellEnd"/><w:r><w:t>no]</w:t></w:r><w:r><w:t xml:space="preserve"> fim</w:t></w:r></w:p>)"
    R"(<w:p><w:r><w:t>[NOME_ALUNO] e [nome_aluno] de novo</w:t></w:r></w:p>)"
    R"(<w:p><w:r><w:t>Empresa [nome_empresa] sede_escola [a-z] [vazio]</w:t></w:r></w:p>)"
    R"(<w:p><w:r><w:t>[nome</w:t><w:tab/><w:t>_aluno]</w:t></w:r></w:p>)"
    R"(<w:sectPr><w:headerReference w:type="default" r:id="rId7"/><w:pgSz w:w="11906" w:h="16838"/><w:pgMar w:top="1418" w:right="1134" w:bottom="1134" w:left="1701" w:header="567" w:footer="567" w:gutter="0"/></w:sectPr></w:body></w:document>)";

// [sede_escola] is split over a plain run and a bold one, and [SEDE_CIDADE] is in capitals.
const QByteArray kDocxHeader = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:p><w:r><w:t>[sede_</w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>escola]</w:t></w:r></w:p><w:p><w:r><w:t>[SEDE_CIDADE]</w:t></w:r></w:p></w:hdr>)";

const QByteArray kOdtManifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2"><manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/><manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/><manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/></manifest:manifest>)";

// Declares T1 as bold and T2 as italic, so the formatting test can expect the value in the T1
// span. Body text follows text:sequence-decls, which must stay first.
const QByteArray kOdtContent =
    R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2"><office:automatic-styles><style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style><style:style style:name="T2" style:family="text"><style:text-properties fo:font-style="italic"/></style:style></office:automatic-styles><office:body><office:text><text:sequence-decls><text:sequence-decl text:display-outline-level="0" text:name="Table"/></text:sequence-decls>)"
    R"(<text:p>Aluno: <text:span text:style-name="T1">[nome_</text:span><text:span text:style-name="T2">ALU</text:span>no] fim</text:p>)"
    R"(<text:p>[NOME_ALUNO] e [nome_aluno] de novo</text:p>)"
    R"(<text:p>Empresa [nome_empresa] sede_escola [a-z] [vazio]</text:p>)"
    R"(<text:p>[nome<text:tab/>_aluno]</text:p>)"
    R"(</office:text></office:body></office:document-content>)";

// The header sits in the Standard master page of styles.xml, not in content.xml. Its page layout
// gives A4 with 3 cm and 2 cm side margins.
const QByteArray kOdtStyles = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document-styles xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0" xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2"><office:automatic-styles><style:page-layout style:name="pm1"><style:page-layout-properties fo:page-width="21cm" fo:page-height="29.7cm" fo:margin-left="3cm" fo:margin-right="2cm" fo:margin-top="2cm" fo:margin-bottom="2cm"/></style:page-layout></office:automatic-styles><office:master-styles><style:master-page style:name="Standard" style:page-layout-name="pm1"><style:header><text:p>[sede_<text:span>escola]</text:span></text:p><text:p>[SEDE_CIDADE]</text:p></style:header></style:master-page></office:master-styles></office:document-styles>)";

} // namespace

QString escreveModelo(Formato formato, const QString& pasta, const QString& nome)
{
    documents::ZipPackage package;
    // Entries are written in the order set here. For ODT the mimetype entry is set first.
    if (formato == Formato::Docx) {
        package.setEntry(u"[Content_Types].xml"_s, kDocxContentTypes);
        package.setEntry(u"_rels/.rels"_s, kDocxRels);
        package.setEntry(u"word/_rels/document.xml.rels"_s, kDocxDocumentRels);
        package.setEntry(u"word/document.xml"_s, kDocxDocument);
        package.setEntry(u"word/header1.xml"_s, kDocxHeader);
    } else {
        package.setEntry(u"mimetype"_s, QByteArrayLiteral("application/vnd.oasis.opendocument.text"));
        package.setEntry(u"META-INF/manifest.xml"_s, kOdtManifest);
        package.setEntry(u"content.xml"_s, kOdtContent);
        package.setEntry(u"styles.xml"_s, kOdtStyles);
    }
    // Creates the folder and any missing parents, since callers pass paths that may not exist yet.
    QDir().mkpath(pasta);
    const QString path = QDir(pasta).filePath(nome + (formato == Formato::Docx ? u".docx"_s : u".odt"_s));
    package.write(path);
    return path;
}

bool libreOfficeInstalado()
{
    // True only when both programs are found, because textoPdf needs both.
    return !QStandardPaths::findExecutable(u"soffice"_s).isEmpty() &&
           !QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty();
}

// Returns an empty string if either program times out or exits with a non-zero code. Callers treat
// that as a failed conversion.
QString textoPdf(const QString& documento, const QString& pastaTrabalho)
{
    const QString saida = QDir(pastaTrabalho).filePath(u"pdf"_s);
    QProcess soffice;
    // -env:UserInstallation gives soffice its own profile under the working folder, and --outdir
    // sends the PDF to a pdf subfolder there.
    soffice.start(QStandardPaths::findExecutable(u"soffice"_s),
                  {u"-env:UserInstallation="_s +
                       QUrl::fromLocalFile(QDir(pastaTrabalho).filePath(u"perfil"_s)).toString(),
                   u"--headless"_s, u"--convert-to"_s, u"pdf"_s, u"--outdir"_s, saida, documento});
    if (!soffice.waitForFinished(180000) || soffice.exitCode() != 0)
        return {};
    // soffice names the PDF after the document's name with only its last suffix replaced, so
    // "Listagem de Viagem - Ônibus.docx" becomes "Listagem de Viagem - Ônibus.pdf".
    const QString pdf = QDir(saida).filePath(QFileInfo(documento).completeBaseName() + u".pdf"_s);
    QProcess pdftotext;
    // -layout keeps columns apart with spaces, and "-" sends the text to standard output, which is
    // read here as UTF-8.
    pdftotext.start(QStandardPaths::findExecutable(u"pdftotext"_s), {u"-layout"_s, pdf, u"-"_s});
    if (!pdftotext.waitForFinished(60000) || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

} // namespace tervano::test
