/*
 * Opens a template as a zip package and picks the ODT or DOCX format handler from the package's
 * contents. Replacement, insertion, text extraction and saving are all routed through that
 * handler. A non-zip file is accepted only with a .doc or .rtf suffix, and is first turned into a
 * cached .docx by ConversorDoc. The package and the format are owned together. On save, the format
 * writes its changed XML back into the package, and only then is the package written to disk.
 */
#include "documents/store/documentmerge.h"

#include "documents/store/docxformat.h"
#include "documents/store/mergeerror.h"
#include "documents/store/odtformat.h"
#include "documents/store/pastassaida.h"
#include "documents/store/zippackage.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

DocumentMerge::DocumentMerge(std::unique_ptr<ZipPackage> package, std::unique_ptr<MergeFormat> format)
    : m_package(std::move(package)), m_format(std::move(format))
{
}

DocumentMerge::DocumentMerge(DocumentMerge&&) noexcept = default;
DocumentMerge& DocumentMerge::operator=(DocumentMerge&&) noexcept = default;
DocumentMerge::~DocumentMerge() = default;

DocumentMerge DocumentMerge::open(const QString& templatePath, const ConversorDoc& conversor)
{
    const QFileInfo info(templatePath);
    const QString shown = info.fileName();
    if (templatePath.isEmpty() || !info.isFile())
        throw MergeError(u"O modelo \"%1\" não foi encontrado."_s.arg(templatePath));

    QString readable = templatePath;
    // The file is judged by its content, not by its suffix, so a zip under any name skips
    // conversion.
    if (!looksLikeZip(templatePath)) {
        // Old binary Word files, and RTF saved under .doc, go through LibreOffice. A .docx
        // renamed to .doc is a zip and is read directly.
        const QString suffix = info.suffix().toLower();
        if (suffix != u"doc" && suffix != u"rtf")
            throw MergeError(u"O modelo \"%1\" não é um documento .docx, .odt ou .doc."_s.arg(shown));
        readable = conversor.paraDocx(templatePath);
    }

    auto package = std::make_unique<ZipPackage>(ZipPackage::read(readable));
    std::unique_ptr<MergeFormat> format;
    // ODT is tested first, by its mimetype entry; any other package holding [Content_Types].xml is
    // taken as DOCX.
    if (OdtFormat::recognises(*package))
        format = std::make_unique<OdtFormat>(*package);
    else if (package->contains(u"[Content_Types].xml"_s))
        format = std::make_unique<DocxFormat>(*package);
    else
        throw MergeError(u"O modelo \"%1\" não é um documento de texto .docx ou .odt."_s.arg(shown));
    return DocumentMerge(std::move(package), std::move(format));
}

int DocumentMerge::replace(const QString& placeholder, const QString& value)
{
    // The value is made plain once and the same text is used in every paragraph.
    const QString plain = plainValue(value);
    int count = 0;
    // Counts add up over the paragraphs of the main text, headers and footers alike; a placeholder
    // found nowhere gives 0.
    for (ParagraphText& paragraph : m_format->paragraphs())
        count += paragraph.replace(placeholder, plain);
    return count;
}

int DocumentMerge::replace(const std::vector<Placeholder>& placeholders)
{
    int count = 0;
    // Applied one after another, so each replacement sees the text left by the earlier values.
    for (const Placeholder& p : placeholders)
        count += replace(p.name, p.value);
    return count;
}

void DocumentMerge::insertAtStart(const TypedContent& content)
{
    m_format->insertAtStart(content);
}

QString DocumentMerge::extension() const
{
    return m_format->extension();
}

QString DocumentMerge::text() const
{
    QStringList lines;
    for (const ParagraphText& paragraph : m_format->paragraphs())
        lines << paragraph.text();
    return lines.join(u'\n');
}

QString DocumentMerge::save(const QString& folder, const QString& baseName)
{
    const QString name = PastasSaida::nomeSeguro(baseName) + extension();
    if (!QDir().mkpath(folder))
        throw MergeError(u"Não foi possível criar a pasta \"%1\"."_s.arg(folder));
    const QString path = QDir(folder).filePath(name);
    // The format's edits must reach the package before it is written, or the file on disk would
    // hold the template's unchanged XML.
    m_format->store(*m_package);
    m_package->write(path);
    return path;
}

} // namespace tervano::documents
