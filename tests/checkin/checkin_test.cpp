// The door's check-in: the class a student is checked into by the weekday and the time, the
// presence shared with the roll call, a second check-in, the alerts the desk sees, the
// club's parameters and the refusals.
#include "attendance/store/chamadastore.h"
#include "checkin/store/checkinstore.h"
#include "core/codigocartao.h"
#include "core/recusa.h"
#include "tests/support/sedefixture.h"
#include "tests/support/storefixture.h"

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using checkin::AlunoCheckin;
using checkin::CheckinStore;
using checkin::ParametrosCheckin;
using checkin::ResultadoCheckin;
using checkin::SituacaoAtestado;
using checkin::TurmaCheckin;

// Class names in the order they were returned, so the comparisons check the order as well as the
// set.
QStringList nomes(const QList<TurmaCheckin>& turmas)
{
    QStringList l;
    for (const TurmaCheckin& t : turmas)
        l << t.nomeTurma;
    return l;
}

TEST(ClassNow, TakesCheckInsFromTheToleranceBeforeTheStartToTheEnd)
{
    // Only the id, name, start and end are filled in; the window depends only on the times.
    const QList<TurmaCheckin> turmas = {
        {1, u"A"_s, {}, {}, QTime(18, 0), QTime(19, 0)},
        {2, u"B"_s, {}, {}, QTime(18, 30), QTime(19, 30)},
        {3, u"MADRUGADA"_s, {}, {}, QTime(0, 10), QTime(1, 0)},
    };
    struct Caso
    {
        QTime hora;
        int tolerancia;
        QStringList turmas;
    };
    // The window runs from the start minus the tolerance to the end, both ends included: A, from
    // 18:00 to 19:00 with 15 minutes, takes 17:45:00 through 19:00:00, so 17:44:59 and 19:00:01
    // fall outside it.
    const Caso casos[] = {
        {QTime(17, 44, 59), 15, {}},           // before the tolerance
        {QTime(17, 45), 15, {u"A"_s}},         // its first second
        {QTime(18, 14), 15, {u"A"_s}},         // B not yet
        {QTime(18, 15), 15, {u"A"_s, u"B"_s}}, // two classes now
        {QTime(19, 0), 15, {u"A"_s, u"B"_s}},  // A's last second counts
        {QTime(19, 0, 1), 15, {u"B"_s}},       // after A's end
        {QTime(19, 31), 15, {}},               // after every end
        {QTime(17, 59), 0, {}},                // no tolerance: only from the start
        {QTime(18, 0), 0, {u"A"_s}},           //
        {QTime(23, 58), 15, {}},               // the evening before a class past midnight
        {QTime(0, 0), 15, {u"MADRUGADA"_s}},   // its tolerance stops at midnight
    };
    // The window does not reach back across midnight: for MADRUGADA at 00:10 it would begin at
    // 23:55, yet 23:58 gets nothing and 00:00 is the earliest time that counts.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.hora.toString(u"HH:mm:ss"_s).toStdString() + " tol " + std::to_string(c.tolerancia));
        EXPECT_EQ(nomes(CheckinStore::turmasNaHora(turmas, c.hora, c.tolerancia)), c.turmas);
    }

    // The end is typed without being checked against the start: a late class ends at
    // midnight ("00:00") or past it, and still takes check-ins until its day is over.
    const QList<TurmaCheckin> tardias = {
        {4, u"ATE MEIA-NOITE"_s, {}, {}, QTime(22, 0), QTime(0, 0)},
        {5, u"VIRA A NOITE"_s, {}, {}, QTime(23, 0), QTime(0, 30)},
    };
    // With 15 minutes, ATE MEIA-NOITE takes 21:45 to 23:59:59 and VIRA A NOITE 22:45 to 23:59:59;
    // at 00:15 neither counts, although VIRA A NOITE's typed end is 00:30.
    const Caso casosTardios[] = {
        {QTime(21, 44), 15, {}},
        {QTime(21, 45), 15, {u"ATE MEIA-NOITE"_s}},
        {QTime(22, 50), 15, {u"ATE MEIA-NOITE"_s, u"VIRA A NOITE"_s}},
        {QTime(23, 59, 59), 15, {u"ATE MEIA-NOITE"_s, u"VIRA A NOITE"_s}},
        {QTime(0, 15), 15, {}}, // a new day: the class of the evening before is not today's
    };
    for (const Caso& c : casosTardios) {
        SCOPED_TRACE(c.hora.toString(u"HH:mm:ss"_s).toStdString() + " tardias");
        EXPECT_EQ(nomes(CheckinStore::turmasNaHora(tardias, c.hora, c.tolerancia)), c.turmas);
    }
}

