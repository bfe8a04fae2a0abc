#pragma once

#include <QByteArray>
#include <QString>
#include <pugixml.hpp>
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

private:
    QString m_name;
    pugi::xml_document m_doc;
};

// "w" + "t" -> "w:t"; an empty prefix gives the bare name.
std::string qualified(const std::string& prefix, const char* local);

// A length of OpenDocument or CSS form ("21cm", "8.5in", "595pt", "210mm") in points, or
// `fallback` when it cannot be read.
double lengthInPoints(const char* text, double fallback);

} // namespace tervano::documents
