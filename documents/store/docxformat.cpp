/*
 * Reads the .docx main document part, found through the package-level relationships, together with
 * every header and footer part it links to. Their text is flattened into ParagraphText entries
 * that point back at the <w:t> nodes. Merging edits those entries; store then writes the changed
 * pieces back into their nodes and serializes every part into the package. insertAtStart builds
 * new paragraphs and an optional bordered table in the main part's body, ahead of the existing
 * content. All element names are built with the prefix each part actually uses for the
 * WordprocessingML namespace.
 */
#include "documents/store/docxformat.h"

#include "documents/store/mergeerror.h"
#include "documents/store/typedcontent.h"
#include "documents/store/zippackage.h"

#include <cmath>
#include <cstring>
#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

constexpr const char* kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kOfficeDocumentType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument";
constexpr const char* kHeaderType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/header";
constexpr const char* kFooterType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer";

// A relationship target relative to the folder of its source part, as a package entry name.
QString resolveTarget(const QString& sourceFolder, const QString& target)
{
    // A leading slash means relative to the package root, so "/word/header1.xml" gives
    // "word/header1.xml"; otherwise the target joins the source folder and cleanPath folds "..",
    // so folder "word" with "../media/x" gives "media/x".
    if (target.startsWith(u'/'))
        return target.mid(1);
    return QDir::cleanPath(sourceFolder.isEmpty() ? target : sourceFolder + u'/' + target);
}

// (type, target) of every internal relationship in a .rels part.
std::vector<std::pair<std::string, QString>> relationships(const ZipPackage& package, const QString& relsName)
{
    // A missing .rels part is no error and yields an empty list.
    std::vector<std::pair<std::string, QString>> list;
    if (!package.contains(relsName))
        return list;
    XmlPart rels(relsName, package.entry(relsName));
    for (pugi::xml_node r : rels.root().children()) {
        if (r.type() != pugi::node_element)
            continue;
        // Targets marked External point outside the package and have no entry to read.
        if (std::strcmp(r.attribute("TargetMode").value(), "External") == 0)
            continue;
        list.emplace_back(r.attribute("Type").value(), QString::fromUtf8(r.attribute("Target").value()));
    }
    return list;
}

bool isBarrier(const char* local)
{
    // Local names of elements that split a paragraph's text, so a placeholder is never matched
    // across a tab, break or symbol.
    static const char* const kBarriers[] = {"tab", "br", "cr", "sym", "noBreakHyphen", "softHyphen", "ptab"};
    for (const char* b : kBarriers)
        if (std::strcmp(local, b) == 0)
            return true;
    return false;
}

const char* localName(const char* name)
{
    const char* colon = std::strchr(name, ':');
    // "w:tab" gives "tab"; a name without a prefix is returned whole.
    return colon ? colon + 1 : name;
}

// Run properties of typed text: bold or regular at a size in half-points, as Word stores it.
void appendRunProperties(pugi::xml_node parent, const std::string& w, double pointSize, bool bold)
{
    pugi::xml_node rPr = parent.append_child(qualified(w, "rPr").c_str());
    if (bold) {
        rPr.append_child(qualified(w, "b").c_str());
        rPr.append_child(qualified(w, "bCs").c_str());
    }
    // Sizes are rounded to whole half-points: 11 pt gives "22", and 11.25 pt gives "23" because
    // lround rounds halves away from zero.
    const std::string halfPoints = std::to_string(std::lround(pointSize * 2));
    rPr.append_child(qualified(w, "sz").c_str()).append_attribute(qualified(w, "val").c_str()) =
        halfPoints.c_str();
    rPr.append_child(qualified(w, "szCs").c_str()).append_attribute(qualified(w, "val").c_str()) =
        halfPoints.c_str();
}

void setText(pugi::xml_node t, const QString& text)
{
    t.text().set(text.toUtf8().constData());
    // Without xml:space="preserve", leading and trailing spaces in the text would not be kept.
    if (!t.attribute("xml:space"))
        t.append_attribute("xml:space") = "preserve";
}

// A paragraph holding one run of `text`; `compact` removes the spacing around it (table cells).
pugi::xml_node makeParagraph(pugi::xml_node p, const std::string& w, const QString& text, double pointSize,
                             bool bold, bool compact)
{
    pugi::xml_node pPr = p.append_child(qualified(w, "pPr").c_str());
    if (compact) {
        pugi::xml_node spacing = pPr.append_child(qualified(w, "spacing").c_str());
        spacing.append_attribute(qualified(w, "before").c_str()) = "0";
        spacing.append_attribute(qualified(w, "after").c_str()) = "0";
    }
    // The paragraph mark carries the size too, so that a blank line has the height asked for.
    appendRunProperties(pPr, w, pointSize, bold);
    // Empty text leaves a paragraph with no run, a blank line whose height comes from the
    // paragraph mark's properties.
    if (!text.isEmpty()) {
        pugi::xml_node r = p.append_child(qualified(w, "r").c_str());
        appendRunProperties(r, w, pointSize, bold);
        setText(r.append_child(qualified(w, "t").c_str()), plainValue(text));
    }
    return p;
}

