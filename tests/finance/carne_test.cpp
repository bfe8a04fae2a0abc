/*
 * Tests the payment booklet (carnê) end to end: the store that reads a student's open
 * installments, the screens that generate and reprint booklets, and the PIX QR codes printed
 * beside each coupon's bar code. ParcelasCarne inserts students and installments for the fixtures.
 * CarneStoreDb builds a CarneStore straight on the test database, while CarneDb and TelasCarne
 * take its connection, functions and session from the main window's context. Printed output is
 * checked in two ways: pages are rendered and read back with the external tools zbarimg and
 * pdftoppm, and text found in the PDF is counted. manchas and moduloQr measure the QR codes by
 * comparing a printed page with and without them.
 */
#include "core/codigobarrasparcela.h"
#include "core/pixbrcode.h"
#include "core/recusa.h"
#include "core/store/pixsedestore.h"
#include "finance/store/carnestore.h"
#include "finance/ui/impressaocarne.h"
#include "reports/engine/report.h"
#include "reports/ui/reportoutput.h"
#include "tests/support/captura.h"
#include "tests/support/jpeg.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/contexto.h"

#include <cstdlib>
#include <functional>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using namespace tervano::test;
using finance::CarneStore;

namespace {

// Location 1 as the logged-in administrator sees it, a second one whose rows must never
// reach a booklet, and a plan every installment's code is built from.
class ParcelasCarne : public AjudasDoBanco
{
protected:
    // Must run after the base SetUp has the database ready; it fills sede2, plano and centro,
    // which aluno and parcela read, so they stay zero until this is called.
    void insereDados()
    {
        usaModelosDoFonte();
        sede2 = insereOutraSede();
        // The plan belongs to location 1, and every installment's code is built from its key.
        plano = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('MENSAL', 1)");
        centro = escalar("SELECT b.id_bairro FROM bairro b JOIN cidade c ON c.id_cidade = b.id_cidade "
                         "WHERE c.nome_cidade = 'SAO PAULO' AND b.nome_bairro = 'CENTRO'")
                     .toLongLong();
    }

    // A student of `sede` in Sao Paulo; `bairro` 0 leaves him without a neighbourhood.
    qint64 aluno(const char* nome, qint64 bairro, qint64 sede = 1, const char* ativo = "SIM")
    {
        // The SELECT takes the city and state keys from one SAO PAULO row, and LIMIT 1 keeps it to
        // one student even if the name repeats. NULLIF stores bairro 0 as NULL, so the student has
        // no neighbourhood. Registration date, guardian, CPF, code and address are fixed values
        // that the screen tests expect back.
        return insere(
            "INSERT INTO aluno (id_sede, id_cidade, id_estado, id_bairro, id_combo, nome_aluno, ativo, "
            "endereco, codigo_aluno, nome_responsavel, cpf_responsavel, data_cadastro, data_nascimento) "
            "SELECT :s, id_cidade, id_estado, NULLIF(:b, 0), :c, :n, :a, 'RUA DAS ACACIAS, 100', 'A-77', "
            "'JOSE DA SILVA', '123.456.789-09', '2024-02-01', '2010-07-15' "
            "FROM cidade WHERE nome_cidade = 'SAO PAULO' LIMIT 1",
            {{u":s"_s, sede}, {u":b"_s, bairro}, {u":c"_s, plano}, {u":n"_s, P(nome)}, {u":a"_s, P(ativo)}});
    }

    // An installment with the code the generation gives it; the key comes back.
    qint64 parcela(qint64 idAluno, const char* status, const QDate& vencimento, const char* valor = "150.00",
                   qint64 sede = 1)
    {
        // The emission date is fixed at 2025-12-20, which the reprint shows as its processing
        // date. codigo_barras comes from the same function the tests use to build their expected
        // lists, so a match proves the right rows in the right order.
        return insere(
            "INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, "
            "valor, status, codigo_barras) VALUES (:s, :a, 1, '2025-12-20', :v, :valor, :st, :cb)",
            {{u":s"_s, sede},
             {u":a"_s, idAluno},
             {u":v"_s, vencimento},
             {u":valor"_s, P(valor)},
             {u":st"_s, P(status)},
             {u":cb"_s, codigoBarrasParcela(vencimento, plano, idAluno)}});
    }

    // Keeps the booklet's order, so comparing against an ordered list checks the sorting as well
    // as the content.
    static QStringList codigos(const QList<finance::ParcelaCarne>& parcelas)
    {
        QStringList l;
        for (const auto& p : parcelas)
            l << p.codigoBarras;
        return l;
    }

    // Zero until insereDados runs; aluno and parcela use them as defaults and foreign keys.
    qint64 sede2 = 0, plano = 0, centro = 0;
};

// The store is built on the fixture's own database, functions and session, without any window.
class CarneStoreDb : public StoreDb, public ParcelasCarne
{
protected:
    void SetUp() override
    {
        // The base SetUp comes first, because insereDados writes into the database it prepares.
        StoreDb::SetUp();
        insereDados();
    }

