/*
 * Reads an OpenDocument text package's content.xml and, when present, styles.xml, and checks each
 * root element by namespace. Their text nodes are flattened into ParagraphText entries, so
 * paragraphs in styles.xml such as page headers and footers are merged too. insertAtStart declares
 * the namespaces it writes and adds automatic paragraph, table, column and cell styles. It then
 * inserts typed paragraphs and a table after any leading declaration elements of <office:text>.
 * store writes changed pieces back, turning runs of spaces into <text:s> elements, and serializes
 * both parts. Existing names are matched by namespace URI; new elements use the prefixes kept in
 * m_ns.
 */
#include "documents/store/odtformat.h"

#include "documents/store/mergeerror.h"
#include "documents/store/typedcontent.h"
#include "documents/store/zippackage.h"

#include <cmath>
#include <cstring>
#include <set>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

constexpr const char* kOfficeNs = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr const char* kTextNs = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr const char* kStyleNs = "urn:oasis:names:tc:opendocument:xmlns:style:1.0";
constexpr const char* kFoNs = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0";
constexpr const char* kTableNs = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";

// Children of <office:text> that must stay ahead of the first paragraph.
struct Declaracao
{
    const char* uri;
    const char* local;
};
// The insertion point skips over these elements, so typed content lands after them.
constexpr Declaracao kDeclarations[] = {{kOfficeNs, "forms"},
                                        {kTextNs, "tracked-changes"},
                                        {kTextNs, "variable-decls"},
                                        {kTextNs, "sequence-decls"},
                                        {kTextNs, "user-field-decls"},
                                        {kTextNs, "dde-connection-decls"},
                                        {kTextNs, "alphabetical-index-auto-mark-file"},
                                        {kTableNs, "calculation-settings"},
                                        {kTableNs, "content-validations"},
                                        {kTableNs, "label-ranges"}};

[[noreturn]] void foraDoFormato(const XmlPart& part)
{
    throw MergeError(u"A parte \"%1\" do modelo não está no formato esperado."_s.arg(part.name()));
}

// Every table name below `node`: a new table needs one of its own.
void tableNames(pugi::xml_node node, std::set<std::string>& names)
{
    // Recurses through the whole tree, tables included, so names of nested tables are counted too.
    for (pugi::xml_node child : node.children()) {
        if (isElement(child, kTableNs, "table"))
            names.insert(attributeValue(child, kTableNs, "name"));
        tableNames(child, names);
    }
}

std::string points(double value)
{
    char buffer[32];
    // Two decimals and a "pt" unit: 481.9 becomes "481.90pt".
    std::snprintf(buffer, sizeof buffer, "%.2fpt", value);
    return buffer;
}

void setAttr(pugi::xml_node node, const std::string& name, const std::string& value)
{
    node.append_attribute(name.c_str()) = value.c_str();
}

} // namespace

bool OdtFormat::recognises(const ZipPackage& package)
{
    // Both entries are required, and the mimetype is trimmed so trailing whitespace still matches;
    // other OpenDocument types return false and fall through to the DOCX check.
    if (!package.contains(u"mimetype"_s) || !package.contains(u"content.xml"_s))
        return false;
    const QByteArray type = package.entry(u"mimetype"_s).trimmed();
    return type == "application/vnd.oasis.opendocument.text" ||
           type == "application/vnd.oasis.opendocument.text-template";
}

OdtFormat::OdtFormat(const ZipPackage& package)
{
    m_content = std::make_unique<XmlPart>(u"content.xml"_s, package.entry(u"content.xml"_s));
    // Producers declare only the namespaces they use, with prefixes of their choosing: the
    // part is recognised by what its root is, and names are read by namespace, not by prefix.
    if (!isElement(m_content->root(), kOfficeNs, "document-content"))
        foraDoFormato(*m_content);
    // styles.xml is optional; without it textWidthPoints uses its default.
    if (package.contains(u"styles.xml"_s)) {
        m_styles = std::make_unique<XmlPart>(u"styles.xml"_s, package.entry(u"styles.xml"_s));
        if (!isElement(m_styles->root(), kOfficeNs, "document-styles"))
            foraDoFormato(*m_styles);
    }
    // Paragraphs of content.xml come first, then those of styles.xml.
    collect(m_content->root(), -1);
    if (m_styles)
        collect(m_styles->root(), -1);
}

