// Two desks doing the same thing at the same moment: the second one starts while the first
// is inside its transaction (held there by the fault-point routine), on its own connection
// and thread, as a second desk would. Exactly one result must come out, and a desk that lost
// is told so in Portuguese.
#include "attendance/store/chamadastore.h"
#include "checkin/store/checkinstore.h"
#include "cobranca/store/lembretestore.h"
#include "core/recusa.h"
#include "core/session.h"
#include "core/tfuncoes.h"
#include "db/database.h"
#include "db/dberror.h"
#include "db/query.h"
#include "finance/store/contasreceberstore.h"
#include "finance/store/recebimentostore.h"
#include "graduations/store/promocaostore.h"
#include "tests/ops/mesa.h"
#include "tests/support/pontodefalha.h"
#include "tests/support/testdatabase.h"
#include "tools/setup/sampledata.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <latch>
#include <optional>
#include <QDate>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// Turns a UTF-8 literal into the QString that db::Query expects; escalar uses it so fixture SQL
// can be written as plain C strings.
QString P(const char* s)
{
    return QString::fromUtf8(s);
}

using Primeira = std::function<void(Mesa&, const std::function<void()>& pausa)>;
using Segunda = std::function<void(Mesa&)>;

// "ok", or what the desk was told.
QString resultado(const std::function<void()>& operacao)
{
    try {
        operacao();
        return u"ok"_s;
    } catch (const Recusa& r) {
        return r.mensagem();
    } catch (const db::DbError& e) {
        return u"erro de banco: "_s + e.message();
    }
}

// Runs `primeira` at one desk and, once it is inside its transaction (it calls `pausa`, or
// its statement starting with `escrita` has run), `segunda` at another, the first held there
// a moment so the two really overlap.
std::pair<QString, QString> aoMesmoTempo(const Primeira& primeira, const Segunda& segunda,
                                         const QString& escrita = {})
{
    // Counts down once, so desk B starts only when desk A is inside its transaction or has already
    // finished.
    std::latch dentro(1);
    // Records whether pausa already counted the latch down, so the thread's fallback does not
    // count it below zero, which std::latch forbids.
    bool sinalizou = false;
    QString a;
    QString b;
    const std::function<void()> pausa = [&] {
        sinalizou = true;
        dentro.count_down();
        // Keeps A's transaction open for 400 ms after the signal, so B's statements run while A's
        // write is still uncommitted.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    };
    // Only the first desk's connection is held; the second one's statements pass.
    std::atomic<const db::Database*> conexaoA{nullptr};
    // The hook is installed only when a prefix is given. Without one, primeira must call pausa
    // itself, or B runs only after A has finished and the two never overlap.
    std::optional<PontoDeFalha> ponto;
    if (!escrita.isEmpty())
        ponto.emplace(
            [&conexaoA, rotina = aposEscrita(escrita, pausa)](db::Database& conexao, const QString& sql) {
                // Connections are matched by address. It is atomic because B's statements reach
                // this hook from B's thread while A's thread stores and clears the pointer.
                if (&conexao == conexaoA.load())
                    rotina(conexao, sql);
            });
    std::thread mesaA([&] {
        Mesa m;
        // Stored before primeira runs, so the very first statement on A's connection can already
        // match the prefix.
        conexaoA = &m.db;
        a = resultado([&] { primeira(m, pausa); });
        // Cleared once A's Mesa is done with its work, so no statement on a later connection is
        // held.
        conexaoA = nullptr;
        // A that never reached the held statement (refused early, or the prefix never came) must
        // still release B, or B would wait forever.
        if (!sinalizou)
            dentro.count_down();
    });
    std::thread mesaB([&] {
        dentro.wait();
        // B opens its own Mesa only after the wait, so it has a separate connection, just as a
        // second desk would.
        Mesa m;
        b = resultado([&] { segunda(m); });
    });
    // Both threads are joined before returning, because the lambdas hold references to this
    // frame's latch, strings, pointer and fault point.
    mesaA.join();
    mesaB.join();
    return {a, b};
}

// The suite fills sample data once and every test changes it. Each test therefore picks its rows
// by MIN, ORDER BY or LIMIT and compares counts taken before and after, not fixed totals.
class ConcorrenciaDb : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { fillSampleData(testDb(), SampleDataOptions{30}); }

    // Reads through testDb(), a connection apart from both desks', so it sees only what they
    // committed.
    static QVariant escalar(const char* sql, db::Params params = {})
    {
        return db::Query::scalar(testDb(), P(sql), params);
    }
};