    // Each call builds a new store, so every test step reads the database as it is at that moment.
    CarneStore store() { return CarneStore(testDb(), funcoes, sessao); }
};

class CarneDb : public RegisterDb, public ParcelasCarne
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
    }

    // Uses the same connection, functions and session as the screens, so what the PIX test saves
    // through the context is what this store reads.
    CarneStore store()
    {
        ui::Contexto& c = principal->contexto();
        return CarneStore(c.conexao, c.funcoes, c.sessao);
    }
};

// The 13-digit numbers a booklet's text shows, in reading order: each coupon's "NOSSO NÚMERO"
// (the digits under the bars come in groups and do not count).
QStringList nossosNumeros(const QString& texto)
{
    QStringList l;
    // The lookarounds accept only a run of exactly 13 digits. For example, "x1234567890123y"
    // matches, but a 14-digit run gives no match at all.
    auto it = QRegularExpression(u"(?<!\\d)\\d{13}(?!\\d)"_s).globalMatch(texto);
    while (it.hasNext())
        l << it.next().captured();
    return l;
}

// The EAN-13 codes zbarimg reads on a picture, in no particular order.
QStringList leCodigos(const QImage& pagina)
{
    // The temporary folder, and the PNG in it, are removed when the function returns, after
    // zbarimg has finished.
    QTemporaryDir pasta;
    const QString png = pasta.filePath(u"pagina.png"_s);
    pagina.save(png);
    QProcess zbar;
    // -Sdisable turns every symbology off and the next option turns EAN-13 back on, so QR codes on
    // the same page do not appear here. --raw prints only the data, one line per code.
    zbar.start(u"zbarimg"_s, {u"--quiet"_s, u"--raw"_s, u"-Sdisable"_s, u"-Sean13.enable"_s, png});
    // Waits up to 30 s. If zbarimg is missing or fails, the output is empty and so is the list.
    zbar.waitForFinished(30000);
    QStringList l = QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Sorted, so callers compare against expected lists that are also sorted.
    l.sort();
    return l;
}

// The QR codes zbarimg reads on a picture, in no particular order.
QStringList leQrCodes(const QImage& pagina)
{
    QTemporaryDir pasta;
    const QString png = pasta.filePath(u"pagina.png"_s);
    pagina.save(png);
    QProcess zbar;
    // The same as leCodigos, but only QR codes are enabled, so the page's EAN-13 codes are not
    // read.
    zbar.start(u"zbarimg"_s, {u"--quiet"_s, u"--raw"_s, u"-Sdisable"_s, u"-Sqrcode.enable"_s, png});
    zbar.waitForFinished(30000);
    QStringList l = QString::fromUtf8(zbar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    l.sort();
    return l;
}

// Page 1 of `report` as printed: the PDF the program writes, rendered by pdftoppm at `dpi`.
QImage paginaImpressa(reports::Report& report, int dpi)
{
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(u"carne.pdf"_s);
    // -f 1 -l 1 renders only the first page, and -singlefile writes "pagina.png" without a
    // page-number suffix, which is the name loaded below.
    reports::ReportOutput::writePdf(report.prepare(), pdf);
    QProcess pdftoppm;
    pdftoppm.start(u"pdftoppm"_s, {u"-r"_s, QString::number(dpi), u"-f"_s, u"1"_s, u"-l"_s, u"1"_s, u"-png"_s,
                                   u"-singlefile"_s, pdf, pasta.filePath(u"pagina"_s)});
    pdftoppm.waitForFinished(60000);
    // Gives a null image if pdftoppm produced nothing; the caller asserts on that.
    return QImage(pasta.filePath(u"pagina.png"_s));
}

// Where `com` is dark and `sem` is not, in blocks set apart by at least `intervalo` blank
// pixels, top to bottom: the printed extent of what `com` has more, module to module.
QList<QRect> manchas(const QImage& com, const QImage& sem, int intervalo)
{
    // A pixel counts as dark below gray level 128 of 255.
    const auto escuro = [](const QImage& img, int x, int y) { return qGray(img.pixel(x, y)) < 128; };
    // Only pixels dark in `com` and light in `sem` count, so whatever both pages share is ignored.
    const auto aMais = [&](int x, int y) { return escuro(com, x, y) && !escuro(sem, x, y); };
    QList<QRect> blocos;
    int inicio = -1, ultima = -1;
    // Builds the bounding rectangle of every added pixel in rows inicio..ultima; the union starts
    // from an empty QRect. It does nothing while no block is open.
    const auto fecha = [&] {
        if (inicio < 0)
            return;
        QRect r;
        for (int y = inicio; y <= ultima; ++y)
            for (int x = 0; x < com.width(); ++x)
                if (aMais(x, y))
                    r |= QRect(x, y, 1, 1);
        blocos << r;
    };
    // Each row holding at least one added pixel extends the current block; blank rows are skipped.
    for (int y = 0; y < com.height(); ++y) {
        bool linha = false;
        for (int x = 0; x < com.width() && !linha; ++x)
            linha = aMais(x, y);
        if (!linha)
            continue;
        // A gap wider than intervalo ends the block. For example, with intervalo 59, rows 100–400
        // followed by a row at 500 (gap 100) give two blocks.
        if (inicio >= 0 && y - ultima > intervalo) {
            fecha();
            inicio = -1;
        }
        if (inicio < 0)
            inicio = y;
        ultima = y;
    }
    // Closes the last block, which no later gap would close.
    fecha();
    return blocos;
}

// A QR code's module in pixels: its top row starts with the 7 dark modules of a finder pattern.
double moduloQr(const QImage& pagina, const QRect& qr)
{
    // Two pixels below the top edge is inside the dark outer ring of the top-left finder pattern.
    const int y = qr.top() + 2;
    int x = qr.left();
    while (x <= qr.right() && qGray(pagina.pixel(x, y)) < 128)
        ++x;
    // The dark run from the left edge spans the finder's 7 modules. For example, 42 dark pixels
    // give a module of 6 px.
    return (x - qr.left()) / 7.0;
}

} // namespace

