/*
 * Exercises the receivables store and its two screens against a test database: generating an
 * installment series, suspending and reopening it with the student's status, changing a student's
 * plan, and superseding series with new booklets that are listed in a summary file. The
 * ParcelasDaSede fixture seeds a second location and two modalities, and offers builders for
 * plans, plan items, students and earlier installments, plus readers that turn a student's rows,
 * statuses and the log into strings for comparison. Store cases call ContasReceberStore directly
 * and check rows by status letter, amount, due date and barcode. Screen cases open TFrmAlteraCombo
 * and TFrmGeraNovoCarne, drive them by widget name and compare the texts of the messages they
 * raise. Fault points throw at named store steps, showing that a failed plan change leaves nothing
 * behind and that a booklet run keeps only the students finished before the failure.
 */
#include "core/codigobarrasparcela.h"
#include "core/recusa.h"
#include "finance/store/arquivonovoscarnes.h"
#include "finance/store/contasreceberstore.h"
#include "finance/ui/tfrmgeranovocarne.h"
#include "tests/support/captura.h"
#include "tests/support/pontodefalha.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/contexto.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using namespace tervano::test;
using finance::ContasReceberStore;

namespace {

// Location 1 as the logged-in administrator sees it, a second location whose rows must never
// move, and small builders for the rows each case needs.
class ParcelasDaSede : public AjudasDoBanco
{
protected:
    // Seeds what every case shares: a second location, kept in sede2 so cases can put rows there
    // and check that they stay untouched, and the JUDO and BOXE modalities used as plan items.
    void insereDados()
    {
        sede2 = insereOutraSede();
        judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        boxe = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('BOXE')");
        // Empties the log left by seeding, so logs() holds only what the case's own calls write;
        // the refusal and failure cases expect it to be empty.
        db::Query::execute(testDb(), u"DELETE FROM log"_s);
    }

    // Inserts a plan at the given location. A positive id forces its key, which the generation
    // case uses to keep its expected barcode strings fixed; the default 0 lets the database pick
    // the key.
    static qint64 combo(const char* nome, qint64 sede = 1, qint64 id = 0)
    {
        if (id > 0)
            return insere("INSERT INTO combo (id_combo, nome_combo, id_sede) VALUES (:i, :n, :s)",
                          {{u":i"_s, id}, {u":n"_s, P(nome)}, {u":s"_s, sede}});
        return insere("INSERT INTO combo (nome_combo, id_sede) VALUES (:n, :s)",
                      {{u":n"_s, P(nome)}, {u":s"_s, sede}});
    }

    // Adds a modality price to a plan; the tests expect a generated amount to be the sum of these,
    // e.g. 1000.50 + 234.00 = 1234.50.
    static void item(qint64 idCombo, qint64 modalidade, const char* valor)
    {
        insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, :v)",
               {{u":c"_s, idCombo}, {u":m"_s, modalidade}, {u":v"_s, P(valor)}});
    }

    // Inserts a student with fixed registration and birth dates, which the plan-change screen
    // later shows as 01/02/2024 and 15/07/2010; ativo "NAO" makes an inactive student.
    static qint64 aluno(const char* nome, qint64 idCombo, qint64 sede = 1, qint64 id = 0,
                        const char* ativo = "SIM")
    {
        // The INSERT ... SELECT takes city and state from the 'SAO PAULO' row, so no student is
        // inserted if the seed lacks that city; NULLIF turns an id of 0 into NULL so that the key
        // is generated.
        return insere(
            "INSERT INTO aluno (id_aluno, id_sede, id_cidade, id_estado, id_combo, nome_aluno, ativo, "
            "data_cadastro, data_nascimento) "
            "SELECT NULLIF(:i, 0), :s, id_cidade, id_estado, :c, :n, :a, '2024-02-01', '2010-07-15' "
            "FROM cidade WHERE nome_cidade = 'SAO PAULO' LIMIT 1",
            {{u":i"_s, id}, {u":s"_s, sede}, {u":c"_s, idCombo}, {u":n"_s, P(nome)}, {u":a"_s, P(ativo)}});
    }

    // An installment as earlier work left it; paid ones carry their receipt.
    static qint64 parcela(qint64 idAluno, const char* status, const QDate& vencimento, qint64 sede = 1)
    {
        // Only "L" and "N" count as paid here, so only they get a receipt date and interest, fine
        // and discount values. Every row gets value 99.00, user 1 and a zeroed code, so any change
        // the store makes to them shows up in linhas().
        const bool paga = QByteArray(status) == "L" || QByteArray(status) == "N";
        return insere("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, "
                      "data_vencimento, valor, "
                      "status, codigo_barras, data_recebimento, juros, multa, desconto) "
                      "VALUES (:s, :a, 1, '2025-01-01', :v, 99.00, :st, '0000000000000', :r, :j, :m, :d)",
                      {{u":s"_s, sede},
                       {u":a"_s, idAluno},
                       {u":v"_s, vencimento},
                       {u":st"_s, P(status)},
                       {u":r"_s, paga ? QVariant(QDate(2025, 1, 10)) : QVariant()},
                       {u":j"_s, paga ? QVariant(u"1.50"_s) : QVariant()},
                       {u":m"_s, paga ? QVariant(u"2.00"_s) : QVariant()},
                       {u":d"_s, paga ? QVariant(u"0.50"_s) : QVariant()}});
    }

    // Every column of the student's installments, in key order: what "left exactly as before" compares.
    static QStringList linhas(qint64 idAluno)
    {
        QStringList l;
        // CONCAT_WS skips NULL arguments, so the nullable columns go through IFNULL to '-' to keep
        // every field in its position; status is field 8 counting from 0, which the booklet case
        // replaces.
        db::Query q =
            db::Query::run(testDb(),
                           u"SELECT CONCAT_WS('|', id_contas_receber, id_sede, id_usuario, data_emissao, "
                           "data_vencimento, valor, IFNULL(juros, '-'), IFNULL(multa, '-'), status, "
                           "codigo_barras, IFNULL(data_recebimento, '-'), IFNULL(desconto, '-')) "
                           "FROM contas_receber WHERE id_aluno = :a ORDER BY id_contas_receber"_s,
                           {{u":a"_s, idAluno}});
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    // Concatenates one status letter per row of the student at one location, in key order, so
    // "LCCIAAA" reads as the series' history; a student with no rows there gives NULL, which reads
    // as an empty string.
    static QString situacoes(qint64 idAluno, qint64 sede = 1)
    {
        return escalar(
                   "SELECT GROUP_CONCAT(status ORDER BY id_contas_receber SEPARATOR '') FROM contas_receber "
                   "WHERE id_aluno = :a AND id_sede = :s",
                   {{u":a"_s, idAluno}, {u":s"_s, sede}})
            .toString();
    }

    // Log descriptions in insertion order, compared whole against the single line a plan change is
    // expected to write.
    static QStringList logs()
    {
        QStringList l;
        db::Query q = db::Query::run(testDb(), u"SELECT descricao FROM log ORDER BY id_log"_s);
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    // Due dates relative to today let the suspension case place rows before, on and after the
    // current date.
    static QDate hoje() { return QDate::currentDate(); }

    // Keys filled by insereDados; they stay 0 until it runs.
    qint64 sede2 = 0, judo = 0, boxe = 0;
};

// Store-level fixture: the database and session come from StoreDb, and the rows come from
// ParcelasDaSede.
class ContasReceberStoreDb : public StoreDb, public ParcelasDaSede
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }

    // Builds a fresh store on each call from the fixture's database, functions and session, so a
    // case that injects faults can keep its own instance while other calls use new ones.
    ContasReceberStore store() { return ContasReceberStore(testDb(), funcoes, sessao); }
};

