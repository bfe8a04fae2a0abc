/*
 * Checks that a merge accepts an OpenDocument content.xml however it binds the ODF namespaces, and
 * still refuses content whose names are not bound to them. Each case is written as a minimal
 * package by escreveOdt and opened with DocumentMerge. A placeholder is then replaced, typed
 * content is inserted at the start and the result is saved. The saved package is read back twice:
 * as plain text, and as raw XML whose elements are counted by namespace URI, so the counts hold
 * whatever prefixes the template used.
 */
#include "documents/store/documentmerge.h"
#include "documents/store/mergeerror.h"
#include "documents/store/typedcontent.h"
#include "documents/store/xmlpart.h"
#include "documents/store/zippackage.h"
#include "tests/documents/modelosteste.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace tervano::documents;

namespace {

// The URIs that contaElementos and isElement compare against; matching by URI rather than by
// prefix is what lets the same counts hold for every case below.
constexpr const char* kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr const char* kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr const char* kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";

// A text document of its mimetype, manifest and content.xml only, as small as ODF allows.
QString escreveOdt(const QString& pasta, const QString& nome, const QByteArray& content)
{
    // The package gets exactly three entries: the mimetype, a manifest listing the root and
    // content.xml, and the given content.
    ZipPackage package;
    package.setEntry(u"mimetype"_s, "application/vnd.oasis.opendocument.text");
    package.setEntry(
        u"META-INF/manifest.xml"_s,
        R"(<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" )"
        R"(manifest:version="1.2"><manifest:file-entry manifest:full-path="/" )"
        R"(manifest:media-type="application/vnd.oasis.opendocument.text"/><manifest:file-entry )"
        R"(manifest:full-path="content.xml" manifest:media-type="text/xml"/></manifest:manifest>)");
    package.setEntry(u"content.xml"_s, content);
    // The path is pasta/nome.odt, so each case written into the same directory needs its own nome,
    // or a later package takes the place of an earlier one.
    const QString path = pasta + u"/"_s + nome + u".odt"_s;
    package.write(path);
    return path;
}

// Counts matching elements among all descendants of node, not node itself, by testing each child
// and recursing into it; a table nested at any depth below the root counts once.
int contaElementos(pugi::xml_node node, const char* uri, const char* local)
{
    int n = 0;
    for (pugi::xml_node child : node.children())
        n += (isElement(child, uri, local) ? 1 : 0) + contaElementos(child, uri, local);
    return n;
}

