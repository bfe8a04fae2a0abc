/*
 * Checks the student cards from database to paper: the card store builds one card per chosen
 * student or per class, a report template lays the cards out, the pages are written to PDF, and
 * pdfinfo, pdftoppm and zbarimg read back the page size, the page count and the printed barcodes
 * and QR codes. DadosCarteirinhas seeds the shared data. CarteirinhaStoreDb puts that data under a
 * store fixture and lays cards out through `prepara`, whose `codigos` list is what the scanner
 * results are checked against. CarteirinhasDb puts the same data under the screen fixture to drive
 * the student list's cards button and its dialog.
 */
#include "checkin/store/carteirinhastore.h"
#include "checkin/ui/impressaocarteirinhas.h"
#include "core/codigocartao.h"
#include "core/recusa.h"
#include "core/texto.h"
#include "reports/engine/pageoutput.h"
#include "reports/engine/report.h"
#include "reports/ui/catalogorelatorios.h"
#include "reports/ui/reportpreview.h"
#include "students/ui/tfrmalunolistagem.h"
#include "tests/support/captura.h"
#include "tests/support/jpeg.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "tests/support/storefixture.h"

#include <gtest/gtest.h>
#include <QItemSelectionModel>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// Two modalities, a class of each location, and students: ANA (two modalities, a photo),
// BRUNO (no graduation, no photo), CAIO (inactive) in the main location's class, DORA in the
// other location's class.
struct DadosCarteirinhas : AjudasDoBanco
{
    // Runs after the fixture's own SetUp; the keys that insere returns are kept in the fields
    // below for the tests to compare against.
    void insereDados()
    {
        testDb();
        outraSede = insereOutraSede();
        const qint64 jiu = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JIU-JITSU')");
        const qint64 judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDÔ')");
        const qint64 azul = insere(
            "INSERT INTO graduacao (nome_graduacao, id_modalidade) VALUES ('AZUL', :m)", {{u":m"_s, jiu}});
        const qint64 amarela =
            insere("INSERT INTO graduacao (nome_graduacao, id_modalidade) VALUES ('AMARELA', :m)",
                   {{u":m"_s, judo}});
        turma = this->turmaDe(jiu, 1, "JIU-JITSU NOITE");
        const qint64 turmaJudo = turmaDe(judo, 1, "JUDÔ MANHÃ");
        turmaFora = turmaDe(jiu, outraSede, "JIU-JITSU NORTE");
        // Only ANA gets the bytes of `foto`; the others store an empty array, which their cards
        // read back as no photo.
        ana = aluno("ANA LUIZA", 1, "SIM", foto);
        bruno = aluno("BRUNO COSTA", 1, "SIM", {});
        caio = aluno("CAIO DIAS", 1, "NÃO", {});
        dora = aluno("DORA LIMA", outraSede, "SIM", {});
        // ANA's judo enrolment comes first, so names, not keys, give the order on her card.
        matricula(ana, judo, turmaJudo, amarela);
        matricula(ana, jiu, turma, azul);
        // A graduation of 0 is written as NULL by `matricula`, so BRUNO's card shows an empty
        // graduation.
        matricula(bruno, jiu, turma, 0);
        matricula(caio, jiu, turma, azul);
        matricula(dora, jiu, turmaFora, azul);
    }

    // A class meeting on Mondays (seg = 'S') from 19:00 to 20:00; between the three classes, only
    // the modality, the location and the name change.
    static qint64 turmaDe(qint64 modalidade, qint64 sede, const char* nome)
    {
        return insere(
            "INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, seg) "
            "VALUES (:m, :s, :n, 'NOITE', '19:00', '20:00', 'S')",
            {{u":m"_s, modalidade}, {u":s"_s, sede}, {u":n"_s, P(nome)}});
    }