// ---- store ----

TEST_F(CarneStoreDb, ABookletHasTheStudentsOpenInstallmentsOfTheLocationByDueDate)
{
    const qint64 ana = aluno("ANA", centro);
    QStringList esperados;
    // Inserted out of order: the booklet orders them, not the keys.
    for (int mes : {7, 1, 12, 4, 2, 9, 3, 11, 5, 10, 6, 8})
        parcela(ana, "A", QDate(2026, mes, 10));
    // Expected in due-date order, January to December, whatever order the rows were inserted in.
    for (int mes = 1; mes <= 12; ++mes)
        esperados << codigoBarrasParcela(QDate(2026, mes, 10), plano, ana);
    // Paid, cancelled and other statuses on one date; none of them may appear, because only "A"
    // counts as open.
    for (const char* status : {"L", "C", "I", "N"})
        parcela(ana, status, QDate(2025, 12, 10));
    // Open but of the other location, so it stays out even though it belongs to ANA.
    parcela(ana, "A", QDate(2025, 11, 10), "150.00", sede2);
    // Another student's open installment, which must not leak into ANA's booklet.
    parcela(aluno("BIA", centro), "A", QDate(2026, 1, 5));

    // The store takes the student's key as text.
    const finance::Carne carne = store().carne(QString::number(ana));
    EXPECT_EQ(codigos(carne.parcelas), esperados);
    EXPECT_EQ(carne.aluno.nomeAluno, u"ANA"_s);
    EXPECT_EQ(carne.aluno.nomeBairro, u"CENTRO"_s);
    EXPECT_EQ(carne.aluno.nomeCidade, u"SAO PAULO"_s);
    // The generated booklet's processing date is the registration date; the reprint test below
    // expects the emission date instead.
    for (const auto& p : carne.parcelas) {
        EXPECT_EQ(p.processamento, QDate(2024, 2, 1)) << "the student's registration date";
        EXPECT_EQ(p.valor, Money::fromCents(15000));
    }
    // The plain list of open installments gives the same codes in the same order as the booklet.
    EXPECT_EQ(codigos(store().parcelasAbertas(QString::number(ana))), esperados);
}

TEST_F(CarneStoreDb, AStudentWithoutNeighbourhoodStillGetsHisCoupons)
{
    // Bairro 0 stores NULL, yet the join still gives the city and state.
    const qint64 semBairro = aluno("CAIO", 0);
    parcela(semBairro, "A", QDate(2026, 3, 10));
    const finance::Carne carne = store().carne(QString::number(semBairro));
    ASSERT_EQ(carne.parcelas.size(), 1);
    EXPECT_TRUE(carne.aluno.nomeBairro.isEmpty());
    EXPECT_EQ(carne.aluno.nomeEstado, u"SAO PAULO"_s);
}

TEST_F(CarneStoreDb, TheReprintTakesOnlyTheChosenOpenInstallmentsOfThatStudent)
{
    const qint64 ana = aluno("ANA", centro);
    const qint64 bia = aluno("BIA", centro);
    const qint64 marco = parcela(ana, "A", QDate(2026, 3, 10));
    const qint64 janeiro = parcela(ana, "A", QDate(2026, 1, 10));
    parcela(ana, "A", QDate(2026, 2, 10));
    const qint64 paga = parcela(ana, "L", QDate(2025, 12, 10));
    const qint64 daBia = parcela(bia, "A", QDate(2026, 1, 5));

    // The picks include a paid installment, BIA's, a string that is not a key and an empty one.
    // Only ANA's open January and March come back, in due-date order even though March was picked
    // first. February is open but not picked, so it is left out.
    const finance::Carne carne = store().reimpressao(
        QString::number(ana), {QString::number(marco), QString::number(janeiro), QString::number(paga),
                               QString::number(daBia), u"1) OR (1=1"_s, u""_s});
    EXPECT_EQ(codigos(carne.parcelas), (QStringList{codigoBarrasParcela(QDate(2026, 1, 10), plano, ana),
                                                    codigoBarrasParcela(QDate(2026, 3, 10), plano, ana)}));
    for (const auto& p : carne.parcelas)
        EXPECT_EQ(p.processamento, QDate(2025, 12, 20)) << "the installment's emission date";
    // An empty choice gives a booklet with no installments, not an error.
    EXPECT_TRUE(store().reimpressao(QString::number(ana), {}).parcelas.isEmpty());
}