// Screen-level fixture: RegisterDb is set up first and the shared rows are seeded on top of it.
class ContasReceberDb : public RegisterDb, public ParcelasDaSede
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
    }
};

TEST_F(ContasReceberStoreDb, GenerationStepsMonthsKeepingACutDayAndCodesEachDueDate)
{
    // Keys 7 and 42 are forced so that the expected code strings below are the same on every run.
    const qint64 plano = combo("MENSAL", 1, 7);
    item(plano, judo, "120.00");
    const qint64 id = aluno("ANA", plano, 1, 42);
    // Each case gives the first due date, the count, the expected dates and, optionally, the whole
    // first code.
    struct Caso
    {
        QDate primeiro;
        int quantidade;
        QList<QDate> esperadas; // the first ones, and the last
        QString primeiroCodigo; // empty: only the code rule is checked
    };
    // A first date on day 31 loses days in a shorter month and keeps the cut day from then on: Jan
    // 31, Feb 28, Mar 28 in 2026, and Feb 29, Mar 29 in the leap year 2028. From Dec 31, 2026 with
    // 99 rows, Feb 2027 cuts the day to 28, and 98 months later the last row falls on Feb 28,
    // 2035.
    const Caso casos[] = {
        {QDate(2026, 1, 31),
         3,
         {QDate(2026, 1, 31), QDate(2026, 2, 28), QDate(2026, 3, 28)},
         u"0131000700420"_s},
        {QDate(2028, 1, 31), 3, {QDate(2028, 1, 31), QDate(2028, 2, 29), QDate(2028, 3, 29)}, {}},
        {QDate(2026, 3, 5), 1, {QDate(2026, 3, 5)}, u"0305000700425"_s},
        {QDate(2026, 1, 10), 13, {QDate(2026, 1, 10), QDate(2026, 2, 10), QDate(2027, 1, 10)}, {}},
        {QDate(2026, 12, 31), 99, {QDate(2026, 12, 31), QDate(2027, 1, 31), QDate(2035, 2, 28)}, {}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.primeiro.toString(Qt::ISODate).toStdString() + " x" +
                     std::to_string(caso.quantidade));
        // Each case starts from an empty table, so the query below sees only its own series.
        db::Query::execute(testDb(), u"DELETE FROM contas_receber"_s);
        store().PROInsereContasReceber(QString::number(id), QString::number(plano), caso.primeiro,
                                       caso.quantidade);

        QList<QDate> datas;
        QStringList codigos;
        db::Query q = db::Query::run(
            testDb(), u"SELECT data_vencimento, codigo_barras, valor, status, id_sede, id_usuario, "
                      "data_emissao, id_aluno FROM contas_receber ORDER BY id_contas_receber"_s);
        // Every generated row gets the plan total of 120.00, status "A", location 1, user 1,
        // today's issue date and the student.
        while (q.next()) {
            datas << q.value(0).toDate();
            codigos << q.value(1).toString();
            EXPECT_EQ(Money::fromVariant(q.value(2)), Money::fromCents(12000));
            EXPECT_EQ(q.value(3).toString(), u"A"_s);
            EXPECT_EQ(q.value(4).toInt(), 1);
            EXPECT_EQ(q.value(5).toInt(), 1);
            EXPECT_EQ(q.value(6).toDate(), hoje());
            EXPECT_EQ(q.value(7).toLongLong(), id);
        }
        ASSERT_EQ(datas.size(), caso.quantidade);
        // Each code must match codigoBarrasParcela for its own due date, plan and student.
        for (int i = 0; i < datas.size(); ++i)
            EXPECT_EQ(codigos.at(i), codigoBarrasParcela(datas.at(i), plano, id)) << i;
        // For the long series only the first two dates and the last one are listed; shorter series
        // are compared whole.
        if (caso.esperadas.size() == 3 && caso.quantidade > 3) {
            EXPECT_EQ(datas.mid(0, 2), caso.esperadas.mid(0, 2));
            EXPECT_EQ(datas.last(), caso.esperadas.last());
        } else {
            EXPECT_EQ(datas, caso.esperadas);
        }
        if (!caso.primeiroCodigo.isEmpty()) {
            EXPECT_EQ(codigos.first(), caso.primeiroCodigo);
        }
        // The first four characters of each code are the due date's month and day (MMdd), so a cut
        // day shows in the code as well.
        if (caso.quantidade == 3) {
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(codigos.at(i).left(4), caso.esperadas.at(i).toString(u"MMdd"_s));
        }
        // Jan 10, 2026 and Jan 10, 2027 give the same code, since only month and day enter it.
        if (caso.quantidade == 13) {
            EXPECT_EQ(codigos.first(), codigos.last()) << "the code holds no year";
        }
    }
}