void appendBorder(pugi::xml_node borders, const std::string& w, const char* side)
{
    pugi::xml_node b = borders.append_child(qualified(w, side).c_str());
    // Border sz is in eighths of a point, so "4" draws a half-point single line.
    b.append_attribute(qualified(w, "val").c_str()) = "single";
    b.append_attribute(qualified(w, "sz").c_str()) = "4";
    b.append_attribute(qualified(w, "space").c_str()) = "0";
    b.append_attribute(qualified(w, "color").c_str()) = "auto";
}

} // namespace

DocxFormat::DocxFormat(const ZipPackage& package)
{
    // Used when _rels/.rels names no officeDocument target.
    QString mainName = u"word/document.xml"_s;
    for (const auto& [type, target] : relationships(package, u"_rels/.rels"_s))
        if (type == kOfficeDocumentType)
            mainName = resolveTarget({}, target);

    const auto addStory = [&](const QString& name) {
        Story story;
        story.part = std::make_unique<XmlPart>(name, package.entry(name));
        story.w = story.part->prefixFor(kWordNs);
        m_stories.push_back(std::move(story));
    };
    addStory(mainName);

    // "word/document.xml" gives folder "word" and rels "word/_rels/document.xml.rels"; a main part
    // at the root has slash -1 and gives "_rels/document.xml.rels".
    const qsizetype slash = mainName.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : mainName.left(slash);
    const QString relsName =
        (folder.isEmpty() ? QString() : folder + u'/') + u"_rels/"_s + mainName.mid(slash + 1) + u".rels"_s;
    for (const auto& [type, target] : relationships(package, relsName))
        if (type == kHeaderType || type == kFooterType)
            addStory(resolveTarget(folder, target));

    // Index -1 means no paragraph yet, so text outside any w:p is not collected.
    for (const Story& story : m_stories)
        collect(story, story.part->root(), -1);
}

void DocxFormat::collect(const Story& story, pugi::xml_node node, int paragraph)
{
    const std::string p = qualified(story.w, "p");
    const std::string t = qualified(story.w, "t");
    const std::string prefix = story.w.empty() ? std::string() : story.w + ':';
    for (pugi::xml_node child : node.children()) {
        if (child.type() != pugi::node_element)
            continue;
        const char* name = child.name();
        // Each w:p opens a new entry, and the text below it goes there; a w:p nested in a text box
        // gets its own entry, and the outer paragraph's later text still goes to the outer index.
        if (p == name) {
            // A text box inside a paragraph holds paragraphs of its own.
            m_paragraphs.emplace_back();
            collect(story, child, static_cast<int>(m_paragraphs.size()) - 1);
            continue;
        }
        if (paragraph >= 0) {
            if (t == name) {
                m_paragraphs[static_cast<size_t>(paragraph)].addText(child,
                                                                     QString::fromUtf8(child.child_value()));
                continue;
            }
            // The prefix test keeps barriers to WordprocessingML elements; when the part uses the
            // default namespace the prefix is empty and every name passes it.
            if (std::strncmp(name, prefix.c_str(), prefix.size()) == 0 && isBarrier(localName(name))) {
                m_paragraphs[static_cast<size_t>(paragraph)].addBarrier();
                continue;
            }
        }
        // Runs, hyperlinks, tables and other wrappers are walked with the same index, so text in
        // nested runs still belongs to its paragraph.
        collect(story, child, paragraph);
    }
}

double DocxFormat::textWidthPoints() const
{
    // A4 with 2 cm margins unless the last section says otherwise; twentieths of a point.
    double width = 11906, left = 1134, right = 1134;
    const std::string& w = m_stories.front().w;
    pugi::xml_node body = m_stories.front().part->root().child(qualified(w, "body").c_str());
    pugi::xml_node sectPr = body.child(qualified(w, "sectPr").c_str());
    // Attributes missing from the section keep the defaults through as_double's fallback; the
    // defaults give (11906 - 1134 - 1134) / 20 = 481.9 pt.
    if (sectPr) {
        pugi::xml_node size = sectPr.child(qualified(w, "pgSz").c_str());
        pugi::xml_node margins = sectPr.child(qualified(w, "pgMar").c_str());
        width = size.attribute(qualified(w, "w").c_str()).as_double(width);
        left = margins.attribute(qualified(w, "left").c_str()).as_double(left);
        right = margins.attribute(qualified(w, "right").c_str()).as_double(right);
    }
    // Never below 72 pt (one inch), even when the margins leave less.
    return std::max(72.0, (width - left - right) / 20.0);
}