TEST_F(CarneStoreDb, AStudentOfAnotherLocationIsRefused)
{
    // A student of the second location, while the session belongs to location 1.
    const qint64 outro = aluno("DIANA", 0, sede2);
    parcela(outro, "A", QDate(2026, 1, 10), "150.00", sede2);
    const QString id = QString::number(outro);
    // Each of the three reads must throw a Recusa of type ForaDaSede; returning normally records a
    // failure.
    for (const auto& leitura : std::initializer_list<std::function<void()>>{
             [&] { store().carne(id); }, [&] { store().parcelasAbertas(id); },
             [&] { store().reimpressao(id, {u"1"_s}); }}) {
        try {
            leitura();
            ADD_FAILURE() << "read a student of another location";
        } catch (const Recusa& r) {
            EXPECT_EQ(r.tipo(), RecusaTipo::ForaDaSede);
        }
    }
}

// Needs no database: the settings file lives in a temporary folder, and the values are printed
// exactly as typed, so "0,4" is not padded.
TEST(CarneAtraso, TheLatePaymentLineTakesTheSettingsAsTyped)
{
    QTemporaryDir pasta;
    SettingsFile ini(pasta.filePath(SettingsFile::fileName()));
    ini.setValue(u"ATRASO_PAGAMENTO"_s, u"MULTA"_s, u"3,75"_s);
    ini.setValue(u"ATRASO_PAGAMENTO"_s, u"POR DIA"_s, u"0,4"_s);
    EXPECT_EQ(CarneStore::mensagemAtraso(ini), u"Após o vencimento, multa de R$ 3,75 + R$ 0,4 ao dia"_s);
}

// ---- screens ----

class TelasCarne : public CarneDb
{
protected:
    // RespondeModais collects the texts of the dialogs shown while it exists, and the 5 ms wait
    // lets queued events run. An empty list means no message appeared.
    static QStringList clicaBotao(QWidget* t, const char* nome)
    {
        RespondeModais respostas;
        filho<QAbstractButton>(t, nome)->click();
        QTest::qWait(5);
        return respostas.textos();
    }

    static QString texto(QWidget* t, const char* nome) { return filho<QLabel>(t, nome)->text(); }

    // The booklet the screen opened, as a PDF's text; the preview closes.
    static QString carneEmPdf(QWidget* t, const QString& nome)
    {
        // A failed check does not stop the test, so imprimeEmPdf still runs.
        EXPECT_NE(t->findChild<reports::ReportPreview*>(), nullptr) << "no preview";
        return imprimeEmPdf(t, nome);
    }

    // Each page of the open preview read back by a bar code reader; with TERVANO_CAPTURAS the
    // pages are also kept as PNG for a person to look at.
    static QList<QStringList> codigosLidos(QWidget* t, const QString& nome)
    {
        QList<QStringList> paginas;
        auto* preview = t->findChild<reports::ReportPreview*>();
        // Without a preview this gives an empty list, and the caller's page count check fails.
        if (!preview)
            return paginas;
        for (int i = 0; i < preview->pageCount(); ++i) {
            // 300 dpi is for the bar code reader; the copies kept for a person are rendered at
            // only 100 dpi.
            const QImage imagem = reports::ReportOutput::renderPage(preview->report(), i, 300);
            paginas << leCodigos(imagem);
            if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
                reports::ReportOutput::renderPage(preview->report(), i, 100)
                    .save(QDir(qEnvironmentVariable("TERVANO_CAPTURAS"))
                              .filePath(nome + u"_pagina%1.png"_s.arg(i + 1)));
        }
        return paginas;
    }
};

