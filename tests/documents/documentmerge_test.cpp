/*
 * Tests DocumentMerge end to end against small DOCX and ODT templates built by escreveModelo, plus
 * open's error messages and PastasSaida's name cleaning. Each parameterised test opens a fresh
 * template, calls replace and insertAtStart, and saves under the temporary folder. It then checks
 * the result in three ways: reopening it and reading text(), reading the saved XML with pugixml,
 * or converting it to PDF when LibreOffice is present. The template file itself is checked to stay
 * byte for byte unchanged.
 */
#include "documents/store/documentmerge.h"
#include "documents/store/mergeerror.h"
#include "documents/store/pastassaida.h"
#include "documents/store/xmlpart.h"
#include "documents/store/zippackage.h"
#include "tests/documents/modelosteste.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace tervano::documents;
using tervano::test::Formato;

namespace {

// Holds an apostrophe, ampersand, angle brackets, double quotes and accented letters, so a value
// that was not escaped for XML would break the saved part or change the text.
const QString kValorDificil = u"D'ÁVILA & FILHOS <LTDA> \"JOÃO\""_s;

// Gives an empty QByteArray when the file cannot be opened, otherwise the SHA-256 of its whole
// content.
QByteArray hashArquivo(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// The main XML part of a saved document, parsed.
XmlPart parteTexto(const QString& documento, Formato formato)
{
    // A DOCX keeps its body in word/document.xml and an ODT in content.xml. Headers live in other
    // parts, so this never sees them.
    const QString name = formato == Formato::Docx ? u"word/document.xml"_s : u"content.xml"_s;
    return XmlPart(name, ZipPackage::read(documento).entry(name));
}

class MergeTest : public ::testing::TestWithParam<Formato>
{
protected:
    // Each test gets its own temporary folder and a freshly written template at modelos/modelo
    // plus the format's extension, so no test sees another's output.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_modelo = tervano::test::escreveModelo(GetParam(), m_dir.filePath(u"modelos"_s), u"modelo"_s);
    }

    QString extensao() const { return GetParam() == Formato::Docx ? u".docx"_s : u".odt"_s; }

    QTemporaryDir m_dir;
    QString m_modelo;
};

// The counts follow the template in modelosteste.cpp. [nome_aluno] gives 3: one split over three
// runs in the first paragraph, plus [NOME_ALUNO] and [nome_aluno] in the second. The fourth
// paragraph's copy is cut by a tab and is not counted.
TEST_P(MergeTest, ReplacesSplitCapitalRepeatedAndHeaderPlaceholders)
{
    const QByteArray hashModelo = hashArquivo(m_modelo);
    DocumentMerge merge = DocumentMerge::open(m_modelo);
    EXPECT_EQ(merge.extension(), extensao());
    // Header: split across runs, and written in capitals.
    EXPECT_EQ(merge.replace(u"[sede_escola]"_s, u"ACADEMIA CENTRAL"_s), 1);
    EXPECT_EQ(merge.replace(u"[sede_cidade]"_s, u"SAO PAULO / SP"_s), 1);
    // Split in P1, capitals and repeated in P2; the tab in P4 makes no placeholder.
    EXPECT_EQ(merge.replace(u"[nome_aluno]"_s, kValorDificil), 3);
    EXPECT_EQ(merge.replace(u"[nome_empresa]"_s, u"ACADEMIA & CIA"_s), 1);
    // An empty value still counts as a replacement and leaves the surrounding spaces, which is why
    // the expected text below has "[a-z] " then a newline.
    EXPECT_EQ(merge.replace(u"[vazio]"_s, QString()), 1);
    EXPECT_EQ(merge.replace(u"[nao_existe]"_s, u"X"_s), 0);
    const QString saida = merge.save(m_dir.filePath(u"saida/sub"_s), u"ALUNO"_s);
    EXPECT_EQ(saida, m_dir.filePath(u"saida/sub/ALUNO"_s) + extensao());
    // Compared with the hash taken before open, so any write to the template during open, replace
    // or save shows up here.
    EXPECT_EQ(hashArquivo(m_modelo), hashModelo) << "the template must never be written";

    const QString texto = DocumentMerge::open(saida).text();
    EXPECT_TRUE(texto.contains(u"Aluno: "_s + kValorDificil + u" fim"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(kValorDificil + u" e "_s + kValorDificil + u" de novo"_s))
        << texto.toStdString();
    // Neither "sede_escola" without brackets nor "[a-z]" is a placeholder that was asked for, so
    // both stay as they are.
    EXPECT_TRUE(texto.contains(u"Empresa ACADEMIA & CIA sede_escola [a-z] \n"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"[nome_aluno]"_s)) << "a tab between the halves keeps them apart";
    // The two header paragraphs come out as their own lines in text(), each after a newline.
    EXPECT_TRUE(texto.contains(u"\nACADEMIA CENTRAL\nSAO PAULO / SP"_s)) << texto.toStdString();
}

// In both templates the placeholder starts in a bold run (w:b in DOCX, span style T1 in ODT) and
// goes on in an italic one. The whole value must land in that first run.
TEST_P(MergeTest, ValueKeepsTheFormattingOfTheRunWhereThePlaceholderStarts)
{
    DocumentMerge merge = DocumentMerge::open(m_modelo);
    merge.replace(u"[nome_aluno]"_s, u"FULANO"_s);
    const QString saida = merge.save(m_dir.filePath(u"saida"_s), u"ALUNO"_s);
    XmlPart part = parteTexto(saida, GetParam());
    if (GetParam() == Formato::Docx) {
        const pugi::xpath_node t = part.doc().select_node("//w:t[text()='FULANO']");
        ASSERT_TRUE(t);
        EXPECT_TRUE(t.node().parent().child("w:rPr").child("w:b")) << "the value must sit in the bold run";
    } else {
        const pugi::xpath_node span = part.doc().select_node("//text:span[text()='FULANO']");
        ASSERT_TRUE(span);
        EXPECT_STREQ(span.node().attribute("text:style-name").value(), "T1");
    }
}

// The second save uses the same folder and name, so the folder must hold one file with the second
// value only.
TEST_P(MergeTest, SavingAgainReplacesTheEarlierOutput)
{
    const QString pasta = m_dir.filePath(u"saida"_s);
    for (const QString& valor : {u"PRIMEIRO"_s, u"SEGUNDO"_s}) {
        DocumentMerge merge = DocumentMerge::open(m_modelo);
        merge.replace(u"[nome_empresa]"_s, valor);
        merge.save(pasta, u"MESMO NOME"_s);
    }
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList{u"MESMO NOME"_s + extensao()});
    const QString texto = DocumentMerge::open(QDir(pasta).filePath(u"MESMO NOME"_s + extensao())).text();
    EXPECT_TRUE(texto.contains(u"SEGUNDO"_s));
    EXPECT_FALSE(texto.contains(u"PRIMEIRO"_s));
}

TEST_P(MergeTest, MultipleSpacesSurviveInTheValue)
{
    DocumentMerge merge = DocumentMerge::open(m_modelo);
    // Three spaces between A and B. In ODT that is one literal space followed by <text:s
    // text:c="2"/> for the other two, which is what the XPath checks.
    merge.replace(u"[nome_empresa]"_s, u"A   B"_s);
    const QString saida = merge.save(m_dir.filePath(u"saida"_s), u"ESPACOS"_s);
    EXPECT_TRUE(DocumentMerge::open(saida).text().contains(u"Empresa A"_s));
    if (GetParam() == Formato::Odt) {
        // Consumers collapse runs of spaces in ODF text, so the extra ones travel as <text:s>.
        XmlPart part = parteTexto(saida, Formato::Odt);
        const pugi::xpath_node s = part.doc().select_node("//text:s");
        ASSERT_TRUE(s);
        EXPECT_STREQ(s.node().attribute("text:c").value(), "2");
    }
}

// Builds a passenger list: five paragraphs given as text, size in points and bold, two of them
// empty as spacers. Then a five-column table with three rows whose cells carry accents, an
// apostrophe and angle brackets.
TypedContent listagem()
{
    TypedContent conteudo;
    conteudo.paragraphs = {{u"LISTAGEM DE PASSAGEIROS"_s, 14, true},
                           {QString(), 14, true},
                           {u"EVENTO : COPA & TAÇA"_s, 11, false},
                           {u"DATA : 20/04/2025"_s, 11, false},
                           {QString(), 11, false}};
    TypedTable tabela;
    tabela.header = {u"NOME"_s, u"DATA DE NASCIMENTO"_s, u"RG"_s, u"COLO"_s, u"SITUAÇÃO"_s};
    tabela.rows = {{u"MARIA APARECIDA DOS SANTOS OLIVEIRA"_s, u"05/03/2012"_s, u"12.345.678-9 SSP/SP"_s,
                    u"NÃO"_s, u"Adolescente até 17 anos"_s},
                   {u"JOSÉ D'ÁVILA"_s, u"01/01/1980"_s, u"9.876.543 SSP/MG"_s, u"NAO"_s, u"Adulto"_s},
                   {u"BEBÊ <TESTE>"_s, u"01/06/2024"_s, u"-"_s, u"SIM"_s, u"Menor de 6 anos"_s}};
    conteudo.table = tabela;
    return conteudo;
}

// insertAtStart puts the list before the template's body. text() gives every paragraph and every
// table cell its own line, which is why header cells and row cells appear newline-separated.
TEST_P(MergeTest, PassengerListIsTypedAtTheStartWithSizesAndATable)
{
    DocumentMerge merge = DocumentMerge::open(m_modelo);
    merge.replace(u"[sede_escola]"_s, u"ACADEMIA CENTRAL"_s);
    merge.insertAtStart(listagem());
    const QString saida = merge.save(m_dir.filePath(u"eventos/COPA"_s), u"Listagem de Viagem - Ônibus"_s);

    const QString texto = DocumentMerge::open(saida).text();
    EXPECT_TRUE(texto.startsWith(
        u"LISTAGEM DE PASSAGEIROS\n\nEVENTO : COPA & TAÇA\nDATA : 20/04/2025\n\nNOME\nDATA DE NASCIMENTO\nRG\nCOLO\nSITUAÇÃO\nMARIA APARECIDA"_s))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"BEBÊ <TESTE>\n01/06/2024\n-\nSIM\nMenor de 6 anos\n"_s))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Aluno: [nome_"_s)) << "the template's own text follows the table";

    XmlPart part = parteTexto(saida, GetParam());
    if (GetParam() == Formato::Docx) {
        const pugi::xml_node body = part.root().child("w:body");
        const pugi::xml_node titulo = body.first_child();
        // w:sz is in half-points, so "28" is the 14 pt title and "22" below is the 11 pt
        // paragraph.
        EXPECT_STREQ(titulo.child("w:r").child("w:rPr").child("w:sz").attribute("w:val").value(), "28");
        EXPECT_TRUE(titulo.child("w:r").child("w:rPr").child("w:b"));
        // Two next_sibling steps skip the empty 14 pt spacer and reach the first 11 pt paragraph.
        const pugi::xml_node evento = titulo.next_sibling().next_sibling();
        EXPECT_STREQ(evento.child("w:r").child("w:rPr").child("w:sz").attribute("w:val").value(), "22");
        EXPECT_FALSE(evento.child("w:r").child("w:rPr").child("w:b"));
        const pugi::xml_node tabela = body.child("w:tbl");
        ASSERT_TRUE(tabela);
        // One header row plus the three data rows. The header row must be marked w:tblHeader, and
        // its cells are typed at 20 half-points (10 pt) in bold. Data cells are 18 (9 pt) without
        // bold.
        EXPECT_EQ(tabela.select_nodes("w:tr").size(), 4u);
        const pugi::xml_node cabecalho = tabela.child("w:tr");
        EXPECT_TRUE(cabecalho.child("w:trPr").child("w:tblHeader"));
        const pugi::xml_node rPrCab = cabecalho.child("w:tc").child("w:p").child("w:r").child("w:rPr");
        EXPECT_STREQ(rPrCab.child("w:sz").attribute("w:val").value(), "20");
        EXPECT_TRUE(rPrCab.child("w:b"));
        const pugi::xml_node rPrLinha =
            cabecalho.next_sibling("w:tr").child("w:tc").child("w:p").child("w:r").child("w:rPr");
        EXPECT_STREQ(rPrLinha.child("w:sz").attribute("w:val").value(), "18");
        EXPECT_FALSE(rPrLinha.child("w:b"));
        // Columns follow their contents: the long names get far more room than "COLO".
        const auto colunas = tabela.child("w:tblGrid").select_nodes("w:gridCol");
        ASSERT_EQ(colunas.size(), 5u);
        EXPECT_GT(colunas[0].node().attribute("w:w").as_int(),
                  2 * colunas[3].node().attribute("w:w").as_int());
        int total = 0;
        for (const auto& c : colunas)
            total += c.node().attribute("w:w").as_int();
        // 11906 is the template's page width in w:pgSz and 1701 and 1134 its left and right
        // margins in w:pgMar, all in twips. That leaves 9071 for the summed grid columns.
        EXPECT_LE(total, 11906 - 1701 - 1134) << "the table must fit the text width";
    } else {
        const pugi::xml_node texto = part.root().child("office:body").child("office:text");
        // The new content must go after text:sequence-decls, so the list's first paragraph is the
        // first text:p.
        EXPECT_STREQ(texto.first_child().name(), "text:sequence-decls") << "declarations stay first";
        const pugi::xml_node titulo = texto.child("text:p");
        const std::string estilo = titulo.attribute("text:style-name").value();
        // The title's size and weight are not on the paragraph itself. They are found through the
        // automatic style it names.
        const pugi::xpath_node definicao = part.doc().select_node(
            ("//style:style[@style:name='" + estilo + "']/style:text-properties").c_str());
        ASSERT_TRUE(definicao);
        EXPECT_STREQ(definicao.node().attribute("fo:font-size").value(), "14.00pt");
        EXPECT_STREQ(definicao.node().attribute("fo:font-weight").value(), "bold");
        const pugi::xml_node tabela = texto.child("table:table");
        ASSERT_TRUE(tabela);
        // ODT keeps the header row inside table:table-header-rows, so only the three data rows are
        // direct table:table-row children.
        EXPECT_EQ(tabela.select_nodes("table:table-header-rows/table:table-row").size(), 1u);
        EXPECT_EQ(tabela.select_nodes("table:table-row").size(), 3u);
        EXPECT_EQ(tabela.select_nodes("table:table-column").size(), 5u);
    }
}

