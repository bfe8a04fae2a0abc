// The promotion stores: the path's rules, the eligibility list, the grading and its undo.
#include "finance/store/contasreceberstore.h"
#include "finance/store/recebimentostore.h"
#include "graduations/store/elegibilidadestore.h"
#include "graduations/store/promocaostore.h"
#include "graduations/store/regragraduacaostore.h"
#include "tests/graduations/graduacaofixture.h"

#include "core/recusa.h"

#include <tuple>

namespace tervano::test {
namespace {

using graduations::ElegibilidadeStore;
using graduations::FiltroElegibilidade;
using graduations::ItemPromocao;
using graduations::LinhaElegibilidade;
using graduations::PassoGraduacao;
using graduations::PromocaoStore;
using graduations::RegraGraduacaoStore;

// A fixed today, passed as the filter's hoje and as the promotion day, so expected dates don't
// depend on the clock; kHoje.addMonths(-7) and the like are all measured from it.
const QDate kHoje(2026, 12, 10);

class PromocaoStoreTest : public GraduacaoStoreDb
{
protected:
    // Fills in the jiu modality and kHoje only where the filter leaves them empty, so a case sets
    // just what it tests; a filter with no modality is refused by the store, as the end of the
    // second case shows.
    QList<LinhaElegibilidade> lista(FiltroElegibilidade f = {})
    {
        if (f.idModalidade.isEmpty())
            f.idModalidade = QString::number(jiu);
        if (!f.hoje.isValid())
            f.hoje = kHoje;
        return ElegibilidadeStore(testDb(), funcoes, sessao).linhas(f);
    }

    // Returns a pointer into `linhas`, valid only while that list lives, or nullptr when no row
    // has the name; the cases give each student a distinct name, so the first match is the one.
    static const LinhaElegibilidade* doAluno(const QList<LinhaElegibilidade>& linhas, const QString& nome)
    {
        for (const LinhaElegibilidade& l : linhas)
            if (l.nomeAluno == nome)
                return &l;
        return nullptr;
    }