TEST_F(TelasCarne, TheBookletPrintsEveryOpenInstallmentInDueDateOrderWithReadableBarCodes)
{
    const qint64 ana = aluno("ANA CAROLINA DE SOUZA", centro);
    QStringList esperados;
    // Twelve open installments of 1234.50 inserted out of order, plus paid and cancelled ones that
    // must be left out.
    for (int mes : {5, 1, 9, 3, 11, 7, 2, 12, 6, 10, 4, 8})
        parcela(ana, "A", QDate(2026, mes, 10), "1234.50");
    for (int mes = 1; mes <= 12; ++mes)
        esperados << codigoBarrasParcela(QDate(2026, mes, 10), plano, ana);
    parcela(ana, "L", QDate(2025, 12, 10));
    parcela(ana, "C", QDate(2025, 11, 10));
    // An inactive student and one of the other location, to prove the picker lists neither.
    aluno("INATIVO", centro, 1, "NAO");
    aluno("DE FORA", centro, sede2);
    ui::Contexto& c = principal->contexto();
    c.ini.setValue(u"ATRASO_PAGAMENTO"_s, u"MULTA"_s, u"3,75"_s);
    c.ini.setValue(u"ATRASO_PAGAMENTO"_s, u"POR DIA"_s, u"0,40"_s);

    // List code 17 opens the booklet generation screen.
    ui::Tela* t = abreLista(17, "TFrmGeraCarne");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), u"Geração de Carnê"_s);
    auto* alunos = filho<ui::LookupCombo>(t, "DblCbAluno");
    // Of the three students, only ANA is active and of location 1.
    EXPECT_EQ(alunos->count(), 1) << "the location's active students only";
    preenche(t, "DblCbAluno", u"ANA"_s);
    EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{});
    EXPECT_EQ(texto(t, "LblDataCadastro"), u"01/02/2024"_s);
    EXPECT_EQ(texto(t, "LblDataNascimento"), u"15/07/2010"_s);
    EXPECT_EQ(texto(t, "LblResponsavel"), u"JOSE DA SILVA"_s);
    salvaCaptura(t, u"TFrmGeraCarne"_s);

    EXPECT_EQ(clicaBotao(t, "BtnGerar"), QStringList{});
    // 2 coupons under the cover, then 3 a page; every bar code reads back as its installment's.
    const QList<QStringList> lidos = codigosLidos(t, u"carne"_s);
    // 12 coupons at 2 on the first page, then 3 a page, take 5 pages. Page 5 holds only December,
    // because mid(11, 3) returns a single code.
    ASSERT_EQ(lidos.size(), 5);
    for (int pagina = 0, primeiro = 0; pagina < lidos.size(); ++pagina) {
        const int n = pagina == 0 ? 2 : 3;
        QStringList daPagina = esperados.mid(primeiro, n);
        daPagina.sort();
        EXPECT_EQ(lidos.at(pagina), daPagina) << "page " << pagina + 1;
        primeiro += n;
    }
    const QString pdf = carneEmPdf(t, u"carne"_s);
    EXPECT_EQ(nossosNumeros(pdf), esperados);
    EXPECT_EQ(pdf.count(u"NOSSO NÚMERO"_s), 12);
    // The per-day amount is printed as "0,40", exactly as set in the settings.
    EXPECT_EQ(pdf.count(u"Após o vencimento, multa de R$ 3,75 + R$ 0,40 ao dia"_s), 12);
    // 24 is 12 coupons with two amount fields each.
    EXPECT_EQ(pdf.count(u"R$ 1.234,50"_s), 24) << "document and charged amounts";
    for (const char* esperado : {"Data de Emissão:", "RUA DAS ACACIAS, 100",
                                 "SAO PAULO/SAO PAULO - BAIRRO CENTRO", "A-77", "123.456.789-09"})
        EXPECT_TRUE(pdf.contains(P(esperado))) << esperado;
    // The cover and each coupon's "ALUNO" box name the student; each coupon's payee is the location.
    EXPECT_EQ(pdf.count(u"ANA CAROLINA DE SOUZA"_s), 13);
    EXPECT_EQ(pdf.count(u"NA SEDE DA ESCOLA"_s), 12);
    // Once on each of the 12 coupons and once more elsewhere on the booklet.
    EXPECT_EQ(pdf.count(u"SEDE PRINCIPAL"_s), 13);
}

