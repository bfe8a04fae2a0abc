/*
 * Wraps one XML part of a template. The constructor parses the bytes, keeping whitespace-only text
 * and the declaration, and serialize writes the tree back unformatted. The free helpers resolve
 * namespaces by walking xmlns attributes up the element chain, because pugixml works only with
 * qualified names. prefixFor and declare look only at the root element's declarations, while the
 * other helpers use whatever declarations are in scope at a given node. lengthInPoints converts
 * length strings with a unit suffix into points.
 */
#include "documents/store/xmlpart.h"

#include "documents/store/mergeerror.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

XmlPart::XmlPart(QString name, const QByteArray& bytes) : m_name(std::move(name))
{
    // parse_ws_pcdata keeps text nodes made only of spaces, which inside a paragraph are visible
    // content; without it, a run holding a single space would be lost.
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration;
    const pugi::xml_parse_result result =
        m_doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), options, pugi::encoding_utf8);
    // A parse error and a document without a root element both raise MergeError naming the part
    // and pugixml's description.
    if (!result || !m_doc.document_element())
        throw MergeError(u"A parte \"%1\" do modelo não é um XML válido (%2)."_s.arg(
            m_name, QString::fromUtf8(result.description())));
}

QByteArray XmlPart::serialize() const
{
    std::ostringstream out;
    // The declaration, when the template had one, is a node of the tree and is written back.
    m_doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string text = out.str();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

std::string XmlPart::prefixFor(const char* uri) const
{
    for (const pugi::xml_attribute& a : root().attributes()) {
        // Only the root's own declarations count; a default-namespace binding returns the empty
        // prefix, and qualified() then produces unprefixed names.
        if (std::strcmp(a.value(), uri) != 0)
            continue;
        const char* name = a.name();
        if (std::strcmp(name, "xmlns") == 0)
            return {};
        if (std::strncmp(name, "xmlns:", 6) == 0)
            return name + 6;
    }
    throw MergeError(u"A parte \"%1\" do modelo não está no formato esperado."_s.arg(m_name));
}

std::string XmlPart::declare(const char* uri, const char* preferred)
{
    pugi::xml_node top = root();
    // Reuses an existing named prefix for the URI; unlike prefixFor, a default-namespace
    // declaration is not reused, so the result is always a named prefix.
    for (const pugi::xml_attribute& a : top.attributes())
        if (std::strncmp(a.name(), "xmlns:", 6) == 0 && std::strcmp(a.value(), uri) == 0)
            return a.name() + 6;
    std::string prefix = preferred;
    // Picks the first free name: if "text" is bound to another URI, it tries "text2", "text3" and
    // so on, always built from preferred.
    for (int n = 2; top.attribute(("xmlns:" + prefix).c_str()); ++n)
        prefix = preferred + std::to_string(n);
    // Declared on the root, so the prefix is in scope for elements appended anywhere in the part.
    top.append_attribute(("xmlns:" + prefix).c_str()) = uri;
    return prefix;
}

namespace {

// The URI `prefix` ("" = the default namespace) is bound to where `node` stands, or null.
const char* uriOfPrefix(pugi::xml_node node, const std::string& prefix)
{
    const std::string attribute = prefix.empty() ? std::string("xmlns") : "xmlns:" + prefix;
    // Walks up through element ancestors only; the loop stops at the document node.
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent())
        if (const pugi::xml_attribute a = n.attribute(attribute.c_str()))
            return a.value();
    return nullptr;
}

std::string prefixOf(const char* name)
{
    const char* colon = std::strchr(name, ':');
    // For "text:p", prefixOf gives "text" and localOf gives "p"; an unprefixed name gives "" and
    // the whole name.
    return colon ? std::string(name, colon) : std::string();
}

const char* localOf(const char* name)
{
    const char* colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

} // namespace

std::string namespaceOf(pugi::xml_node element)
{
    const char* uri = uriOfPrefix(element, prefixOf(element.name()));
    // An element whose prefix is bound nowhere above it gets the empty string.
    return uri ? uri : "";
}

std::optional<std::string> prefixInScope(pugi::xml_node node, const char* uri)
{
    // The declaration nearest to the node wins, so a prefix seen once is settled.
    std::vector<std::string> seen;
    for (pugi::xml_node n = node; n && n.type() == pugi::node_element; n = n.parent()) {
        for (const pugi::xml_attribute& a : n.attributes()) {
            const char* name = a.name();
            std::string prefix;
            if (std::strncmp(name, "xmlns:", 6) == 0)
                prefix = name + 6;
            else if (std::strcmp(name, "xmlns") != 0)
                continue;
            // A prefix already met closer to the node shadows any outer declaration of it, so an
            // outer binding of that prefix to uri does not count.
            if (std::find(seen.begin(), seen.end(), prefix) != seen.end())
                continue;
            seen.push_back(prefix);
            if (std::strcmp(a.value(), uri) == 0)
                return prefix;
        }
    }
    return std::nullopt;
}

bool isElement(pugi::xml_node node, const char* uri, const char* local)
{
    // The local name is compared first, so the ancestor walk in namespaceOf runs only for
    // candidates.
    return node.type() == pugi::node_element && std::strcmp(localOf(node.name()), local) == 0 &&
           namespaceOf(node) == uri;
}

pugi::xml_node childElement(pugi::xml_node parent, const char* uri, const char* local)
{
    // Only direct children are searched, and the first match in document order is returned.
    for (pugi::xml_node child : parent.children())
        if (isElement(child, uri, local))
            return child;
    return {};
}

const char* attributeValue(pugi::xml_node element, const char* uri, const char* local)
{
    for (const pugi::xml_attribute& a : element.attributes()) {
        const std::string prefix = prefixOf(a.name());
        // An attribute without a prefix belongs to no namespace.
        if (prefix.empty() || prefix == "xmlns" || std::strcmp(localOf(a.name()), local) != 0)
            continue;
        // The prefix is resolved from the element itself, so a declaration on the element or any
        // ancestor counts.
        const char* bound = uriOfPrefix(element, prefix);
        if (bound && std::strcmp(bound, uri) == 0)
            return a.value();
    }
    // Returns "" rather than null when absent, so callers can strcmp the result or pass it to
    // lengthInPoints directly.
    return "";
}

std::string qualified(const std::string& prefix, const char* local)
{
    return prefix.empty() ? std::string(local) : prefix + ':' + local;
}

double lengthInPoints(const char* text, double fallback)
{
    if (!text || !*text)
        return fallback;
    const QString s = QString::fromUtf8(text).trimmed();
    qsizetype unitAt = 0;
    // The number is the leading run of digits, dots and minus signs, and the rest is the unit:
    // "2.5cm" gives 2.5 × 72 / 2.54 ≈ 70.87 pt.
    while (unitAt < s.size() && (s.at(unitAt).isDigit() || s.at(unitAt) == u'.' || s.at(unitAt) == u'-'))
        ++unitAt;
    bool ok = false;
    const double number = s.left(unitAt).toDouble(&ok);
    // Text with no leading number, such as "auto", or a malformed number like "-" gives the
    // fallback.
    if (!ok)
        return fallback;
    // Units ignore case; a bare number, an unlisted unit or a space before the unit ("2 cm") gives
    // the fallback.
    const QString unit = s.mid(unitAt).toLower();
    if (unit == u"pt")
        return number;
    if (unit == u"cm")
        return number * 72.0 / 2.54;
    if (unit == u"mm")
        return number * 72.0 / 25.4;
    if (unit == u"in")
        return number * 72.0;
    // A pica is 12 points.
    if (unit == u"pc")
        return number * 12.0;
    return fallback;
}

} // namespace tervano::documents
