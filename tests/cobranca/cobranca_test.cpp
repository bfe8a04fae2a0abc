// Collections: the reminder schedule, the overdue buckets, the families a message goes to, the
// message with its PIX code, and the contact log that keeps a reminder from going twice.
#include "cobranca/store/inadimplenciastore.h"
#include "cobranca/store/lembretestore.h"
#include "core/contato.h"
#include "core/pixbrcode.h"
#include "core/recusa.h"
#include "core/store/pixsedestore.h"
#include "tests/support/sedefixture.h"
#include "tests/support/storefixture.h"

#include <QSet>
#include <QUrlQuery>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using cobranca::Canal;
using cobranca::InadimplenciaStore;
using cobranca::Lembrete;
using cobranca::LembreteStore;
using cobranca::ParametrosCobranca;

// The day every case counts from. Ten days later is 30/03/2026, the date the snooze refusal below
// quotes.
const QDate kDia(2026, 3, 20);

// Every row of a store's statement, in its list's order.
QList<QVariantMap> linhas(const db::Consulta& c)
{
    // Runs a store's statement against the test base. The statement comes from ordenada(), and
    // each parameter key is bound with a ':' put in front of it, so the keys are kept without the
    // colon. All rows are returned in the order the statement yields them.
    db::Query q(testDb(), c.ordenada());
    for (auto it = c.parametros.cbegin(); it != c.parametros.cend(); ++it)
        q.bind(u':' + it.key(), it.value());
    q.exec();
    QList<QVariantMap> lista;
    while (q.next())
        lista.append(q.linha());
    return lista;
}

// The default schedule is {-3, 0, 5, 15}, counted as the day minus the due date. A due date three
// days after kDia gives -3, so it is reminded. One due five days before kDia gives 5.
TEST(ReminderSchedule, ThreeDaysBeforeOnTheDayFiveAndFifteenAfter)
{
    const QList<int> dias = ParametrosCobranca{}.dias;
    struct Caso
    {
        QDate vencimento;
        bool lembra;
    };
    // Each schedule day is paired with its neighbour one day further out, which must not be
    // reminded. A null due date is never reminded.
    const Caso casos[] = {
        {kDia.addDays(4), false},   {kDia.addDays(3), true},
        {kDia.addDays(2), false},   {kDia, true},
        {kDia.addDays(-1), false},  {kDia.addDays(-5), true},
        {kDia.addDays(-6), false},  {kDia.addDays(-15), true},
        {kDia.addDays(-16), false}, {QDate(), false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.vencimento.toString(u"dd/MM/yyyy"_s).toStdString());
        // The trace prints the due date, so a failing row shows which edge broke.
        EXPECT_EQ(LembreteStore::lembraNoDia(c.vencimento, kDia, dias), c.lembra);
    }
    // Across a month's end and a leap day.
    EXPECT_TRUE(LembreteStore::lembraNoDia(QDate(2028, 2, 29), QDate(2028, 3, 5), dias));
    // 30 March to 2 April crosses March's 31st and is three days before the due date. Above it, 29
    // February 2028 to 5 March is five days after, counting the leap day.
    EXPECT_TRUE(LembreteStore::lembraNoDia(QDate(2026, 4, 2), QDate(2026, 3, 30), dias));
}

// faixa maps days overdue to a bucket index: -1 when not overdue (zero or fewer days), 0 for 1–30,
// 1 for 31–60, 2 for 61–90 and 3 beyond 90. Each edge is checked on both sides.
TEST(OverdueBuckets, EdgesAtThirtySixtyAndNinetyDays)
{
    const std::pair<int, int> casos[] = {{-3, -1}, {0, -1}, {1, 0},  {30, 0}, {31, 1},
                                         {60, 1},  {61, 2}, {90, 2}, {91, 3}, {400, 3}};
    for (const auto& [dias, faixa] : casos)
        EXPECT_EQ(InadimplenciaStore::faixa(dias), faixa) << dias;
}