    // City and state are copied from the first row of `cidade`, so the insert needs at least one
    // city in the test database; `imagem` fills img_foto and is empty for no photo.
    static qint64 aluno(const char* nome, qint64 sede, const char* ativo, const QByteArray& imagem)
    {
        return insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, img_foto) "
                      "SELECT :s, id_cidade, id_estado, :n, :a, :f FROM cidade LIMIT 1",
                      {{u":s"_s, sede}, {u":n"_s, P(nome)}, {u":a"_s, P(ativo)}, {u":f"_s, imagem}});
    }

    // A zero graduation is bound as a typed null LongLong, so the column gets NULL rather than 0.
    static void matricula(qint64 aluno, qint64 modalidade, qint64 turma, qint64 graduacao)
    {
        insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, id_graduacao, seg) "
               "VALUES (:a, :m, :t, :g, 'S')",
               {{u":a"_s, aluno},
                {u":m"_s, modalidade},
                {u":t"_s, turma},
                {u":g"_s, graduacao ? QVariant(graduacao) : QVariant(QMetaType(QMetaType::LongLong))}});
    }

    // Initialised for each fixture object, so every test compares against the same bytes it
    // inserted.
    const QByteArray foto = jpegDeTamanho(6000, QColor(0x4a, 0x6f, 0x8c));
    qint64 outraSede = 0, turma = 0, turmaFora = 0;
    qint64 ana = 0, bruno = 0, caio = 0, dora = 0;
};

class CarteirinhaStoreDb : public StoreDb, public DadosCarteirinhas
{
protected:
    // The base fixture's SetUp runs before the data goes in, and the report templates are chosen
    // last, before any test calls `prepara`.
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
        usaModelosDoFonte();
    }

    // A new store for each call, bound to the test database and to the fixture's session, which
    // decides which location counts as this one.
    checkin::CarteirinhaStore store() const { return checkin::CarteirinhaStore(testDb(), sessao); }

    // `quantos` cards of ANA and BRUNO in turn, laid out by the template of `relatorio`; after
    // the first two each carries a code of its own, as a scanner tells equal codes on one
    // picture apart from none.
    reports::PreparedReport prepara(reports::Relatorio relatorio, int quantos)
    {
        // dosAlunos returns the cards ordered by name, so dois[0] is ANA and dois[1] is BRUNO, and
        // i % 2 alternates between them.
        const QList<checkin::CartaoAluno> dois = store().dosAlunos({ana, bruno});
        QList<checkin::CartaoAluno> cartoes;
        codigos.clear();
        for (int i = 0; i < quantos; ++i) {
            checkin::CartaoAluno c = dois[i % 2];
            // From the third card on, the code is codigoCartao(100000 + i), for example 100002
            // when i is 2, so every card after the first two carries a distinct code; the first
            // two keep the students' own codes.
            if (i >= 2)
                c.codigo = codigoCartao(100000 + i);
            codigos << c.codigo;
            cartoes << c;
        }
        auto report = reports::CatalogoRelatorios::carrega(relatorio);
        // The template reads its rows from the dataset named frxDBDataset1.
        report->setDataset(u"frxDBDataset1"_s, checkin::dadosCarteirinhas(cartoes));
        return report->prepare();
    }

    QStringList codigos; // of the cards `prepara` laid out, in order
};

// Waits up to 30 seconds for pdfinfo and returns whatever it printed, an empty string if it could
// not run, so the checks that use it fail rather than crash.
QString pdfInfo(const QString& pdf)
{
    QProcess p;
    p.start(u"pdfinfo"_s, {pdf});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page size pdfinfo reports, in mm.
QSizeF tamanhoDaPagina(const QString& pdf)
{
    // Converts points to mm by multiplying by 25.4 / 72; an A4 width of 595.28 pt gives 210.0 mm.
    // Returns an empty size when the line is missing.
    const auto m = QRegularExpression(u"Page size:\\s+([\\d.]+) x ([\\d.]+) pts"_s).match(pdfInfo(pdf));
    if (!m.hasMatch())
        return {};
    return {m.captured(1).toDouble() * 25.4 / 72, m.captured(2).toDouble() * 25.4 / 72};
}

// Page 1 of the PDF as pdftoppm renders it.
QImage renderiza(const QString& pdf, int dpi)
{
    // With -singlefile, pdftoppm writes <base>.png next to the PDF, inside the same temporary
    // folder; the QImage is null if nothing was rendered.
    const QString base = QFileInfo(pdf).path() + u"/pagina"_s;
    QProcess p;
    // -f 1 -l 1 renders only the first page, at `dpi` pixels per inch.
    p.start(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-png"_s,
                            u"-singlefile"_s, pdf, base});
    p.waitForFinished(60000);
    return QImage(base + u".png"_s);
}