TEST_F(ConcorrenciaDb, TwoDesksSettlingOneInstallmentMakeOnePaymentAndOneCashEntry)
{
    // The lowest-numbered open ('A') installment of sede 1. Both desks settle this same row.
    const QString id =
        escalar("SELECT MIN(id_contas_receber) FROM contas_receber WHERE id_sede = 1 AND status = 'A'")
            .toString();
    ASSERT_FALSE(id.isEmpty());
    // Taken before the race, so the check below needs exactly one new cash entry whatever earlier
    // tests added.
    const int caixa = escalar("SELECT COUNT(*) FROM caixa").toInt();
    const QDate hoje = QDate::currentDate();
    // A is held just after its UPDATE of contas_receber. B then finds no open installment and must
    // be refused with kSemParcelaAberta, not settle it a second time.
    const auto [a, b] = aoMesmoTempo(
        [&](Mesa& m, const std::function<void()>&) {
            finance::RecebimentoStore(m.db, m.funcoes, m.sessao).recebe(id, hoje, Money(), Money(), Money());
        },
        [&](Mesa& m) {
            finance::RecebimentoStore(m.db, m.funcoes, m.sessao).recebe(id, hoje, Money(), Money(), Money());
        },
        u"UPDATE contas_receber"_s);
    EXPECT_EQ(a, u"ok"_s);
    EXPECT_EQ(b, finance::RecebimentoStore::kSemParcelaAberta);
    EXPECT_EQ(escalar("SELECT status FROM contas_receber WHERE id_contas_receber = :id", {{u":id"_s, id}})
                  .toString(),
              u"L"_s);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM caixa").toInt(), caixa + 1);
}

TEST_F(ConcorrenciaDb, TwoDesksPromotingOneStudentPromoteHimOnceWithOneFee)
{
    // An enrollment in sede 1 that already has a graduation, since promotion needs a current one
    // to leave.
    const QString matricula =
        escalar("SELECT MIN(am.id_aluno_modalidade) FROM aluno_modalidade am JOIN turma t ON t.id_turma = "
                "am.id_turma "
                "AND t.id_sede = 1 JOIN aluno a ON a.id_aluno = am.id_aluno AND a.id_sede = 1 "
                "WHERE am.id_graduacao IS NOT NULL")
            .toString();
    ASSERT_FALSE(matricula.isEmpty());
    const QString graduacao =
        escalar("SELECT id_graduacao FROM aluno_modalidade WHERE id_aluno_modalidade = :m",
                {{u":m"_s, matricula}})
            .toString();
    // Gives that graduation a rule pointing to the lowest other graduation of the same modality,
    // with no minimum months or classes and a fee of 60.00. ON DUPLICATE KEY UPDATE rewrites the
    // target and fee when a rule already exists, so the test does not depend on earlier data.
    db::Query::execute(
        testDb(),
        u"INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima, meses_minimos, "
        "aulas_minimas, valor_taxa) SELECT g.id_graduacao, 1, (SELECT MIN(o.id_graduacao) FROM "
        "graduacao o WHERE o.id_modalidade = g.id_modalidade AND o.id_graduacao <> g.id_graduacao), "
        "0, 0, 60.00 FROM graduacao g WHERE g.id_graduacao = :g ON DUPLICATE KEY UPDATE "
        "id_graduacao_proxima = VALUES(id_graduacao_proxima), valor_taxa = VALUES(valor_taxa)"_s,
        {{u":g"_s, graduacao}});
    // Both desks pass the graduation read before the race. After A's promotion that value is
    // stale, which is what B's refusal rests on.
    const auto promove = [&](Mesa& m) {
        graduations::PromocaoStore(m.db, m.funcoes, m.sessao)
            .promove({{matricula, graduacao}}, QDate(2027, 3, 1));
    };
    // Both desks read the list before either promoted: the second finds the graduation changed.
    const auto [a, b] = aoMesmoTempo([&](Mesa& m, const std::function<void()>&) { promove(m); }, promove,
                                     u"INSERT INTO promocao"_s);
    EXPECT_EQ(a, u"ok"_s);
    EXPECT_TRUE(b.contains(u"mudou desde a pesquisa"_s)) << b.toStdString();
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM promocao WHERE id_aluno_modalidade = :m", {{u":m"_s, matricula}})
                  .toInt(),
              1);
    // Fee rows are found by the 60.00 amount and the promotion date. Exactly one means B's refused
    // promotion left no fee behind.
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM contas_receber WHERE valor = 60.00 AND data_vencimento = '2027-03-01'")
            .toInt(),
        1);
}