// Fixture with five students in location 1 and one in a second location. They cover the ways a
// family is recognised: by CPF in two spellings, by a name without a CPF, and by a student with no
// responsible at all.
class CobrancaDb : public StoreDb
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        // The second location. Its student shares Maria's CPF and phone, so any row for it in
        // location 1's lists means the location filter leaked.
        norte = insereOutraSede();
        // Two children of one mother (her CPF typed two ways), an adult, a child whose
        // responsible has no CPF, and a student of another location with the mother's CPF.
        pedro = aluno("PEDRO SOUZA", "2015-06-01", "MARIA SOUZA", "123.456.789-09", "(11)98765-4321", 1);
        // Same CPF as Pedro's record but unformatted, and the phone spaced differently. The queue
        // test expects both to fold into one family with the mobile normalised to +5511987654321.
        lia = aluno("LIA SOUZA", "2017-02-10", "MARIA SOUZA", "12345678909", "11 98765 4321", 1);
        joao = aluno("JOAO ADULTO", "1990-01-01", "", "", "", 1);
        // Joao has no responsible, so his own phone is set. It is a landline, which the queue
        // keeps as telefone but refuses as a chat number.
        db::Query::execute(testDb(), u"UPDATE aluno SET celular = '(21)3456-7890' WHERE id_aluno = :a"_s,
                           {{u":a"_s, joao}});
        caio = aluno("CAIO LIMA", "2016-01-01", "ANA LIMA", "", "(31)99876-5432", 1);
        // Duda carries Maria's CPF and phone but belongs to norte, so she must never join Maria's
        // family in location 1.
        duda = aluno("DUDA NORTE", "2015-01-01", "MARIA SOUZA", "123.456.789-09", "(11)98765-4321", norte);
    }

    static qint64 aluno(const char* nome, const char* nascimento, const char* responsavel, const char* cpf,
                        const char* celular, qint64 sede)
    {
        // The city comes from a SELECT on 'SAO PAULO' with LIMIT 1. If the base has no such city,
        // the INSERT adds no row.
        return insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento, "
                      "nome_responsavel, cpf_responsavel, celular_responsavel) "
                      "SELECT :s, id_cidade, id_estado, :n, 'SIM', :d, :r, :c, :cel FROM cidade "
                      "WHERE nome_cidade = 'SAO PAULO' LIMIT 1",
                      {{u":s"_s, sede},
                       {u":n"_s, P(nome)},
                       {u":d"_s, P(nascimento)},
                       {u":r"_s, P(responsavel)},
                       {u":c"_s, P(cpf)},
                       {u":cel"_s, P(celular)}});
    }

    static qint64 parcela(qint64 idAluno, const QDate& vencimento, const char* valor,
                          const char* status = "A", qint64 sede = 1)
    {
        // The status defaults to 'A', the open status the lists count. The tests pass 'L' for paid
        // and 'C' for cancelled.
        return insere(
            "INSERT INTO contas_receber (id_sede, id_aluno, data_vencimento, valor, status, codigo_barras) "
            "VALUES (:s, :a, :v, :valor, :st, '0001')",
            {{u":s"_s, sede},
             {u":a"_s, idAluno},
             {u":v"_s, vencimento},
             {u":valor"_s, P(valor)},
             {u":st"_s, P(status)}});
    }

    // The cases share one base: each starts without the others' installments and contacts.
    static void limpa()
    {
        // Link rows go before the contacts, and installments before their students, so no deleted
        // row is still named by a kept one.
        db::Query::execute(testDb(), u"DELETE FROM cobranca_contato_parcela"_s);
        db::Query::execute(testDb(), u"DELETE FROM cobranca_contato"_s);
        db::Query::execute(testDb(),
                           u"DELETE FROM contas_receber WHERE id_aluno IN (SELECT id_aluno FROM aluno "
                           "WHERE nome_aluno IN ('PEDRO SOUZA', 'LIA SOUZA', 'JOAO ADULTO', "
                           "'CAIO LIMA', 'DUDA NORTE'))"_s);
        db::Query::execute(testDb(), u"DELETE FROM aluno WHERE nome_aluno IN ('PEDRO SOUZA', 'LIA SOUZA', "
                                     "'JOAO ADULTO', 'CAIO LIMA', 'DUDA NORTE')"_s);
        // Drops any saved schedule and message, so each case starts from the defaults that
        // TheClubsScheduleAndMessageAreKept checks.
        db::Query::execute(testDb(), u"DELETE FROM parametro WHERE descricao LIKE 'COBRANCA%'"_s);
    }

    // Returns "ok" when f runs through, or the Recusa's message. Any other exception is not
    // caught.
    static QString recusa(const std::function<void()>& f)
    {
        try {
            f();
            return u"ok"_s;
        } catch (const Recusa& r) {
            return r.mensagem();
        }
    }

    qint64 norte = 0, pedro = 0, lia = 0, joao = 0, caio = 0, duda = 0;
};