void OdtFormat::collect(pugi::xml_node node, int paragraph)
{
    for (pugi::xml_node child : node.children()) {
        // Any text node directly inside a paragraph's subtree is a piece; text outside every
        // paragraph is skipped.
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            if (paragraph >= 0)
                m_paragraphs[static_cast<size_t>(paragraph)].addText(child, QString::fromUtf8(child.value()));
            continue;
        }
        if (child.type() != pugi::node_element)
            continue;
        // Headings are treated as paragraphs, so placeholders in them are replaced too.
        if (isElement(child, kTextNs, "p") || isElement(child, kTextNs, "h")) {
            // Frames and notes inside a paragraph hold paragraphs of their own.
            m_paragraphs.emplace_back();
            collect(child, static_cast<int>(m_paragraphs.size()) - 1);
            continue;
        }
        // Tabs, line breaks and space elements split the paragraph's text, so a placeholder is
        // never matched across them.
        if (paragraph >= 0 && (isElement(child, kTextNs, "tab") || isElement(child, kTextNs, "line-break") ||
                               isElement(child, kTextNs, "s"))) {
            m_paragraphs[static_cast<size_t>(paragraph)].addBarrier();
            continue;
        }
        collect(child, paragraph);
    }
}

double OdtFormat::textWidthPoints() const
{
    // 17 cm of text width in points: 17 × 72 / 2.54 ≈ 481.9 pt, the same as the .docx default.
    constexpr double kDefault = 17.0 * 72.0 / 2.54; // A4 with 2 cm margins
    if (!m_styles)
        return kDefault;
    // The page layout of the first master page, the one the text starts on.
    const pugi::xml_node root = m_styles->root();
    const pugi::xml_node master =
        childElement(childElement(root, kOfficeNs, "master-styles"), kStyleNs, "master-page");
    const char* layoutName = attributeValue(master, kStyleNs, "page-layout-name");
    for (pugi::xml_node layout : childElement(root, kOfficeNs, "automatic-styles").children()) {
        if (!isElement(layout, kStyleNs, "page-layout") ||
            std::strcmp(attributeValue(layout, kStyleNs, "name"), layoutName) != 0)
            continue;
        const pugi::xml_node props = childElement(layout, kStyleNs, "page-layout-properties");
        const double width = lengthInPoints(attributeValue(props, kFoNs, "page-width"), 0);
        const double left = lengthInPoints(attributeValue(props, kFoNs, "margin-left"), 0);
        const double right = lengthInPoints(attributeValue(props, kFoNs, "margin-right"), 0);
        // Only a layout leaving more than 72 pt of text is used; otherwise the search goes on, and
        // the default applies when none qualifies. A 595.3 pt page with 56.7 pt margins gives
        // 481.9 pt.
        if (width - left - right > 72)
            return width - left - right;
    }
    return kDefault;
}

std::string OdtFormat::uniqueStyleName(pugi::xml_node automaticStyles, const std::string& base) const
{
    std::set<std::string> taken;
    for (pugi::xml_node s : automaticStyles.children())
        taken.insert(attributeValue(s, kStyleNs, "name"));
    std::string name = base;
    // A taken base gets a numbered suffix starting at 2: "TervanoTabela", then "TervanoTabela_2",
    // "TervanoTabela_3", until one is free.
    for (int n = 2; taken.count(name); ++n)
        name = base + '_' + std::to_string(n);
    return name;
}

std::string OdtFormat::paragraphStyle(pugi::xml_node automaticStyles, double pointSize, bool bold,
                                      bool compact)
{
    // 10.5 pt bold compact gives "TervanoP105BC" and 11 pt regular gives "TervanoP110R"; sizes
    // that round to the same tenth of a point share one style.
    const std::string base =
        "TervanoP" + std::to_string(std::lround(pointSize * 10)) + (bold ? "B" : "R") + (compact ? "C" : "");
    const std::string nameAttr = qualified(m_ns.style, "name");
    // One style per size and weight, shared by every paragraph that uses it.
    for (pugi::xml_node s : automaticStyles.children())
        if (std::strcmp(s.attribute("tervano-typed").value(), base.c_str()) == 0)
            return attributeValue(s, kStyleNs, "name");

    // The name can differ from the base when the template already uses it, which is why the lookup
    // above matches the marker and not the name.
    const std::string name = uniqueStyleName(automaticStyles, base);
    pugi::xml_node style = automaticStyles.append_child(qualified(m_ns.style, "style").c_str());
    setAttr(style, nameAttr, name);
    setAttr(style, qualified(m_ns.style, "family"), "paragraph");
    // A marker to find the style again during this merge; removed before the part is stored.
    setAttr(style, "tervano-typed", base);
    if (compact) {
        pugi::xml_node para = style.append_child(qualified(m_ns.style, "paragraph-properties").c_str());
        setAttr(para, qualified(m_ns.fo, "margin-top"), "0cm");
        setAttr(para, qualified(m_ns.fo, "margin-bottom"), "0cm");
    }
    pugi::xml_node text = style.append_child(qualified(m_ns.style, "text-properties").c_str());
    const std::string size = points(pointSize);
    const char* weight = bold ? "bold" : "normal";
    setAttr(text, qualified(m_ns.fo, "font-size"), size);
    setAttr(text, qualified(m_ns.fo, "font-weight"), weight);
    // The Asian and complex-script variants are set too, so the size and weight hold for every
    // script.
    setAttr(text, qualified(m_ns.style, "font-size-asian"), size);
    setAttr(text, qualified(m_ns.style, "font-weight-asian"), weight);
    setAttr(text, qualified(m_ns.style, "font-size-complex"), size);
    setAttr(text, qualified(m_ns.style, "font-weight-complex"), weight);
    return name;
}