TEST_F(ContasReceberStoreDb, TheAmountIsThePlanTotalWhenGeneratedAndBadRequestsWriteNothing)
{
    // The two items sum to 1234.50. They are changed to 10 after the first call, to show that rows
    // already written keep the amount from the day they were generated.
    const qint64 plano = combo("FAMILIA");
    item(plano, judo, "1000.50");
    item(plano, boxe, "234.00");
    const qint64 vazio = combo("SEM ITENS");
    const qint64 id = aluno("BRUNO", plano);
    const QString a = QString::number(id);
    store().PROInsereContasReceber(a, QString::number(plano), QDate(2026, 5, 10), 2);
    db::Query::execute(testDb(), u"UPDATE combo_detalhe SET valor = 10 WHERE id_combo = :c"_s,
                       {{u":c"_s, plano}});
    // A plan with no items still generates rows, with amount 0.00.
    store().PROInsereContasReceber(a, QString::number(vazio), QDate(2026, 5, 10), 1);
    EXPECT_EQ(escalar("SELECT GROUP_CONCAT(valor ORDER BY id_contas_receber) FROM contas_receber").toString(),
              u"1234.50,1234.50,0.00"_s)
        << "earlier rows keep the total of their day; a plan without items gives 0,00";

    // A student and a plan at the second location; each is refused with ForaDaSede when paired
    // with location-1 data.
    const qint64 alunoFora = aluno("DE FORA", combo("OUTRO", sede2), sede2);
    const qint64 planoFora = combo("FORA", sede2);
    struct Caso
    {
        const char* nome;
        QString aluno;
        QString combo;
        QDate data;
        int quantidade;
        RecusaTipo tipo;
    };
    // Counts of 0 and 100 and an invalid date are refused as CampoInvalido, on either side of the
    // 1 and 99 accepted in the generation case.
    const Caso casos[] = {
        {"zero", a, QString::number(plano), QDate(2026, 5, 10), 0, RecusaTipo::CampoInvalido},
        {"cem", a, QString::number(plano), QDate(2026, 5, 10), 100, RecusaTipo::CampoInvalido},
        {"data invalida", a, QString::number(plano), QDate(), 3, RecusaTipo::CampoInvalido},
        {"aluno de outra sede", QString::number(alunoFora), QString::number(plano), QDate(2026, 5, 10), 3,
         RecusaTipo::ForaDaSede},
        {"combo de outra sede", a, QString::number(planoFora), QDate(2026, 5, 10), 3, RecusaTipo::ForaDaSede},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        // The call must throw a Recusa; reaching ADD_FAILURE means it returned normally.
        try {
            store().PROInsereContasReceber(caso.aluno, caso.combo, caso.data, caso.quantidade);
            ADD_FAILURE() << "not refused";
        } catch (const Recusa& r) {
            EXPECT_EQ(r.tipo(), caso.tipo);
        }
        // A refused request writes nothing: the count stays at the three rows written at the start
        // of the case.
        EXPECT_EQ(escalar("SELECT COUNT(*) FROM contas_receber").toInt(), 3);
    }
}

TEST_F(ContasReceberStoreDb, DeactivatingSuspendsEveryOpenRowAndReactivatingReopensOnlyThoseStillToFallDue)
{
    const qint64 id = aluno("CARLA", combo("MENSAL"));
    // Seven rows: three open ones (yesterday, today, next month), one paid, one cancelled, one
    // superseded, and an open one at the other location.
    parcela(id, "A", hoje().addDays(-1));
    parcela(id, "A", hoje());
    parcela(id, "A", hoje().addMonths(1));
    parcela(id, "L", hoje().addMonths(-1));
    parcela(id, "C", hoje().addMonths(2));
    parcela(id, "N", hoje().addMonths(3));
    parcela(id, "A", hoje(), sede2);
    const QString a = QString::number(id);

    // Deactivating turns every "A" at this location into "I" and leaves paid, cancelled and
    // superseded rows alone: AAALCN becomes IIILCN.
    store().aplicaSituacaoAluno(a, false);
    EXPECT_EQ(situacoes(id), u"IIILCN"_s);
    EXPECT_EQ(situacoes(id, sede2), u"A"_s) << "another location's rows are not touched";

    // Reactivating reopens only the "I" rows due today or later; yesterday's row stays "I", so
    // IIILCN becomes IAALCN.
    store().aplicaSituacaoAluno(a, true);
    EXPECT_EQ(situacoes(id), u"IAALCN"_s) << "the one already due stays suspended";
    EXPECT_EQ(situacoes(id, sede2), u"A"_s);

    // Saving an active student again changes nothing.
    store().aplicaSituacaoAluno(a, true);
    EXPECT_EQ(situacoes(id), u"IAALCN"_s);
}

TEST_F(ContasReceberStoreDb, APlanChangeCancelsOpenRowsGeneratesTheNewSeriesAndLogsIt)
{
    // The accented names check that the log line is written without accents.
    const qint64 antigo = combo("INICIAÇÃO");
    item(antigo, judo, "50.00");
    const qint64 novo = combo("AVANÇADO");
    item(novo, judo, "60.00");
    item(novo, boxe, "20.00");
    const qint64 id = aluno("JOÃO DA SILVA", antigo);
    // The old series: one paid, two open, one suspended, plus an open row at the other location.
    parcela(id, "L", QDate(2026, 1, 10));
    parcela(id, "A", QDate(2026, 2, 10));
    parcela(id, "A", QDate(2026, 3, 10));
    parcela(id, "I", QDate(2026, 4, 10));
    parcela(id, "A", QDate(2026, 2, 10), sede2);
    const QStringList antes = linhas(id);

    // The change is to a 60.00 + 20.00 plan starting Mar 15, 2026, with three rows. The two open
    // rows become "C", the suspended one stays "I", the paid one is untouched, and three new 80.00
    // rows follow on the 15th of March, April and May: five rows plus three gives eight.
    store().alteraCombo(QString::number(id), QString::number(novo), QDate(2026, 3, 15), 3);

    const QStringList depois = linhas(id);
    ASSERT_EQ(depois.size(), 8);
    EXPECT_EQ(depois.at(0), antes.at(0)) << "paid is kept as it was";
    EXPECT_EQ(situacoes(id), u"LCCIAAA"_s);
    EXPECT_EQ(situacoes(id, sede2), u"A"_s);
    EXPECT_EQ(escalar("SELECT GROUP_CONCAT(CONCAT(data_vencimento, '=', valor) ORDER BY id_contas_receber) "
                      "FROM contas_receber WHERE status = 'A' AND id_sede = 1")
                  .toString(),
              u"2026-03-15=80.00,2026-04-15=80.00,2026-05-15=80.00"_s);
    // The student's plan key is switched to the new plan as part of the change.
    EXPECT_EQ(escalar("SELECT id_combo FROM aluno WHERE id_aluno = :a", {{u":a"_s, id}}).toLongLong(), novo);
    // One log line naming the student's key, his name, the old plan and the new plan, with accents
    // removed.
    EXPECT_EQ(
        logs(),
        QStringList{u"ALTEROU COMBO DO CLIENTE %1 - JOAO DA SILVA - DE INICIACAO - PARA AVANCADO"_s.arg(id)});
}