// Every case runs on a clean slate of its own rows.
class CobrancaStoreDb : public CobrancaDb
{
protected:
    void SetUp() override
    {
        // The base is shared across cases, so the previous case's rows are removed before SetUp
        // inserts the students again.
        limpa();
        CobrancaDb::SetUp();
    }
};

TEST_F(CobrancaStoreDb, TheOverdueListSumsEachFamilysInstallmentsInBuckets)
{
    // Maria's buckets: 100 in 1–30; 200 + 300 = 500 in 31–60; 400 + 500 = 900 in 61–90; 600 over
    // 90. That is 2100.00 in six installments.
    parcela(pedro, kDia.addDays(-30), "100.00");      // 1–30
    parcela(pedro, kDia.addDays(-31), "200.00");      // 31–60
    parcela(lia, kDia.addDays(-60), "300.00");        // 31–60
    parcela(lia, kDia.addDays(-61), "400.00");        // 61–90
    parcela(lia, kDia.addDays(-90), "500.00");        // 61–90
    parcela(lia, kDia.addDays(-91), "600.00");        // over 90
    // Zero days overdue maps to bucket -1, so this installment is left out. The paid and cancelled
    // ones below fail the open status instead.
    parcela(pedro, kDia, "999.00");                   // due today: not overdue
    parcela(pedro, kDia.addDays(-10), "999.00", "L"); // paid
    parcela(pedro, kDia.addDays(-10), "999.00", "C"); // cancelled
    parcela(joao, kDia.addDays(-1), "1234.50");
    parcela(caio, kDia.addDays(-45), "80.00");
    parcela(duda, kDia.addDays(-45), "70.00", "A", norte); // another location's

    InadimplenciaStore store(testDb(), sessao);
    const QList<cobranca::LinhaInadimplencia> linhas = store.linhas(kDia);
    QStringList vistas;
    for (const auto& l : linhas) {
        QStringList faixas;
        for (const Money& m : l.faixas)
            faixas << QString::number(m.cents());
        // Each row is flattened to responsible|students|count|buckets in cents|total in cents, so
        // one comparison checks the grouping, the sums and the order.
        vistas << u"%1|%2|%3|%4|%5"_s.arg(l.responsavel, l.alunos, QString::number(l.parcelas),
                                          faixas.join(u'/'), QString::number(l.total.cents()));
    }
    // The expected rows run from the largest total down: 2100.00, 1234.50, 80.00. Duda's 70.00
    // from norte is absent.
    EXPECT_EQ(vistas, (QStringList{
                          u"MARIA SOUZA|LIA SOUZA, PEDRO SOUZA|6|10000/50000/90000/60000|210000"_s,
                          u"JOAO ADULTO|JOAO ADULTO|1|123450/0/0/0|123450"_s,
                          u"ANA LIMA|CAIO LIMA|1|0/8000/0/0|8000"_s,
                      }));
    ASSERT_EQ(linhas.size(), 3);
    // LIA sorts before PEDRO, so her record supplies the row's student id, and its phone as
    // stored, unnormalised.
    EXPECT_EQ(linhas.first().idAluno, lia) << "the first student by name opens";
    EXPECT_EQ(linhas.first().telefone, u"(11)98765-4321"_s);
    const cobranca::TotaisInadimplencia t = InadimplenciaStore::totais(linhas);
    // 2100.00 + 1234.50 + 80.00 = 3414.50. The first bucket holds Pedro's 100.00 and Joao's
    // 1234.50, which is 1334.50. Six plus one plus one gives eight installments.
    EXPECT_EQ(t.total.cents(), 341450);
    EXPECT_EQ(t.faixas[0].cents(), 133450);
    EXPECT_EQ(t.faixas[3].cents(), 60000);
    EXPECT_EQ(t.responsaveis, 3);
    EXPECT_EQ(t.parcelas, 8);
}

