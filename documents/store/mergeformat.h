#pragma once

#include "documents/store/paragraphtext.h"

#include <QString>
#include <vector>

namespace tervano::documents {

struct TypedContent;
class ZipPackage;

// What a merge needs from one file format: the paragraphs of the main text and of the page
// headers and footers, typed content at the start of the main text, and writing back.
class MergeFormat
{
public:
    virtual ~MergeFormat() = default;

    std::vector<ParagraphText>& paragraphs() { return m_paragraphs; }
    virtual void insertAtStart(const TypedContent& content) = 0;
    // Puts the changed texts into the XML and the XML into `package`.
    virtual void store(ZipPackage& package) = 0;
    // ".docx" or ".odt": the output keeps the template's format.
    virtual QString extension() const = 0;

protected:
    std::vector<ParagraphText> m_paragraphs;
};

} // namespace tervano::documents