TEST_F(ContasReceberStoreDb, ChangingToLivreRemovesWhatIsOwedAndKeepsWhatWasPaid)
{
    const qint64 antigo = combo("MENSAL");
    // Named LIVRE and given an item, to show that the item is ignored both by generation and by
    // the shown total.
    const qint64 livre = combo("LIVRE");
    item(livre, judo, "30.00");
    const qint64 id = aluno("DORA", antigo);
    parcela(id, "L", QDate(2026, 1, 10));
    parcela(id, "N", QDate(2025, 12, 10));
    parcela(id, "A", QDate(2026, 2, 10));
    parcela(id, "I", QDate(2026, 3, 10));
    parcela(id, "C", QDate(2026, 4, 10));
    parcela(id, "A", QDate(2026, 2, 10), sede2);
    const QStringList antes = linhas(id);

    // Changing to LIVRE keeps the paid "L" and "N" rows and the cancelled row, removes the open
    // and suspended ones, and generates nothing despite the count of 12. Of the six rows before,
    // rows 0, 1, 4 and 5 remain.
    store().alteraCombo(QString::number(id), QString::number(livre), QDate(2026, 3, 15), 12);

    EXPECT_EQ(linhas(id), (QStringList{antes.at(0), antes.at(1), antes.at(4), antes.at(5)}))
        << "paid rows keep their receipt; cancelled ones stay; nothing is generated";
    EXPECT_EQ(escalar("SELECT id_combo FROM aluno WHERE id_aluno = :a", {{u":a"_s, id}}).toLongLong(), livre);
    EXPECT_EQ(logs(), QStringList{u"ALTEROU COMBO DO CLIENTE %1 - DORA - DE MENSAL - PARA LIVRE"_s.arg(id)});

    // What the screen shows of a student on LIVRE: the name and no price, whatever its items.
    const auto atual = store().comboDoAluno(QString::number(id));
    ASSERT_TRUE(atual.has_value());
    // Besides the name and the zero total, the registration date comes back as stored.
    EXPECT_EQ(atual->nomeCombo, u"LIVRE"_s);
    EXPECT_EQ(atual->totalCombo, Money());
    EXPECT_EQ(atual->dataCadastro, QDate(2024, 2, 1));
    // A student at the other location gives no value rather than his plan.
    EXPECT_FALSE(store().comboDoAluno(QString::number(aluno("LONGE", antigo, sede2))).has_value());
}

TEST_F(ContasReceberStoreDb, APlanChangeWithoutPlanOrDateIsRefusedAndChangesNothing)
{
    const qint64 antigo = combo("MENSAL");
    const qint64 id = aluno("EVA", antigo);
    parcela(id, "A", QDate(2026, 2, 10));
    const QStringList antes = linhas(id);
    // Each pair is a plan key and the expected message. The first has no plan but a valid date,
    // the second a plan but an invalid date, so each check is reached on its own.
    const std::pair<QString, QString> casos[] = {
        {QString(), u"Preencha o combo"_s},
        {QString::number(combo("NOVO")), u"Preencha a data de vencimento"_s}};
    for (const auto& [plano, mensagem] : casos) {
        try {
            store().alteraCombo(QString::number(id), plano, plano.isEmpty() ? QDate(2026, 3, 1) : QDate(), 3);
            ADD_FAILURE() << "not refused: " << mensagem.toStdString();
        } catch (const Recusa& r) {
            EXPECT_EQ(r.mensagem(), mensagem);
        }
    }
    // Neither refusal touched the rows, the student's plan or the log.
    EXPECT_EQ(linhas(id), antes);
    EXPECT_EQ(escalar("SELECT id_combo FROM aluno WHERE id_aluno = :a", {{u":a"_s, id}}).toLongLong(),
              antigo);
    EXPECT_TRUE(logs().isEmpty());
}

TEST_F(ContasReceberStoreDb, AFailureInsideAPlanChangeLeavesEverythingAsItWas)
{
    const qint64 antigo = combo("MENSAL");
    item(antigo, judo, "50.00");
    const qint64 novo = combo("NOVO");
    item(novo, judo, "70.00");
    const qint64 livre = combo("LIVRE");
    const qint64 id = aluno("FABIO", antigo);
    parcela(id, "L", QDate(2026, 1, 10));
    parcela(id, "A", QDate(2026, 2, 10));
    parcela(id, "I", QDate(2026, 3, 10));
    const QStringList antes = linhas(id);
    // Each step name where the fault fires, paired with a plan that reaches it; "excluiu" is
    // paired with LIVRE, the change that removes rows.
    const std::pair<QString, qint64> casos[] = {
        {u"cancelou"_s, novo}, {u"gerou"_s, novo}, {u"excluiu"_s, livre}};
    for (const auto& [etapa, plano] : casos) {
        SCOPED_TRACE(etapa.toStdString());
        ContasReceberStore s = store();
        bool passou = false;
        // The store marks each step with its name and the student's key ("cancelou 42").
        PontoDeFalha ponto([&, etapa = etapa](db::Database&, const QString& passo) {
            if (passo.startsWith(etapa + u' ')) {
                passou = true;
                throw std::runtime_error("falha injetada");
            }
        });
        // The injected exception comes out of alteraCombo as a std::runtime_error, and the checks
        // below show that none of the work done before it persisted.
        EXPECT_THROW(s.alteraCombo(QString::number(id), QString::number(plano), QDate(2026, 4, 1), 6),
                     std::runtime_error);
        EXPECT_TRUE(passou);
        EXPECT_EQ(linhas(id), antes);
        EXPECT_EQ(escalar("SELECT id_combo FROM aluno WHERE id_aluno = :a", {{u":a"_s, id}}).toLongLong(),
                  antigo);
        EXPECT_TRUE(logs().isEmpty());
    }
    // The same store works again once nothing breaks it.
    store().alteraCombo(QString::number(id), QString::number(novo), QDate(2026, 4, 1), 6);
    EXPECT_EQ(situacoes(id), u"LCIAAAAAA"_s);
}

TEST_F(ContasReceberStoreDb, TheBookletListFollowsTheTypeAndTheLocation)
{
    const qint64 plano = combo("MENSAL");
    // BETO has only paid and cancelled rows; ALICE has an open row and is inactive; SEM PARCELAS
    // has no rows; CAIO belongs to the other location.
    const qint64 quitado = aluno("BETO QUITADO", plano);
    parcela(quitado, "L", QDate(2026, 1, 10));
    parcela(quitado, "C", QDate(2026, 2, 10));
    const qint64 aberto = aluno("ALICE ABERTA", plano, 1, 0, "NAO");
    parcela(aberto, "L", QDate(2026, 1, 10));
    parcela(aberto, "A", QDate(2026, 2, 10));
    aluno("SEM PARCELAS", plano);
    const qint64 fora = aluno("CAIO FORA", combo("OUTRO", sede2), sede2);
    parcela(fora, "L", QDate(2026, 1, 10), sede2);

    using T = ContasReceberStore::TipoNovoCarne;
    const std::pair<T, QStringList> casos[] = {{T::QuitadosTotalmente, {u"BETO QUITADO"_s}},
                                               {T::ComParcelasEmAberto, {u"ALICE ABERTA"_s}},
                                               {T::Todos, {u"ALICE ABERTA"_s, u"BETO QUITADO"_s}}};
    for (const auto& [tipo, nomes] : casos) {
        QStringList achados;
        for (const auto& a : store().alunosParaNovoCarne(tipo)) {
            achados << a.nome;
            // Each entry carries the student's plan key and his own key.
            EXPECT_EQ(a.idCombo, QString::number(plano));
            EXPECT_EQ(a.idAluno, QString::number(a.nome == u"BETO QUITADO"_s ? quitado : aberto));
        }
        EXPECT_EQ(achados, nomes) << int(tipo);
    }
}