TEST_F(CobrancaStoreDb, TheQueueGroupsAFamilyIntoOneLineWithItsPhoneNormalised)
{
    // Due three days ahead is the -3 schedule day, which brings Maria's family into the queue.
    parcela(pedro, kDia.addDays(3), "150.00");  // reminded three days before
    parcela(lia, kDia.addDays(-20), "150.00");  // overdue, not on the schedule: rides along
    parcela(lia, kDia.addDays(10), "150.00");   // too far ahead
    parcela(joao, kDia.addDays(-5), "1234.50"); // five days after
    parcela(caio, kDia.addDays(-7), "80.00");   // not a schedule day: no line
    parcela(duda, kDia, "70.00", "A", norte);   // another location's

    LembreteStore store(testDb(), sessao);
    const QList<Lembrete> fila = store.fila(kDia);
    ASSERT_EQ(fila.size(), 2);
    // The queue's order is not checked, so each line is picked by its responsible's name.
    const Lembrete& joaoL = fila.at(0).responsavel.nome == u"JOAO ADULTO"_s ? fila.at(0) : fila.at(1);
    const Lembrete& maria = fila.at(0).responsavel.nome == u"MARIA SOUZA"_s ? fila.at(0) : fila.at(1);
    EXPECT_EQ(maria.responsavel.alunos, (QStringList{u"LIA SOUZA"_s, u"PEDRO SOUZA"_s}));
    EXPECT_EQ(maria.parcelas.size(), 2);
    // Pedro's 150.00 plus Lia's overdue 150.00. Lia's installment due in ten days is left out.
    EXPECT_EQ(maria.total.cents(), 30000);
    EXPECT_EQ(maria.responsavel.celular, std::optional<QString>(u"+5511987654321"_s));
    // No contact is logged yet, so the line carries none.
    EXPECT_FALSE(maria.contato.has_value());
    EXPECT_EQ(joaoL.responsavel.telefone, u"(21)3456-7890"_s);
    EXPECT_FALSE(joaoL.responsavel.celular.has_value()) << "a landline is no chat number";
}

// Two records naming the mother without a CPF and with and without an accent: the server's
// accent-blind comparison must not fold them in one statement and split them in another.
TEST_F(CobrancaStoreDb, ANameTypedWithAndWithoutAnAccentLosesNoInstallmentFromTheQueue)
{
    // Both records lose their CPF, so the family can only be found by the responsible's name. That
    // name is spelt MARÍA on one record and MARIA on the other.
    db::Query::execute(testDb(),
                       u"UPDATE aluno SET cpf_responsavel = '', nome_responsavel = 'MARÍA SOUZA' "
                       "WHERE id_aluno = :a"_s,
                       {{u":a"_s, pedro}});
    db::Query::execute(testDb(), u"UPDATE aluno SET cpf_responsavel = '' WHERE id_aluno = :a"_s,
                       {{u":a"_s, lia}});
    const qint64 dePedro = parcela(pedro, kDia.addDays(-5), "150.00");
    const qint64 deLia = parcela(lia, kDia.addDays(-5), "90.00");

    QSet<qint64> lembradas;
    QStringList alunos;
    QSet<QString> familiasFila;
    // Collects every installment, student and family key across all queue lines, however the
    // grouping splits them.
    for (const Lembrete& l : LembreteStore(testDb(), sessao).fila(kDia)) {
        familiasFila.insert(l.responsavel.familia);
        alunos << l.responsavel.alunos;
        for (const auto& p : l.parcelas)
            lembradas.insert(p.idParcela);
    }
    // Both installments are five days overdue, a schedule day, so both must be in the queue
    // whichever way the names were grouped.
    EXPECT_EQ(lembradas, (QSet<qint64>{dePedro, deLia}));
    alunos.sort();
    EXPECT_EQ(alunos, (QStringList{u"LIA SOUZA"_s, u"PEDRO SOUZA"_s})) << "each student in one line";
    QSet<QString> familiasLista;
    for (const auto& l : InadimplenciaStore(testDb(), sessao).linhas(kDia))
        familiasLista.insert(l.familia);
    // The family keys of the queue and of the overdue list must match as sets.
    EXPECT_EQ(familiasFila, familiasLista) << "the overdue list and the queue group alike";
}