    // The dd/MM/yyyy form matches the date inside the situation text, such as APTO EM 10/01/2027.
    static QString dataDe(const QDate& d) { return d.toString(u"dd/MM/yyyy"_s); }
};

// Each case is one student at a graduation whose step asks what the case names; the list of
// the whole location is read once and each student's row compared.
TEST_F(PromocaoStoreTest, EligibilityDatesEachRequirementAndSaysWhatIsMissing)
{
    const QDate adulto(1990, 1, 1);
    struct Caso
    {
        const char* aluno;
        int meses, aulas, idade; // the step's rule
        QDate desde, nascimento;
        int presencasRecentes; // on the days just before today
        int presencasAntigas;  // 200+ days before today, after `desde`
        QString situacao;
    };
    // TEMPO A CUMPRIR has 5 of 6 months, so its date is one month ahead. SEM RITMO has its 4
    // presences 201 to 204 days back, outside the 90-day window, so no date is projected and only
    // 10 - 4 = 6 classes are reported. UMA AULA lacks 5 - 4 = 1, in the singular. IDADE E TEMPO
    // turns sixteen in 20 days but completes 12 months only in one, and the later date wins.
    const Caso casos[] = {
        // Time only.
        {"TEMPO CUMPRIDO", 6, 0, 0, kHoje.addMonths(-7), adulto, 0, 0, u"APTO"_s},
        {"TEMPO A CUMPRIR", 6, 0, 0, kHoje.addMonths(-5), adulto, 0, 0,
         u"APTO EM "_s + dataDe(kHoje.addMonths(1))},
        // Classes only: 4 presences in the 90-day window give 6 more in ceil(6 * 90 / 4) days.
        {"AULAS CUMPRIDAS", 0, 10, 0, kHoje.addYears(-1), adulto, 10, 0, u"APTO"_s},
        {"AULAS NO RITMO", 0, 10, 0, kHoje.addYears(-1), adulto, 4, 0,
         u"APTO EM "_s + dataDe(kHoje.addDays(135))},
        {"SEM RITMO", 0, 10, 0, kHoje.addYears(-1), adulto, 0, 4, u"FALTAM 6 AULAS"_s},
        {"UMA AULA", 0, 5, 0, kHoje.addYears(-1), adulto, 0, 4, u"FALTA 1 AULA"_s},
        // Age: sixteen in 20 days; the latest requirement gives the date.
        {"IDADE A CUMPRIR", 0, 0, 16, kHoje.addYears(-1), kHoje.addYears(-16).addDays(20), 0, 0,
         u"APTO EM "_s + dataDe(kHoje.addDays(20))},
        {"IDADE E TEMPO", 12, 0, 16, kHoje.addMonths(-11), kHoje.addYears(-16).addDays(20), 0, 0,
         u"APTO EM "_s + dataDe(kHoje.addMonths(1))},
        {"SEM NASCIMENTO", 0, 0, 16, kHoje.addYears(-1), QDate(), 0, 0, u"SEM DATA DE NASCIMENTO"_s},
        {"SEM DATA", 6, 0, 0, QDate(), adulto, 0, 0, u"SEM DATA DA GRADUAÇÃO"_s},
    };
    // Each case gets its own graduation, named after the student, with a rule of order 10 leading
    // to AZUL, so one case's requirements never touch another's and every row's next graduation is
    // AZUL.
    for (const Caso& c : casos) {
        const qint64 de = graduacao(c.aluno, jiu);
        regra(de, 10, azul, c.meses, c.aulas, c.idade, nullptr);
        const qint64 a = aluno(c.aluno, c.nascimento);
        matricula(a, jiu, turmaJiu, de, c.desde);
        presencas(a, turmaJiu, kHoje, c.presencasRecentes);
        // Counting back from kHoje - 200 puts these presences 201 or more days before kHoje, still
        // after the year-old `desde` of the cases that have any.
        presencas(a, turmaJiu, kHoje.addDays(-200), c.presencasAntigas);
    }

    // The fixture adds no students, so the list holds exactly one row per case.
    const QList<LinhaElegibilidade> linhas = lista();
    ASSERT_EQ(linhas.size(), qsizetype(std::size(casos)));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.aluno);
        const LinhaElegibilidade* l = doAluno(linhas, P(c.aluno));
        ASSERT_TRUE(l);
        EXPECT_EQ(l->situacao, c.situacao);
        // apto(kHoje) must agree with the text: true only where the situation is plain APTO, false
        // for the rows dated ahead.
        EXPECT_EQ(l->apto(kHoje), c.situacao == u"APTO");
        EXPECT_EQ(l->nomeProxima, u"AZUL");
    }
    // Only the eligible ones, and those eligible by a later grading day.
    FiltroElegibilidade aptos;
    // By kHoje only TEMPO CUMPRIDO and AULAS CUMPRIDAS qualify.
    aptos.aptosAte = kHoje;
    EXPECT_EQ(lista(aptos).size(), 2);
    // Twenty-five days ahead adds IDADE A CUMPRIR, eligible in 20 days; the cases dated one month
    // ahead, 31 days from 10/12, stay out.
    aptos.aptosAte = kHoje.addDays(25);
    EXPECT_EQ(lista(aptos).size(), 3);
}

