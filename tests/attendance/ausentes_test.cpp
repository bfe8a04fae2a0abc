// Absent students: who is counted (active, of the location, with a class that met in the
// window and no presence in it), the dashboard's number and the list it opens.
#include "attendance/store/ausentesstore.h"
#include "attendance/ui/tfrmalunosausentes.h"
#include "reports/engine/dataset.h"
#include "tests/attendance/chamadafixture.h"
#include "ui/main/tfrmprincipal.h"

#include <QRegularExpression>
#include <QThread>
#include <QTimer>

namespace tervano::test {
namespace {

using attendance::AusentesStore;
using attendance::ChamadaStore;

class AusentesDb : public ChamadaDb
{
protected:
    static QStringList ausentes(const AusentesStore& store, int dias, const QDate& hoje)
    {
        const reports::Dataset d = reports::Dataset::fromConsulta(testDb(), store.lista(dias, hoje));
        QStringList l;
        for (int i = 0; i < d.rowCount(); ++i) {
            const QDate ultima = d.value(i, P("ULTIMA_PRESENCA")).toDate();
            l << d.value(i, P("NOME_ALUNO")).toString() + u'|' + d.value(i, P("TURMAS")).toString() + u'|' +
                     (ultima.isValid() ? ultima.toString(Qt::ISODate) : P("-"));
        }
        EXPECT_EQ(store.quantidade(dias, hoje), l.size());
        return l;
    }
};

TEST_F(AusentesDb, AStudentIsAbsentWhenAClassOfHisMetInTheWindowWithoutHim)
{
    const Session sessao = sessaoNaSede(P("1"));
    ChamadaStore chamada(testDb(), sessao);
    const QString turma = QString::number(turmaTerQui);
    chamada.grava(turma, kTer3, {eva});   // before the window
    chamada.grava(turma, kTer10, {ana});  // in it
    // Fia is only in the other class, which did not meet.
    const qint64 fia = aluno("FIA LIMA", "SIM", 1);
    matricula(fia, outraTurma, "S", nullptr);
    const AusentesStore store(testDb(), sessao);
    struct Caso
    {
        const char* nome;
        int dias;
        QDate hoje;
        QStringList esperados;
    };
    const Caso casos[] = {
        {"two weeks up to the 20th", 14, QDate(2026, 3, 20),
         {P("BIA SOUZA|JUDO TERCA E QUINTA|-"), P("EVA MARIA|JUDO TERCA E QUINTA|2026-03-03")}},
        {"the window's first day counts", 8, QDate(2026, 3, 17),
         {P("BIA SOUZA|JUDO TERCA E QUINTA|-"), P("EVA MARIA|JUDO TERCA E QUINTA|2026-03-03")}},
        {"the 3rd in the window: Eva was there", 18, QDate(2026, 3, 20), {P("BIA SOUZA|JUDO TERCA E QUINTA|-")}},
        {"no class met", 14, QDate(2026, 4, 30), {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ausentes(store, c.dias, c.hoje), c.esperados);
    }
}

TEST_F(AusentesDb, TheDashboardCountsThemAndOpensTheListToPrint)
{
    // The last Tuesday up to today: the class met then, with Ana only.
    QDate terca = QDate::currentDate();
    while (terca.dayOfWeek() != Qt::Tuesday)
        terca = terca.addDays(-1);
    ChamadaStore(testDb(), sessaoNaSede(P("1"))).grava(QString::number(turmaTerQui), terca, {ana});
    attendance::TFrmAlunosAusentes::liga(*principal);
    // The count runs off the window's thread, on a connection of its own.
    QThread* ondeContou = nullptr;
    const auto conta = principal->contaAlunosAusentes;
    principal->contaAlunosAusentes = [conta, &ondeContou](ui::TFrmPrincipal& p) -> ui::TFrmPrincipal::ContagemAusentes {
        return [c = conta(p), &ondeContou](db::Database& conexao) {
            ondeContou = QThread::currentThread();
            return c(conexao);
        };
    };
    principal->atualizaPainel();
    auto* contador = filho<QPushButton>(principal.get(), "BtnAlunosAusentes");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !principal->painelAtualizando(); }, 10000));
    EXPECT_TRUE(contador->isVisible());
    EXPECT_EQ(contador->text(), P("2"));
    EXPECT_NE(ondeContou, nullptr);
    EXPECT_NE(ondeContou, QThread::currentThread());
    // Read again every few minutes while someone is logged in.
    auto* relogio = principal->findChild<QTimer*>(P("TmrPainel"));
    ASSERT_NE(relogio, nullptr);
    EXPECT_TRUE(relogio->isActive());
    EXPECT_LE(relogio->interval(), 5 * 60 * 1000);

    contador->click();
    QTest::qWait(5);
    ui::Tela* lista = tela("TFrmAlunosAusentes");
    ASSERT_NE(lista, nullptr);
    auto* itens = filho<QTreeWidget>(lista, "LvDados");
    ASSERT_EQ(itens->topLevelItemCount(), 2);
    EXPECT_EQ(itens->topLevelItem(0)->text(0), P("BIA SOUZA"));
    EXPECT_EQ(itens->topLevelItem(0)->text(2), P("nunca"));
    salvaCaptura(lista, P("TFrmAlunosAusentes"));
    {
        RespostasSemModais semMensagem;
        clicaBotao(lista, "BtnImprimir");
    }
    const QString texto = imprimeEmPdf(lista, P("alunosausentes"));
    EXPECT_TRUE(texto.contains(QRegularExpression(P("últimos 14 dias")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(P("EVA MARIA +JUDO TERCA E QUINTA")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(P("TOTAL DE ALUNOS: 2")))) << texto.toStdString();
    lista->close();
    QTest::qWait(5);

    // A roll call saved at this desk counts at once: Eva was there.
    ui::Tela* chamada = abreLista(30, "TFrmChamada");
    ASSERT_NE(chamada, nullptr);
    preenche(chamada, "DblCbTurma", P("JUDO TERCA E QUINTA"));
    EXPECT_EQ(pesquisa(chamada, terca), QStringList{});
    auto* presenca = filho<QTreeWidget>(chamada, "LvDados");
    for (int i = 0; i < presenca->topLevelItemCount(); ++i)
        if (presenca->topLevelItem(i)->text(0) == P("EVA MARIA"))
            presenca->topLevelItem(i)->setCheckState(0, Qt::Checked);
    {
        RespondeModais respostas;
        clicaBotao(chamada, "BtnGravar");
        EXPECT_TRUE(QTest::qWaitFor([&] { return contador->text() == P("1"); }, 10000)) << contador->text().toStdString();
        EXPECT_EQ(respostas.textos(), QStringList{});
    }
    EXPECT_EQ(presentes(turmaTerQui, terca), (QStringList{P("ANA LUIZA"), P("EVA MARIA")}));
}

} // namespace
} // namespace tervano::test