TEST(Birthday, IsTheDayAndMonthAndTheTwentyEighthForOneBornOnTheTwentyNinth)
{
    struct Caso
    {
        QDate nascimento;
        QDate hoje;
        bool aniversario;
    };
    // A birthday on a 29th of February falls on the 28th only in years without a 29th; in a leap
    // year only the 29th counts. An invalid birth date is never a birthday.
    const Caso casos[] = {
        {QDate(2012, 3, 10), QDate(2026, 3, 10), true},
        {QDate(2012, 3, 10), QDate(2026, 3, 11), false},
        {QDate(2012, 3, 10), QDate(2026, 4, 10), false},
        {QDate(2012, 2, 29), QDate(2026, 2, 28), true}, // no 29th this year
        {QDate(2012, 2, 29), QDate(2026, 3, 1), false},
        {QDate(2012, 2, 29), QDate(2028, 2, 28), false}, // the 29th is there
        {QDate(2012, 2, 29), QDate(2028, 2, 29), true},
        {QDate(), QDate(2026, 3, 10), false}, // no birth date
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nascimento.toString(u"dd/MM/yyyy"_s).toStdString() + " " +
                     c.hoje.toString(u"dd/MM/yyyy"_s).toStdString());
        EXPECT_EQ(CheckinStore::fazAniversario(c.nascimento, c.hoje), c.aniversario);
    }
}

// Tuesday 10 March 2026, 18:20: KIDS (17:00–18:00) is over, ADULTO (18:30–19:30) and
// COMPETICAO (18:00–20:00) take check-ins with the default tolerance.
const QDate kTerca(2026, 3, 10);
// A fixed instant keeps the weekday checks repeatable: every class below meets on Tuesdays and
// Thursdays, so two days later is a Thursday and two days earlier a Sunday with no classes.
const QDateTime kAgora(kTerca, QTime(18, 20));

class CheckinDb : public StoreDb
{
protected:
    void SetUp() override
    {
        // Every class meets on Tuesdays and Thursdays, and NORTE belongs to the second location.
        // BIA attends all three main classes, ANA's Tuesday flag in ADULTO is NULL, CAIO is
        // inactive and DUDA belongs to the other location.
        StoreDb::SetUp();
        modalidade = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JIU-JITSU')");
        faixa = insere("INSERT INTO graduacao (nome_graduacao, id_modalidade) VALUES ('AZUL', :m)",
                       {{u":m"_s, modalidade}});
        kids = turma("KIDS", "17:00", "18:00", 1);
        adulto = turma("ADULTO", "18:30", "19:30", 1);
        competicao = turma("COMPETICAO", "18:00", "20:00", 1);
        norte = insereOutraSede();
        turmaNorte = turma("NORTE", "18:00", "20:00", norte);
        // ANA's birth date has the same day and month as kTerca, which the alerts test reads as
        // her birthday.
        ana = aluno("ANA LUIZA", "SIM", 1, "2012-03-10");
        bia = aluno("BIA SOUZA", "SIM", 1, "2000-01-01");
        caio = aluno("CAIO INATIVO", "NAO", 1, "2000-01-01");
        duda = aluno("DUDA NORTE", "SIM", norte, "2000-01-01");
        matricula(ana, adulto, nullptr);
        matricula(bia, adulto, "S");
        matricula(bia, competicao, "S");
        matricula(bia, kids, "S");
        matricula(caio, adulto, "S");
        matricula(duda, turmaNorte, "S");
    }