TEST_F(PromocaoStoreTest, EligibilityCountsOnlyThisModalitysClassesSinceTheLastGraduation)
{
    // Eight months before kHoje, which is the meses value expected for ANA below.
    const QDate desde = kHoje.addMonths(-8);
    // Two enrolments of one student: the judo presences do not count for jiu-jitsu, nor the
    // presence on the day of the last graduation.
    const qint64 ana = aluno("ANA DUAS MATRICULAS", QDate(1990, 1, 1));
    matricula(ana, jiu, turmaJiu, branca, desde);
    const qint64 faixaJudo = graduacao("FAIXA JUDO", judo);
    matricula(ana, judo, turmaJudo, faixaJudo, desde);
    presencas(ana, turmaJiu, kHoje, 3);
    presencas(ana, turmaJudo, kHoje, 20);
    // A jiu presence on the graduation day itself, which must not raise ANA's count above 3.
    insere("INSERT INTO chamada (data_chamada, id_aluno, id_turma) VALUES (:d, :a, :t)",
           {{u":d"_s, desde}, {u":a"_s, ana}, {u":t"_s, turmaJiu}});
    // Inactive or of another location: not listed; at the last graduation of the path: listed,
    // never eligible.
    matricula(aluno("BRUNO INATIVO", QDate(1990, 1, 1), "NAO"), jiu, turmaJiu, branca, desde);
    // A second location; CARLA is enrolled in a class there and so is absent from this list.
    const qint64 norte = insereOutraSede();
    const qint64 turmaNorte = turma("JIU NORTE", jiu, norte);
    matricula(aluno("CARLA NORTE", QDate(1990, 1, 1), "SIM", norte), jiu, turmaNorte, branca, desde);
    matricula(aluno("DANI ROXA", QDate(1990, 1, 1)), jiu, turmaJiu, roxa, desde);
    // Never graduated: counted from the enrolment.
    const qint64 eva = aluno("EVA NOVA", QDate(1990, 1, 1));
    // EVA never graduated and enrolled 10 days ago; of her 12 presences on days -1 to -12, only
    // the 10 from day -10 on count.
    matricula(eva, jiu, turmaJiu, branca, QDate(), kHoje.addDays(-10));
    presencas(eva, turmaJiu, kHoje, 12);

    const QList<LinhaElegibilidade> linhas = lista();
    // ANA's jiu enrolment, DANI and EVA: BRUNO is inactive, CARLA belongs to the other location
    // and ANA's judo enrolment is outside the modality filter.
    ASSERT_EQ(linhas.size(), 3);
    const LinhaElegibilidade* d = doAluno(linhas, u"DANI ROXA"_s);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->situacao, u"ÚLTIMA GRADUAÇÃO");
    EXPECT_FALSE(d->dataApto.isValid());
    const LinhaElegibilidade* a = doAluno(linhas, u"ANA DUAS MATRICULAS"_s);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->aulas, 3);
    EXPECT_EQ(a->meses, 8);
    EXPECT_EQ(a->nomeGraduacao, u"BRANCA");
    // 5000 cents is the 50.00 fee of BRANCA's rule.
    EXPECT_EQ(a->taxa, Money::fromCents(5000));
    const LinhaElegibilidade* e = doAluno(linhas, u"EVA NOVA"_s);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->aulas, 10); // the presences from the enrolment day on
    EXPECT_EQ(e->desde, kHoje.addDays(-10));

    // A graduation on the 31st: six months later is the 30th of June, and the months shown
    // agree with "APTO" on that day.
    const qint64 fimDoMes = graduacao("FIM DO MES", jiu);
    // Six months and no class or age requirement, so on each day below only the months decide.
    regra(fimDoMes, 20, azul, 6, 0, 0, nullptr);
    matricula(aluno("FABIO FIM DO MES", QDate(1990, 1, 1)), jiu, turmaJiu, fimDoMes, QDate(2025, 12, 31));
    FiltroElegibilidade junho;
    // Filtering by this graduation leaves only FABIO, so l[0] is his row on each day.
    junho.idGraduacao = QString::number(fimDoMes);
    // The day before, only five whole months are counted and the row still waits for 30/06.
    for (const auto& [dia, meses, situacao] : {std::tuple{QDate(2026, 6, 29), 5, u"APTO EM 30/06/2026"_s},
                                               std::tuple{QDate(2026, 6, 30), 6, u"APTO"_s}}) {
        junho.hoje = dia;
        const QList<LinhaElegibilidade> l = lista(junho);
        ASSERT_EQ(l.size(), 1);
        EXPECT_EQ(l[0].meses, meses) << dia.toString().toStdString();
        EXPECT_EQ(l[0].situacao, situacao);
    }

    FiltroElegibilidade porGraduacao;
    porGraduacao.idGraduacao = QString::number(azul);
    // No student stands at AZUL, so filtering by it lists nothing.
    EXPECT_TRUE(lista(porGraduacao).isEmpty());
    FiltroElegibilidade semModalidade;
    semModalidade.hoje = kHoje;
    EXPECT_THROW(ElegibilidadeStore(testDb(), funcoes, sessao).linhas(semModalidade), Recusa);
}

