// The roll call of a class on a day and its check over a period: who is listed, what is
// saved (all at once), certificates, and the printed sheets.
#include "core/recusa.h"
#include "db/dberror.h"
#include "tests/attendance/chamadafixture.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using attendance::ChamadaStore;

TEST_F(ChamadaDb, TheRollCallListsTheClassesStudentsOfTheWeekdayAndSavesTheTickedOnes)
{
    ui::Tela* tela = abreLista(30, "TFrmChamada");
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(filho<QLineEdit>(tela, "MeDataChamada")->text(),
              QDate::currentDate().toString(u"dd/MM/yyyy"_s));

    struct Caso
    {
        const char* data;
        const char* turma;
        const char* mensagem;
    };
    const char* const semAula = "Não há aulas nesse dia para essa turma";
    const Caso casos[] = {
        {"", "", "Preencha a data da chamada"},       {"31022026", "", "Data inválida"},
        {"10032026", "", "Preencha a turma"},         {"08032026", "JUDO TERCA E QUINTA", semAula},
        {"11032026", "JUDO TERCA E QUINTA", semAula},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        preenche(tela, "MeDataChamada", P(c.data));
        preenche(tela, "DblCbTurma", P(c.turma));
        RespondeModais respostas;
        clicaBotao(tela, "BtnPesquisar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{P(c.mensagem)});
        EXPECT_FALSE(filho<QPushButton>(tela, "BtnGravar")->isEnabled());
    }
    EXPECT_EQ(enter(tela, "MeDataChamada"), QStringList{});

    // Tuesday: the active students of the location whose enrolment has the Tuesday flag;
    // the certificate covers its last day.
    EXPECT_EQ(pesquisa(tela, kTer10), QStringList{});
    EXPECT_EQ(linhas(tela),
              (QStringList{u"ANA LUIZA|20/05/2012|-| "_s, u"EVA MARIA|20/05/2012|ATESTADO| "_s}));
    EXPECT_EQ(contadores(tela), u"2/0"_s);
    EXPECT_FALSE(filho<QLineEdit>(tela, "MeDataChamada")->isEnabled());
    EXPECT_FALSE(filho<QPushButton>(tela, "BtnPesquisar")->isEnabled());
    auto* lista = filho<QTreeWidget>(tela, "LvDados");
    lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(contadores(tela), u"2/0"_s) << "ticking alone does not count";
    salvaCaptura(tela, u"TFrmChamada"_s);
    {
        RespostasSemModais semMensagem;
        clicaBotao(tela, "BtnGravar");
    }
    EXPECT_EQ(presentes(turmaTerQui, kTer10), QStringList{u"ANA LUIZA"_s});
    EXPECT_EQ(contadores(tela), u"2/1"_s);

    // Printed as the ticks stand, saved or not.
    lista->topLevelItem(1)->setCheckState(0, Qt::Checked);
    {
        RespostasSemModais semMensagem;
        clicaBotao(tela, "BtnImprimir");
    }
    const QString texto = imprimeEmPdf(tela, u"chamada"_s);
    EXPECT_TRUE(texto.contains(QRegularExpression(u"TURMA : +JUDO TERCA E QUINTA +DATA : +10/03/2026"_s)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"ANA LUIZA +X\\n"_s))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"EVA MARIA +X\\n"_s))) << texto.toStdString();

    // Again after Limpar: the saved roll call comes back ticked; the certificate ended.
    clicaBotao(tela, "BtnLimpar");
    EXPECT_EQ(contadores(tela), u"/"_s);
    EXPECT_TRUE(filho<QPushButton>(tela, "BtnPesquisar")->isEnabled());
    preenche(tela, "DblCbTurma", u"JUDO TERCA E QUINTA"_s);
    EXPECT_EQ(pesquisa(tela, kTer10), QStringList{});
    EXPECT_EQ(linhas(tela),
              (QStringList{u"ANA LUIZA|20/05/2012|-|X"_s, u"EVA MARIA|20/05/2012|ATESTADO| "_s}));
    clicaBotao(tela, "BtnLimpar");
    preenche(tela, "DblCbTurma", u"JUDO TERCA E QUINTA"_s);
    pesquisa(tela, kTer17);
    EXPECT_EQ(linhas(tela).value(1), u"EVA MARIA|20/05/2012|-| "_s);

    // Nothing ticked: the day has no roll call any more.
    clicaBotao(tela, "BtnLimpar");
    preenche(tela, "DblCbTurma", u"JUDO TERCA E QUINTA"_s);
    pesquisa(tela, kTer10);
    lista->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    RespondeModais respostas;
    clicaBotao(tela, "BtnGravar");
    QTest::qWait(5);
    EXPECT_EQ(respostas.textos(), QStringList{u"Selecione os alunos para realizar a chamada"_s});
    EXPECT_EQ(respostas.tipos(), QStringList{u"Information/informação"_s});
    EXPECT_EQ(presentes(turmaTerQui, kTer10), QStringList{});
    EXPECT_EQ(contadores(tela), u"2/0"_s);
}