// What zbarimg reads of one symbology on a picture, sorted.
QStringList leCodigos(const QImage& imagem, const QString& simbologia)
{
    // The PNG lives in a temporary folder that is removed when the function returns, after zbarimg
    // has finished with it.
    QTemporaryDir pasta;
    const QString png = pasta.filePath(u"codigos.png"_s);
    imagem.save(png);
    QProcess zbar;
    // -Sdisable turns every symbology off and the next flag turns one back on, so bars and QR
    // codes are read apart; --raw prints only the decoded text, one code per line.
    zbar.start(u"zbarimg"_s,
               {u"--quiet"_s, u"--raw"_s, u"-Sdisable"_s, u"-S%1.enable"_s.arg(simbologia), png});
    zbar.waitForFinished(30000);
    QStringList l = QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Sorted, so the result compares to a sorted expected list whatever order the scanner found
    // the codes in.
    l.sort();
    return l;
}

void salvaPagina(const QImage& pagina, const QString& nome)
{
    // Pages are saved for viewing only when TERVANO_CAPTURAS names a folder; otherwise nothing is
    // written.
    if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
        pagina.save(QDir(qEnvironmentVariable("TERVANO_CAPTURAS")).filePath(nome + u".png"_s));
}

// The rectangles of every item on the page with that name, in the page's item order; used for the
// cards (Cartao) and the cut marks (Corte).
std::vector<QRectF> retangulos(const reports::Page& pagina, const QString& nome)
{
    std::vector<QRectF> r;
    for (const reports::PageItem& item : pagina.items)
        if (item.name == nome)
            r.push_back(item.rect);
    return r;
}

TEST_F(CarteirinhaStoreDb, ChosenStudentsGetOneCardEachWithAllTheirModalities)
{
    // BRUNO is passed twice: duplicates give one card, and the cards come in name order, not in
    // the order of the keys.
    const QList<checkin::CartaoAluno> cartoes = store().dosAlunos({bruno, caio, ana, bruno});
    ASSERT_EQ(cartoes.size(), 3);
    const checkin::CartaoAluno& a = cartoes[0];
    EXPECT_EQ(a.nome, u"ANA LUIZA");
    EXPECT_EQ(a.codigo, codigoCartao(ana));
    EXPECT_EQ(alunoDoCartao(a.codigo), ana);
    EXPECT_EQ(a.foto, foto);
    // The graduations line up with the modalities: AZUL belongs to JIU-JITSU and AMARELA to JUDÔ.
    EXPECT_EQ(a.modalidade, u"JIU-JITSU / JUDÔ");
    EXPECT_EQ(a.graduacao, u"AZUL / AMARELA");
    EXPECT_EQ(a.sede, sessao.AUXNomeSedeAtiva);
    EXPECT_EQ(cartoes[1].nome, u"BRUNO COSTA");
    EXPECT_EQ(cartoes[1].modalidade, u"JIU-JITSU");
    // A NULL graduation becomes an empty string.
    EXPECT_EQ(cartoes[1].graduacao, u"");
    EXPECT_TRUE(cartoes[1].foto.isEmpty());
    // Chosen by hand, an inactive student still gets his card.
    EXPECT_EQ(cartoes[2].nome, u"CAIO DIAS");
    // No keys give no cards, not a refusal.
    EXPECT_TRUE(store().dosAlunos({}).isEmpty());
}