TEST_F(PromocaoStoreTest, GradingMovesEnrolmentsWritesHistoryAndChargesTheFeeTheDeskReceives)
{
    const qint64 ana = aluno("ANA", QDate(1990, 1, 1));
    const qint64 bia = aluno("BIA", QDate(1990, 1, 1));
    const QDate desde = kHoje.addYears(-1);
    const qint64 mAna = matricula(ana, jiu, turmaJiu, branca, desde);
    const qint64 mBia = matricula(bia, jiu, turmaJiu, azul, desde);

    PromocaoStore store(testDb(), funcoes, sessao);
    // Each item pairs an enrolment with the graduation the list showed for it; the store checks
    // that pair, as the stale-list refusal in the next case shows.
    const auto feitas = store.promove(
        {{QString::number(mAna), QString::number(branca)}, {QString::number(mBia), QString::number(azul)}},
        kHoje);
    // Results come back in item order: ANA's BRANCA step leads to AZUL, BIA's AZUL step to ROXA.
    ASSERT_EQ(feitas.size(), 2);
    EXPECT_EQ(feitas[0].nomeGraduacaoPara, u"AZUL");
    EXPECT_EQ(feitas[1].nomeGraduacaoPara, u"ROXA");
    // The enrolment now points at AZUL and its last graduation date is the grading day,
    // 2026-12-10.
    EXPECT_EQ(escalar("SELECT CONCAT(id_graduacao, '|', data_ultima_graduacao) FROM aluno_modalidade "
                      "WHERE id_aluno_modalidade = :m",
                      {{u":m"_s, mAna}})
                  .toString(),
              u"%1|2026-12-10"_s.arg(azul));
    // One promocao row per promoted enrolment, each carrying user 1 and location 1.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM promocao WHERE id_usuario = 1 AND id_sede = 1").toInt(), 2);
    EXPECT_EQ(linhasDoLog().filter(u"PROMOÇÃO DO ALUNO"_s).size(), 2);

    // Only the first step had a fee: one open installment, found and received at the desk by
    // its bar code like a booklet's.
    ASSERT_FALSE(feitas[0].idParcela.isEmpty());
    // BIA's AZUL to ROXA step has no fee, so no installment id.
    EXPECT_TRUE(feitas[1].idParcela.isEmpty());
    const QString codigo = escalar("SELECT codigo_barras FROM contas_receber WHERE id_contas_receber = :id",
                                   {{u":id"_s, feitas[0].idParcela}})
                               .toString();
    // The fee installment gets a 13-character bar code, which the desk search below accepts.
    EXPECT_EQ(codigo.size(), 13);
    finance::RecebimentoStore recebimento(testDb(), funcoes, sessao);
    const auto parcela = recebimento.procuraAberta(codigo);
    ASSERT_TRUE(parcela);
    EXPECT_EQ(parcela->id, feitas[0].idParcela);
    EXPECT_EQ(parcela->valor, Money::fromCents(5000));
    // Receiving it on kHoje, with the three Money arguments left empty, turns its status to L,
    // while open installments read A elsewhere in these cases.
    recebimento.recebe(parcela->id, kHoje, Money(), Money(), Money());
    EXPECT_EQ(
        escalar("SELECT status FROM contas_receber WHERE id_contas_receber = :id", {{u":id"_s, parcela->id}})
            .toString(),
        u"L");

    // The history, newest first.
    const auto historico = store.historico(QString::number(ana));
    // Only ANA's one promotion, carrying the fee it generated.
    ASSERT_EQ(historico.size(), 1);
    EXPECT_EQ(historico[0].nomeGraduacaoDe, u"BRANCA");
    EXPECT_EQ(historico[0].taxa, Money::fromCents(5000));
}