TEST_F(ContasReceberStoreDb, ANewBookletSupersedesOpenAndPaidRowsKeepingTheReceipt)
{
    const qint64 plano = combo("MENSAL");
    item(plano, judo, "45.00");
    const qint64 id = aluno("GABI", plano);
    parcela(id, "L", QDate(2025, 11, 10));
    parcela(id, "A", QDate(2025, 12, 10));
    parcela(id, "C", QDate(2026, 1, 10));
    parcela(id, "L", QDate(2025, 11, 10), sede2);
    const QStringList antes = linhas(id);

    // Generates a two-row booklet from Feb 5, 2026. Paid and open rows at this location become
    // "N", the cancelled row and the other location's row stay as they were, and two "A" rows
    // follow, six rows in all.
    store().geraNovoCarne({QString::number(id), QString::number(plano), u"GABI"_s}, QDate(2026, 2, 5), 2);

    const QStringList depois = linhas(id);
    ASSERT_EQ(depois.size(), 6);
    // Rebuilds the earlier line with only field 8, the status, replaced, so the comparison proves
    // that receipt date, interest, fine and discount survived.
    auto comStatus = [](QString linha, const char* status) {
        QStringList c = linha.split(u'|');
        c[8] = P(status);
        return c.join(u'|');
    };
    EXPECT_EQ(depois.at(0), comStatus(antes.at(0), "N")) << "the receipt fields stay";
    EXPECT_EQ(depois.at(1), comStatus(antes.at(1), "N"));
    EXPECT_EQ(depois.at(2), antes.at(2));
    EXPECT_EQ(depois.at(3), antes.at(3)) << "another location's paid row";
    EXPECT_EQ(situacoes(id), u"NNCAA"_s);
}

TEST_F(ContasReceberStoreDb, ABookletRunStopsAtTheFirstFailureKeepingTheStudentsDoneAndListingOnlyThem)
{
    const qint64 plano = combo("MENSAL");
    item(plano, judo, "45.00");
    const qint64 primeiro = aluno("ÁGATA", plano);
    const qint64 segundo = aluno("BIA", plano);
    const qint64 terceiro = aluno("CIDA", plano);
    // Each student starts with a paid row and an open row, both of which a booklet supersedes.
    for (qint64 id : {primeiro, segundo, terceiro}) {
        parcela(id, "L", QDate(2025, 11, 10));
        parcela(id, "A", QDate(2025, 12, 10));
    }
    const QStringList antesSegundo = linhas(segundo);
    const QStringList antesTerceiro = linhas(terceiro);
    QList<ContasReceberStore::AlunoNovoCarne> marcados;
    for (const auto& a : store().alunosParaNovoCarne(ContasReceberStore::TipoNovoCarne::Todos))
        marcados << a;
    ASSERT_EQ(marcados.size(), 3);

    QTemporaryDir pasta;
    const QDateTime momento(QDate(2026, 2, 3), QTime(9, 5));
    ContasReceberStore s = store();
    // Throws when the store reaches the second student's superseding step, after the first student
    // has been fully processed.
    PontoDeFalha ponto([segundo](db::Database&, const QString& passo) {
        if (passo == u"substituiu "_s + QString::number(segundo))
            throw std::runtime_error("falha injetada");
    });
    // Receives the running count of students done, once per finished student.
    QList<int> progresso;
    {
        // The inner block ends the writer's lifetime before the file is opened below. The writer
        // is told three students, which the header shows even though only one finished.
        finance::ArquivoNovosCarnes arquivo(pasta.path(), momento, int(marcados.size()));
        EXPECT_THROW(
            s.geraNovosCarnes(marcados, QDate(2026, 3, 10), 12, arquivo, [&](int n) { progresso << n; }),
            std::runtime_error);
    }
    // One progress call: the first student finished and the second failed.
    EXPECT_EQ(progresso, QList<int>{1});
    // The first student keeps his work (two "N" and twelve new "A"), while the other two keep
    // their rows exactly.
    EXPECT_EQ(situacoes(primeiro), u"NNAAAAAAAAAAAA"_s);
    EXPECT_EQ(linhas(segundo), antesSegundo);
    EXPECT_EQ(linhas(terceiro), antesTerceiro);

    // The name comes from the moment 03/02/2026 09:05, with hour 9 and minute 5 written unpadded.
    QFile arquivo(QDir(pasta.path()).filePath(u"documentos/Carnê 03-02-2026-95.txt"_s));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly)) << arquivo.fileName().toStdString();
    const QString dashes(57, u'-');
    // A header of dashed lines, the title, the file date and the count, then one name per finished
    // student; the empty last element joins in as a final newline.
    EXPECT_EQ(QString::fromUtf8(arquivo.readAll()),
              QStringList({dashes, u"          SISTEMA TERVANO - NOVOS CARNÊS"_s,
                           u"              DATA DO ARQUIVO: 03/02/2026"_s, dashes,
                           u"                  3 CARNÊS GERADOS"_s, dashes, u"ÁGATA"_s, QString()})
                  .join(u'\n'));
}

