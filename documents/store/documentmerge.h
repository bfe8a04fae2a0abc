#pragma once

#include "documents/store/conversordoc.h"
#include "documents/store/typedcontent.h"

#include <memory>
#include <QString>
#include <vector>

namespace tervano::documents {

class MergeFormat;
class ZipPackage;

// A placeholder of a template ("[nome_aluno]") and the text that takes its place.
struct Placeholder
{
    QString name;
    QString value;
};

// One document made from a word-processor template (.docx, .odt, or .doc through
// LibreOffice), read and written in-process. The template file is only ever read.
//
//     DocumentMerge merge = DocumentMerge::open(modelo);
//     merge.replace(cabecalho);
//     merge.replace(corpo);
//     const QString arquivo = merge.save(pasta, nomeAluno);
//
// Replacement rules: every occurrence, letter case ignored, the name taken literally
// (brackets are plain characters), in the main text and in every page header and footer;
// a placeholder the template lacks is no error; an empty value removes the placeholder;
// a value is inserted as text, never as markup.
class DocumentMerge
{
public:
    // Throws MergeError with a Portuguese message: file missing, not a text document,
    // or a .doc that cannot be converted.
    static DocumentMerge open(const QString& templatePath, const ConversorDoc& conversor = ConversorDoc());

    DocumentMerge(DocumentMerge&&) noexcept;
    DocumentMerge& operator=(DocumentMerge&&) noexcept;
    ~DocumentMerge();

    // Returns how many occurrences were replaced.
    int replace(const QString& placeholder, const QString& value);
    // In the given order, so a later placeholder is also replaced inside earlier values.
    int replace(const std::vector<Placeholder>& placeholders);

    // Paragraphs (and a table) typed at the start of the main text.
    void insertAtStart(const TypedContent& content);

    // ".docx" or ".odt".
    QString extension() const;
    // The visible text, one paragraph a line: the main text first, then headers and footers.
    // Typed content shows only once the saved document is opened again.
    QString text() const;

    // Saves as `folder` + `baseName` (made safe as a file name) + extension(), creating the
    // folder with its parents and replacing an earlier file of that name. Returns the path.
    QString save(const QString& folder, const QString& baseName);

private:
    DocumentMerge(std::unique_ptr<ZipPackage> package, std::unique_ptr<MergeFormat> format);

    std::unique_ptr<ZipPackage> m_package;
    std::unique_ptr<MergeFormat> m_format;
};

} // namespace tervano::documents