TEST_F(PromocaoStoreTest, GradingRefusesWholeListWhenOneEnrolmentCannotMove)
{
    const qint64 ana = aluno("ANA", QDate(1990, 1, 1));
    const qint64 mAna = matricula(ana, jiu, turmaJiu, branca, kHoje.addYears(-1));
    const qint64 mRoxa = matricula(aluno("DANI", QDate(1990, 1, 1)), jiu, turmaJiu, roxa, kHoje.addYears(-1));
    const qint64 norte = insereOutraSede();
    const qint64 mNorte = matricula(aluno("CARLA", QDate(1990, 1, 1), "SIM", norte), jiu,
                                    turma("JIU NORTE", jiu, norte), branca, kHoje.addYears(-1));
    // ANA's valid item, placed in every list below so each refusal shows that the good item is
    // rejected together with the bad one.
    const QString a = QString::number(mAna), b = QString::number(branca);
    struct Caso
    {
        const char* nome;
        QList<ItemPromocao> itens;
        QDate data;
    };
    // The failures: an empty list, an invalid date, DANI at ROXA with no next step, CARLA's
    // enrolment at another location, and a date two years back, before ANA's last graduation one
    // year ago.
    const Caso casos[] = {
        {"nenhum aluno", {}, kHoje},
        {"data inválida", {{a, b}}, QDate()},
        {"sem próxima", {{a, b}, {QString::number(mRoxa), QString::number(roxa)}}, kHoje},
        {"outra sede", {{a, b}, {QString::number(mNorte), b}}, kHoje},
        {"antes da última", {{a, b}}, kHoje.addYears(-2)},
    };
    PromocaoStore store(testDb(), funcoes, sessao);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(store.promove(c.itens, c.data), Recusa);
        // After each refusal ANA is still at BRANCA and has no installment, so nothing of the list
        // was written.
        EXPECT_EQ(escalar("SELECT id_graduacao FROM aluno_modalidade WHERE id_aluno_modalidade = :m",
                          {{u":m"_s, mAna}})
                      .toLongLong(),
                  branca);
        EXPECT_EQ(
            escalar("SELECT COUNT(*) FROM contas_receber WHERE id_aluno = :a", {{u":a"_s, ana}}).toInt(), 0);
    }
    // Nor any history row across all five refusals.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM promocao WHERE id_aluno = :a", {{u":a"_s, ana}}).toInt(), 0);
    // A list read before another desk promoted the student.
    store.promove({{a, b}}, kHoje);
    // The promotion just above moved ANA to AZUL; the same item still naming BRANCA is now stale
    // and refused with this message.
    try {
        store.promove({{a, b}}, kHoje);
        FAIL() << "promoted twice";
    } catch (const Recusa& r) {
        EXPECT_EQ(r.mensagem(), u"A graduação de ANA mudou desde a pesquisa. Pesquise novamente.");
    }
}

