// The attendance documents of a date: the blank sheet of a class over a period (class days,
// who is expected on each, kept per connection) and the lists of the students present.
#include "attendance/store/chamadadatastore.h"
#include "core/recusa.h"
#include "reports/engine/dataset.h"
#include "tests/attendance/chamadafixture.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QRegularExpression>

namespace tervano::test {
namespace {

using attendance::ChamadaDataStore;
using attendance::FolhaEmBranco;

class ChamadaDataDb : public ChamadaDb
{
protected:
    void SetUp() override
    {
        ChamadaDb::SetUp();
        turmaSegQua = turmaNosDias("JUDO SEGUNDA E QUARTA", {P("seg"), P("qua")});
        matriculaNosDias(ana, turmaSegQua, {P("seg"), P("qua")});
        matriculaNosDias(bia, turmaSegQua, {P("seg")});
        matriculaNosDias(caio, turmaSegQua, {P("ter")}); // never expected on this class's days
    }

    // The sheet's rows: name, then per heading "S" or " ".
    static QStringList folha(db::Database& conexao, const FolhaEmBranco& f)
    {
        const reports::Dataset d = reports::Dataset::fromConsulta(conexao, f.linhas);
        QStringList l;
        for (int i = 0; i < d.rowCount(); ++i) {
            QString linha = d.value(i, P("NOME_ALUNO")).toString() + u'|';
            for (int n = 1; n <= ChamadaDataStore::kDiasNaFolha; ++n) {
                const QString v = d.value(i, P("DATA%1").arg(n)).toString();
                if (n > f.dias.size())
                    EXPECT_EQ(v, QString()) << "no box beyond the last heading";
                else
                    linha += v.isEmpty() ? P(" ") : v;
            }
            l << linha;
        }
        return l;
    }