TEST_F(ChamadaStoreDb, SavingReplacesTheDaysRollCallAllAtOnceOrNotAtAll)
{
    const Session sessao = sessaoNaSede(u"1"_s);
    ChamadaStore store(testDb(), sessao);
    const QString turma = QString::number(turmaTerQui);
    store.grava(turma, kTer10, {ana});
    store.grava(turma, kTer3, {ana, eva});
    // A student of another location is refused and nothing changes.
    EXPECT_THROW(store.grava(turma, kTer10, {eva, duda}), Recusa);
    EXPECT_EQ(presentes(turmaTerQui, kTer10), QStringList{u"ANA LUIZA"_s});
    // The server failing on the insert leaves the earlier roll call, not an empty one.
    db::Query::execute(testDb(), u"CREATE TRIGGER falha_chamada BEFORE INSERT ON chamada FOR EACH ROW "
                                 "BEGIN IF NEW.id_aluno = %1 THEN SIGNAL SQLSTATE '45000' "
                                 "SET MESSAGE_TEXT = 'falha de teste'; END IF; END"_s.arg(eva));
    EXPECT_THROW(store.grava(turma, kTer10, {ana, eva}), db::DbError);
    EXPECT_EQ(presentes(turmaTerQui, kTer10), QStringList{u"ANA LUIZA"_s});
    EXPECT_EQ(presentes(turmaTerQui, kTer3), (QStringList{u"ANA LUIZA"_s, u"EVA MARIA"_s}))
        << "another day untouched";
    // A student listed twice is present once.
    store.grava(turma, kQui5, {ana, ana, bia});
    EXPECT_EQ(presentes(turmaTerQui, kQui5), (QStringList{u"ANA LUIZA"_s, u"BIA SOUZA"_s}));
}

TEST_F(ChamadaStoreDb, TheScreensSaveKeepsAPresenceMarkedMeanwhileAtTheDoor)
{
    const Session sessao = sessaoNaSede(u"1"_s);
    ChamadaStore store(testDb(), sessao);
    const QString turma = QString::number(turmaTerQui);
    const QDate dia = kTer17;
    store.grava(turma, dia, {ana});
    // The screen read the roll call with Ana; Eva then checks in at the door.
    const QList<qint64> aoAbrir = {ana};
    db::Query::execute(testDb(),
                       u"INSERT INTO chamada (data_chamada, id_aluno, id_turma) VALUES (:d, :a, :t)"_s,
                       {{u":d"_s, dia}, {u":a"_s, eva}, {u":t"_s, turmaTerQui}});
    // The desk unticks Ana and ticks Bia: Eva stays, Ana goes, Bia comes.
    store.grava(turma, dia, {bia}, aoAbrir);
    EXPECT_EQ(presentes(turmaTerQui, dia), (QStringList{u"BIA SOUZA"_s, u"EVA MARIA"_s}));
    // Saved again with everyone ticked that already was: nothing doubles.
    store.grava(turma, dia, {bia, eva}, {bia, eva});
    EXPECT_EQ(presentes(turmaTerQui, dia), (QStringList{u"BIA SOUZA"_s, u"EVA MARIA"_s}));
    EXPECT_THROW(store.grava(turma, dia, {duda}, {}), Recusa) << "another location's student";
    EXPECT_EQ(presentes(turmaTerQui, dia), (QStringList{u"BIA SOUZA"_s, u"EVA MARIA"_s}));
}

TEST_F(ChamadaDb, AListReadBeforeADoorCheckInSavesWithoutLosingItAndShowsIt)
{
    ui::Tela* tela = abreLista(30, "TFrmChamada");
    ASSERT_NE(tela, nullptr);
    preenche(tela, "DblCbTurma", u"JUDO TERCA E QUINTA"_s);
    EXPECT_EQ(pesquisa(tela, kTer17), QStringList{});
    // Eva checks in at the door while the list is open; the desk ticks Ana and saves.
    db::Query::execute(testDb(),
                       u"INSERT INTO chamada (data_chamada, id_aluno, id_turma) VALUES (:d, :a, :t)"_s,
                       {{u":d"_s, kTer17}, {u":a"_s, eva}, {u":t"_s, turmaTerQui}});
    auto* lista = filho<QTreeWidget>(tela, "LvDados");
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    lista->topLevelItem(0)->setCheckState(0, Qt::Checked);
    {
        RespostasSemModais semMensagem;
        clicaBotao(tela, "BtnGravar");
    }
    EXPECT_EQ(presentes(turmaTerQui, kTer17), (QStringList{u"ANA LUIZA"_s, u"EVA MARIA"_s}));
    EXPECT_EQ(linhas(tela), (QStringList{u"ANA LUIZA|20/05/2012|-|X"_s, u"EVA MARIA|20/05/2012|-|X"_s}));
}