TEST_F(CarteirinhaStoreDb, AKeyOfNoStudentHereRefusesTheWholeSheet)
{
    // DORA is in the other location and 999999 is no student; in each set the whole call is
    // refused with ForaDaSede, even when the set also holds ANA, who is valid.
    for (const QList<qint64>& chaves :
         {QList<qint64>{dora}, QList<qint64>{ana, dora}, QList<qint64>{ana, 999999}}) {
        try {
            store().dosAlunos(chaves);
            ADD_FAILURE() << "aceitou " << chaves.size() << " chaves";
        } catch (const Recusa& r) {
            EXPECT_EQ(r.tipo(), RecusaTipo::ForaDaSede);
        }
    }
}

TEST_F(CarteirinhaStoreDb, AClassGivesItsActiveStudentsWithTheirGraduationInIt)
{
    // daTurma leaves out CAIO, who is inactive, and gives each card only this class's modality, so
    // ANA shows JIU-JITSU and AZUL without her judo enrolment.
    const QList<checkin::CartaoAluno> cartoes = store().daTurma(turma);
    ASSERT_EQ(cartoes.size(), 2);
    EXPECT_EQ(cartoes[0].idAluno, ana);
    EXPECT_EQ(cartoes[0].modalidade, u"JIU-JITSU");
    EXPECT_EQ(cartoes[0].graduacao, u"AZUL");
    EXPECT_EQ(cartoes[0].foto, foto);
    EXPECT_EQ(cartoes[1].idAluno, bruno);
    EXPECT_EQ(cartoes[1].codigo, codigoCartao(bruno));
    try {
        store().daTurma(turmaFora);
        ADD_FAILURE() << "imprimiu a turma de outra sede";
    } catch (const Recusa& r) {
        EXPECT_EQ(r.tipo(), RecusaTipo::ForaDaSede);
    }
    // The classes offered for printing include only those of the session's location.
    QList<qint64> turmas;
    for (const auto& [id, nome] : store().turmas())
        turmas << id;
    EXPECT_TRUE(turmas.contains(turma));
    EXPECT_FALSE(turmas.contains(turmaFora));
}