TEST_F(TelasCarne, TheReprintPrintsOnlyTheTickedInstallmentsWithOrWithoutTheCover)
{
    const qint64 ana = aluno("ANA", centro);
    const qint64 bia = aluno("BIA", 0);
    for (int mes : {4, 1, 3, 2, 5})
        parcela(ana, "A", QDate(2026, mes, 10));
    parcela(ana, "L", QDate(2025, 12, 10));
    parcela(bia, "A", QDate(2026, 6, 10));

    // List code 27 opens the reprint screen; printing stays disabled until a search fills the
    // list.
    ui::Tela* t = abreLista(27, "TFrmReimpressaoCarne");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), u"Reimpressão de Carnê de Pagamento"_s);
    EXPECT_FALSE(filho<QWidget>(t, "BtnImprimir")->isEnabled());
    preenche(t, "DblCbAluno", u"ANA"_s);
    EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{});
    auto* lista = filho<QTreeWidget>(t, "LvDados");
    // Five rows: ANA's paid installment and BIA's are not listed.
    ASSERT_EQ(lista->topLevelItemCount(), 5);
    // The first row is January: the emission date, the due date, the amount in Brazilian format
    // and the code.
    EXPECT_EQ(lista->topLevelItem(0)->text(0), u"20/12/2025"_s);
    EXPECT_EQ(lista->topLevelItem(0)->text(1), u"10/01/2026"_s);
    EXPECT_EQ(lista->topLevelItem(0)->text(2), u"150,00"_s);
    EXPECT_EQ(lista->topLevelItem(0)->text(3), codigoBarrasParcela(QDate(2026, 1, 10), plano, ana));
    EXPECT_TRUE(filho<QWidget>(t, "BtnImprimir")->isEnabled());

    // Printing with nothing ticked shows a message and opens no preview.
    EXPECT_EQ(clicaBotao(t, "BtnImprimir"),
              QStringList{u"Selecione as parcelas a serem incluídas no carnê!"_s});
    EXPECT_EQ(t->findChild<reports::ReportPreview*>(), nullptr);

    // Another student chosen after the search takes ANA's list and data away with him.
    lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
    preenche(t, "DblCbAluno", u"BIA"_s);
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    EXPECT_FALSE(filho<QWidget>(t, "BtnImprimir")->isEnabled());
    EXPECT_TRUE(texto(t, "LblResponsavel").isEmpty());

    preenche(t, "DblCbAluno", u"ANA"_s);
    EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{});
    ASSERT_EQ(lista->topLevelItemCount(), 5);
    // Ticked: February and April, the fourth row first.
    lista->topLevelItem(3)->setCheckState(0, Qt::Checked);
    lista->topLevelItem(1)->setCheckState(0, Qt::Checked);
    const QStringList esperados{codigoBarrasParcela(QDate(2026, 2, 10), plano, ana),
                                codigoBarrasParcela(QDate(2026, 4, 10), plano, ana)};
    // Both runs print the same ticked rows; only the cover option changes.
    for (const bool capa : {false, true}) {
        SCOPED_TRACE(capa ? "with cover" : "without cover");
        filho<QCheckBox>(t, "ChkIncluirCapaCarne")->setChecked(capa);
        salvaCaptura(t, u"TFrmReimpressaoCarne"_s);
        EXPECT_EQ(clicaBotao(t, "BtnImprimir"), QStringList{});
        const QString nome = capa ? u"reimpressao_capa"_s : u"reimpressao"_s;
        const QList<QStringList> lidos = codigosLidos(t, nome);
        ASSERT_EQ(lidos.size(), 1);
        EXPECT_EQ(lidos.first(), esperados);
        const QString pdf = carneEmPdf(t, nome);
        EXPECT_EQ(nossosNumeros(pdf), esperados);
        // The cover is recognised by its "Data de Emissão:" line.
        EXPECT_EQ(pdf.contains(u"Data de Emissão:"_s), capa);
        // No "ALUNO" box on the reprint's coupons: the name is only on the cover, and the
        // place of payment is printed once a coupon, in the whole line.
        EXPECT_EQ(pdf.count(u"ANA"_s), capa ? 1 : 0);
        EXPECT_EQ(pdf.count(u"NA SEDE DA ESCOLA"_s), 2);
        // The cover adds one occurrence to the two coupons' payees.
        EXPECT_EQ(pdf.count(u"SEDE PRINCIPAL"_s), capa ? 3 : 2) << "the payee of each coupon";
        EXPECT_EQ(pdf.count(u"PROCESSAMENTO"_s), 2);
        EXPECT_EQ(pdf.count(u"20/12/2025"_s), 2) << "processed on the installment's emission date";
    }

    // Limpar clears the list, the cover option and the student's data, and disables printing
    // again.
    clicaBotao(t, "BtnLimpar");
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    EXPECT_FALSE(filho<QCheckBox>(t, "ChkIncluirCapaCarne")->isChecked());
    EXPECT_FALSE(filho<QWidget>(t, "BtnImprimir")->isEnabled());
    EXPECT_TRUE(texto(t, "LblDataCadastro").isEmpty());
}

TEST_F(TelasCarne, BothScreensCheckTheStudentFirst)
{
    // An active student of location 1 with no installments.
    aluno("SEM PARCELAS", 0);
    struct Caso
    {
        int codigo;
        const char* classe;
    };
    for (const Caso& caso : {Caso{17, "TFrmGeraCarne"}, Caso{27, "TFrmReimpressaoCarne"}}) {
        SCOPED_TRACE(caso.classe);
        ui::Tela* t = abreLista(caso.codigo, caso.classe);
        ASSERT_NE(t, nullptr);
        // Enter on an empty picker and the search button give different messages.
        EXPECT_EQ(enter(t, "DblCbAluno"), QStringList{u"Preencha o aluno a ser pesquisado"_s});
        EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{u"Preencha o nome do aluno"_s});
        if (caso.codigo == 17) {
            EXPECT_EQ(clicaBotao(t, "BtnGerar"), QStringList{u"Preencha o aluno a ser pesquisado"_s});
        } else {
            preenche(t, "DblCbAluno", u"SEM PARCELAS"_s);
            // With nothing open, the reprint refuses and empties the picker.
            EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{u"O aluno não possui parcelas em aberto"_s});
            EXPECT_TRUE(filho<ui::LookupCombo>(t, "DblCbAluno")->vazio()) << "cleared";
        }
        preenche(t, "DblCbAluno", u"SEM PARCELAS"_s);
        EXPECT_EQ(enter(t, "DblCbAluno"), QStringList{});
        // With a student chosen, Enter shows no message and moves focus to the next field.
        EXPECT_NE(t->focusWidget(), filho<QWidget>(t, "DblCbAluno")) << "moved on";
        if (caso.codigo == 17) {
            // Nothing open: the cover alone, naming the student, without a neighbourhood to show.
            EXPECT_EQ(clicaBotao(t, "BtnGerar"), QStringList{});
            const QString pdf = carneEmPdf(t, u"carne_sem_parcelas"_s);
            EXPECT_TRUE(pdf.contains(u"CARNÊ DE PAGAMENTO"_s));
            EXPECT_TRUE(pdf.contains(u"SEM PARCELAS"_s));
            EXPECT_TRUE(pdf.contains(u"SAO PAULO/SAO PAULO"_s));
            EXPECT_FALSE(pdf.contains(u"BAIRRO"_s));
            EXPECT_FALSE(pdf.contains(u"NOSSO NÚMERO"_s));
        }
        t->close();
        QTest::qWait(5);
    }
}