    // Not static because it reads the `modalidade` field, so it can run only after that field is
    // set.
    qint64 turma(const char* nome, const char* inicio, const char* fim, qint64 sede)
    {
        return insere(
            "INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, ter, "
            "qui) VALUES (:m, :s, :n, 'NOITE', :i, :f, 'S', 'S')",
            {{u":m"_s, modalidade},
             {u":s"_s, sede},
             {u":n"_s, P(nome)},
             {u":i"_s, P(inicio)},
             {u":f"_s, P(fim)}});
    }

    // City and state come from the city named SAO PAULO; with no such row, the INSERT ... SELECT
    // inserts nothing.
    static qint64 aluno(const char* nome, const char* ativo, qint64 sede, const char* nascimento)
    {
        return insere(
            "INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
            "SELECT :s, id_cidade, id_estado, :n, :a, :d FROM cidade WHERE nome_cidade = 'SAO PAULO' "
            "LIMIT 1",
            {{u":s"_s, sede}, {u":n"_s, P(nome)}, {u":a"_s, P(ativo)}, {u":d"_s, P(nascimento)}});
    }

    // Enrolled in the class, attending on Tuesdays as `ter` says and always on Thursdays.
    void matricula(qint64 idAluno, qint64 idTurma, const char* ter)
    {
        // A null `ter` binds a NULL string, so the Tuesday flag is left unset rather than written
        // as 'N'.
        insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, id_graduacao, ter, qui) "
               "VALUES (:a, :m, :t, :g, :ter, 'S')",
               {{u":a"_s, idAluno},
                {u":m"_s, modalidade},
                {u":t"_s, idTurma},
                {u":g"_s, faixa},
                {u":ter"_s, ter ? QVariant(P(ter)) : QVariant(QMetaType(QMetaType::QString))}});
    }

    // Counts the student's roll-call rows across every class and day; check-ins and roll-call
    // saves both write to `chamada`.
    static int presencas(qint64 idAluno)
    {
        return escalar("SELECT COUNT(*) FROM chamada WHERE id_aluno = :a", {{u":a"_s, idAluno}}).toInt();
    }

    // The refusal's message, or "ok".
    static QString recusa(const std::function<void()>& f)
    {
        try {
            f();
            return u"ok"_s;
        } catch (const Recusa& r) {
            return r.mensagem();
        }
    }

    qint64 modalidade = 0, faixa = 0, kids = 0, adulto = 0, competicao = 0, norte = 0, turmaNorte = 0;
    qint64 ana = 0, bia = 0, caio = 0, duda = 0;
};

TEST_F(CheckinDb, TheCardFindsTheStudentWithHisClassesOfTheDayAndThoseTakingCheckInsNow)
{
    CheckinStore store(testDb(), sessao);
    // The code arrives with a leading space and a trailing CR LF, as a scanner may send it, and
    // still finds BIA.
    const AlunoCheckin a = store.procura(u" "_s + codigoCartao(bia) + u"\r\n"_s, kAgora);
    EXPECT_EQ(a.idAluno, bia);
    EXPECT_EQ(a.nome, u"BIA SOUZA"_s);
    // The classes of the day come by start time, KIDS at 17:00, COMPETICAO at 18:00 and ADULTO at
    // 18:30; at 18:20 KIDS is over, which leaves the other two taking check-ins.
    EXPECT_EQ(nomes(a.turmasDoDia), (QStringList{u"KIDS"_s, u"COMPETICAO"_s, u"ADULTO"_s}));
    EXPECT_EQ(nomes(a.turmasAgora), (QStringList{u"COMPETICAO"_s, u"ADULTO"_s}));
    ASSERT_FALSE(a.turmasAgora.isEmpty());
    // The first class taking check-ins carries the modality, the graduation and the start time
    // shown at the desk.
    EXPECT_EQ(a.turmasAgora.first().modalidade, u"JIU-JITSU"_s);
    EXPECT_EQ(a.turmasAgora.first().graduacao, u"AZUL"_s);
    EXPECT_EQ(a.turmasAgora.first().inicio, QTime(18, 0));

    // Ana does not attend on Tuesdays: the roll call of the day does not list her, so neither
    // does the door; on Thursday she has her class.
    EXPECT_EQ(nomes(store.procura(codigoCartao(ana), kAgora).turmasDoDia), QStringList{});
    // Two days later is a Thursday; at 18:20 ADULTO's 18:30 start is ten minutes away, inside the
    // default tolerance.
    EXPECT_EQ(nomes(store.procura(codigoCartao(ana), kAgora.addDays(2)).turmasAgora),
              QStringList{u"ADULTO"_s});
    // No class meets on a Sunday.
    EXPECT_EQ(nomes(store.procura(codigoCartao(bia), kAgora.addDays(-2)).turmasDoDia), QStringList{});
}