TEST_F(ConcorrenciaDb, AGradingOfSeveralStudentsNeverPromotesOneAnotherDeskPromotedMeanwhile)
{
    // The two highest-numbered enrollments with a graduation, in sede 1, both given a rule below.
    // The first desk grades both, and the second desk grades only the second.
    db::Query q = db::Query::run(
        testDb(),
        u"SELECT am.id_aluno_modalidade, am.id_graduacao FROM aluno_modalidade am JOIN turma t ON "
        "t.id_turma = am.id_turma AND t.id_sede = 1 JOIN aluno a ON a.id_aluno = am.id_aluno AND "
        "a.id_sede = 1 WHERE am.id_graduacao IS NOT NULL ORDER BY am.id_aluno_modalidade DESC LIMIT 2"_s);
    QList<graduations::ItemPromocao> itens;
    while (q.next())
        itens.append({q.value(0).toString(), q.value(1).toString()});
    ASSERT_EQ(itens.size(), 2);
    // Unlike the single-student test, these rules set no fee, so only the promotion rows are
    // checked.
    for (const graduations::ItemPromocao& i : std::as_const(itens))
        db::Query::execute(
            testDb(),
            u"INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima, meses_minimos, "
            "aulas_minimas) SELECT g.id_graduacao, 1, (SELECT MIN(o.id_graduacao) FROM graduacao o "
            "WHERE o.id_modalidade = g.id_modalidade AND o.id_graduacao <> g.id_graduacao), 0, 0 "
            "FROM graduacao g WHERE g.id_graduacao = :g ON DUPLICATE KEY UPDATE "
            "id_graduacao_proxima = VALUES(id_graduacao_proxima)"_s,
            {{u":g"_s, i.idGraduacao}});
    // The first desk grades both from its list; the second promotes the second student alone
    // while the first is between them.
    const auto [a, b] = aoMesmoTempo(
        [&](Mesa& m, const std::function<void()>&) {
            graduations::PromocaoStore(m.db, m.funcoes, m.sessao).promove(itens, QDate(2027, 3, 1));
        },
        [&](Mesa& m) {
            graduations::PromocaoStore(m.db, m.funcoes, m.sessao).promove({itens.at(1)}, QDate(2027, 3, 1));
        },
        u"INSERT INTO promocao"_s);
    // The second student, whom both desks try to promote, must end with exactly one promotion,
    // whichever desk wrote it.
    const int feitas = escalar("SELECT COUNT(*) FROM promocao WHERE id_aluno_modalidade = :m",
                               {{u":m"_s, itens.at(1).idAlunoModalidade}})
                           .toInt();
    EXPECT_EQ(feitas, 1) << a.toStdString() << " / " << b.toStdString();
    // The order is not fixed, so either desk may be the one refused, but they cannot both fail.
    EXPECT_TRUE(a == u"ok"_s || b == u"ok"_s) << a.toStdString() << " / " << b.toStdString();
}

TEST_F(ConcorrenciaDb, TwoDesksReopeningOnePaymentGiveBackOnce)
{
    // A paid installment with a receipt date, so reopening it has something to give back.
    const QString id =
        escalar("SELECT MIN(id_contas_receber) FROM contas_receber WHERE id_sede = 1 AND status = 'L' "
                "AND data_recebimento IS NOT NULL")
            .toString();
    ASSERT_FALSE(id.isEmpty());
    // Only exits ('S') are counted. Reopening once should add exactly one.
    const int saidas = escalar("SELECT COUNT(*) FROM caixa WHERE tipo = 'S'").toInt();
    const auto [a, b] = aoMesmoTempo(
        [&](Mesa& m, const std::function<void()>&) {
            finance::RecebimentoStore(m.db, m.funcoes, m.sessao).reabre(id);
        },
        [&](Mesa& m) { finance::RecebimentoStore(m.db, m.funcoes, m.sessao).reabre(id); },
        u"UPDATE contas_receber"_s);
    EXPECT_EQ(a, u"ok"_s);
    EXPECT_EQ(b, finance::RecebimentoStore::kSemParcelaPaga);
    EXPECT_EQ(escalar("SELECT status FROM contas_receber WHERE id_contas_receber = :id", {{u":id"_s, id}})
                  .toString(),
              u"A"_s);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM caixa WHERE tipo = 'S'").toInt(), saidas + 1);
}