// Ten cards of 85.6 x 54 mm to an A4 sheet, two across and five down, centred, each with a
// mark at each corner, outside every card; the eleventh starts a second sheet.
TEST_F(CarteirinhaStoreDb, TheSheetHoldsTenCentredCardsWithMarksAtTheirCorners)
{
    const reports::PreparedReport folha = prepara(reports::Relatorio::Carteirinhas, 12);
    // Twelve cards fill the first sheet with ten and leave two for the second.
    ASSERT_EQ(folha.pages.size(), 2u);
    const std::vector<QRectF> cartoes = retangulos(folha.pages[0], u"Cartao"_s);
    ASSERT_EQ(cartoes.size(), 10u);
    QRectF todos;
    for (const QRectF& c : cartoes) {
        EXPECT_NEAR(c.width(), 85.6, 0.001);
        EXPECT_NEAR(c.height(), 54, 0.001);
        todos = todos.united(c);
    }
    // Centring is checked on the union of the cards: the left margin equals the right one on the
    // 210 mm width, and the top equals the bottom on the 297 mm height.
    EXPECT_NEAR(todos.left(), 210 - todos.right(), 0.01);
    EXPECT_NEAR(todos.top(), 297 - todos.bottom(), 0.01);
    EXPECT_EQ(retangulos(folha.pages[1], u"Cartao"_s).size(), 2u);

    const std::vector<QRectF> marcas = retangulos(folha.pages[0], u"Corte"_s);
    // 80 marks: ten cards, four corners each, two marks at each corner.
    EXPECT_EQ(marcas.size(), 80u);
    // Each card is shrunk by 0.01 and each mark grown by 0.001 before the overlap test, so a mark
    // that only touches a card's edge passes and one reaching inside fails.
    for (const QRectF& m : marcas)
        for (const QRectF& c : cartoes)
            EXPECT_FALSE(
                c.adjusted(0.01, 0.01, -0.01, -0.01).intersects(m.adjusted(-0.001, -0.001, 0.001, 0.001)))
                << "marca dentro de um cartão";
    // Each corner has a mark along each of its edges, starting just outside it.
    const auto pontas = [](const QRectF& m) { return std::array<QPointF, 2>{m.topLeft(), m.bottomRight()}; };
    // A mark counts for a corner when one of its ends is 0.7 mm from that corner and on the same
    // horizontal or vertical line, so it continues one of the card's edges outward; exactly two
    // such ends per corner are required.
    for (const QRectF& c : cartoes)
        for (const QPointF& canto : {c.topLeft(), c.topRight(), c.bottomLeft(), c.bottomRight()}) {
            int junto = 0;
            for (const QRectF& m : marcas)
                for (const QPointF& p : pontas(m))
                    if (std::abs(QLineF(p, canto).length() - 0.7) < 0.01 &&
                        (std::abs(p.x() - canto.x()) < 0.001 || std::abs(p.y() - canto.y()) < 0.001))
                        ++junto;
            EXPECT_EQ(junto, 2) << canto.x() << " " << canto.y();
        }

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u"carteirinhas.pdf"_s);
    // The same prepared pages are then checked through the PDF, so the rest of the test needs
    // pdfinfo, pdftoppm and zbarimg installed.
    reports::PageOutput::writePdf(folha, pdf);
    const QSizeF a4 = tamanhoDaPagina(pdf);
    EXPECT_NEAR(a4.width(), 210, 0.2);
    EXPECT_NEAR(a4.height(), 297, 0.2);
    // The \n after the count keeps 2 from matching the start of a longer number.
    EXPECT_TRUE(pdfInfo(pdf).contains(QRegularExpression(u"Pages:\\s+2\\n"_s)));
    // Printed and scanned, every card gives its student's code, by bars and by QR code.
    salvaPagina(renderiza(pdf, 150), u"carteirinhas_folha"_s);
    const QImage pagina = renderiza(pdf, 300);
    // Only the first page is rendered, so only the first ten codes are expected, and all ten are
    // distinct because `prepara` gave cards three to ten their own codes.
    QStringList esperados = codigos.mid(0, 10);
    esperados.sort();
    EXPECT_EQ(leCodigos(pagina, u"code128"_s), esperados);
    EXPECT_EQ(leCodigos(pagina, u"qrcode"_s), esperados);
}

TEST_F(CarteirinhaStoreDb, ACardPrinterGetsPagesOfTheCardsOwnSize)
{
    // ANA's card and then BRUNO's, one per page in this template.
    const reports::PreparedReport cartao = prepara(reports::Relatorio::Carteirinha, 2);
    ASSERT_EQ(cartao.pages.size(), 2u);
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u"carteirinha.pdf"_s);
    reports::PageOutput::writePdf(cartao, pdf);
    const QSizeF tamanho = tamanhoDaPagina(pdf);
    EXPECT_NEAR(tamanho.width(), 85.6, 0.2);
    EXPECT_NEAR(tamanho.height(), 54, 0.2);
    EXPECT_TRUE(pdfInfo(pdf).contains(QRegularExpression(u"Pages:\\s+2\\n"_s)));
    salvaPagina(renderiza(pdf, 150), u"carteirinha"_s);
    const QImage pagina = renderiza(pdf, 300);
    // Only page 1 is rendered, so only ANA's code is read, once as bars and once as a QR code.
    EXPECT_EQ(leCodigos(pagina, u"code128"_s), QStringList{codigoCartao(ana)});
    EXPECT_EQ(leCodigos(pagina, u"qrcode"_s), QStringList{codigoCartao(ana)});
    // ANA's photo is printed; BRUNO, without one, gets the empty frame.
    EXPECT_NE(cartao.pages[0].findNamed(u"ImgFoto"_s), nullptr);
    EXPECT_EQ(cartao.pages[0].findNamed(u"SemFoto"_s), nullptr);
    EXPECT_EQ(cartao.pages[1].findNamed(u"ImgFoto"_s), nullptr);
    EXPECT_NE(cartao.pages[1].findNamed(u"SemFoto"_s), nullptr);
    EXPECT_NE(cartao.pages[1].findNamed(u"MolduraFoto"_s), nullptr);
}