TEST_F(PromocaoStoreTest, UndoRestoresTheLastPromotionKeepsHistoryAndCancelsTheOpenFee)
{
    // The date an undo back to BRANCA must restore.
    const QDate desde(2025, 3, 1);
    const qint64 mAna = matricula(aluno("ANA", QDate(1990, 1, 1)), jiu, turmaJiu, branca, desde);
    const QString m = QString::number(mAna);
    PromocaoStore store(testDb(), funcoes, sessao);
    // BRANCA to AZUL 30 days ago, generating the fee installment; the next call moves ANA on to
    // ROXA today.
    const auto primeira = store.promove({{m, QString::number(branca)}}, kHoje.addDays(-30));
    store.promove({{m, QString::number(azul)}}, kHoje);

    // Undone twice: back to ROXA's step, then to BRANCA with its old date; the fee cancelled.
    EXPECT_EQ(store.desfaz(m).nomeGraduacaoPara, u"ROXA");
    // desfaz returns the promotion it undid, newest first: the ROXA one, then this AZUL one.
    EXPECT_EQ(store.desfaz(m).nomeGraduacaoPara, u"AZUL");
    EXPECT_EQ(escalar("SELECT CONCAT(id_graduacao, '|', data_ultima_graduacao) FROM aluno_modalidade "
                      "WHERE id_aluno_modalidade = :m",
                      {{u":m"_s, mAna}})
                  .toString(),
              u"%1|2025-03-01"_s.arg(branca));
    // The first promotion's fee, never received, is cancelled by its undo and reads C.
    EXPECT_EQ(escalar("SELECT status FROM contas_receber WHERE id_contas_receber = :id",
                      {{u":id"_s, primeira[0].idParcela}})
                  .toString(),
              u"C");
    const auto historico = store.historico(escalar("SELECT id_aluno FROM aluno_modalidade WHERE "
                                                   "id_aluno_modalidade = :m",
                                                   {{u":m"_s, mAna}})
                                               .toString());
    // Undone promotions stay in the history, marked, instead of disappearing.
    ASSERT_EQ(historico.size(), 2);
    EXPECT_TRUE(historico[0].desfeita && historico[1].desfeita);
    EXPECT_EQ(linhasDoLog().filter(u"PROMOÇÃO DESFEITA"_s).size(), 2);
    // With both promotions undone, a third undo is refused.
    EXPECT_THROW(store.desfaz(m), Recusa);

    // A received fee blocks the undo until the receipt is reversed.
    const auto paga = store.promove({{m, QString::number(branca)}}, kHoje);
    // The new fee is received, so the following undo is refused and ANA stays at AZUL.
    finance::RecebimentoStore(testDb(), funcoes, sessao)
        .recebe(paga[0].idParcela, kHoje, Money(), Money(), Money());
    EXPECT_THROW(store.desfaz(m), Recusa);
    EXPECT_EQ(
        escalar("SELECT id_graduacao FROM aluno_modalidade WHERE id_aluno_modalidade = :m", {{u":m"_s, mAna}})
            .toLongLong(),
        azul);
}

TEST_F(PromocaoStoreTest, TheFeeStaysOwedThroughPlanChangesAndNewBooklets)
{
    // Three plans: MENSAL at 100.00 and TRIMESTRAL at 250.00 for jiu, and LIVRE with no detail
    // row.
    const qint64 mensal = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('MENSAL', 1)");
    insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, 100.00)",
           {{u":c"_s, mensal}, {u":m"_s, jiu}});
    const qint64 trimestral = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('TRIMESTRAL', 1)");
    insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, 250.00)",
           {{u":c"_s, trimestral}, {u":m"_s, jiu}});
    const qint64 livre = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('LIVRE', 1)");
    const qint64 ana = aluno("ANA", QDate(1990, 1, 1));
    db::Query::execute(testDb(), u"UPDATE aluno SET id_combo = :c WHERE id_aluno = :a"_s,
                       {{u":c"_s, mensal}, {u":a"_s, ana}});
    const QString a = QString::number(ana);
    finance::ContasReceberStore parcelas(testDb(), funcoes, sessao);
    // Three monthly installments from 10/01/2027 exist before the fee is generated.
    parcelas.PROInsereContasReceber(a, QString::number(mensal), QDate(2027, 1, 10), 3);
    const qint64 m = matricula(ana, jiu, turmaJiu, branca, kHoje.addYears(-1));
    // The fee installment's id, from ANA's BRANCA to AZUL promotion.
    const QString taxa = PromocaoStore(testDb(), funcoes, sessao)
                             .promove({{QString::number(m), QString::number(branca)}}, kHoje)
                             .at(0)
                             .idParcela;
    const auto statusDaTaxa = [&] {
        return escalar("SELECT status FROM contas_receber WHERE id_contas_receber = :id", {{u":id"_s, taxa}})
            .toString();
    };
    // Each step replaces the plan's open installments and leaves the fee open.
    parcelas.alteraCombo(a, QString::number(trimestral), QDate(2027, 2, 10), 2);
    EXPECT_EQ(statusDaTaxa(), u"A");
    parcelas.geraNovoCarne({a, QString::number(trimestral), u"ANA"_s}, QDate(2027, 3, 10), 2);
    EXPECT_EQ(statusDaTaxa(), u"A");
    parcelas.alteraCombo(a, QString::number(livre), QDate(2027, 4, 10), 1);
    EXPECT_EQ(statusDaTaxa(), u"A");
    // After the switch to LIVRE, which has no detail row, ANA's only open installment is the fee.
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM contas_receber WHERE id_aluno = :a AND status = 'A'", {{u":a"_s, ana}})
            .toInt(),
        1);
}