void OdtFormat::appendText(pugi::xml_node paragraph, const QString& text)
{
    // Empty text leaves the paragraph empty: a blank line in its style.
    if (text.isEmpty())
        return;
    writeOdfText(paragraph.append_child(pugi::node_pcdata), plainValue(text), m_ns.text);
}

void OdtFormat::insertAtStart(const TypedContent& content)
{
    // What is written needs prefixes; a part that did not use a namespace gets it declared.
    m_ns.office = m_content->declare(kOfficeNs, "office");
    m_ns.text = m_content->declare(kTextNs, "text");
    m_ns.style = m_content->declare(kStyleNs, "style");
    m_ns.fo = m_content->declare(kFoNs, "fo");
    m_ns.table = m_content->declare(kTableNs, "table");
    pugi::xml_node root = m_content->root();
    const pugi::xml_node body = childElement(root, kOfficeNs, "body");
    pugi::xml_node text = childElement(body, kOfficeNs, "text");
    if (!text)
        throw MergeError(u"O modelo não tem corpo de texto."_s);
    pugi::xml_node styles = childElement(root, kOfficeNs, "automatic-styles");
    // When the part has no automatic-styles element, one is created just before office:body.
    if (!styles)
        styles = root.insert_child_before(qualified(m_ns.office, "automatic-styles").c_str(), body);

    pugi::xml_node anchor = text.first_child();
    const auto isDeclaration = [](pugi::xml_node n) {
        for (const Declaracao& d : kDeclarations)
            if (isElement(n, d.uri, d.local))
                return true;
        return false;
    };
    // The anchor is the first element of office:text that is not a declaration; every insert goes
    // just before it, so new content keeps its order.
    while (anchor && (anchor.type() != pugi::node_element || isDeclaration(anchor)))
        anchor = anchor.next_sibling();
    const auto insert = [&](const std::string& name) {
        return anchor ? text.insert_child_before(name.c_str(), anchor) : text.append_child(name.c_str());
    };
    const std::string styleName = qualified(m_ns.text, "style-name");

    for (const TypedParagraph& para : content.paragraphs) {
        pugi::xml_node p = insert(qualified(m_ns.text, "p"));
        setAttr(p, styleName, paragraphStyle(styles, para.pointSize, para.bold, false));
        appendText(p, para.text);
    }

    if (content.table) {
        const TypedTable& table = *content.table;
        const std::vector<double> widths = fitColumnWidths(table, textWidthPoints());
        double total = 0;
        for (double w : widths)
            total += w;

        const std::string tableStyle = uniqueStyleName(styles, "TervanoTabela");
        pugi::xml_node ts = styles.append_child(qualified(m_ns.style, "style").c_str());
        setAttr(ts, qualified(m_ns.style, "name"), tableStyle);
        setAttr(ts, qualified(m_ns.style, "family"), "table");
        pugi::xml_node tp = ts.append_child(qualified(m_ns.style, "table-properties").c_str());
        // The table's width is the sum of its column widths.
        setAttr(tp, qualified(m_ns.style, "width"), points(total));
        setAttr(tp, qualified(m_ns.table, "align"), "left");

        const std::string cellStyle = uniqueStyleName(styles, "TervanoCelula");
        pugi::xml_node cs = styles.append_child(qualified(m_ns.style, "style").c_str());
        setAttr(cs, qualified(m_ns.style, "name"), cellStyle);
        setAttr(cs, qualified(m_ns.style, "family"), "table-cell");
        pugi::xml_node cp = cs.append_child(qualified(m_ns.style, "table-cell-properties").c_str());
        setAttr(cp, qualified(m_ns.fo, "padding"), "0.05cm");
        setAttr(cp, qualified(m_ns.fo, "border"), "0.5pt solid #000000");

        // Table names must be unique in the document.
        std::set<std::string> names;
        tableNames(root, names);
        const std::string nameAttr = qualified(m_ns.table, "name");
        // Candidates are "Passageiros", then "Passageiros2", "Passageiros3", and so on, until a
        // name is free in the document.
        std::string tableName = "Passageiros";
        for (int n = 2; names.count(tableName); ++n)
            tableName = "Passageiros" + std::to_string(n);

        pugi::xml_node tbl = insert(qualified(m_ns.table, "table"));
        setAttr(tbl, nameAttr, tableName);
        setAttr(tbl, qualified(m_ns.table, "style-name"), tableStyle);
        // One column style per column, e.g. "TervanoTabela.C1", "TervanoTabela.C2".
        for (size_t c = 0; c < widths.size(); ++c) {
            const std::string columnStyle =
                uniqueStyleName(styles, tableStyle + ".C" + std::to_string(c + 1));
            pugi::xml_node s = styles.append_child(qualified(m_ns.style, "style").c_str());
            setAttr(s, qualified(m_ns.style, "name"), columnStyle);
            setAttr(s, qualified(m_ns.style, "family"), "table-column");
            setAttr(s.append_child(qualified(m_ns.style, "table-column-properties").c_str()),
                    qualified(m_ns.style, "column-width"), points(widths[c]));
            setAttr(tbl.append_child(qualified(m_ns.table, "table-column").c_str()),
                    qualified(m_ns.table, "style-name"), columnStyle);
        }
        const auto appendRow = [&](pugi::xml_node parent, const QStringList& cells, double pointSize,
                                   bool bold) {
            // Called for each row, but the marker makes every row of the same size and weight
            // reuse one compact style.
            const std::string paraStyle = paragraphStyle(styles, pointSize, bold, true);
            pugi::xml_node tr = parent.append_child(qualified(m_ns.table, "table-row").c_str());
            // Every row gets one cell per column: cells missing from a short row are written
            // empty, and extra cells are dropped.
            for (size_t c = 0; c < widths.size(); ++c) {
                pugi::xml_node cell = tr.append_child(qualified(m_ns.table, "table-cell").c_str());
                setAttr(cell, qualified(m_ns.table, "style-name"), cellStyle);
                setAttr(cell, qualified(m_ns.office, "value-type"), "string");
                pugi::xml_node p = cell.append_child(qualified(m_ns.text, "p").c_str());
                setAttr(p, styleName, paraStyle);
                appendText(p, static_cast<qsizetype>(c) < cells.size() ? cells.at(static_cast<qsizetype>(c))
                                                                       : QString());
            }
        };
        // Repeated at the top of every page the list runs onto.
        appendRow(tbl.append_child(qualified(m_ns.table, "table-header-rows").c_str()), table.header,
                  table.headerPointSize, table.headerBold);
        for (const QStringList& row : table.rows)
            appendRow(tbl, row, table.rowPointSize, false);
    }

    // The markers are removed so the stored part carries no foreign attribute; a later call
    // therefore creates new styles rather than reusing these.
    for (pugi::xml_node s : styles.children())
        s.remove_attribute("tervano-typed");
}