TEST_F(CheckinDb, ACardOfNoActiveStudentOfTheLocationIsRefused)
{
    CheckinStore store(testDb(), sessao);
    // The last digit of BIA's code is changed, with 9 wrapping to 0; the table below expects this
    // to be reported as an invalid code.
    QString codigoErrado = codigoCartao(bia);
    codigoErrado[codigoErrado.size() - 1] =
        codigoErrado.back() == u'9' ? u'0' : QChar(codigoErrado.back().unicode() + 1);
    struct Caso
    {
        QString codigo;
        const char* mensagem;
    };
    // Malformed codes, including an empty one, are invalid; a well-formed code of a student in
    // another location or of no student gets the same not-found message; an inactive student's
    // message names him.
    const Caso casos[] = {
        {codigoErrado, "Código inválido"},
        {u"ABC"_s, "Código inválido"},
        {QString(), "Código inválido"},
        {codigoCartao(duda), "Aluno não encontrado nesta sede"},
        {codigoCartao(999999), "Aluno não encontrado nesta sede"},
        {codigoCartao(caio), "Aluno inativo: CAIO INATIVO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        EXPECT_EQ(recusa([&] { store.procura(c.codigo, kAgora); }), P(c.mensagem));
    }
}

TEST_F(CheckinDb, ThePresenceIsTheRollCallsRowAndASecondCheckInWritesNothing)
{
    CheckinStore store(testDb(), sessao);
    // The first check-in writes a roll-call row; a second one for the same student, class and day
    // writes nothing and returns JaRegistrada.
    EXPECT_EQ(store.marca(bia, adulto, kTerca), ResultadoCheckin::Registrada);
    EXPECT_EQ(store.marca(bia, adulto, kTerca), ResultadoCheckin::JaRegistrada);
    EXPECT_EQ(presencas(bia), 1);

    // The roll-call screen shows her ticked, and saving it with her keeps one row.
    attendance::ChamadaStore chamada(testDb(), sessao);
    // The roll call takes the class key as a string and lists only those with class that day, here
    // BIA alone.
    const QList<attendance::AlunoChamada> lista = chamada.alunos(QString::number(adulto), kTerca);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista.first().idAluno, bia);
    EXPECT_TRUE(lista.first().presente);
    // A presence the roll-call screen saved first is a second check-in too.
    chamada.grava(QString::number(competicao), kTerca, {bia});
    EXPECT_EQ(store.marca(bia, competicao, kTerca), ResultadoCheckin::JaRegistrada);
    // Two rows: one for ADULTO from the check-in and one for COMPETICAO from the roll call.
    EXPECT_EQ(presencas(bia), 2);
}