TEST_P(MergeTest, LibreOfficeReadsTheMergedDocument)
{
    // Needs both soffice and pdftotext on the PATH. Without them the test is skipped, not failed.
    if (!tervano::test::libreOfficeInstalado())
        GTEST_SKIP()
            << "LibreOffice (soffice) ou pdftotext não está instalado: conversão para PDF não verificada";
    DocumentMerge merge = DocumentMerge::open(m_modelo);
    merge.replace(u"[sede_escola]"_s, u"ACADEMIA CENTRAL"_s);
    merge.replace(u"[nome_aluno]"_s, kValorDificil);
    merge.insertAtStart(listagem());
    const QString saida = merge.save(m_dir.filePath(u"saida"_s), u"CONVERTIDO"_s);
    const QString pdf = tervano::test::textoPdf(saida, m_dir.path());
    ASSERT_FALSE(pdf.isEmpty()) << "LibreOffice could not convert the merged document";
    // Checks the replaced header, the escaped value in the body and text from the typed table all
    // survive into the PDF's text.
    for (const QString& esperado : {u"ACADEMIA CENTRAL"_s, u"Aluno: "_s + kValorDificil + u" fim"_s,
                                    u"LISTAGEM DE PASSAGEIROS"_s, u"EVENTO : COPA & TAÇA"_s, u"SITUAÇÃO"_s,
                                    u"MARIA APARECIDA"_s, u"BEBÊ <TESTE>"_s, u"Menor de 6 anos"_s})
        EXPECT_TRUE(pdf.contains(esperado)) << esperado.toStdString() << "\n" << pdf.toStdString();
}

