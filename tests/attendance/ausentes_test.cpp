// Absent students: who is counted (active, of the location, with a class that met in the
// window and no presence in it), the dashboard's number and the list it opens.
#include "attendance/store/ausentesstore.h"
#include "attendance/ui/tfrmalunosausentes.h"
#include "reports/engine/dataset.h"
#include "tests/attendance/chamadafixture.h"
#include "tests/support/pontodefalha.h"
#include "ui/main/tfrmprincipal.h"

#include <atomic>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using attendance::AusentesStore;
using attendance::ChamadaStore;

class AusentesStoreDb : public ChamadaStoreDb
{
protected:
    static QStringList ausentes(const AusentesStore& store, int dias, const QDate& hoje)
    {
        const reports::Dataset d = reports::Dataset::fromConsulta(testDb(), store.lista(dias, hoje));
        QStringList l;
        for (int i = 0; i < d.rowCount(); ++i) {
            const QDate ultima = d.value(i, u"ULTIMA_PRESENCA"_s).toDate();
            l << d.value(i, u"NOME_ALUNO"_s).toString() + u'|' + d.value(i, u"TURMAS"_s).toString() + u'|' +
                     (ultima.isValid() ? ultima.toString(Qt::ISODate) : u"-"_s);
        }
        EXPECT_EQ(store.quantidade(dias, hoje), l.size());
        return l;
    }
};

// The dashboard and the list it opens need no helper of their own.
using AusentesDb = ChamadaDb;

TEST_F(AusentesStoreDb, AStudentIsAbsentWhenAClassOfHisMetInTheWindowWithoutHim)
{
    const Session sessao = sessaoNaSede(u"1"_s);
    ChamadaStore chamada(testDb(), sessao);
    const QString turma = QString::number(turmaTerQui);
    chamada.grava(turma, kTer3, {eva});  // before the window
    chamada.grava(turma, kTer10, {ana}); // in it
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
        {"two weeks up to the 20th",
         14,
         QDate(2026, 3, 20),
         {u"BIA SOUZA|JUDO TERCA E QUINTA|-"_s, u"EVA MARIA|JUDO TERCA E QUINTA|2026-03-03"_s}},
        {"the window's first day counts",
         8,
         QDate(2026, 3, 17),
         {u"BIA SOUZA|JUDO TERCA E QUINTA|-"_s, u"EVA MARIA|JUDO TERCA E QUINTA|2026-03-03"_s}},
        {"the 3rd in the window: Eva was there",
         18,
         QDate(2026, 3, 20),
         {u"BIA SOUZA|JUDO TERCA E QUINTA|-"_s}},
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
    ChamadaStore(testDb(), sessaoNaSede(u"1"_s)).grava(QString::number(turmaTerQui), terca, {ana});
    // The count runs off the window's thread, on a connection of its own.
    std::atomic<QThread*> ondeContou = nullptr;
    PontoDeFalha ponto([&](db::Database&, const QString& sql) {
        if (sql.startsWith(u"SELECT COUNT(DISTINCT al.id_aluno)"_s))
            ondeContou = QThread::currentThread();
    });
    principal->atualizaPainel();
    auto* contador = filho<QPushButton>(principal.get(), "BtnAlunosAusentes");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !principal->painelAtualizando(); }, 10000));
    EXPECT_TRUE(contador->isVisible());
    EXPECT_EQ(contador->text(), u"2"_s);
    EXPECT_NE(ondeContou.load(), nullptr);
    EXPECT_NE(ondeContou.load(), QThread::currentThread());
    // Read again every few minutes while someone is logged in.
    auto* relogio = principal->findChild<QTimer*>(u"TmrPainel"_s);
    ASSERT_NE(relogio, nullptr);
    EXPECT_TRUE(relogio->isActive());
    EXPECT_LE(relogio->interval(), 5 * 60 * 1000);

    contador->click();
    QTest::qWait(5);
    ui::Tela* lista = tela("TFrmAlunosAusentes");
    ASSERT_NE(lista, nullptr);
    auto* itens = filho<QTreeWidget>(lista, "LvDados");
    ASSERT_EQ(itens->topLevelItemCount(), 2);
    EXPECT_EQ(itens->topLevelItem(0)->text(0), u"BIA SOUZA"_s);
    EXPECT_EQ(itens->topLevelItem(0)->text(2), u"nunca"_s);
    salvaCaptura(lista, u"TFrmAlunosAusentes"_s);
    {
        RespostasSemModais semMensagem;
        clicaBotao(lista, "BtnImprimir");
    }
    const QString texto = imprimeEmPdf(lista, u"alunosausentes"_s);
    EXPECT_TRUE(texto.contains(QRegularExpression(u"últimos 14 dias"_s))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"EVA MARIA +JUDO TERCA E QUINTA"_s)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"TOTAL DE ALUNOS: 2"_s))) << texto.toStdString();
    lista->close();
    QTest::qWait(5);

    // A roll call saved at this desk counts at once: Eva was there.
    ui::Tela* chamada = abreLista(30, "TFrmChamada");
    ASSERT_NE(chamada, nullptr);
    preenche(chamada, "DblCbTurma", u"JUDO TERCA E QUINTA"_s);
    EXPECT_EQ(pesquisa(chamada, terca), QStringList{});
    auto* presenca = filho<QTreeWidget>(chamada, "LvDados");
    for (int i = 0; i < presenca->topLevelItemCount(); ++i)
        if (presenca->topLevelItem(i)->text(0) == u"EVA MARIA"_s)
            presenca->topLevelItem(i)->setCheckState(0, Qt::Checked);
    {
        RespondeModais respostas;
        clicaBotao(chamada, "BtnGravar");
        EXPECT_TRUE(QTest::qWaitFor([&] { return contador->text() == u"1"_s; }, 10000))
            << contador->text().toStdString();
        EXPECT_EQ(respostas.textos(), QStringList{});
    }
    EXPECT_EQ(presentes(turmaTerQui, terca), (QStringList{u"ANA LUIZA"_s, u"EVA MARIA"_s}));
}

} // namespace
} // namespace tervano::test
