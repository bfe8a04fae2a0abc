#pragma once

#include "core/texto.h"
#include "documents/store/mergeformat.h"
#include "documents/store/xmlpart.h"

#include <memory>
#include <string>

namespace tervano::documents {

// Office Open XML text (.docx): the main document part and every header and footer part it
// refers to.
class DocxFormat : public MergeFormat
{
public:
    explicit DocxFormat(const ZipPackage& package);

    void insertAtStart(const TypedContent& content) override;
    void store(ZipPackage& package) override;
    QString extension() const override { return u".docx"_s; }

private:
    struct Story
    {
        std::unique_ptr<XmlPart> part;
        std::string w; // prefix of the WordprocessingML namespace in this part
    };

    void collect(const Story& story, pugi::xml_node node, int paragraph);
    double textWidthPoints() const;

    std::vector<Story> m_stories; // the main document first
};

} // namespace tervano::documents
