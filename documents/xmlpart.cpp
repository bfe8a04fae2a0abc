/*
 * Parses one XML part of a document template into a pugixml tree and writes it back, with two
 * helpers for the merge: building prefixed element names and reading lengths as points. The
 * XmlPart constructor throws MergeError when the part cannot be used, so every instance holds a
 * document with a root element. Callers edit doc() and then call serialize().
 */
#include "documents/xmlpart.h"

#include "documents/mergeerror.h"

#include <cstring>
#include <sstream>

namespace tervano::documents {

XmlPart::XmlPart(QString name, const QByteArray& bytes) : m_name(std::move(name))
{
    const unsigned options = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_declaration;
    const pugi::xml_parse_result result = m_doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), options,
                                                            pugi::encoding_utf8);
    // A buffer that parses but has no root element is refused too; the message ends with pugixml's
    // status description.
    if (!result || !m_doc.document_element())
        throw MergeError(QStringLiteral("A parte \"%1\" do modelo não é um XML válido (%2).")
                             .arg(m_name, QString::fromUtf8(result.description())));
}

QByteArray XmlPart::serialize() const
{
    std::ostringstream out;
    // The declaration, when the template had one, is a node of the tree and is written back.
    m_doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    const std::string text = out.str();
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// Only the root's own attributes are searched, so a namespace declared further down is not found.
// An attribute whose value equals the URI but is not a namespace declaration is skipped, and no
// match throws MergeError.
std::string XmlPart::prefixFor(const char* uri) const
{
    for (const pugi::xml_attribute& a : root().attributes()) {
        if (std::strcmp(a.value(), uri) != 0)
            continue;
        const char* name = a.name();
        if (std::strcmp(name, "xmlns") == 0)
            return {};
        if (std::strncmp(name, "xmlns:", 6) == 0)
            return name + 6;
    }
    throw MergeError(QStringLiteral("A parte \"%1\" do modelo não está no formato esperado.").arg(m_name));
}

std::string qualified(const std::string& prefix, const char* local)
{
    return prefix.empty() ? std::string(local) : prefix + ':' + local;
}

// The leading run of digits, dots and minus signs is the number and the rest, lower-cased, is the
// unit. "21cm" gives 21 × 72 / 2.54 ≈ 595.28 and "8.5in" gives 612. A bare number, an unknown unit
// such as "px", or a space between number and unit returns fallback.
double lengthInPoints(const char* text, double fallback)
{
    if (!text || !*text)
        return fallback;
    const QString s = QString::fromUtf8(text).trimmed();
    qsizetype unitAt = 0;
    while (unitAt < s.size() && (s.at(unitAt).isDigit() || s.at(unitAt) == u'.' || s.at(unitAt) == u'-'))
        ++unitAt;
    bool ok = false;
    const double number = s.left(unitAt).toDouble(&ok);
    if (!ok)
        return fallback;
    const QString unit = s.mid(unitAt).toLower();
    if (unit == u"pt")
        return number;
    if (unit == u"cm")
        return number * 72.0 / 2.54;
    if (unit == u"mm")
        return number * 72.0 / 25.4;
    if (unit == u"in")
        return number * 72.0;
    if (unit == u"pc")
        return number * 12.0;
    return fallback;
}

} // namespace tervano::documents