void OdtFormat::store(ZipPackage& package)
{
    // Only changed pieces are rewritten; the prefix comes from the piece's parent, with "text" as
    // the fallback.
    for (const ParagraphText& paragraph : m_paragraphs)
        for (const ParagraphText::Piece& piece : paragraph.pieces())
            if (piece.changed)
                // Each piece stands inside a text paragraph, so its namespace is in scope there.
                writeOdfText(piece.node, piece.text,
                             prefixInScope(piece.node.parent(), kTextNs).value_or("text"));
    package.setEntry(m_content->name(), m_content->serialize());
    // styles.xml is written back only when it was read.
    if (m_styles)
        package.setEntry(m_styles->name(), m_styles->serialize());
}

void writeOdfText(pugi::xml_node pcdata, const QString& text, const std::string& textPrefix)
{
    // Only runs of two or more spaces need work: a single space stays plain text.
    const qsizetype doubled = text.indexOf(u"  "_s);
    if (doubled < 0) {
        pcdata.set_value(text.toUtf8().constData());
        return;
    }
    // Keep the first space of the run as text, the others as one <text:s text:c="n">.
    qsizetype end = doubled + 1;
    // Example: "a   b" has doubled = 1 and stops with end = 4, so the node keeps "a ", a <text:s
    // text:c="2"> follows, and "b" goes into a new text node.
    while (end < text.size() && text.at(end) == u' ')
        ++end;
    pcdata.set_value(text.left(doubled + 1).toUtf8().constData());
    pugi::xml_node parent = pcdata.parent();
    pugi::xml_node spaces = parent.insert_child_after(qualified(textPrefix, "s").c_str(), pcdata);
    // Exactly one extra space gets no count attribute, since <text:s> alone stands for one space.
    if (end - doubled - 1 > 1)
        spaces.append_attribute(qualified(textPrefix, "c").c_str()) =
            static_cast<long long>(end - doubled - 1);
    // The rest of the text is written by recursion, so every later run of spaces is handled the
    // same way.
    if (end < text.size())
        writeOdfText(parent.insert_child_after(pugi::node_pcdata, spaces), text.mid(end), textPrefix);
}

} // namespace tervano::documents