TEST_F(CheckinDb, OnlyTheStudentsClassOfThatWeekdayInTheLocationTakesHisPresence)
{
    CheckinStore store(testDb(), sessao);
    // No refusal may write a row; the table's total count is compared after all the cases.
    const int antes = escalar("SELECT COUNT(*) FROM chamada").toInt();
    struct Caso
    {
        qint64 aluno;
        qint64 turma;
        QDate dia;
        const char* mensagem;
    };
    // The class's own days come first: Wednesday and Sunday give the class message even for BIA,
    // who is enrolled; the rest give the student message.
    const Caso casos[] = {
        {bia, turmaNorte, kTerca, "Turma não encontrada nesta sede"},
        {bia, adulto, kTerca.addDays(1), "Não há aulas nesse dia para essa turma"},         // Wednesday
        {bia, adulto, kTerca.addDays(-2), "Não há aulas nesse dia para essa turma"},        // Sunday
        {ana, adulto, kTerca, "O aluno não tem aula nessa turma nesse dia"},                // not on Tuesdays
        {ana, competicao, kTerca.addDays(2), "O aluno não tem aula nessa turma nesse dia"}, // not enrolled
        {caio, adulto, kTerca, "O aluno não tem aula nessa turma nesse dia"},               // inactive
        {duda, adulto, kTerca, "O aluno não tem aula nessa turma nesse dia"},               // other location
        {bia, 999999, kTerca, "Turma não encontrada nesta sede"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        EXPECT_EQ(recusa([&] { store.marca(c.aluno, c.turma, c.dia); }), P(c.mensagem));
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM chamada").toInt(), antes);
}

TEST_F(CheckinDb, TheAlertsShowOverdueInstallmentsTheCertificateAndTheBirthday)
{
    // Inserts one installment for a student and a location, with its due date, amount and status
    // letter.
    const auto parcela = [](qint64 aluno, qint64 sede, const char* vencimento, const char* status,
                            const char* valor) {
        insere("INSERT INTO contas_receber (id_sede, id_aluno, data_vencimento, valor, status) "
               "VALUES (:s, :a, :v, :valor, :st)",
               {{u":s"_s, sede},
                {u":a"_s, aluno},
                {u":v"_s, P(vencimento)},
                {u":valor"_s, P(valor)},
                {u":st"_s, P(status)}});
    };
    // Only open (A) installments of this location due before the day count: 150.00 + 1084.50 =
    // 1234.50, the 123450 cents and two installments expected for ANA.
    parcela(ana, 1, "2026-02-10", "A", "150.00");    // overdue
    parcela(ana, 1, "2026-03-09", "A", "1084.50");   // overdue by a day
    parcela(ana, 1, "2026-03-10", "A", "150.00");    // due today: not yet overdue
    parcela(ana, 1, "2026-01-10", "L", "150.00");    // paid
    parcela(ana, 1, "2026-01-10", "C", "150.00");    // cancelled
    parcela(ana, norte, "2026-01-10", "A", "99.00"); // another location's
    const auto atestado = [](qint64 aluno, const char* de, const char* ate) {
        // Every certificate is recorded at location 1, between the two dates given.
        insere("INSERT INTO atestado (id_aluno, data_inicial, data_final, id_sede) VALUES (:a, :de, :ate, 1)",
               {{u":a"_s, aluno}, {u":de"_s, P(de)}, {u":ate"_s, P(ate)}});
    };
    const qint64 eva = aluno("EVA MARIA", "SIM", 1, "2001-07-01");
    const qint64 fabio = aluno("FABIO LIMA", "SIM", 1, "2001-07-01");
    atestado(ana, "2026-01-01", "2026-03-10"); // covers today, its last day
    atestado(bia, "2025-01-01", "2025-12-31"); // ended
    atestado(bia, "2025-06-01", "2026-03-09"); // ended yesterday: the last one counts
    atestado(eva, "2026-03-11", "2026-12-31"); // starts tomorrow

    CheckinStore store(testDb(), sessao);
    struct Caso
    {
        qint64 aluno;
        bool exige;
        int vencidas;
        qint64 centavos;
        SituacaoAtestado atestado;
        QDate ate;
        bool aniversario;
    };
    // Without the requirement the status is NaoExigido, but the end date of the certificate
    // covering today is still given. A certificate that starts tomorrow does not cover today, so
    // EVA is Ausente although its end date is shown. FABIO has none and gets an invalid date.
    const Caso casos[] = {
        {ana, false, 2, 123450, SituacaoAtestado::NaoExigido, QDate(2026, 3, 10), true},
        {ana, true, 2, 123450, SituacaoAtestado::EmDia, QDate(2026, 3, 10), true},
        {bia, true, 0, 0, SituacaoAtestado::Vencido, QDate(2026, 3, 9), false},
        {eva, true, 0, 0, SituacaoAtestado::Ausente, QDate(2026, 12, 31), false},
        {fabio, true, 0, 0, SituacaoAtestado::Ausente, QDate(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.aluno) + (c.exige ? " exige" : ""));
        // The parameters are saved before each lookup, because the certificate status follows
        // exigeAtestado; the other fields keep their defaults.
        ParametrosCheckin p;
        p.exigeAtestado = c.exige;
        store.gravaParametros(p);
        const checkin::AlertasCheckin a = store.procura(codigoCartao(c.aluno), kAgora).alertas;
        EXPECT_EQ(a.parcelasVencidas, c.vencidas);
        EXPECT_EQ(a.valorVencido.cents(), c.centavos);
        EXPECT_EQ(a.atestado, c.atestado);
        EXPECT_EQ(a.atestadoAte, c.ate);
        EXPECT_EQ(a.aniversario, c.aniversario);
    }
}

TEST_F(CheckinDb, TheClubsParametersAreKeptAndBlockingRefusesOnlyOverdueStudents)
{
    // The cases share one base: start without the club's rows.
    db::Query::execute(testDb(), u"DELETE FROM parametro WHERE descricao LIKE 'CHECKIN%'"_s);
    {
        CheckinStore store(testDb(), sessao);
        // With no rows, parametros returns the default-constructed values.
        EXPECT_EQ(store.parametros(), ParametrosCheckin{}) << "defaults without a row";
        EXPECT_EQ(recusa([&] {
                      // Both 241 and -1 are refused, so the tolerance range is 0 to 240 inclusive.
                      store.gravaParametros({241, false, false});
                  }),
                  u"A tolerância deve ficar entre 0 e 240 minutos"_s);
        EXPECT_EQ(recusa([&] {
                      store.gravaParametros({-1, false, false});
                  }),
                  u"A tolerância deve ficar entre 0 e 240 minutos"_s);
        store.gravaParametros({30, true, false});
        // The second save replaces the first: a new store reads 45, true, true, and there are
        // still three CHECKIN rows.
        store.gravaParametros({45, true, true});
    }
    CheckinStore outra(testDb(), sessao);
    EXPECT_EQ(outra.parametros(), (ParametrosCheckin{45, true, true})) << "another desk reads them";
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM parametro WHERE descricao LIKE 'CHECKIN%'").toInt(), 3);

    // An open installment due the day before kTerca makes BIA overdue on kTerca.
    insere("INSERT INTO contas_receber (id_sede, id_aluno, data_vencimento, valor, status) "
           "VALUES (1, :a, '2026-03-09', 100, 'A')",
           {{u":a"_s, bia}});
    // With blocking on (the third value), the check-in is refused and nothing is written.
    EXPECT_EQ(recusa([&] { outra.marca(bia, adulto, kTerca); }),
              u"Check-in bloqueado: o aluno tem parcelas em atraso. Procure a secretaria."_s);
    EXPECT_EQ(presencas(bia), 0);
    // Due on the day itself is not overdue yet.
    EXPECT_EQ(outra.marca(bia, adulto, QDate(2026, 3, 5)), ResultadoCheckin::Registrada);

    // With blocking off, the same overdue student checks in on kTerca.
    outra.gravaParametros({15, false, false});
    EXPECT_EQ(outra.marca(bia, adulto, kTerca), ResultadoCheckin::Registrada) << "only warned";
}

} // namespace
} // namespace tervano::test