// The family's first student by name has no phone in his record; his brother's has the mother's
// mobile: the family is reached on it in the queue and shown with it in the overdue list.
TEST_F(CobrancaStoreDb, AFamilyTakesTheMobileOfAnyOfItsStudentsRecords)
{
    // Lia, first by name, loses her phone, so the family's mobile has to come from Pedro's record.
    db::Query::execute(testDb(), u"UPDATE aluno SET celular_responsavel = NULL WHERE id_aluno = :a"_s,
                       {{u":a"_s, lia}});
    parcela(lia, kDia.addDays(-5), "90.00");
    parcela(pedro, kDia.addDays(-5), "150.00");

    const QList<Lembrete> fila = LembreteStore(testDb(), sessao).fila(kDia);
    ASSERT_EQ(fila.size(), 1);
    EXPECT_EQ(fila.first().responsavel.alunos, (QStringList{u"LIA SOUZA"_s, u"PEDRO SOUZA"_s}));
    EXPECT_EQ(fila.first().responsavel.celular, std::optional<QString>(u"+5511987654321"_s));
    const QList<cobranca::LinhaInadimplencia> linhas = InadimplenciaStore(testDb(), sessao).linhas(kDia);
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_EQ(linhas.first().telefone, u"(11)98765-4321"_s);
}

TEST_F(CobrancaStoreDb, TheMessageFillsTheTemplateWithThePixCodeOfTheTotalAndFitsALink)
{
    // i = 0 is 15 days overdue, a schedule day. The other 39 reach back to 1185 days overdue and
    // only ride along. With Lia's installment due today, that makes 41 × 150.00 = 6150.00.
    for (int i = 0; i < 40; ++i)
        parcela(pedro, kDia.addDays(-15 - 30 * i), "150.00");
    parcela(lia, kDia, "150.00");
    // Sets a PIX key for the location. Only then does the message carry a copy-and-paste code.
    pix::PixSedeStore(testDb(), sessao).grava({u"12345678909"_s, {}, {}});
    LembreteStore store(testDb(), sessao);
    const QList<Lembrete> fila = store.fila(kDia);
    ASSERT_EQ(fila.size(), 1);
    const QString texto = store.mensagem(fila.first());
    EXPECT_TRUE(texto.startsWith(u"Olá, Maria! Aqui é da "_s + sessao.AUXNomeSedeAtiva))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Total: R$ 6.150,00."_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"… e mais "_s)) << "41 installments do not fit a link";
    // Even with the list cut short, the encoded chat link stays within kLimiteLinkWhatsApp.
    EXPECT_LE(linkWhatsApp(*fila.first().responsavel.celular, texto).toEncoded().size(), kLimiteLinkWhatsApp);
    // The "copia e cola" line is a valid code of the total.
    const QString codigo = texto.section(u"PIX copia e cola:\n"_s, 1).section(u'\n', 0, 0);
    ASSERT_GT(codigo.size(), 4);
    // The last four characters must be the upper-case, zero-padded hex CRC16 of everything before
    // them.
    EXPECT_EQ(
        u"%1"_s.arg(pix::crc16(codigo.left(codigo.size() - 4).toLatin1()), 4, 16, QLatin1Char('0')).toUpper(),
        codigo.right(4));
    // Field 54, length 07, value 6150.00: the code carries the family's whole total.
    EXPECT_TRUE(codigo.contains(u"54076150.00"_s)) << codigo.toStdString();

    // Without a key the message has no PIX line.
    pix::PixSedeStore(testDb(), sessao).grava({});
    EXPECT_FALSE(LembreteStore(testDb(), sessao).mensagem(fila.first()).contains(u"PIX"_s));
}