    qint64 turmaSegQua = 0;
};

TEST_F(ChamadaDataDb, TheBlankSheetHasAColumnPerClassDayAndABoxWhereAStudentIsExpected)
{
    const Session sessao = sessaoNaSede(P("1"));
    ChamadaDataStore store(testDb(), sessao);
    struct Caso
    {
        const char* nome;
        qint64* turma;
        QDate inicial, final;
        QStringList dias;
        QStringList linhas;
    };
    const QStringList quinze{P("02/01"), P("04/01"), P("09/01"), P("11/01"), P("16/01"), P("18/01"), P("23/01"), P("25/01"),
                             P("30/01"), P("01/02"), P("06/02"), P("08/02"), P("13/02"), P("15/02"), P("20/02")};
    const Caso casos[] = {
        {"Monday and Wednesday, two weeks", &turmaSegQua, QDate(2023, 1, 2), QDate(2023, 1, 15),
         {P("02/01"), P("04/01"), P("09/01"), P("11/01")},
         {P("ANA LUIZA|SSSS"), P("BIA SOUZA|S S ")}},
        {"more than 15 class days: the first 15", &turmaSegQua, QDate(2023, 1, 2), QDate(2023, 2, 28), quinze,
         {P("ANA LUIZA|SSSSSSSSSSSSSSS"), P("BIA SOUZA|S S S S S S S S")}},
        {"no class day in the period", &turmaSegQua, QDate(2023, 1, 3), QDate(2023, 1, 3), {}, {}},
        {"final day before the first", &turmaSegQua, QDate(2023, 1, 9), QDate(2023, 1, 2), {}, {}},
        // Right after the 15-day sheet: nothing of it is left. Every enrolment counts,
        // whatever the student's state or location.
        {"Tuesday and Thursday after it", &turmaTerQui, QDate(2023, 1, 2), QDate(2023, 1, 15),
         {P("03/01"), P("05/01"), P("10/01"), P("12/01")},
         {P("ANA LUIZA|SSSS"), P("BIA SOUZA| S S"), P("CAIO INATIVO|SSSS"), P("DUDA NORTE|SSSS"), P("EVA MARIA|S S ")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const FolhaEmBranco f = store.folhaEmBranco(QString::number(*c.turma), c.inicial, c.final);
        EXPECT_EQ(f.dias, c.dias);
        EXPECT_EQ(folha(testDb(), f), c.linhas);
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM tmp_chamada").toInt(), 5) << "read through this connection's own table";

    // A class without enrolments, or of another location, builds nothing.
    const qint64 vazia = turmaNosDias("JUDO SABADO", {P("sab")});
    try {
        store.folhaEmBranco(QString::number(vazia), QDate(2023, 1, 2), QDate(2023, 1, 15));
        ADD_FAILURE() << "a class without students";
    } catch (const Recusa& r) {
        EXPECT_EQ(r.mensagem(), P("Não há alunos cadastrados nessa turma"));
    }
    EXPECT_THROW(ChamadaDataStore(testDb(), sessaoNaSede(QString::number(norte)))
                     .folhaEmBranco(QString::number(turmaSegQua), QDate(2023, 1, 2), QDate(2023, 1, 15)),
                 Recusa);
}

TEST_F(ChamadaDataDb, TwoDesksBuildingSheetsAtOnceEachReadTheirOwnRows)
{
    const Session sessao = sessaoNaSede(P("1"));
    db::Database conexaoB;
    conexaoB.open(testDbSettings());
    ChamadaDataStore mesaA(testDb(), sessao);
    ChamadaDataStore mesaB(conexaoB, sessao);
    // B builds its sheet after A built and before A reads.
    const FolhaEmBranco a = mesaA.folhaEmBranco(QString::number(turmaSegQua), QDate(2023, 1, 2), QDate(2023, 1, 8));
    const FolhaEmBranco b = mesaB.folhaEmBranco(QString::number(turmaTerQui), QDate(2023, 1, 2), QDate(2023, 1, 8));
    EXPECT_EQ(folha(testDb(), a), (QStringList{P("ANA LUIZA|SS"), P("BIA SOUZA|S ")}));
    EXPECT_EQ(folha(conexaoB, b),
              (QStringList{P("ANA LUIZA|SS"), P("BIA SOUZA| S"), P("CAIO INATIVO|SS"), P("DUDA NORTE|SS"), P("EVA MARIA|S ")}));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM tmp_chamada").toInt(), 2);
}

TEST_F(ChamadaDataDb, TheScreenPrintsTheSheetAndThePresentStudentsOfADate)
{
    const Session sessao = sessaoNaSede(P("1"));
    attendance::ChamadaStore chamada(testDb(), sessao);
    // Ana is enrolled twice in the Tuesday class: she is listed twice.
    matriculaNosDias(ana, turmaTerQui, {P("ter")});
    chamada.grava(QString::number(turmaTerQui), kTer10, {ana, eva});
    chamada.grava(QString::number(outraTurma), kTer10, {bia, caio});
    matriculaNosDias(bia, outraTurma, {P("ter")});
    matriculaNosDias(caio, outraTurma, {P("ter")});

    ui::Tela* tela = abreLista(37, "TFrmChamadaDataRelatorio");
    ASSERT_NE(tela, nullptr);
    const auto escolhe = [&](int documento) {
        filho<QGroupBox>(tela, "RgTipoRelatorio")->findChildren<QRadioButton*>().at(documento)->setChecked(true);
    };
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
        EXPECT_EQ(tela->findChild<reports::ReportPreview*>(), nullptr);
    }
    EXPECT_EQ(enter(tela, "EdtDataInicial"), QStringList{});
    // The final date counts for the blank sheet only: Enter in it moves on to the class unchecked.
    preenche(tela, "EdtDataFinal", {});
    EXPECT_EQ(enter(tela, "EdtDataFinal"), QStringList{});
    QWidget* foco = tela->focusWidget();
    EXPECT_TRUE(foco && (foco->objectName() == u"DblCbTurma" || foco->parentWidget()->objectName() == u"DblCbTurma"))
        << (foco ? foco->objectName().toStdString() : "no focus");
    salvaCaptura(tela, P("TFrmChamadaDataRelatorio"));

    // The blank sheet: A4 landscape, the headings and a box under each expected day.
    EXPECT_EQ(gera("02012023", "15012023", "JUDO SEGUNDA E QUARTA", 0), QStringList{});
    QString texto = imprimeEmPdf(tela, P("chamadabranco"));
    EXPECT_TRUE(texto.contains(QRegularExpression(P("DATA INICIAL: +02/01/2023 +DATA FINAL: +15/01/2023 +TURMA: +"
                                                    "JUDO SEGUNDA E QUARTA +SEDE : +SEDE PRINCIPAL"))))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(P("ALUNO +02/01 +04/01 +09/01 +11/01 *\\n")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(P("ANA LUIZA")) && texto.contains(P("BIA SOUZA")) && !texto.contains(P("CAIO")))
        << texto.toStdString();

    // All classes in name order; then one class. A student enrolled twice is listed twice.
    EXPECT_EQ(gera("10032026", "", "", 1), QStringList{});
    texto = imprimeEmPdf(tela, P("chamadapresentes"));
    const QRegularExpression linha(P("(ANA LUIZA|BIA SOUZA|EVA MARIA|CAIO INATIVO) +(JUDO [A-Z ]+)"));
    const auto linhas = [&linha](const QString& t) {
        QStringList l;
        for (auto it = linha.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            l << m.captured(1) + u'|' + m.captured(2).trimmed();
        }
        return l;
    };
    EXPECT_TRUE(texto.contains(QRegularExpression(P("CHAMADA - LISTAGEM DE ALUNOS PRESENTES *\\n")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(P("DATA: +10/03/2026 +SEDE : +SEDE PRINCIPAL")))) << texto.toStdString();
    EXPECT_EQ(linhas(texto), (QStringList{P("ANA LUIZA|JUDO TERCA E QUINTA"), P("ANA LUIZA|JUDO TERCA E QUINTA"),
                                          P("BIA SOUZA|JUDO TERCA NOITE"), P("EVA MARIA|JUDO TERCA E QUINTA")}))
        << texto.toStdString();
    EXPECT_EQ(gera("10032026", "", "JUDO TERCA NOITE", 2), QStringList{});
    texto = imprimeEmPdf(tela, P("chamadapresentes_turma"));
    EXPECT_TRUE(texto.contains(P("CHAMADA - LISTAGEM DE ALUNOS PRESENTES / POR TURMA"))) << texto.toStdString();
    EXPECT_EQ(linhas(texto), QStringList{P("BIA SOUZA|JUDO TERCA NOITE")});
}

} // namespace
} // namespace tervano::test