// The suffix makes the test names end in /Docx and /Odt.
INSTANTIATE_TEST_SUITE_P(Formatos, MergeTest, ::testing::Values(Formato::Docx, Formato::Odt),
                         [](const auto& info) { return info.param == Formato::Docx ? "Docx" : "Odt"; });

TEST(DocumentMergeOpen, RefusesWhatIsNotATextTemplateWithAClearMessage)
{
    QTemporaryDir dir;
    // Writes raw bytes to a file in the temporary folder and returns its path.
    const auto escreve = [&](const QString& nome, const QByteArray& bytes) {
        QFile f(dir.filePath(nome));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    // A valid OpenDocument package whose mimetype names a spreadsheet, for the "not a text
    // document" case.
    ZipPackage planilha;
    planilha.setEntry(u"mimetype"_s, "application/vnd.oasis.opendocument.spreadsheet");
    planilha.setEntry(u"content.xml"_s, "<x/>");
    planilha.write(dir.filePath(u"planilha.ods"_s));

    struct Caso
    {
        QString path;
        QString trecho;
    };
    // Each path must make open throw MergeError, and each message must contain its phrase. A
    // missing path and an empty one both read as "not found". The fourth file has bytes that make
    // no valid package.
    const Caso casos[] = {
        {dir.filePath(u"nao-existe.docx"_s), u"não foi encontrado"_s},
        {QString(), u"não foi encontrado"_s},
        {escreve(u"texto.txt"_s, "[nome_aluno]"), u"não é um documento .docx, .odt ou .doc"_s},
        {escreve(u"quebrado.docx"_s, "PK\x03\x04 lixo"), u"não é um documento .docx ou .odt válido"_s},
        {dir.filePath(u"planilha.ods"_s), u"não é um documento de texto"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            DocumentMerge::open(c.path);
            // Reached only if open returned without throwing.
            ADD_FAILURE() << "opened";
        } catch (const MergeError& e) {
            EXPECT_TRUE(e.message().contains(c.trecho)) << e.message().toStdString();
        }
    }
}

TEST(DocumentMergeOpen, OldWordFileWithoutLibreOfficeNamesTheProblem)
{
    QTemporaryDir dir;
    QFile doc(dir.filePath(u"contrato.doc"_s));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    // Writes a .doc-named file of fixed bytes padded with zeros. The ConversorDoc below is given a
    // path in the temporary folder where nothing was created.
    doc.write(QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(504, '\0'));
    doc.close();
    try {
        DocumentMerge::open(doc.fileName(),
                            ConversorDoc(dir.filePath(u"sem-soffice"_s), dir.filePath(u"cache"_s)));
        ADD_FAILURE() << "opened";
    } catch (const MergeError& e) {
        // The message must name both the missing LibreOffice and the file the user chose.
        EXPECT_TRUE(e.message().contains(u"LibreOffice não está instalado"_s)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"contrato.doc"_s));
    }
}