TEST_F(CobrancaStoreDb, TheContactLogKeepsAReminderFromGoingTwiceAndASnoozeHoldsItUntilItsDay)
{
    parcela(joao, kDia.addDays(-5), "100.00");
    LembreteStore store(testDb(), sessao);
    QList<Lembrete> fila = store.fila(kDia);
    ASSERT_EQ(fila.size(), 1);
    store.registra(fila.first(), kDia, Canal::WhatsApp);
    // A second record for the same line on the same day is refused, even on another channel.
    EXPECT_EQ(recusa([&] { store.registra(fila.first(), kDia, Canal::Copia); }),
              u"Lembrete já enviado hoje para JOAO ADULTO"_s);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM cobranca_contato").toInt(), 1) << "the refused one left nothing";
    fila = store.fila(kDia);
    ASSERT_EQ(fila.size(), 1);
    ASSERT_TRUE(fila.first().contato.has_value()) << "the queue shows who was contacted";
    EXPECT_EQ(fila.first().contato->canal, Canal::WhatsApp);

    // Snoozed on its fifteenth day until the twentieth: gone in between, back on that day.
    const QDate dia15 = kDia.addDays(10);
    // kDia + 10 is 30/03/2026, fifteen days after Joao's due date, a schedule day.
    ASSERT_EQ(store.fila(dia15).size(), 1);
    // A snooze must end after the day it is given on, so ending on that same day is refused.
    EXPECT_EQ(recusa([&] { store.adia(store.fila(dia15).first(), dia15, dia15); }),
              u"A data para adiar deve ser posterior a 30/03/2026"_s);
    store.adia(store.fila(dia15).first(), dia15, kDia.addDays(15));
    // Two days into the snooze the line is held back, even though the schedule alone would not
    // bring it up that day either.
    EXPECT_TRUE(store.fila(kDia.addDays(12)).isEmpty());
    // kDia + 15 is twenty days overdue, not a schedule day. The line shows only because the snooze
    // ends that day.
    EXPECT_EQ(store.fila(kDia.addDays(15)).size(), 1) << "back on the snooze's last day";

    const QList<QVariantMap> historico = linhas(store.historico(joao));
    ASSERT_EQ(historico.size(), 2);
    // The snooze was logged after the WhatsApp contact, and the history lists it first.
    EXPECT_EQ(historico.at(0).value(u"canal"_s).toString(), u"ADIADO"_s);
    EXPECT_EQ(historico.at(1).value(u"canal"_s).toString(), u"WHATSAPP"_s);
    EXPECT_TRUE(linhas(store.historico(pedro)).isEmpty());
}