// Both roll calls are written for one class and day. A is held after its DELETE, and the later
// writer's list must replace the earlier one rather than merge with it.
TEST_F(ConcorrenciaDb, TwoRollCallsOfOneClassAndDayLeaveTheLaterOneWhole)
{
    // seg non-empty is the filter that pairs the class with the Monday chosen below.
    const QString turma =
        escalar("SELECT MIN(id_turma) FROM turma WHERE id_sede = 1 AND seg <> ''").toString();
    ASSERT_FALSE(turma.isEmpty());
    QList<qint64> alunos;
    db::Query q =
        db::Query::run(testDb(), u"SELECT id_aluno FROM aluno WHERE id_sede = 1 ORDER BY id_aluno LIMIT 3"_s);
    while (q.next())
        alunos << q.value(0).toLongLong();
    ASSERT_EQ(alunos.size(), 3);
    // A Monday without any roll call yet: nothing for the first desk's delete to lock.
    const QDate dia(2027, 3, 1);
    // Qt numbers Monday as 1, so this guards the weekday the class filter relies on.
    ASSERT_EQ(dia.dayOfWeek(), 1);
    const auto [a, b] = aoMesmoTempo(
        [&](Mesa& m, const std::function<void()>&) {
            attendance::ChamadaStore(m.db, m.sessao).grava(turma, dia, {alunos[0], alunos[1]});
        },
        [&](Mesa& m) { attendance::ChamadaStore(m.db, m.sessao).grava(turma, dia, {alunos[2]}); },
        u"DELETE FROM chamada"_s);
    EXPECT_EQ(a, u"ok"_s);
    EXPECT_EQ(b, u"ok"_s);
    // Only B's one student may remain. A's two students went with A's list when B's later write
    // replaced it.
    db::Query gravados =
        db::Query::run(testDb(), u"SELECT id_aluno FROM chamada WHERE id_turma = :t AND data_chamada = :d"_s,
                       {{u":t"_s, turma}, {u":d"_s, dia}});
    QList<qint64> presentes;
    while (gravados.next())
        presentes << gravados.value(0).toLongLong();
    EXPECT_EQ(presentes, QList<qint64>{alunos[2]}) << "the later roll call replaces the earlier one whole";
}

TEST_F(ConcorrenciaDb, TwoDesksCheckingInOneStudentAtOnceWriteOnePresence)
{
    // An active student of sede 1 enrolled in a Monday class, with Monday set on the enrollment
    // too, so both check-ins are accepted as valid.
    db::Query q = db::Query::run(
        testDb(), u"SELECT alm.id_aluno, alm.id_turma FROM aluno_modalidade alm "
                  "JOIN turma t ON t.id_turma = alm.id_turma "
                  "JOIN aluno al ON al.id_aluno = alm.id_aluno "
                  "WHERE t.id_sede = 1 AND al.id_sede = 1 AND al.ativo = 'SIM' "
                  "AND t.seg <> '' AND alm.seg <> '' ORDER BY alm.id_aluno_modalidade LIMIT 1"_s);
    ASSERT_TRUE(q.next());
    // linha() gives the row by column name, which the two lookups below use.
    const QVariantMap par = q.linha();
    const qint64 aluno = par.value(u"id_aluno"_s).toLongLong();
    const qint64 turma = par.value(u"id_turma"_s).toLongLong();
    const QDate dia(2027, 3, 1);
    ASSERT_EQ(dia.dayOfWeek(), 1);
    // Filled from inside the desks' lambdas, because resultado keeps only "ok" or the message, not
    // what marca returned.
    checkin::ResultadoCheckin ra{}, rb{};
    const auto [a, b] = aoMesmoTempo(
        [&](Mesa& m, const std::function<void()>&) {
            ra = checkin::CheckinStore(m.db, m.sessao).marca(aluno, turma, dia);
        },
        [&](Mesa& m) { rb = checkin::CheckinStore(m.db, m.sessao).marca(aluno, turma, dia); },
        u"INSERT INTO chamada"_s);
    EXPECT_EQ(a, u"ok"_s);
    EXPECT_EQ(b, u"ok"_s);
    EXPECT_EQ(ra, checkin::ResultadoCheckin::Registrada);
    EXPECT_EQ(rb, checkin::ResultadoCheckin::JaRegistrada) << "the second desk is told, not given an error";
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM chamada WHERE id_aluno = :a AND id_turma = :t AND data_chamada = :d",
                {{u":a"_s, aluno}, {u":t"_s, turma}, {u":d"_s, dia}})
            .toInt(),
        1);
}