// The same data under the screen fixture, so the test can open the student list and click its
// buttons.
class CarteirinhasDb : public RegisterDb, public DadosCarteirinhas
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
        usaModelosDoFonte();
    }
};

TEST_F(CarteirinhasDb, TheStudentListPrintsTheCardsOfTheSelectedStudents)
{
    // 15 is the screen code of the student list, the same code whose print right the next test
    // changes in tela_acesso.
    ui::Tela* lista = abreLista(15, "TFrmAlunoListagem");
    ASSERT_NE(lista, nullptr);
    auto* grade = filho<QTableView>(lista, "DbgDados");
    ASSERT_NE(grade, nullptr);
    auto* modelo = qobject_cast<students::TFrmAlunoListagem*>(lista)->modelo();
    grade->selectionModel()->clearSelection();
    // Rows are matched by id_aluno from the model rather than by position, so the selection does
    // not depend on the list's order.
    for (int linha = 0; linha < modelo->rowCount(); ++linha) {
        const qint64 id = modelo->linha(linha).value(u"id_aluno"_s).toLongLong();
        if (id == ana || id == bruno)
            grade->selectionModel()->select(grade->model()->index(linha, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    // Two rows picked: editing or deleting one of them is refused, nothing deleted.
    const int alunos = escalar("SELECT COUNT(*) FROM aluno").toInt();
    for (const char* botao : {"SbExcluir", "SbEditar"}) {
        RespondeModais respostas;
        clica(lista, botao);
        EXPECT_EQ(respostas.textos(), QStringList{u"Selecione um único registro"_s}) << botao;
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM aluno").toInt(), alunos);
    clica(lista, "SbCarteirinhas");
    auto* dialogo = lista->findChild<checkin::ImpressaoCarteirinhas*>();
    ASSERT_NE(dialogo, nullptr);
    // The dialog counts the two selected rows and starts with the selected-students choice
    // checked.
    EXPECT_EQ(filho<QRadioButton>(dialogo, "RbSelecionados")->text(), u"Alunos selecionados (2)");
    EXPECT_TRUE(filho<QRadioButton>(dialogo, "RbSelecionados")->isChecked());
    // One card per page, so the preview below has one page for each selected student.
    filho<QRadioButton>(dialogo, "RbUmaPorPagina")->setChecked(true);
    salvaCaptura(dialogo, u"carteirinhas_dialogo"_s);
    clicaBotao(dialogo, "BtnVisualizar");
    auto* preview = lista->findChild<reports::ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->pageCount(), 2);
    // The text of the printed PDF must hold both names.
    const QString texto = imprimeEmPdf(lista, u"carteirinhas_lista"_s);
    EXPECT_TRUE(texto.contains(u"ANA LUIZA"_s));
    EXPECT_TRUE(texto.contains(u"BRUNO COSTA"_s));
}

// The cards follow the screen's print right, as "Imprimir" does.
TEST_F(CarteirinhasDb, TheCardsButtonFollowsThePrintRight)
{
    // Runs once with the print right granted and once with it denied for user 1 on screen 15; the
    // cards button is expected to be enabled only for 'S'.
    for (const char* direito : {"S", "N"}) {
        db::Query::execute(testDb(),
                           u"UPDATE tela_acesso SET imprimir = :d WHERE id_usuario = 1 AND id_tela = "
                           "(SELECT id_tela FROM tela WHERE codigo = 15)"_s,
                           {{u":d"_s, P(direito)}});
        ui::Tela* lista = abreLista(15, "TFrmAlunoListagem");
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(filho<QToolButton>(lista, "SbCarteirinhas")->isEnabled(), *direito == 'S') << direito;
        // The screen is closed and the event loop runs briefly before it is opened again for the
        // next right.
        lista->close();
        QTest::qWait(5);
    }
}

} // namespace
} // namespace tervano::test