TEST_F(CobrancaStoreDb, ALaterShorterSnoozeWinsAndAPaidInstallmentIsNotReminded)
{
    const qint64 a = parcela(joao, kDia.addDays(-5), "100.00");
    // Forty days overdue is no schedule day. This installment joins Joao's line only because the
    // other one, five days overdue, is.
    const qint64 b = parcela(joao, kDia.addDays(-40), "50.00");
    LembreteStore store(testDb(), sessao);
    const QList<Lembrete> fila = store.fila(kDia);
    ASSERT_EQ(fila.size(), 1);
    ASSERT_EQ(fila.first().parcelas.size(), 2);

    // Snoozed for twenty days, then on the third day only until the fifth: back on the fifth.
    store.adia(fila.first(), kDia, kDia.addDays(20));
    ASSERT_TRUE(store.fila(kDia.addDays(3)).isEmpty());
    // The second snooze, given on the third day, ends on the fifth, before the first one's
    // twentieth. The fifth is ten days overdue, not a schedule day, so only the snooze's end can
    // bring the line back.
    store.adia(fila.first(), kDia.addDays(3), kDia.addDays(5));
    EXPECT_EQ(store.fila(kDia.addDays(5)).size(), 1) << "the newer, shorter snooze is in force";
    EXPECT_EQ(linhas(store.historico(joao)).size(), 2) << "the first snooze stays in the history";

    // One installment paid after the line was read: the reminder records the other only;
    // both paid: nothing is recorded and the desk is told.
    db::Query::execute(testDb(), u"UPDATE contas_receber SET status = 'L' WHERE id_contas_receber = :b"_s,
                       {{u":b"_s, b}});
    // The line was read before b was paid. The record keeps only the installments still open when
    // it is written.
    store.registra(fila.first(), kDia.addDays(5), Canal::Copia);
    EXPECT_EQ(
        escalar("SELECT GROUP_CONCAT(id_contas_receber) FROM cobranca_contato_parcela WHERE lembrete = 1")
            .toString(),
        QString::number(a));
    db::Query::execute(testDb(), u"UPDATE contas_receber SET status = 'L' WHERE id_contas_receber = :a"_s,
                       {{u":a"_s, a}});
    // With both installments paid, the stale line is refused and no contact is written for that
    // day.
    EXPECT_EQ(recusa([&] { store.registra(fila.first(), kDia.addDays(6), Canal::Copia); }),
              u"As parcelas desse lembrete não estão mais em aberto. Pesquise de novo."_s);
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM cobranca_contato WHERE dia = :d", {{u":d"_s, kDia.addDays(6)}}).toInt(),
        0);
}

TEST_F(CobrancaStoreDb, TheClubsScheduleAndMessageAreKept)
{
    {
        LembreteStore store(testDb(), sessao);
        // Nothing is saved yet, so the defaults come back: the -3, 0, 5, 15 schedule and the
        // standard template.
        EXPECT_EQ(store.parametros().dias, (QList<int>{-3, 0, 5, 15}));
        EXPECT_EQ(store.parametros().modelo, ParametrosCobranca::modeloPadrao());
        struct Caso
        {
            QList<int> dias;
            QString modelo;
            const char* mensagem;
        };
        // The limits checked: at least one day, days between -60 and 365, a template that is not
        // blank, and at most 1000 characters.
        const Caso casos[] = {
            {{}, u"X"_s, "Informe ao menos um dia de lembrete"},
            {{-61}, u"X"_s, "Os dias de lembrete devem ficar entre -60 e 365"},
            {{366}, u"X"_s, "Os dias de lembrete devem ficar entre -60 e 365"},
            {{0}, u"  "_s, "Preencha a mensagem do lembrete"},
            {{0}, QString(1001, u'x'), "A mensagem do lembrete deve ter no máximo 1000 caracteres"},
        };
        for (const Caso& c : casos)
            EXPECT_EQ(recusa([&] { store.gravaParametros({c.dias, c.modelo}); }), P(c.mensagem));
        // The days are saved sorted with the repeated 10 dropped, as the next store reads them
        // back as -1, 0, 10.
        store.gravaParametros({{10, -1, 10, 0}, u"Oi {responsavel}, total {total}"_s});
    }
    // Built after the first store is gone, so the values it sees must come from the base.
    LembreteStore outra(testDb(), sessao);
    EXPECT_EQ(outra.parametros().dias, (QList<int>{-1, 0, 10}));
    EXPECT_EQ(outra.parametros().modelo, u"Oi {responsavel}, total {total}"_s);
}

} // namespace
} // namespace tervano::test