// A run larger than one block of students, whose first block also needs more than one INSERT:
// every student must get exactly his own series, whatever statement carried it.
TEST_F(ContasReceberStoreDb, ALargeBookletRunGivesEveryStudentHisOwnWholeSeries)
{
    // Two plans priced 10.00 and 99.90 alternate, so a row carrying another student's amount would
    // be noticed.
    const qint64 barato = combo("BARATO");
    item(barato, judo, "10.00");
    const qint64 caro = combo("CARO");
    item(caro, judo, "99.90");
    QList<ContasReceberStore::AlunoNovoCarne> alunos;
    // 203 students named ALUNO 000 to ALUNO 202, each with one paid row to be superseded.
    for (int i = 0; i < 203; ++i) {
        const qint64 plano = i % 2 ? caro : barato;
        const QString nome = u"ALUNO %1"_s.arg(i, 3, 10, QChar(u'0'));
        const qint64 id = aluno(nome.toUtf8().constData(), plano);
        parcela(id, "L", QDate(2025, 11, 10));
        alunos.append({QString::number(id), QString::number(plano), nome});
    }
    constexpr int kQuantidade = 21; // 200 students x 21 rows pass 4,000 in the first block
    QTemporaryDir pasta;
    QList<int> progresso;
    {
        finance::ArquivoNovosCarnes arquivo(pasta.path(), QDateTime(QDate(2026, 2, 3), QTime(10, 30)),
                                            int(alunos.size()));
        // From Jan 31, 2026, each series cuts to the 28th in February and ends 20 months later, on
        // Sep 28, 2027.
        store().geraNovosCarnes(alunos, QDate(2026, 1, 31), kQuantidade, arquivo,
                                [&](int n) { progresso << n; });
    }
    // One progress call per student, the last one reporting 203.
    EXPECT_EQ(progresso.size(), alunos.size());
    EXPECT_EQ(progresso.last(), int(alunos.size()));

    QHash<QString, QList<QDate>> datas;
    db::Query q = db::Query::run(
        testDb(), u"SELECT id_aluno, data_vencimento, codigo_barras, valor FROM contas_receber "
                  "WHERE status = 'A' ORDER BY id_contas_receber"_s);
    QHash<QString, QString> planoDe;
    for (const auto& a : alunos)
        planoDe.insert(a.idAluno, a.idCombo);
    int erradas = 0;
    // Counts rows whose code or amount does not fit the plan and due date of the student each row
    // names.
    while (q.next()) {
        const QString a = q.value(0).toString();
        const QDate d = q.value(1).toDate();
        datas[a] << d;
        const qint64 plano = planoDe.value(a).toLongLong();
        if (q.value(2).toString() != codigoBarrasParcela(d, plano, a.toLongLong()) ||
            Money::fromVariant(q.value(3)) != Money::fromCents(plano == caro ? 9990 : 1000))
            ++erradas;
    }
    EXPECT_EQ(erradas, 0);
    ASSERT_EQ(datas.size(), alunos.size());
    for (const auto& a : alunos) {
        const QList<QDate>& d = datas.value(a.idAluno);
        ASSERT_EQ(d.size(), kQuantidade) << a.nome.toStdString();
        EXPECT_EQ(d.first(), QDate(2026, 1, 31));
        EXPECT_EQ(d.at(1), QDate(2026, 2, 28));
        EXPECT_EQ(d.last(), QDate(2027, 9, 28));
    }
    // Every earlier paid row was superseded.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM contas_receber WHERE status = 'L'").toInt(), 0);

    QFile arquivo(QDir(pasta.path()).filePath(u"documentos/Carnê 03-02-2026-1030.txt"_s));
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QStringList linhasArquivo = QString::fromUtf8(arquivo.readAll()).split(u'\n');
    // Names follow the order in which the students were passed, after six header lines; 6 + 203
    // names + the empty piece after the final newline gives 210.
    EXPECT_EQ(linhasArquivo.mid(6, 2), (QStringList{u"ALUNO 000"_s, u"ALUNO 001"_s}));
    EXPECT_EQ(linhasArquivo.size(), 6 + 203 + 1);
}

TEST(ArquivoNovosCarnes, TheNameHasHourAndMinuteWithoutLeadingZeros)
{
    using finance::ArquivoNovosCarnes;
    // 09:05 gives "95", 23:00 gives "230" and midnight gives "00": hour and minute are written
    // without padding, and the date as dd-MM-yyyy.
    EXPECT_EQ(ArquivoNovosCarnes::nomeArquivo(QDateTime(QDate(2026, 2, 3), QTime(9, 5))),
              u"Carnê 03-02-2026-95.txt"_s);
    EXPECT_EQ(ArquivoNovosCarnes::nomeArquivo(QDateTime(QDate(2026, 12, 31), QTime(23, 0))),
              u"Carnê 31-12-2026-230.txt"_s);
    EXPECT_EQ(ArquivoNovosCarnes::nomeArquivo(QDateTime(QDate(2026, 1, 1), QTime(0, 0))),
              u"Carnê 01-01-2026-00.txt"_s);
}

// ---- screens ----

class TelasContasReceber : public ContasReceberDb
{
protected:
    // Clicks the named button while a RespondeModais is in scope and returns the texts it
    // collected from the messages raised; the short wait lets queued events run before the texts
    // are read.
    static QStringList clicaBotao(QWidget* t, const char* nome, RespondeModais::Acao acao = {})
    {
        RespondeModais respostas(std::move(acao));
        filho<QAbstractButton>(t, nome)->click();
        QTest::qWait(5);
        return respostas.textos();
    }

    // Gives focus to the named control and presses Return, the way the screens validate a field,
    // and returns the message texts as clicaBotao does.
    static QStringList enterEm(QWidget* t, const char* controle)
    {
        RespondeModais respostas;
        QWidget* c = filho<QWidget>(t, controle);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Return);
        QTest::qWait(5);
        return respostas.textos();
    }

    // Text of a named label, used for the read-only student details.
    static QString texto(QWidget* t, const char* nome) { return filho<QLabel>(t, nome)->text(); }
};