TEST(DocumentMergeOpen, OldWordFileIsConvertedOnceByLibreOffice)
{
    if (!tervano::test::libreOfficeInstalado())
        GTEST_SKIP() << "LibreOffice (soffice) não está instalado: conversão de .doc não verificada";
    QTemporaryDir dir;
    // RTF saved under .doc, as older word processors did; LibreOffice reads it like a .doc.
    QFile doc(dir.filePath(u"antigo.doc"_s));
    ASSERT_TRUE(doc.open(QIODevice::WriteOnly));
    // The bold group puts [nome_aluno] in its own run, and [DATA_ATUAL] is in capitals. Both must
    // still be found after conversion.
    doc.write("{\\rtf1\\ansi Contrato de {\\b [nome_aluno]} em [DATA_ATUAL]\\par}");
    doc.close();
    const QByteArray antes = hashArquivo(doc.fileName());
    const ConversorDoc conversor({}, dir.filePath(u"cache"_s));

    DocumentMerge merge = DocumentMerge::open(doc.fileName(), conversor);
    // The opened document is the converted DOCX, not the .doc itself, so saving yields .docx.
    EXPECT_EQ(merge.extension(), u".docx"_s);
    EXPECT_EQ(merge.replace(u"[nome_aluno]"_s, u"FULANO"_s), 1);
    // Lowercase here against [DATA_ATUAL] in the file: matching ignores case.
    EXPECT_EQ(merge.replace(u"[data_atual]"_s, u"01/02/2025"_s), 1);
    const QString saida = merge.save(dir.filePath(u"saida"_s), u"FULANO"_s);
    EXPECT_TRUE(DocumentMerge::open(saida).text().contains(u"Contrato de FULANO em 01/02/2025"_s));
    EXPECT_EQ(hashArquivo(doc.fileName()), antes);
    // The source keeps its hash and exactly one converted file sits in the cache folder.
    EXPECT_EQ(QDir(dir.filePath(u"cache"_s)).entryList(QDir::Files).size(), 1);
    // Converted once: the cached copy serves the next merge.
    const QString cache = QDir(dir.filePath(u"cache"_s)).entryInfoList(QDir::Files).first().filePath();
    const QDateTime feito = QFileInfo(cache).lastModified();
    DocumentMerge::open(doc.fileName(), conversor);
    // An unchanged modification time on the cached file shows the second open did not convert
    // again.
    EXPECT_EQ(QFileInfo(cache).lastModified(), feito);
}