TEST_F(TelasCarne, ThePhotoShowsWhenItCanBeReadAndLimparClearsIt)
{
    // One readable JPEG and bytes that are not an image, stored in img_foto.
    const std::pair<const char*, QByteArray> casos[] = {{"KAUE", jpegDeTamanho(4000)},
                                                        {"LIA", QByteArray("nao e uma imagem")}};
    for (const auto& [nome, foto] : casos)
        db::Query::execute(testDb(), u"UPDATE aluno SET img_foto = :f WHERE id_aluno = :a"_s,
                           {{u":f"_s, foto}, {u":a"_s, aluno(nome, centro)}});
    ui::Tela* t = abreLista(17, "TFrmGeraCarne");
    ASSERT_NE(t, nullptr);
    auto* foto = filho<QLabel>(t, "ImgAluno");
    preenche(t, "DblCbAluno", u"KAUE"_s);
    EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{});
    EXPECT_FALSE(foto->pixmap().isNull());
    salvaCaptura(t, u"TFrmGeraCarne_foto"_s);
    preenche(t, "DblCbAluno", u"LIA"_s);
    EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{});
    // An unreadable photo leaves the label with no picture instead of failing the search.
    EXPECT_TRUE(foto->pixmap().isNull());
    EXPECT_EQ(texto(t, "LblResponsavel"), u"JOSE DA SILVA"_s) << "the rest of the student still shows";
    preenche(t, "DblCbAluno", u"KAUE"_s);
    clicaBotao(t, "BtnPesquisar");
    // Limpar clears the picture, the picker and the labels.
    clicaBotao(t, "BtnLimpar");
    EXPECT_TRUE(foto->pixmap().isNull());
    EXPECT_TRUE(filho<ui::LookupCombo>(t, "DblCbAluno")->vazio());
    EXPECT_TRUE(texto(t, "LblResponsavel").isEmpty());
}

// A location too large to list whole: the look-up holds the first names, and what is typed
// narrows it, read again from the location's active students.
TEST_F(TelasCarne, ThePickerSearchesTheLocationsActiveStudentsAsTheUserTypes)
{
    const int limite = ui::LookupCombo::kLimitePesquisa;
    // 250 active students numbered 001 to 250. LPAD keeps the names to three digits, so their text
    // order matches their numbers.
    db::Query::execute(testDb(),
                       u"INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_cadastro) "
                       "SELECT 1, c.id_cidade, c.id_estado, CONCAT('ALUNO ', LPAD(s.seq, 3, '0')), 'SIM', "
                       "'2024-03-05' FROM seq_1_to_250 s JOIN cidade c ON c.nome_cidade = 'SAO PAULO'"_s);
    aluno("ALUNO 999 INATIVO", centro, 1, "NAO");
    aluno("ALUNO 998 DE FORA", centro, sede2);

    ui::Tela* t = abreLista(27, "TFrmReimpressaoCarne");
    ASSERT_NE(t, nullptr);
    auto* lookup = filho<ui::LookupCombo>(t, "DblCbAluno");
    // The picker loads only the first limite names of the location's active students.
    ASSERT_EQ(lookup->count(), limite);
    EXPECT_EQ(lookup->itemText(0), u"ALUNO 001"_s);
    // The name is padded to three digits and the expected text is not, so this holds only while
    // limite has three digits.
    EXPECT_EQ(lookup->itemText(limite - 1), u"ALUNO %1"_s.arg(limite));
    const auto listados = [&] {
        QStringList l;
        for (int i = 0; i < lookup->count(); ++i)
            l << lookup->itemText(i);
        return l;
    };

    QLineEdit* edit = lookup->lineEdit();
    edit->setFocus();
    // Typed in lower case; the field turns it upper case.
    QTest::keyClicks(edit, u"aluno 24"_s);
    EXPECT_EQ(edit->text(), u"ALUNO 24"_s) << "typed text turns upper case";
    // "ALUNO 24" matches ALUNO 240 to 249, which is 10 names. The search runs after a pause, so
    // the check waits up to 2 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lookup->count() == 10; }, 2000))
        << listados().join(u',').toStdString();
    EXPECT_EQ(listados().first(), u"ALUNO 240"_s);
    EXPECT_EQ(edit->text(), u"ALUNO 24"_s) << "the search keeps what was typed";
    // Typing narrows the list but does not choose a student.
    EXPECT_TRUE(lookup->vazio());

    // Enter right after the last key: the search does not wait for the pause.
    QTest::keyClick(edit, Qt::Key_9);
    // Enter runs the search at once and picks the one match, ALUNO 249.
    EXPECT_EQ(enter(t, "DblCbAluno"), QStringList{});
    EXPECT_EQ(listados(), QStringList{u"ALUNO 249"_s});
    EXPECT_FALSE(lookup->vazio());
    // The chosen student has no installments, so the search refuses.
    EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{u"O aluno não possui parcelas em aberto"_s});

    // Inactive students and those of another location are never found.
    edit->setFocus();
    QTest::keyClicks(edit, u"ALUNO 99"_s);
    // The only names with "ALUNO 99" are the inactive student and the one of the other location,
    // so nothing is listed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lookup->count() == 0; }, 2000))
        << listados().join(u',').toStdString();
    EXPECT_EQ(enter(t, "DblCbAluno"), QStringList{u"Preencha o aluno a ser pesquisado"_s});

    clicaBotao(t, "BtnLimpar");
    // Limpar reloads the first limite names and empties the text.
    EXPECT_EQ(lookup->count(), limite) << "back to the first names";
    EXPECT_TRUE(edit->text().isEmpty());
}

