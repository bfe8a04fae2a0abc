#pragma once

#include "core/texto.h"
#include "documents/store/mergeformat.h"
#include "documents/store/xmlpart.h"

#include <memory>
#include <string>

namespace tervano::documents {

// OpenDocument text (.odt): the main text in content.xml, the page headers and footers in
// the master pages of styles.xml.
class OdtFormat : public MergeFormat
{
public:
    explicit OdtFormat(const ZipPackage& package);

    void insertAtStart(const TypedContent& content) override;
    void store(ZipPackage& package) override;
    QString extension() const override { return u".odt"_s; }

    // True when the package declares itself an OpenDocument text or text template.
    static bool recognises(const ZipPackage& package);

private:
    struct Prefixes
    {
        std::string office, text, style, fo, table;
    };

    void collect(pugi::xml_node node, int paragraph);
    double textWidthPoints() const;
    std::string uniqueStyleName(pugi::xml_node automaticStyles, const std::string& base) const;
    std::string paragraphStyle(pugi::xml_node automaticStyles, double pointSize, bool bold, bool compact);
    void appendText(pugi::xml_node paragraph, const QString& text);

    std::unique_ptr<XmlPart> m_content;
    std::unique_ptr<XmlPart> m_styles;
    Prefixes m_ns; // the prefixes what the merge writes into content.xml is named with
};

// Writes `text` into a text node of an OpenDocument paragraph. Consumers collapse runs of
// spaces there, so every space after the first of a run becomes a <text:s> element.
void writeOdfText(pugi::xml_node pcdata, const QString& text, const std::string& textPrefix);

} // namespace tervano::documents