TEST_F(PromocaoStoreTest, AGradingDayAheadProjectsTheMissingClassesFromToday)
{
    // Four classes in the last days give six more in ceil(6 * 90 / 4) = 135 days from today,
    // whichever later day the grading is planned for.
    const QDate hoje = QDate::currentDate();
    const qint64 ana = aluno("ANA", QDate(1990, 1, 1));
    matricula(ana, jiu, turmaJiu, branca, hoje.addYears(-1));
    presencas(ana, turmaJiu, hoje, 4);
    // Clearing the age of 16 leaves months and classes; a year since the last graduation meets the
    // 6 months, so the 10 classes decide.
    db::Query::execute(testDb(), u"UPDATE graduacao_regra SET idade_minima = NULL WHERE id_graduacao = :b"_s,
                       {{u":b"_s, branca}});
    FiltroElegibilidade f;
    f.hoje = hoje.addDays(30);
    // Presences are counted up to today while the situation is judged for the grading day 30 days
    // on; the projected date is still 135 days from today, not from that day.
    f.contadoAte = hoje;
    const QList<LinhaElegibilidade> l = lista(f);
    ASSERT_EQ(l.size(), 1);
    // Only the four presences before today count.
    EXPECT_EQ(l[0].aulas, 4);
    EXPECT_EQ(l[0].situacao, u"APTO EM "_s + dataDe(hoje.addDays(135)));
}

TEST_F(PromocaoStoreTest, RulesRefuseWhatWouldBreakThePath)
{
    RegraGraduacaoStore store(testDb(), funcoes, sessao);
    const qint64 faixaJudo = graduacao("FAIXA JUDO", judo);
    // Builds a step from `de` to `para`, with 0 for `para` meaning the last of the path; other
    // fields keep PassoGraduacao's defaults.
    const auto passo = [&](qint64 de, qint64 para) {
        PassoGraduacao p;
        p.idGraduacao = QString::number(de);
        p.idProxima = para ? QString::number(para) : QString();
        return p;
    };
    struct Caso
    {
        const char* nome;
        PassoGraduacao passo;
    };
    // Four copies of the valid BRANCA to AZUL step, each broken in one field.
    PassoGraduacao meses = passo(branca, azul), aulas = passo(branca, azul), idade = passo(branca, azul),
                   taxa = passo(branca, azul);
    meses.mesesMinimos = -1;
    aulas.aulasMinimas = 10001;
    idade.idadeMinima = 0;
    taxa.taxa = Money();
    // The first three break the path: a step to itself, a step to a judo graduation, and ROXA back
    // to BRANCA, which would close a loop.
    const Caso casos[] = {
        {"a própria", passo(azul, azul)},
        {"outra modalidade", passo(azul, faixaJudo)},
        {"volta ao início", passo(roxa, branca)},
        {"meses", meses},
        {"aulas", aulas},
        {"idade", idade},
        {"taxa zero", taxa},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(store.grava(c.passo), Recusa);
    }
    // After all the refusals the path still reads BRANCA>AZUL, AZUL>ROXA, ROXA> in order, as
    // seeded.
    EXPECT_EQ(escalar("SELECT GROUP_CONCAT(CONCAT(id_graduacao, '>', COALESCE(id_graduacao_proxima, '')) "
                      "ORDER BY ordem) FROM graduacao_regra WHERE id_graduacao IN (:b, :a, :r)",
                      {{u":b"_s, branca}, {u":a"_s, azul}, {u":r"_s, roxa}})
                  .toString(),
              u"%1>%2,%2>%3,%3>"_s.arg(branca).arg(azul).arg(roxa));

    // A new step joins the end of the path; moving and taking off keep the path whole.
    const qint64 marrom = graduacao("MARROM", jiu);
    PassoGraduacao roxaMarrom = passo(roxa, marrom);
    roxaMarrom.mesesMinimos = 18;
    roxaMarrom.taxa = Money::fromCents(12050);
    // ROXA now leads to MARROM with 18 months and a 120.50 fee; the step for MARROM itself, with
    // no next, gets order 4.
    store.grava(roxaMarrom);
    store.grava(passo(marrom, 0));
    auto nomes = [&] {
        QStringList n;
        for (const PassoGraduacao& p : store.passos(QString::number(jiu)))
            n << u"%1:%2>%3"_s.arg(p.ordem).arg(p.nomeGraduacao, p.nomeProxima);
        return n.join(u' ');
    };
    EXPECT_EQ(nomes(), u"1:BRANCA>AZUL 2:AZUL>ROXA 3:ROXA>MARROM 4:MARROM>");
    // Moving MARROM up swaps only the orders 3 and 4; ROXA still points to MARROM.
    store.move(QString::number(marrom), true);
    EXPECT_EQ(nomes(), u"1:BRANCA>AZUL 2:AZUL>ROXA 3:MARROM> 4:ROXA>MARROM");
    // Taking MARROM off clears ROXA's next, making it last again, and leaves MARROM listed with
    // order 0.
    store.retira(QString::number(marrom));
    EXPECT_EQ(nomes(), u"1:BRANCA>AZUL 2:AZUL>ROXA 3:ROXA> 0:MARROM>");
}

