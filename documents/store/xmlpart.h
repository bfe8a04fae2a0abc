#pragma once

#include <optional>
#include <pugixml.hpp>
#include <QByteArray>
#include <QString>
#include <string>

namespace tervano::documents {

// One XML part of a document package, parsed so that writing it back changes nothing but
// what the merge touched: whitespace-only text is kept (it is a visible space in ODF and in
// preserved Word runs) and the output is not re-indented.
class XmlPart
{
public:
    XmlPart(QString name, const QByteArray& bytes);

    const QString& name() const { return m_name; }
    pugi::xml_document& doc() { return m_doc; }
    pugi::xml_node root() const { return m_doc.document_element(); }
    QByteArray serialize() const;

    // The prefix the part's root binds to `uri` ("w", "text", ...), or "" for the default
    // namespace; producers other than the usual ones may choose other prefixes.
    std::string prefixFor(const char* uri) const;

    // A prefix bound to `uri` on the root, declaring `preferred` (or a free variant of it) there
    // when the part has none; never "" so that it serves attributes as well as elements.
    std::string declare(const char* uri, const char* preferred);

private:
    QString m_name;
    pugi::xml_document m_doc;
};

// Namespace-aware reading, for parts whose producers declare namespaces wherever XML allows
// (on any element, with any prefix, or as the default namespace).

// The namespace URI the prefix of `element`'s name is bound to where it stands; "" when unbound.
std::string namespaceOf(pugi::xml_node element);
// The prefix bound to `uri` where `node` stands ("" for the default namespace), if any.
std::optional<std::string> prefixInScope(pugi::xml_node node, const char* uri);
// Whether `node` is the element `local` of namespace `uri`, whatever prefix it is written with.
bool isElement(pugi::xml_node node, const char* uri, const char* local);
pugi::xml_node childElement(pugi::xml_node parent, const char* uri, const char* local);
// The value of the attribute `local` of namespace `uri`, or "" when absent.
const char* attributeValue(pugi::xml_node element, const char* uri, const char* local);

// "w" + "t" -> "w:t"; an empty prefix gives the bare name.
std::string qualified(const std::string& prefix, const char* local);

// A length of OpenDocument or CSS form ("21cm", "8.5in", "595pt", "210mm") in points, or
// `fallback` when it cannot be read.
double lengthInPoints(const char* text, double fallback);

} // namespace tervano::documents