TEST(OdtNamespaces, ContentThatDeclaresOnlyWhatItUsesIsMerged)
{
    struct Caso
    {
        const char* nome;
        QByteArray content;
    };
    // The four templates differ only in how the text namespace reaches the paragraph: the usual
    // prefixes; prefixes o and t with a span splitting the placeholder; the text declaration
    // placed on office:body; and text as the default namespace of office:text.
    const Caso casos[] = {
        {"so-office-e-texto",
         R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
         R"(xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"><office:body>)"
         R"(<office:text><text:p>Aluno: [nome_aluno] fim</text:p></office:text></office:body></office:document-content>)"},
        {"outros-prefixos",
         R"(<o:document-content xmlns:o="urn:oasis:names:tc:opendocument:xmlns:office:1.0" )"
         R"(xmlns:t="urn:oasis:names:tc:opendocument:xmlns:text:1.0" o:version="1.2"><o:body>)"
         R"(<o:text><t:p>Aluno: [nome_<t:span>aluno]</t:span> fim</t:p></o:text></o:body></o:document-content>)"},
        {"declarado-no-corpo",
         R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" office:version="1.2">)"
         R"(<office:body xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"><office:text>)"
         R"(<text:p>Aluno: [nome_aluno] fim</text:p></office:text></office:body></office:document-content>)"},
        {"texto-como-padrao",
         R"(<office:document-content xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" office:version="1.2">)"
         R"(<office:body><office:text xmlns="urn:oasis:names:tc:opendocument:xmlns:text:1.0">)"
         R"(<p>Aluno: [nome_aluno] fim</p></office:text></office:body></office:document-content>)"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString modelo = escreveOdt(dir.path(), QString::fromLatin1(c.nome), c.content);
        DocumentMerge merge = DocumentMerge::open(modelo);
        // One replacement is expected in every case, including the one where the span splits the
        // placeholder over two runs. The value holds two spaces in a row, which the checks below
        // look for.
        EXPECT_EQ(merge.replace(u"[nome_aluno]"_s, u"JOSÉ  D'ÁVILA"_s), 1);
        // Typed content needs table, style and fo names the template never declared.
        TypedContent conteudo;
        conteudo.paragraphs = {{u"LISTAGEM"_s, 14, true}};
        conteudo.table = TypedTable{{u"NOME"_s}, 10, true, {{u"MARIA"_s}}, 9};
        // Inserting at the start puts the heading paragraph and the table ahead of the merged
        // paragraph, which the startsWith check on the read-back text depends on.
        merge.insertAtStart(conteudo);
        // The output path is not assembled here; the PDF check below relies on the first case
        // being saved as saida/so-office-e-texto.odt.
        const QString saida = merge.save(dir.filePath(u"saida"_s), QString::fromLatin1(c.nome));

        const QString texto = DocumentMerge::open(saida).text();
        // Reading back leaves out the <text:s> that carries the second space.
        EXPECT_TRUE(texto.contains(u"Aluno: JOSÉ D'ÁVILA fim"_s)) << texto.toStdString();
        EXPECT_TRUE(texto.startsWith(u"LISTAGEM\nNOME\nMARIA\n"_s)) << texto.toStdString();
        const XmlPart content(u"content.xml"_s, ZipPackage::read(saida).entry(u"content.xml"_s));
        // One table, from the typed content, and one text:s, from the doubled space of the value,
        // found by URI even in the templates that used other prefixes or a default namespace.
        EXPECT_EQ(contaElementos(content.root(), kTable, "table"), 1);
        EXPECT_EQ(contaElementos(content.root(), kText, "s"), 1) << "the second space of the value";
        // The root keeps its ODF name after the declarations for table, style and fo are added.
        EXPECT_TRUE(isElement(content.root(), kOffice, "document-content"));
    }
    // Runs only where LibreOffice is present, and only for the first case; both spellings of the
    // spacing are accepted for the rendered text.
    if (tervano::test::libreOfficeInstalado()) {
        const QString pdf =
            tervano::test::textoPdf(dir.filePath(u"saida/so-office-e-texto.odt"_s), dir.path());
        EXPECT_TRUE(pdf.contains(u"Aluno: JOSÉ D'ÁVILA fim"_s) || pdf.contains(u"Aluno: JOSÉ  D'ÁVILA fim"_s))
            << pdf.toStdString();
    }
}

TEST(OdtNamespaces, ContentThatIsNotOpenDocumentIsStillRefused)
{
    // Three inputs that must all fail to open: an unrelated root, the ODF element names bound to
    // other URIs, and ODF prefixes that are never declared.
    const QByteArray casos[] = {
        "<x/>",
        // The right names in another namespace are not ODF.
        R"(<office:document-content xmlns:office="urn:example:outro" xmlns:text="urn:example:texto">)"
        R"(<office:body><office:text><text:p>[nome_aluno]</text:p></office:text></office:body></office:document-content>)",
        // Nor are ODF names without any declaration.
        R"(<office:document-content><office:body><office:text/></office:body></office:document-content>)",
    };
    QTemporaryDir dir;
    int n = 0;
    for (const QByteArray& content : casos) {
        SCOPED_TRACE(content.constData());
        try {
            // The counter gives each package its own file name. Reaching the next line means the
            // open succeeded, which is a failure; only a MergeError carrying the format message
            // passes.
            DocumentMerge::open(escreveOdt(dir.path(), QString::number(++n), content));
            ADD_FAILURE() << "opened";
        } catch (const MergeError& e) {
            EXPECT_TRUE(e.message().contains(u"não está no formato esperado"_s)) << e.message().toStdString();
        }
    }
}

} // namespace