TEST_F(TelasContasReceber, ThePlanChangeScreenShowsTheStudentChecksItsFieldsAndSaves)
{
    // The old plan totals 1234.50, which the screen shows with Brazilian separators as R$
    // 1.234,50.
    const qint64 antigo = combo("MENSAL");
    item(antigo, judo, "1000.50");
    item(antigo, boxe, "234.00");
    const qint64 novo = combo("NOVO");
    item(novo, judo, "80.00");
    const qint64 id = aluno("HELENA", antigo);
    aluno("INATIVO", antigo, 1, 0, "NAO");
    parcela(id, "A", QDate(2026, 2, 10));

    // Opens the plan-change screen; the inactive student must not appear in the student lookup.
    ui::Tela* t = abreLista(16, "TFrmAlteraCombo");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), u"Alteração de Combo"_s);
    auto* alunos = filho<ui::LookupCombo>(t, "DblCbAluno");
    EXPECT_EQ(alunos->findText(u"INATIVO"_s), -1) << "only active students";
    EXPECT_FALSE(filho<QWidget>(t, "GrbComboAlterado")->isEnabled());

    // Searching, or pressing Return, with no student picked gives the same message.
    EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{u"Preencha o nome do aluno"_s});
    EXPECT_EQ(enterEm(t, "DblCbAluno"), QStringList{u"Preencha o nome do aluno"_s});

    preenche(t, "DblCbAluno", u"HELENA"_s);
    EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{});
    EXPECT_EQ(texto(t, "LblComboAtual"), u"MENSAL"_s);
    EXPECT_EQ(texto(t, "LblValorCombo"), u"R$ 1.234,50"_s);
    EXPECT_EQ(texto(t, "LblDataCadastro"), u"01/02/2024"_s);
    EXPECT_EQ(texto(t, "LblDataNascimento"), u"15/07/2010"_s);
    EXPECT_TRUE(filho<QWidget>(t, "GrbComboAlterado")->isEnabled());
    // No photo was stored, so the picture label stays empty.
    EXPECT_TRUE(filho<QLabel>(t, "ImgAluno")->pixmap().isNull()) << "no photo stored";
    EXPECT_FALSE(filho<QWidget>(t, "BtnGravar")->isEnabled());

    // The Enter sequence: the number confirmed enables the save.
    preenche(t, "DblCbCombo", u"NOVO"_s);
    // Choosing the plan shows its total in the value field, with a decimal comma.
    EXPECT_EQ(filho<QLineEdit>(t, "EdtValorCombo")->text(), u"80,00"_s);
    auto* spin = filho<QSpinBox>(t, "SpnQuantidadeParcelas");
    EXPECT_EQ(spin->value(), 1);
    // The 0 is typed into the spin box's own editor; Return refuses it and save stays disabled.
    spin->findChild<QLineEdit*>()->setText(u"0"_s);
    EXPECT_EQ(enterEm(t, "SpnQuantidadeParcelas"),
              QStringList{u"A quantidade de parcelas tem que ser maior do que zero"_s});
    EXPECT_FALSE(filho<QWidget>(t, "BtnGravar")->isEnabled());
    // A valid count confirmed with Return enables the save button.
    spin->setValue(2);
    EXPECT_EQ(enterEm(t, "SpnQuantidadeParcelas"), QStringList{});
    EXPECT_TRUE(filho<QWidget>(t, "BtnGravar")->isEnabled());
    EXPECT_EQ(enterEm(t, "MeDataVencimento"), QStringList{u"Preencha a data de vencimento"_s});
    // The save checks the date itself, also an impossible one.
    preenche(t, "MeDataVencimento", u"31022026"_s);
    // 31/02/2026 does not exist, so the save refuses it with the same message and the row stays
    // "A".
    EXPECT_EQ(clicaBotao(t, "BtnGravar"), QStringList{u"Preencha a data de vencimento"_s});
    EXPECT_EQ(situacoes(id), u"A"_s);
    preenche(t, "MeDataVencimento", u"10032026"_s);
    // Stores a screenshot of the filled screen before saving.
    salvaCaptura(t, u"TFrmAlteraCombo"_s);
    EXPECT_EQ(clicaBotao(t, "BtnGravar"), QStringList{});

    // Saving two rows from 10/03/2026 cancels the open row and adds two more, giving "CAA". The
    // plan switches and the screen clears the student, the details and the count, and disables its
    // controls again.
    EXPECT_EQ(situacoes(id), u"CAA"_s);
    EXPECT_EQ(escalar("SELECT id_combo FROM aluno WHERE id_aluno = :a", {{u":a"_s, id}}).toLongLong(), novo);
    EXPECT_TRUE(alunos->vazio());
    EXPECT_TRUE(texto(t, "LblComboAtual").isEmpty());
    EXPECT_EQ(spin->value(), 1);
    EXPECT_FALSE(filho<QWidget>(t, "GrbComboAlterado")->isEnabled());
    EXPECT_FALSE(filho<QWidget>(t, "BtnGravar")->isEnabled());

    // A click on the save with no plan chosen is refused by the screen itself.
    preenche(t, "DblCbAluno", u"HELENA"_s);
    // The student's current plan now reads NOVO. The plan field was cleared by the save, so saving
    // is refused with "Preencha o combo".
    clicaBotao(t, "BtnPesquisar");
    EXPECT_EQ(texto(t, "LblComboAtual"), u"NOVO"_s);
    EXPECT_EQ(enterEm(t, "SpnQuantidadeParcelas"), QStringList{});
    EXPECT_EQ(clicaBotao(t, "BtnGravar"), QStringList{u"Preencha o combo"_s});
    EXPECT_EQ(situacoes(id), u"CAA"_s);
}

// A large location: the plan change holds the first names only and reads again as the desk
// types, instead of every active student when it opens.
TEST_F(TelasContasReceber, ThePlanChangeSearchesTheStudentsAsTheDeskTypes)
{
    // kLimitePesquisa is the number of students the lookup loads before any typing.
    const int limite = ui::LookupCombo::kLimitePesquisa;
    // Adds 250 active students, ALUNO 001 to ALUNO 250, in one statement, using MariaDB's
    // seq_1_to_250 sequence table.
    db::Query::execute(testDb(),
                       u"INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_cadastro) "
                       "SELECT 1, c.id_cidade, c.id_estado, CONCAT('ALUNO ', LPAD(s.seq, 3, '0')), 'SIM', "
                       "'2024-03-05' FROM seq_1_to_250 s JOIN cidade c ON c.nome_cidade = 'SAO PAULO'"_s);
    ui::Tela* t = abreLista(16, "TFrmAlteraCombo");
    ASSERT_NE(t, nullptr);
    auto* lookup = filho<ui::LookupCombo>(t, "DblCbAluno");
    EXPECT_EQ(lookup->count(), limite);
    QLineEdit* edit = lookup->lineEdit();
    edit->setFocus();
    // Typing "aluno 24" matches ALUNO 240 to ALUNO 249, ten names. The lookup reloads after
    // typing, so the count is polled for up to two seconds.
    QTest::keyClicks(edit, u"aluno 24"_s);
    EXPECT_TRUE(QTest::qWaitFor([&] { return lookup->count() == 10; }, 2000)) << lookup->count();
    EXPECT_EQ(lookup->itemText(0), u"ALUNO 240"_s);
}

TEST_F(TelasContasReceber, ThePhotoShowsWhenItCanBeReadAndIsSkippedWhenNot)
{
    const qint64 plano = combo("MENSAL");
    // A 40x50 image is encoded as JPEG for one student, and plain bytes that are not an image are
    // stored for another.
    QImage imagem(40, 50, QImage::Format_RGB32);
    imagem.fill(Qt::darkBlue);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(imagem.save(&buffer, "JPG"));
    const std::pair<const char*, QByteArray> casos[] = {{"KAUE", jpeg},
                                                        {"LIA", QByteArray("nao e uma imagem")}};
    for (const auto& [nome, foto] : casos)
        db::Query::execute(testDb(), u"UPDATE aluno SET img_foto = :f WHERE id_aluno = :a"_s,
                           {{u":f"_s, foto}, {u":a"_s, aluno(nome, plano)}});

    ui::Tela* t = abreLista(16, "TFrmAlteraCombo");
    ASSERT_NE(t, nullptr);
    preenche(t, "DblCbAluno", u"KAUE"_s);
    EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{});
    // The JPEG decodes and shows. The non-image bytes leave the label empty without any message,
    // while the other details still fill in.
    EXPECT_FALSE(filho<QLabel>(t, "ImgAluno")->pixmap().isNull());
    preenche(t, "DblCbAluno", u"LIA"_s);
    EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{});
    EXPECT_TRUE(filho<QLabel>(t, "ImgAluno")->pixmap().isNull());
    EXPECT_EQ(texto(t, "LblComboAtual"), u"MENSAL"_s) << "the rest of the student still shows";
    // Clearing the screen also empties the picture.
    clicaBotao(t, "BtnLimpar");
    EXPECT_TRUE(filho<QLabel>(t, "ImgAluno")->pixmap().isNull());
}