// ---- PIX ----

TEST_F(CarneDb, WithAPixKeyEachCouponCarriesTheCodeOfItsAmountBesideItsBarCode)
{
    const qint64 ana = aluno("ANA", centro);
    parcela(ana, "A", QDate(2026, 1, 10), "150.00");
    parcela(ana, "A", QDate(2026, 2, 10), "1234.50");
    const finance::Carne carne = store().carne(QString::number(ana));
    ui::Contexto& c = principal->contexto();
    const auto primeiraPagina = [&] {
        // Builds the booklet straight from the store's data and renders its first page at 300 dpi,
        // without opening any screen.
        auto report = finance::ImpressaoCarne::monta(c, carne, {false, true});
        return reports::ReportOutput::renderPage(report->prepare(), 0, 300);
    };
    // With no PIX key saved for the location, the page has no QR code.
    EXPECT_EQ(leQrCodes(primeiraPagina()), QStringList{}) << "no key, no code";

    pix::PixSedeStore(c.conexao, c.sessao)
        .grava({u"contato@academia.com.br"_s, u"Academia Ômega"_s, u"São Paulo"_s});
    const QImage pagina = primeiraPagina();
    if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
        pagina.save(qEnvironmentVariable("TERVANO_CAPTURAS") + u"/carne_pix.png"_s);
    QStringList esperados;
    // The expected payload has the name and city in upper case without accents, and uses each
    // coupon's amount and code as its identifier.
    for (const finance::ParcelaCarne& p : carne.parcelas)
        esperados << pix::payload(
            {u"contato@academia.com.br"_s, u"ACADEMIA OMEGA"_s, u"SAO PAULO"_s, p.valor, p.codigoBarras});
    esperados.sort();
    EXPECT_EQ(leQrCodes(pagina), esperados);
    // In a BR Code, field 54 holds the amount: "54", the length "07", then "1234.50".
    EXPECT_TRUE(esperados.first().contains(u"54071234.50"_s) || esperados.last().contains(u"54071234.50"_s));
    // The QR codes do not spoil the EAN-13 codes; both coupons' codes still read.
    EXPECT_EQ(leCodigos(pagina).size(), 2) << "the EAN-13 codes still read";

    // On paper a phone must read it from arm's length: at least 2.5 cm wide, modules of at least
    // 0.5 mm. Measured on the printed PDF at 300 dpi against the same page without the codes.
    constexpr int dpi = 300;
    // About 11.81 px per mm at 300 dpi.
    const double pxPorMm = dpi / 25.4;
    auto impresso = finance::ImpressaoCarne::monta(c, carne, {false, true});
    if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
        reports::ReportOutput::writePdf(impresso->prepare(),
                                        qEnvironmentVariable("TERVANO_CAPTURAS") + u"/carne_pix.pdf"_s);
    const QImage comQr = paginaImpressa(*impresso, dpi);
    ASSERT_FALSE(comQr.isNull()) << "pdftoppm rendered the page";
    EXPECT_EQ(leQrCodes(comQr), esperados) << "the printed codes read";
    // Hiding the QrPix object gives the same page without the codes, so the difference between the
    // two pages is the codes alone.
    impresso->setObjectVisible(u"QrPix"_s, false);
    const QImage semQr = paginaImpressa(*impresso, dpi);
    ASSERT_EQ(semQr.size(), comQr.size());
    // A gap of 5 mm (59 px) separates the two coupons' codes into separate blocks.
    const QList<QRect> qrs = manchas(comQr, semQr, qRound(5 * pxPorMm));
    ASSERT_EQ(qrs.size(), 2) << "one code per coupon";
    for (const QRect& qr : qrs) {
        SCOPED_TRACE(qr.y());
        // 25 mm is 295 px at this resolution.
        EXPECT_GE(qr.width(), qRound(25 * pxPorMm)) << "at least 2.5 cm wide";
        EXPECT_LE(std::abs(qr.width() - qr.height()), 2) << "square";
        // 0.5 mm is about 5.9 px.
        EXPECT_GE(moduloQr(comQr, qr), 0.5 * pxPorMm) << "modules of at least 0.5 mm";
    }
}
