// The attendance documents of a date: the blank sheet of a class over a period (class days,
// who is expected on each, kept per connection) and the lists of the students present.
#include "attendance/store/chamadadatastore.h"
#include "core/recusa.h"
#include "reports/engine/dataset.h"
#include "tests/attendance/chamadafixture.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using attendance::ChamadaDataStore;
using attendance::FolhaEmBranco;

// The attendance data with a Monday-and-Wednesday class, over the store or the screen fixture.
template <typename Fixture> class ComTurmaSegQua : public Fixture
{
protected:
    void SetUp() override
    {
        // Fixture::SetUp must run first: it opens the database and inserts the modalidade and
        // students that turmaNosDias and matriculaNosDias bind.
        Fixture::SetUp();
        turmaSegQua = this->turmaNosDias("JUDO SEGUNDA E QUARTA", {u"seg"_s, u"qua"_s});
        // Ana is expected on both class days and Bia on Mondays only, which gives the full and the
        // alternating rows in the cases below.
        this->matriculaNosDias(this->ana, turmaSegQua, {u"seg"_s, u"qua"_s});
        this->matriculaNosDias(this->bia, turmaSegQua, {u"seg"_s});
        this->matriculaNosDias(this->caio, turmaSegQua, {u"ter"_s}); // never expected on this class's days
    }

    // The sheet's rows: name, then per heading "S" or " ".
    static QStringList folha(db::Database& conexao, const FolhaEmBranco& f)
    {
        // Reads the sheet's rows through the connection given, which must be the one that built
        // the sheet: the two-desk test shows each connection reads only its own rows. Each row
        // becomes "NAME|" plus one character per heading, with a blank cell shown as a space, so
        // Bia over a Monday-and-Wednesday fortnight reads "BIA SOUZA|S S ". Columns DATA1 to
        // DATAkDiasNaFolha exist on every row, and those past the number of headings must be
        // empty.
        const reports::Dataset d = reports::Dataset::fromConsulta(conexao, f.linhas);
        QStringList l;
        for (int i = 0; i < d.rowCount(); ++i) {
            QString linha = d.value(i, u"NOME_ALUNO"_s).toString() + u'|';
            for (int n = 1; n <= ChamadaDataStore::kDiasNaFolha; ++n) {
                const QString v = d.value(i, u"DATA%1"_s.arg(n)).toString();
                if (n > f.dias.size())
                    EXPECT_EQ(v, QString()) << "no box beyond the last heading";
                else
                    linha += v.isEmpty() ? u" "_s : v;
            }
            l << linha;
        }
        return l;
    }

    // Id of the Monday-and-Wednesday class, set in SetUp and zero before it.
    qint64 turmaSegQua = 0;
};

// The same class over the store fixture alone here, and over the screen fixture with its reading
// helpers below.
class ChamadaDataStoreDb : public ComTurmaSegQua<ChamadaStoreDb>
{
};

class ChamadaDataDb : public ComTurmaSegQua<ChamadaDb>
{
};

