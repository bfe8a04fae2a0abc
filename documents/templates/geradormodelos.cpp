// Builds the default .docx templates the program ships from the plain-text sources beside
// it, at build time, so the shipped documents stay reviewable as text.
//
//   tervano_gerador_modelos <pasta das partes docx> <fonte .txt> <saída .docx>
//
// Source lines:  "# " title  |  "## " section heading  |  "^ " centred  |  "> " right-aligned
//                "~" blank line  |  "% " comment  |  empty line: ignored  |  anything else: body
// Inside a line, **text** is bold.
#include "documents/store/zippackage.h"

#include <pugixml.hpp>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTextStream>
#include <sstream>

using namespace Qt::Literals::StringLiterals;

using tervano::documents::ZipPackage;

namespace {

// Namespace URIs bound to the "w" and "r" prefixes on the generated document root.
constexpr const char* kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// format_raw with an empty indent adds no line breaks or spaces; the output is UTF-8, and any
// declaration node in the tree is kept.
QByteArray serialize(const pugi::xml_document& doc)
{
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw, pugi::encoding_utf8);
    return QByteArray::fromStdString(out.str());
}

// Shared parts are written compact, without the indentation they carry in the repository.
QByteArray compact(const QString& path)
{
    // Failures are thrown as std::runtime_error, which main reports with exit status 1.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    pugi::xml_document doc;
    const QByteArray bytes = file.readAll();
    // Default parse options drop whitespace-only text, so the repository's indentation is gone
    // when the tree is written back raw.
    if (!doc.load_buffer(bytes.constData(), static_cast<size_t>(bytes.size())))
        throw std::runtime_error("invalid XML in " + path.toStdString());
    return serialize(doc);
}

void appendRuns(pugi::xml_node p, const QString& line)
{
    // Text between "**" pairs lands at odd indexes: "a **b** c" gives ["a ", "b", " c"], with only
    // "b" bold. An unpaired "**" makes the rest of the line bold.
    const QStringList parts = line.split(u"**"_s);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Empty pieces would make empty runs; for example "**b**" gives ["", "b", ""], and only
        // "b" is kept.
        if (parts[i].isEmpty())
            continue;
        pugi::xml_node r = p.append_child("w:r");
        if (i % 2 == 1) {
            // Bold is set for both ordinary and complex-script text.
            pugi::xml_node rPr = r.append_child("w:rPr");
            rPr.append_child("w:b");
            rPr.append_child("w:bCs");
        }
        pugi::xml_node t = r.append_child("w:t");
        // Keeps leading and trailing spaces, such as the one in "a ", so runs joined in a line
        // keep their spacing.
        t.append_attribute("xml:space") = "preserve";
        t.text().set(parts[i].toUtf8().constData());
    }
}

QByteArray documentXml(const QString& sourcePath)
{
    QFile source(sourcePath);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("cannot read " + sourcePath.toStdString());
    QTextStream in(&source);
    in.setEncoding(QStringConverter::Utf8);

    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    pugi::xml_node document = doc.append_child("w:document");
    document.append_attribute("xmlns:w") = kWordNs;
    document.append_attribute("xmlns:r") = kRelNs;
    pugi::xml_node body = document.append_child("w:body");

    while (!in.atEnd()) {
        // Lines are trimmed first, so indentation in the source is ignored and a marker must start
        // the trimmed text.
        const QString line = in.readLine().trimmed();
        // Any line starting with "%" is skipped, whether or not a space follows it.
        if (line.isEmpty() || line.startsWith(u'%'))
            continue;
        pugi::xml_node p = body.append_child("w:p");
        // The paragraph properties go in before any run because w:pPr must be the first child of
        // w:p.
        const auto style = [&](const char* id) {
            p.append_child("w:pPr").append_child("w:pStyle").append_attribute("w:val") = id;
        };
        // "~" makes an empty paragraph in the Normal style, which shows as a blank line.
        if (line == u"~") {
            style("Normal");
        } else if (line.startsWith(u"## "_s)) {
            style("Secao");
            appendRuns(p, line.mid(3));
        } else if (line.startsWith(u"# "_s)) {
            style("Titulo");
            appendRuns(p, line.mid(2));
        } else if (line.startsWith(u"^ "_s)) {
            style("Centro");
            appendRuns(p, line.mid(2));
        } else if (line.startsWith(u"> "_s)) {
            style("Direita");
            appendRuns(p, line.mid(2));
        } else {
            style("Corpo");
            appendRuns(p, line);
        }
    }

    // A4, margins 3 cm left, 2 cm right and bottom, 2.5 cm top; header and footer from the
    // shared parts.
    pugi::xml_node sectPr = body.append_child("w:sectPr");
    // The body's w:sectPr must be its last child, which is why it is appended after every
    // paragraph. Its r:id values are resolved through the document part's relationships, which
    // come from the parts folder, so they must match the ids declared there.
    pugi::xml_node header = sectPr.append_child("w:headerReference");
    header.append_attribute("w:type") = "default";
    header.append_attribute("r:id") = "rId3";
    pugi::xml_node footer = sectPr.append_child("w:footerReference");
    footer.append_attribute("w:type") = "default";
    footer.append_attribute("r:id") = "rId4";
    // Word sizes count twentieths of a point. For example, 11906 / 20 ≈ 595 pt wide, and the left
    // margin of 1701 / 20 ≈ 85 pt.
    pugi::xml_node size = sectPr.append_child("w:pgSz");
    size.append_attribute("w:w") = "11906";
    size.append_attribute("w:h") = "16838";
    pugi::xml_node margins = sectPr.append_child("w:pgMar");
    for (const auto& [name, value] : {std::pair{"w:top", "1418"},
                                      {"w:right", "1134"},
                                      {"w:bottom", "1134"},
                                      {"w:left", "1701"},
                                      {"w:header", "567"},
                                      {"w:footer", "567"},
                                      {"w:gutter", "0"}})
        margins.append_attribute(name) = value;
    return serialize(doc);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Four arguments means the program name plus the parts folder, the source text and the output
    // path; any other count exits with 2.
    if (args.size() != 4) {
        QTextStream(stderr) << "uso: tervano_gerador_modelos <partes> <fonte.txt> <saida.docx>\n";
        return 2;
    }
    try {
        const QDir parts(args[1]);
        ZipPackage package;
        // The content types first, as Word itself writes them.
        package.setEntry(u"[Content_Types].xml"_s, compact(parts.filePath(u"[Content_Types].xml"_s)));
        package.setEntry(u"_rels/.rels"_s, compact(parts.filePath(u"_rels/.rels"_s)));
        package.setEntry(u"word/document.xml"_s, documentXml(args[2]));
        QStringList others;
        // Hidden files are included and subfolders are walked, so every file under the parts
        // folder becomes an entry under its relative path.
        QDirIterator it(parts.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            others << parts.relativeFilePath(it.next());
        // Sorting gives the same entry order on every build, whatever order the file system lists
        // the files in.
        others.sort();
        // Names already set keep the entries made above, including word/document.xml. Every other
        // file is parsed as XML, so one that is not well-formed aborts the run with status 1.
        for (const QString& name : others)
            if (!package.contains(name))
                package.setEntry(name, compact(parts.filePath(name)));
        // The output's folder is created first, before the package is written there.
        QDir().mkpath(QFileInfo(args[3]).absolutePath());
        package.write(args[3]);
    } catch (const std::exception& e) {
        QTextStream(stderr) << "tervano_gerador_modelos: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