TEST_F(ConcorrenciaDb, TwoDesksSendingOneFamilysReminderRecordItOnce)
{
    // A reminder for one family, with two open installments of sede 1 attached below. Both desks
    // send it for the same day on different channels.
    cobranca::Lembrete lembrete;
    lembrete.responsavel.familia = u"C52998224725"_s;
    lembrete.responsavel.nome = u"MAE DA CONCORRENCIA"_s;
    db::Query q =
        db::Query::run(testDb(), u"SELECT id_contas_receber, id_aluno FROM contas_receber "
                                 "WHERE id_sede = 1 AND status = 'A' ORDER BY id_contas_receber LIMIT 2"_s);
    while (q.next())
        lembrete.parcelas.append({q.value(0).toLongLong(), q.value(1).toLongLong(), {}, {}, {}, {}});
    ASSERT_EQ(lembrete.parcelas.size(), 2);
    const QDate dia(2027, 3, 1);
    const auto [a, b] = aoMesmoTempo(
        [&](Mesa& m, const std::function<void()>&) {
            cobranca::LembreteStore(m.db, m.sessao).registra(lembrete, dia, cobranca::Canal::WhatsApp);
        },
        [&](Mesa& m) {
            cobranca::LembreteStore(m.db, m.sessao).registra(lembrete, dia, cobranca::Canal::Copia);
        },
        u"INSERT INTO cobranca_contato_parcela"_s);
    EXPECT_EQ(a, u"ok"_s);
    // The refusal names the family's responsible person, and it comes even though B used a
    // different channel.
    EXPECT_EQ(b, u"Lembrete já enviado hoje para MAE DA CONCORRENCIA"_s);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM cobranca_contato WHERE dia = :d", {{u":d"_s, dia}}).toInt(), 1)
        << "the second desk's contact row went with its refusal";
    // Two installment links, one per installment in the reminder, all from A's single contact row.
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM cobranca_contato_parcela WHERE dia = :d", {{u":d"_s, dia}}).toInt(), 2);
}

TEST_F(ConcorrenciaDb, TwoNewBookletRunsForOneStudentLeaveOneOpenSeries)
{
    // A separate desk used only outside the race, to find a candidate and measure one series.
    Mesa leitura;
    const auto candidatos = finance::ContasReceberStore(leitura.db, leitura.funcoes, leitura.sessao)
                                .alunosParaNovoCarne(finance::ContasReceberStore::TipoNovoCarne::Todos);
    ASSERT_FALSE(candidatos.isEmpty());
    const finance::ContasReceberStore::AlunoNovoCarne aluno = candidatos.first();
    const QDate vencimento = QDate::currentDate().addMonths(1);
    const auto abertas = [&] {
        return escalar("SELECT COUNT(*) FROM contas_receber WHERE id_aluno = :a AND status = 'A'",
                       {{u":a"_s, aluno.idAluno}})
            .toInt();
    };
    // One run alone gives the size of one series.
    finance::ContasReceberStore(leitura.db, leitura.funcoes, leitura.sessao)
        .geraNovoCarne(aluno, vencimento, 4);
    const int umaSerie = abertas();
    // At least the four installments requested, plus any the student already had open.
    ASSERT_GE(umaSerie, 4);

    // Both desks generate the same booklet at once. A is held at the statement with this prefix,
    // and afterwards the open count must still equal that of one series.
    const auto [a, b] = aoMesmoTempo(
        [&](Mesa& m, const std::function<void()>&) {
            finance::ContasReceberStore(m.db, m.funcoes, m.sessao).geraNovoCarne(aluno, vencimento, 4);
        },
        [&](Mesa& m) {
            finance::ContasReceberStore(m.db, m.funcoes, m.sessao).geraNovoCarne(aluno, vencimento, 4);
        },
        u"substituiu "_s);
    EXPECT_EQ(a, u"ok"_s);
    EXPECT_EQ(b, u"ok"_s);
    EXPECT_EQ(abertas(), umaSerie) << "one open series, never two";
}

} // namespace
} // namespace tervano::test