TEST_F(ChamadaDataStoreDb, TheBlankSheetHasAColumnPerClassDayAndABoxWhereAStudentIsExpected)
{
    const Session sessao = sessaoNaSede(u"1"_s);
    ChamadaDataStore store(testDb(), sessao);
    struct Caso
    {
        const char* nome;
        qint64* turma;
        QDate inicial, final;
        QStringList dias;
        QStringList linhas;
    };
    // These are the Mondays and Wednesdays from 2 January 2023 onwards: the first 15 reach 20
    // February, so the period's later class days, 22 and 27 February, fall off the sheet. Bia's
    // Monday-only enrolment gives a box under every odd heading, 8 of the 15.
    const QStringList quinze{u"02/01"_s, u"04/01"_s, u"09/01"_s, u"11/01"_s, u"16/01"_s,
                             u"18/01"_s, u"23/01"_s, u"25/01"_s, u"30/01"_s, u"01/02"_s,
                             u"06/02"_s, u"08/02"_s, u"13/02"_s, u"15/02"_s, u"20/02"_s};
    // The cases run in order on one store and connection, so the last case also checks that
    // earlier sheets leave no rows behind.
    const Caso casos[] = {
        {"Monday and Wednesday, two weeks",
         &turmaSegQua,
         QDate(2023, 1, 2),
         QDate(2023, 1, 15),
         {u"02/01"_s, u"04/01"_s, u"09/01"_s, u"11/01"_s},
         {u"ANA LUIZA|SSSS"_s, u"BIA SOUZA|S S "_s}},
        {"more than 15 class days: the first 15",
         &turmaSegQua,
         QDate(2023, 1, 2),
         QDate(2023, 2, 28),
         quinze,
         {u"ANA LUIZA|SSSSSSSSSSSSSSS"_s, u"BIA SOUZA|S S S S S S S S"_s}},
        {"no class day in the period", &turmaSegQua, QDate(2023, 1, 3), QDate(2023, 1, 3), {}, {}},
        {"final day before the first", &turmaSegQua, QDate(2023, 1, 9), QDate(2023, 1, 2), {}, {}},
        // Right after the 15-day sheet: nothing of it is left. Every enrolment counts,
        // whatever the student's state or location.
        {"Tuesday and Thursday after it",
         &turmaTerQui,
         QDate(2023, 1, 2),
         QDate(2023, 1, 15),
         {u"03/01"_s, u"05/01"_s, u"10/01"_s, u"12/01"_s},
         {u"ANA LUIZA|SSSS"_s, u"BIA SOUZA| S S"_s, u"CAIO INATIVO|SSSS"_s, u"DUDA NORTE|SSSS"_s,
          u"EVA MARIA|S S "_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const FolhaEmBranco f = store.folhaEmBranco(QString::number(*c.turma), c.inicial, c.final);
        EXPECT_EQ(f.dias, c.dias);
        EXPECT_EQ(folha(testDb(), f), c.linhas);
    }
    // Five is the Tuesday-and-Thursday case's row count, so each build replaces the connection's
    // earlier rows rather than adding to them.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM tmp_chamada").toInt(), 5)
        << "read through this connection's own table";

    // A class without enrolments, or of another location, builds nothing.
    const qint64 vazia = turmaNosDias("JUDO SABADO", {u"sab"_s});
    // A try block is used instead of EXPECT_THROW so that the refusal's message text can be
    // checked as well.
    try {
        store.folhaEmBranco(QString::number(vazia), QDate(2023, 1, 2), QDate(2023, 1, 15));
        ADD_FAILURE() << "a class without students";
    } catch (const Recusa& r) {
        EXPECT_EQ(r.mensagem(), u"Não há alunos cadastrados nessa turma"_s);
    }
    // A session of the other location asking for a main-location class is refused, even though
    // that class has enrolments.
    EXPECT_THROW(ChamadaDataStore(testDb(), sessaoNaSede(QString::number(norte)))
                     .folhaEmBranco(QString::number(turmaSegQua), QDate(2023, 1, 2), QDate(2023, 1, 15)),
                 Recusa);
}

TEST_F(ChamadaDataStoreDb, TwoDesksBuildingSheetsAtOnceEachReadTheirOwnRows)
{
    const Session sessao = sessaoNaSede(u"1"_s);
    // A second, separately opened connection stands for another desk; both sessions belong to the
    // main location.
    db::Database conexaoB;
    conexaoB.open(testDbSettings());
    ChamadaDataStore mesaA(testDb(), sessao);
    ChamadaDataStore mesaB(conexaoB, sessao);
    // B builds its sheet after A built and before A reads.
    const FolhaEmBranco a =
        mesaA.folhaEmBranco(QString::number(turmaSegQua), QDate(2023, 1, 2), QDate(2023, 1, 8));
    const FolhaEmBranco b =
        mesaB.folhaEmBranco(QString::number(turmaTerQui), QDate(2023, 1, 2), QDate(2023, 1, 8));
    EXPECT_EQ(folha(testDb(), a), (QStringList{u"ANA LUIZA|SS"_s, u"BIA SOUZA|S "_s}));
    EXPECT_EQ(folha(conexaoB, b), (QStringList{u"ANA LUIZA|SS"_s, u"BIA SOUZA| S"_s, u"CAIO INATIVO|SS"_s,
                                               u"DUDA NORTE|SS"_s, u"EVA MARIA|S "_s}));
    // Only two rows, A's own sheet, are visible through A's connection, even though B's build of
    // five rows came in between.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM tmp_chamada").toInt(), 2);
}

TEST_F(ChamadaDataDb, TheScreenPrintsTheSheetAndThePresentStudentsOfADate)
{
    const Session sessao = sessaoNaSede(u"1"_s);
    attendance::ChamadaStore chamada(testDb(), sessao);
    // Ana is enrolled twice in the Tuesday class: she is listed twice.
    matriculaNosDias(ana, turmaTerQui, {u"ter"_s});
    chamada.grava(QString::number(turmaTerQui), kTer10, {ana, eva});
    // Bia and Caio are marked present before their enrolments in this class exist. The listing
    // below still shows Bia, while Caio, whose student row is inactive, is not listed.
    chamada.grava(QString::number(outraTurma), kTer10, {bia, caio});
    matriculaNosDias(bia, outraTurma, {u"ter"_s});
    matriculaNosDias(caio, outraTurma, {u"ter"_s});

    // Opens the report screen from list 37; without it every later step would use a null pointer.
    ui::Tela* tela = abreLista(37, "TFrmChamadaDataRelatorio");
    ASSERT_NE(tela, nullptr);
    // Index 0 is the blank sheet, 1 the present students of all classes and 2 those of one class,
    // as the cases and reports below show.
    const auto escolhe = [&](int documento) {
        filho<QGroupBox>(tela, "RgTipoRelatorio")
            ->findChildren<QRadioButton*>()
            .at(documento)
            ->setChecked(true);
    };
    // RespondeModais is set up before the click, so any message box the click raises is answered
    // and its text returned. QTest::qWait then processes events for 5 ms.
    const auto gera = [&](const char* inicial, const char* final, const char* turma, int documento) {
        preenche(tela, "EdtDataInicial", P(inicial));
        preenche(tela, "EdtDataFinal", P(final));
        preenche(tela, "DblCbTurma", P(turma));
        escolhe(documento);
        RespondeModais respostas;
        clicaBotao(tela, "BtnGerar");
        QTest::qWait(5);
        return respostas.textos();
    };
    struct Caso
    {
        const char *inicial, *final, *turma;
        int documento;
        const char* mensagem;
    };
    // The cases show the order of checks: the initial date first, then the class for documents 0
    // and 2, then the final date for the sheet; document 1 needs no class. 31/02 and 32/03 are
    // refused as dates, and 11/03 has no recorded presence.
    const Caso casos[] = {
        {"", "", "", 0, "Preencha a data inicial"},
        {"31022026", "", "", 1, "Data inválida"},
        {"10032026", "", "", 0, "Preencha a turma"},
        {"10032026", "", "", 2, "Preencha a turma"},
        {"10032026", "", "JUDO SEGUNDA E QUARTA", 0, "Preencha a data final"},
        {"10032026", "32032026", "JUDO SEGUNDA E QUARTA", 0, "Data inválida"},
        {"11032026", "", "", 1, "Não há alunos presentes nesta data!"},
        {"10032026", "", "JUDO SEGUNDA E QUARTA", 2, "Não há alunos presentes nesta data para esta turma!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        EXPECT_EQ(gera(c.inicial, c.final, c.turma, c.documento), QStringList{P(c.mensagem)});
        // A refused request must leave no report preview open.
        EXPECT_EQ(tela->findChild<reports::ReportPreview*>(), nullptr);
    }
    // The initial date still holds 10/03/2026 from the last case, so Enter in it raises no
    // message.
    EXPECT_EQ(enter(tela, "EdtDataInicial"), QStringList{});
    // The final date counts for the blank sheet only: Enter in it moves on to the class unchecked.
    preenche(tela, "EdtDataFinal", {});
    EXPECT_EQ(enter(tela, "EdtDataFinal"), QStringList{});
    // Focus may land on the combo box itself or on a widget inside it, so both are accepted.
    QWidget* foco = tela->focusWidget();
    EXPECT_TRUE(foco &&
                (foco->objectName() == u"DblCbTurma" || foco->parentWidget()->objectName() == u"DblCbTurma"))
        << (foco ? foco->objectName().toStdString() : "no focus");
    salvaCaptura(tela, u"TFrmChamadaDataRelatorio"_s);

    // The blank sheet: A4 landscape, the headings and a box under each expected day.
    EXPECT_EQ(gera("02012023", "15012023", "JUDO SEGUNDA E QUARTA", 0), QStringList{});
    QString texto = imprimeEmPdf(tela, u"chamadabranco"_s);
    EXPECT_TRUE(
        texto.contains(QRegularExpression(u"DATA INICIAL: +02/01/2023 +DATA FINAL: +15/01/2023 +TURMA: +"
                                          "JUDO SEGUNDA E QUARTA +SEDE : +SEDE PRINCIPAL"_s)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"ALUNO +02/01 +04/01 +09/01 +11/01 *\\n"_s)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"ANA LUIZA"_s) && texto.contains(u"BIA SOUZA"_s) &&
                !texto.contains(u"CAIO"_s))
        << texto.toStdString();

    // All classes in name order; then one class. A student enrolled twice is listed twice.
    EXPECT_EQ(gera("10032026", "", "", 1), QStringList{});
    texto = imprimeEmPdf(tela, u"chamadapresentes"_s);
    // CAIO INATIVO is matched too, so his absence from the expected lists is really checked.
    // trimmed drops any trailing spaces that [A-Z ]+ takes.
    const QRegularExpression linha(u"(ANA LUIZA|BIA SOUZA|EVA MARIA|CAIO INATIVO) +(JUDO [A-Z ]+)"_s);
    const auto linhas = [&linha](const QString& t) {
        QStringList l;
        for (auto it = linha.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            l << m.captured(1) + u'|' + m.captured(2).trimmed();
        }
        return l;
    };
    EXPECT_TRUE(texto.contains(QRegularExpression(u"CHAMADA - LISTAGEM DE ALUNOS PRESENTES *\\n"_s)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"DATA: +10/03/2026 +SEDE : +SEDE PRINCIPAL"_s)))
        << texto.toStdString();
    // The rows come in student-name order across both classes: Ana, Ana, Bia, Eva. Eva is listed
    // even though her certificate covers 10 March.
    EXPECT_EQ(linhas(texto),
              (QStringList{u"ANA LUIZA|JUDO TERCA E QUINTA"_s, u"ANA LUIZA|JUDO TERCA E QUINTA"_s,
                           u"BIA SOUZA|JUDO TERCA NOITE"_s, u"EVA MARIA|JUDO TERCA E QUINTA"_s}))
        << texto.toStdString();
    // Only the chosen class is listed: Bia, with Caio again absent.
    EXPECT_EQ(gera("10032026", "", "JUDO TERCA NOITE", 2), QStringList{});
    texto = imprimeEmPdf(tela, u"chamadapresentes_turma"_s);
    EXPECT_TRUE(texto.contains(u"CHAMADA - LISTAGEM DE ALUNOS PRESENTES / POR TURMA"_s))
        << texto.toStdString();
    EXPECT_EQ(linhas(texto), QStringList{u"BIA SOUZA|JUDO TERCA NOITE"_s});
}

} // namespace
} // namespace tervano::test