TEST_F(PromocaoStoreTest, PresetCreatesMissingGraduationsAndKeepsTheClubsOwn)
{
    RegraGraduacaoStore store(testDb(), funcoes, sessao);
    // A club graduation outside the preset, at order 4 and with no next step.
    const qint64 escolar = graduacao("ESCOLAR", jiu);
    regra(escolar, 4, 0, 0, 0, 0, nullptr);
    const int passos = store.importaModelo(QString::number(jiu), u"JIU-JITSU"_s);
    // 27 steps are written by the preset; with ESCOLAR kept after them, the path holds 28.
    EXPECT_EQ(passos, 27);
    // AZUL and ROXA kept their rows (their students stay on them); the others were created.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM graduacao WHERE id_modalidade = :m AND nome_graduacao = 'AZUL'",
                      {{u":m"_s, jiu}})
                  .toInt(),
              1);
    const auto todos = store.passos(QString::number(jiu));
    ASSERT_EQ(todos.size(), 28);
    EXPECT_EQ(todos.first().nomeGraduacao, u"BRANCA INFANTIL");
    EXPECT_EQ(todos.last().nomeGraduacao, u"ESCOLAR");
    EXPECT_EQ(todos.last().ordem, 28);
    // AZUL's row keeps its id while its rule takes the preset's values, now with an age of 16,
    // which the seed did not have.
    for (const PassoGraduacao& p : todos)
        if (p.nomeGraduacao == u"AZUL") {
            EXPECT_EQ(p.nomeProxima, u"ROXA");
            EXPECT_EQ(p.mesesMinimos, 24);
            EXPECT_EQ(p.idadeMinima, 16);
            EXPECT_EQ(p.idGraduacao, QString::number(azul));
        }
    // An unknown preset name is refused.
    EXPECT_THROW(store.importaModelo(QString::number(jiu), u"NENHUM"_s), Recusa);
    // Imported again, nothing doubles.
    store.importaModelo(QString::number(jiu), u"JIU-JITSU"_s);
    EXPECT_EQ(store.passos(QString::number(jiu)).size(), 28);
}

} // namespace
} // namespace tervano::test