TEST_F(ChamadaDb, TheCheckShowsTheFirstSixRollCallDaysOfTheClassWithPresenceInThatClassOnly)
{
    const Session sessao = sessaoNaSede(u"1"_s);
    ChamadaStore store(testDb(), sessao);
    const QString turma = QString::number(turmaTerQui);
    // Eight roll calls in March: Tuesdays and Thursdays from the 3rd to the 26th.
    QList<QDate> dias;
    for (QDate d = kTer3; dias.size() < 8; d = d.addDays(1))
        if (d.dayOfWeek() == Qt::Tuesday || d.dayOfWeek() == Qt::Thursday)
            dias << d;
    for (int i = 0; i < dias.size(); ++i) {
        QList<qint64> presentesDoDia{caio};
        if (i == 0)
            presentesDoDia << eva; // covered by her certificate
        if (i == 1)
            presentesDoDia << ana;
        if (i == 6)
            presentesDoDia << bia; // the seventh day is not shown
        store.grava(turma, dias.at(i), presentesDoDia);
    }
    // Present in the other class on the first day: not in this one.
    store.grava(QString::number(outraTurma), dias.at(0), {ana});

    ui::Tela* tela = abreLista(31, "TFrmChamadaVerifica");
    ASSERT_NE(tela, nullptr);
    struct Caso
    {
        const char* inicial;
        const char* final;
        const char* turma;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"", "", "", "Preencha a data inicial"},
        {"01032026", "", "", "Preencha a data final"},
        {"01032026", "31032026", "", "Preencha a turma"},
        {"01032026", "32032026", "JUDO TERCA E QUINTA", "Data inválida"},
        {"01042026", "30042026", "JUDO TERCA E QUINTA", "Não há dados para os parâmetros informados"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        preenche(tela, "MeDataInicial", P(c.inicial));
        preenche(tela, "MeDataFinal", P(c.final));
        preenche(tela, "DblCbTurma", P(c.turma));
        RespondeModais respostas;
        clicaBotao(tela, "BtnPesquisar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{P(c.mensagem)});
    }
    EXPECT_FALSE(filho<QPushButton>(tela, "BtnImprimir")->isEnabled());

    preenche(tela, "MeDataInicial", u"01032026"_s);
    preenche(tela, "MeDataFinal", u"31032026"_s);
    {
        RespostasSemModais semMensagem;
        clicaBotao(tela, "BtnPesquisar");
    }
    auto* lista = filho<QTreeWidget>(tela, "LvDados");
    QStringList titulos;
    for (int c = 0; c < 7; ++c)
        titulos << lista->headerItem()->text(c);
    EXPECT_EQ(titulos, (QStringList{u"Nome do Aluno"_s, u"03/03/2026"_s, u"05/03/2026"_s, u"10/03/2026"_s,
                                    u"12/03/2026"_s, u"17/03/2026"_s, u"19/03/2026"_s}));
    // Every active student of the location enrolled in the class, whatever the weekday.
    EXPECT_EQ(linhas(tela), (QStringList{u"ANA LUIZA|-|SIM|-|-|-|-"_s, u"BIA SOUZA|-|-|-|-|-|-"_s,
                                         u"EVA MARIA|ATESTADO|-|-|-|-|-"_s}));
    EXPECT_EQ(filho<QLabel>(tela, "LblQuantidadeAlunos")->text(), u"3"_s);
    salvaCaptura(tela, u"TFrmChamadaVerifica"_s);
    {
        RespostasSemModais semMensagem;
        clicaBotao(tela, "BtnImprimir");
    }
    const QString texto = imprimeEmPdf(tela, u"chamadaverifica"_s);
    EXPECT_TRUE(texto.contains(QRegularExpression(u"TURMA: +JUDO TERCA E QUINTA"_s))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(
        QRegularExpression(u"ALUNO +03/03/2026 +05/03/2026 +10/03/2026 +12/03/2026 +17/03/2026 "
                           "+19/03/2026"_s)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"EVA MARIA +ATESTADO +- +- +- +- +-"_s)))
        << texto.toStdString();
    EXPECT_EQ(texto.count(u"ANA LUIZA"_s), 1);

    // Two roll-call days: the other four columns have no heading and only "-".
    preenche(tela, "MeDataFinal", u"05032026"_s);
    {
        RespostasSemModais semMensagem;
        clicaBotao(tela, "BtnPesquisar");
    }
    EXPECT_EQ(lista->headerItem()->text(3), QString());
    EXPECT_EQ(linhas(tela).value(0), u"ANA LUIZA|-|SIM|-|-|-|-"_s);
    clicaBotao(tela, "BtnLimpar");
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    EXPECT_FALSE(filho<QPushButton>(tela, "BtnImprimir")->isEnabled());
    EXPECT_EQ(filho<QLineEdit>(tela, "MeDataInicial")->displayText(), u"  /  /    "_s);
}

} // namespace
} // namespace tervano::test