TEST(PastasSaida, NamesBecomeSafeFileNamesInsideTheirFolder)
{
    struct Caso
    {
        QString nome;
        QString esperado; // empty: refused
    };
    // Separator and reserved characters, newline and tab all turn into '-'. Dots stay, so "../.."
    // becomes "..-..". Outer spaces and a trailing dot are trimmed, while a trailing '-' is kept.
    // Names that are empty or only dots after cleaning, and 300-character names, throw MergeError.
    const Caso casos[] = {
        {u"JOÃO DA SILVA"_s, u"JOÃO DA SILVA"_s},
        {u"Autorização de Viagem - MARIA"_s, u"Autorização de Viagem - MARIA"_s},
        {u"COPA 10/05"_s, u"COPA 10-05"_s},
        {u"../../etc/passwd"_s, u"..-..-etc-passwd"_s},
        {u"A:B*C?D\"E<F>G|H\\I"_s, u"A-B-C-D-E-F-G-H-I"_s},
        {u"LINHA\nNOVA\t"_s, u"LINHA-NOVA-"_s},
        {u" NOME COM PONTO FINAL. "_s, u"NOME COM PONTO FINAL"_s},
        {u".."_s, QString()},
        {u"  "_s, QString()},
        {QString(300, u'A'), QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome.toStdString());
        if (c.esperado.isEmpty()) {
            EXPECT_THROW(PastasSaida::nomeSeguro(c.nome), MergeError);
        } else {
            EXPECT_EQ(PastasSaida::nomeSeguro(c.nome), c.esperado);
        }
    }
    // The trailing slash of "/p/" is not doubled, the result always ends in '/', and the sede or
    // event name is cleaned the same way as file names.
    EXPECT_EQ(PastasSaida::pastaContratos(u"/p/"_s, u"SEDE/CENTRO"_s),
              u"/p/documentos/contratos/SEDE-CENTRO/"_s);
    EXPECT_EQ(PastasSaida::pastaEvento(u"/p"_s, u"COPA 10/05"_s), u"/p/documentos/eventos/COPA 10-05/"_s);
}

} // namespace
