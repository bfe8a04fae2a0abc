// The weekday rule every attendance screen shares: which flag a date reads, Sundays never
// meeting, and classes of another location refused.
#include "attendance/store/diasdaturmastore.h"
#include "core/recusa.h"
#include "tests/support/sedefixture.h"
#include "tests/support/storefixture.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using attendance::DiasDaTurmaStore;

class DiasDaTurmaDb : public StoreDb
{
};

// Each call inserts its own modalidade named after the class. Tuesday and Friday get empty text
// and Thursday NULL, so both shapes of an unset flag are covered alongside the three flags passed
// in.
qint64 turma(const char* nome, qint64 sede, const char* seg, const char* qua, const char* sab)
{
    const qint64 modalidade = db::Query::insert(
        testDb(), u"INSERT INTO modalidade (nome_modalidade) VALUES (:n)"_s, {{u":n"_s, P(nome)}});
    return db::Query::insert(
        testDb(),
        u"INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, "
        "seg, ter, qua, qui, sex, sab) "
        "VALUES (:m, :s, :n, 'MANHA', '08:00', '09:00', :seg, '', :qua, NULL, '', :sab)"_s,
        {{u":m"_s, modalidade},
         {u":s"_s, sede},
         {u":n"_s, P(nome)},
         {u":seg"_s, P(seg)},
         {u":qua"_s, P(qua)},
         {u":sab"_s, P(sab)}});
}

TEST_F(DiasDaTurmaDb, AClassMeetsOnTheWeekdaysWhoseFlagHasTextAndNeverOnSunday)
{
    const Session sessao = sessaoNaSede(u"1"_s);
    // Monday, Wednesday and Saturday are set, Wednesday with X rather than S, which shows that any
    // text marks a class day.
    const DiasDaTurmaStore dias(testDb(), sessao, QString::number(turma("JUDO MANHA", 1, "S", "X", "S")));
    struct Caso
    {
        QDate dia;
        const char* coluna;
        bool aula;
    };
    // 2 March 2026 is a Monday, so the cases walk through one week; Sunday maps to no column and
    // never has a class.
    const Caso casos[] = {
        {QDate(2026, 3, 2), "seg", true},  {QDate(2026, 3, 3), "ter", false},
        {QDate(2026, 3, 4), "qua", true},  {QDate(2026, 3, 5), "qui", false},
        {QDate(2026, 3, 6), "sex", false}, {QDate(2026, 3, 7), "sab", true},
        {QDate(2026, 3, 8), "", false},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(DiasDaTurmaStore::coluna(c.dia), P(c.coluna)) << qPrintable(c.dia.toString());
        EXPECT_EQ(dias.temAula(c.dia), c.aula) << qPrintable(c.dia.toString());
    }
    EXPECT_EQ(dias.nomeTurma(), u"JUDO MANHA"_s);

    // Another location's class is neither read nor listed.
    const qint64 norte = insereOutraSede();
    const QString outra = QString::number(turma("BOXE NORTE", norte, "S", "S", "S"));
    // Building the store for another location's class is refused, and turmasDaSede lists only the
    // session location's one class.
    EXPECT_THROW(DiasDaTurmaStore(testDb(), sessao, outra), Recusa);
    const OpcoesLookup turmas = DiasDaTurmaStore::turmasDaSede(testDb(), sessao);
    ASSERT_EQ(turmas.size(), 1);
    EXPECT_EQ(turmas.first().texto, u"JUDO MANHA"_s);
}

} // namespace
} // namespace tervano::test