TEST_F(TelasContasReceber, TheNewBookletScreenChecksInOrderGeneratesForTheTickedAndWritesTheFile)
{
    const qint64 plano = combo("MENSAL");
    item(plano, judo, "45.00");
    const qint64 ivo = aluno("IVO", plano);
    const qint64 jane = aluno("JANE", plano);
    // IVO has only a paid row and JANE an open one.
    parcela(ivo, "L", QDate(2025, 11, 10));
    parcela(jane, "A", QDate(2025, 12, 10));

    ui::Tela* t = abreLista(28, "TFrmGeraNovoCarne");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), u"Geração de Novos Carnês"_s);
    // Before any search, the list, the tick buttons, the count, the date and the generate button
    // are all disabled.
    for (const char* nome : {"LvDados", "SbMarcarTodos", "SbDesmarcarTodos", "SpnQuantidadeParcelas",
                             "MeDataVencimento", "BtnGerar"})
        EXPECT_FALSE(filho<QWidget>(t, nome)->isEnabled()) << nome;
    // Disabled until a search lists someone; the checks hold also for a call that comes anyway.
    auto* tela = qobject_cast<finance::TFrmGeraNovoCarne*>(t);
    ASSERT_NE(tela, nullptr);
    {
        RespondeModais respostas;
        // Calling the slots directly, without the disabled buttons, still gets one message from
        // each call, in this order.
        tela->gerar();
        tela->marcaTodos(true);
        tela->marcaTodos(false);
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), (QStringList{u"Realize a pesquisa antes de gerar os carnês"_s,
                                                   u"Não há alunos para serem marcados!"_s,
                                                   u"Não há alunos para serem desmarcados!"_s}));
    }

    // The default type lists those with nothing open; with no such student, the screen says so.
    db::Query::execute(testDb(), u"UPDATE contas_receber SET status = 'A' WHERE id_aluno = :a"_s,
                       {{u":a"_s, ivo}});
    // With IVO's row made open, nobody qualifies for the default type, so the search says so and
    // generate stays disabled; the row is then set back to paid.
    EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{u"Não há carnês a serem gerados com esses dados"_s});
    EXPECT_FALSE(filho<QWidget>(t, "BtnGerar")->isEnabled());
    db::Query::execute(testDb(), u"UPDATE contas_receber SET status = 'L' WHERE id_aluno = :a"_s,
                       {{u":a"_s, ivo}});

    for (QRadioButton* r : filho<QWidget>(t, "RgTipo")->findChildren<QRadioButton*>())
        if (r->text() == u"Todos"_s)
            r->click();
    EXPECT_EQ(clicaBotao(t, "BtnPesquisar"), QStringList{});
    auto* lista = filho<QTreeWidget>(t, "LvDados");
    ASSERT_EQ(lista->topLevelItemCount(), 2);
    // Columns are name, plan key and student key, with IVO listed first.
    EXPECT_EQ(lista->topLevelItem(0)->text(0), u"IVO"_s);
    EXPECT_EQ(lista->topLevelItem(0)->text(1), QString::number(plano));
    EXPECT_EQ(lista->topLevelItem(0)->text(2), QString::number(ivo));
    EXPECT_EQ(texto(t, "LblResultado"), u"2 registro(s) encontrado(s)"_s);
    // A search sets the count to 12.
    EXPECT_EQ(filho<QSpinBox>(t, "SpnQuantidadeParcelas")->value(), 12);

    // Generating with nothing ticked is refused; ticking all and clearing all raise no messages
    // while students are listed.
    EXPECT_EQ(clicaBotao(t, "BtnGerar"), QStringList{u"Selecione os alunos para geração dos carnês"_s});
    EXPECT_EQ(clicaBotao(t, "SbMarcarTodos"), QStringList{});
    EXPECT_EQ(clicaBotao(t, "SbDesmarcarTodos"), QStringList{});
    lista->topLevelItem(1)->setCheckState(0, Qt::Checked);
    // JANE alone is ticked; without a date, generation is refused before anything is written.
    EXPECT_EQ(clicaBotao(t, "BtnGerar"), QStringList{u"Preencha a data de vencimento"_s});
    filho<QSpinBox>(t, "SpnQuantidadeParcelas")->setValue(3);
    preenche(t, "MeDataVencimento", u"10032026"_s);
    salvaCaptura(t, u"TFrmGeraNovoCarne"_s);

    auto* barra = filho<QProgressBar>(t, "PbProgresso");
    EXPECT_FALSE(barra->isTextVisible()) << "no \"0%\" while nothing runs";
    QList<int> passos;
    QStringList percentuais;
    // Records each progress value and the text the bar shows at that moment, to prove that 100%
    // appeared during the run.
    QObject::connect(barra, &QProgressBar::valueChanged, barra, [&](int v) {
        passos << v;
        percentuais << (barra->isTextVisible() ? barra->text() : QString());
    });
    EXPECT_EQ(
        clicaBotao(t, "BtnGerar"),
        QStringList{
            u"Carnês gerados com sucesso!\n\nFoi gerado também o arquivo contendo os dados dos carnês!"_s});
    // The bar's maximum is the number of ticked students, here one. After the run the bar is reset
    // to 0 with its text hidden, and the list is emptied.
    EXPECT_EQ(barra->maximum(), 1);
    EXPECT_TRUE(passos.contains(1));
    EXPECT_TRUE(percentuais.contains(u"100%"_s)) << percentuais.join(u',').toStdString();
    EXPECT_EQ(barra->value(), 0) << "cleared after the run";
    EXPECT_FALSE(barra->isTextVisible());
    EXPECT_EQ(lista->topLevelItemCount(), 0);

    // Only the ticked student changes: JANE's open row becomes "N" and three "A" rows follow.
    EXPECT_EQ(situacoes(ivo), u"L"_s) << "not ticked";
    EXPECT_EQ(situacoes(jane), u"NAAA"_s);
    // Exactly one summary file is written, in the documentos folder under the fixture's working
    // folder.
    const QStringList arquivos = QDir(pasta.caminho() + u"/documentos"_s).entryList({u"Carnê *.txt"_s});
    ASSERT_EQ(arquivos.size(), 1);
    QFile f(pasta.caminho() + u"/documentos/"_s + arquivos.first());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhasArquivo = QString::fromUtf8(f.readAll()).split(u'\n');
    // The fifth line counts one booklet, the seventh names JANE, and the final newline makes eight
    // pieces.
    EXPECT_EQ(linhasArquivo.value(4), u"                  1 CARNÊS GERADOS"_s);
    EXPECT_EQ(linhasArquivo.value(6), u"JANE"_s);
    EXPECT_EQ(linhasArquivo.size(), 8);
}

} // namespace