void DocxFormat::insertAtStart(const TypedContent& content)
{
    const std::string& w = m_stories.front().w;
    pugi::xml_node body = m_stories.front().part->root().child(qualified(w, "body").c_str());
    if (!body)
        throw MergeError(u"O modelo não tem corpo de texto."_s);
    // The anchor is the body's first element, so leading whitespace or comments are skipped; every
    // insert lands just before it, so the new content keeps its order and a lone w:sectPr stays
    // last.
    pugi::xml_node anchor = body.first_child();
    while (anchor && anchor.type() != pugi::node_element)
        anchor = anchor.next_sibling();
    const auto insert = [&](const char* local) {
        return anchor ? body.insert_child_before(qualified(w, local).c_str(), anchor)
                      : body.append_child(qualified(w, local).c_str());
    };

    for (const TypedParagraph& para : content.paragraphs)
        makeParagraph(insert("p"), w, para.text, para.pointSize, para.bold, false);

    if (!content.table)
        return;
    const TypedTable& table = *content.table;
    const std::vector<double> widths = fitColumnWidths(table, textWidthPoints());
    std::vector<std::string> twips;
    long total = 0;
    // Each width is rounded to twentieths of a point on its own and the total is summed from the
    // rounded values, so tblW equals the sum of the gridCol widths; 120.33 pt becomes 2407.
    for (double pt : widths) {
        const long value = std::lround(pt * 20);
        twips.push_back(std::to_string(value));
        total += value;
    }

    pugi::xml_node tbl = insert("tbl");
    pugi::xml_node tblPr = tbl.append_child(qualified(w, "tblPr").c_str());
    pugi::xml_node tblW = tblPr.append_child(qualified(w, "tblW").c_str());
    tblW.append_attribute(qualified(w, "w").c_str()) = std::to_string(total).c_str();
    tblW.append_attribute(qualified(w, "type").c_str()) = "dxa";
    pugi::xml_node borders = tblPr.append_child(qualified(w, "tblBorders").c_str());
    for (const char* side : {"top", "left", "bottom", "right", "insideH", "insideV"})
        appendBorder(borders, w, side);
    tblPr.append_child(qualified(w, "tblLayout").c_str()).append_attribute(qualified(w, "type").c_str()) =
        "autofit";
    pugi::xml_node grid = tbl.append_child(qualified(w, "tblGrid").c_str());
    for (const std::string& col : twips)
        grid.append_child(qualified(w, "gridCol").c_str()).append_attribute(qualified(w, "w").c_str()) =
            col.c_str();

    const auto appendRow = [&](const QStringList& cells, double pointSize, bool bold, bool header) {
        pugi::xml_node tr = tbl.append_child(qualified(w, "tr").c_str());
        if (header) // repeated at the top of every page the list runs onto
            tr.append_child(qualified(w, "trPr").c_str()).append_child(qualified(w, "tblHeader").c_str());
        // Every row gets one cell per column: cells missing from a short row are written empty,
        // and cells beyond the column count are dropped.
        for (size_t c = 0; c < twips.size(); ++c) {
            pugi::xml_node tc = tr.append_child(qualified(w, "tc").c_str());
            pugi::xml_node tcW =
                tc.append_child(qualified(w, "tcPr").c_str()).append_child(qualified(w, "tcW").c_str());
            tcW.append_attribute(qualified(w, "w").c_str()) = twips[c].c_str();
            tcW.append_attribute(qualified(w, "type").c_str()) = "dxa";
            const QString text =
                static_cast<qsizetype>(c) < cells.size() ? cells.at(static_cast<qsizetype>(c)) : QString();
            makeParagraph(tc.append_child(qualified(w, "p").c_str()), w, text, pointSize, bold, true);
        }
    };
    appendRow(table.header, table.headerPointSize, table.headerBold, true);
    for (const QStringList& row : table.rows)
        appendRow(row, table.rowPointSize, false, false);

    // Word wants a paragraph after a table; the template's first paragraph serves when it is one.
    if (!anchor || std::strcmp(anchor.name(), qualified(w, "p").c_str()) != 0)
        makeParagraph(insert("p"), w, {}, table.rowPointSize, false, false);
}

void DocxFormat::store(ZipPackage& package)
{
    // Only pieces marked changed are rewritten, but every story part is serialized back.
    for (const ParagraphText& paragraph : m_paragraphs)
        for (const ParagraphText::Piece& piece : paragraph.pieces())
            if (piece.changed)
                setText(piece.node, piece.text);
    for (const Story& story : m_stories)
        package.setEntry(story.part->name(), story.part->serialize());
}

} // namespace tervano::documents
