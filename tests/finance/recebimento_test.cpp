// Receiving a payment at the desk and undoing it: the amounts of a late payment, the
// installment and its cash-book line written together, codes that repeat, the receipt.
#include "core/dates.h"
#include "core/pixbrcode.h"
#include "core/recusa.h"
#include "core/store/pixsedestore.h"
#include "core/tfuncoes.h"
#include "finance/store/caixastore.h"
#include "finance/store/recebimentostore.h"
#include "finance/ui/recibo.h"
#include "finance/ui/tfrmrecebimento.h"
#include "finance/ui/tfrmreimpressaorecibo.h"
#include "reports/ui/reportoutput.h"
#include "tests/support/captura.h"
#include "tests/support/pontodefalha.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/contexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using finance::Atraso;
using finance::RecebimentoStore;

// The student whose coupons are received and how the cash book reads, for the store and the
// screen cases alike.
class ParcelasDoAluno : public AjudasDoBanco
{
protected:
    void insereDados()
    {
        usaModelosDoFonte();
        // The student takes the city and state ids of a city row named SAO PAULO, so the fixture's
        // data must hold that city; LIMIT 1 keeps it to a single student even if more than one
        // city row has that name.
        aluno = insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo) "
                       "SELECT 1, id_cidade, id_estado, 'ANA LUIZA', 'SIM' FROM cidade WHERE nome_cidade = "
                       "'SAO PAULO' LIMIT 1");
    }

    // Inserts one installment for the fixture's student and returns what insere gives back, which
    // the tests use as the installment's id. Defaults are 100.00, status "A" (the tests read "A"
    // as open and "L" as settled) and location 1. Amounts come in as text so the column receives
    // the exact decimal. insereDados must run first, or the row carries the student id 0.
    qint64 parcela(const char* codigo, const QDate& vencimento, const char* valor = "100.00",
                   const char* status = "A", qint64 sede = 1)
    {
        return insere("INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, "
                      "data_vencimento, valor, "
                      "status, codigo_barras) VALUES (:s, :a, 1, '2026-01-01', :v, :valor, :st, :c)",
                      {{u":s"_s, sede},
                       {u":a"_s, aluno},
                       {u":v"_s, vencimento},
                       {u":valor"_s, P(valor)},
                       {u":st"_s, P(status)},
                       {u":c"_s, P(codigo)}});
    }

    // Lists every cash-book row as "type amount" in insertion order, joined by commas, e.g. "E
    // 100.00,S 95.00". An empty table yields a null, which reads as an empty QString, so the tests
    // compare against QString() for "nothing written".
    static QString caixa()
    {
        return escalar("SELECT GROUP_CONCAT(CONCAT(tipo, ' ', valor) ORDER BY id_caixa) FROM caixa")
            .toString();
    }

    // Set by insereDados and read by parcela; it stays 0 until insereDados runs.
    qint64 aluno = 0;
};

// Store-only fixture: the store is driven directly, with no screen, dialogs or receipt output.
class RecebimentoStoreDb : public StoreDb, public ParcelasDoAluno
{
protected:
    void SetUp() override
    {
        // The base setup runs first so the database exists before the student is inserted.
        StoreDb::SetUp();
        insereDados();
    }

    // Each call builds a new store over the test database, so a test can call it more than once.
    RecebimentoStore store() { return RecebimentoStore(testDb(), funcoes, sessao); }
};

// Screen fixture: screens are opened through the main window, with late-payment settings that fix
// the expected totals.
class RecebimentoDb : public RegisterDb, public ParcelasDoAluno
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
        // Fine 2,00 and 0,10 per late day, written with decimal commas as in the settings file.
        // One day late on 100,00 gives 100,00 + 2,00 + 0,10 = 102,10, the total the screen cases
        // expect.
        dados->ini().setValue(u"ATRASO_PAGAMENTO"_s, u"MULTA"_s, u"2,00"_s);
        dados->ini().setValue(u"ATRASO_PAGAMENTO"_s, u"POR DIA"_s, u"0,10"_s);
        // Receipt width index 0, one of the two widths that have a receipt template, so receipts
        // come out unless a case changes it.
        dados->ini().setValue(u"IMPRESSORA_TAMANHO"_s, u"INDICE"_s, u"0"_s);
        // Location 1, the same location parcela uses by default, so searches find the
        // installments.
        sessao = sessaoNaSede(u"1"_s);
    }

    RecebimentoStore store() { return RecebimentoStore(testDb(), funcoes, sessao); }

    // Opens screen code 18 with dialogs suppressed, then sends each receipt into recibos instead
    // of printing it, so tests can count receipts. It returns null if the window found is not a
    // receiving screen, so callers assert on the result.
    finance::TFrmRecebimento* abreRecebimento()
    {
        RespostasSemModais semMensagem;
        EXPECT_TRUE(principal->abreTelaPorCodigo(18));
        auto* tela = qobject_cast<finance::TFrmRecebimento*>(this->tela("TFrmRecebimento"));
        if (tela)
            tela->recibo().defineSaida([this](const reports::PreparedReport& r) { recibos.push_back(r); });
        return tela;
    }

    static QString rotulo(QWidget* tela, const char* nome) { return filho<QLabel>(tela, nome)->text(); }

    Session sessao;
    TFuncoes funcoes{testDb()};
    std::vector<reports::PreparedReport> recibos;
};

// The due date shared by every case. Payment dates are set relative to it.
const QDate kVencimento(2026, 3, 10);

TEST(Atraso, LateDaysCountEveryCalendarDayAndTheFineOnce)
{
    // Amounts in cents: 100,00 due, 2,00 fine, 0,10 per late day.
    const Money cem = Money::fromCents(10000), multa = Money::fromCents(200), porDia = Money::fromCents(10);
    struct Caso
    {
        QDate pagamento;
        int dias;
        qint64 total;
    };
    // Traces: paying before or on the due date gives 0 days and no fine. One day late gives 10000
    // + 200 + 10 = 10210. On 14 March, four calendar days after 10 March, the weekend included, it
    // gives 10000 + 200 + 4 × 10 = 10240.
    const Caso casos[] = {{kVencimento.addDays(-5), 0, 10000},
                          {kVencimento, 0, 10000},
                          {kVencimento.addDays(1), 1, 10210},
                          {QDate(2026, 3, 14), 4, 10240} /* across a weekend */};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pagamento.toString(Qt::ISODate).toStdString());
        const Atraso a = Atraso::calcula(cem, kVencimento, c.pagamento, multa, porDia);
        EXPECT_EQ(a.dias, c.dias);
        EXPECT_EQ(a.total.cents(), c.total);
        // The fine is charged once, whatever the number of days, and only when there is a delay.
        EXPECT_EQ(a.multa.cents(), c.dias ? 200 : 0);
    }
}

TEST_F(RecebimentoDb, TheDeskReceivesACouponAsTheCasesSay)
{
    struct Caso
    {
        const char* nome;
        QDate pagamento;
        const char* desconto;
        QStringList mensagens; // after the confirmation question
        const char* atraso;
        const char* total;
        const char* caixa; // empty: nothing settled
    };
    // Discount equal to the total settles the installment and writes a cash line of 0.00. A
    // discount of 100,01 against 100,00 is refused, so nothing is written and the status stays
    // "A".
    const Caso casos[] = {
        {"on time", kVencimento, "", {}, "Sem atraso", "R$ 100,00", "E 100.00"},
        {"one day late", kVencimento.addDays(1), "", {}, "1 dia(s)", "R$ 102,10", "E 102.10"},
        {"discount equal to the total",
         kVencimento.addDays(1),
         "102,10",
         {},
         "1 dia(s)",
         "R$ 102,10",
         "E 0.00"},
        {"discount above the total",
         kVencimento,
         "100,01",
         {u"O valor do desconto não pode ser maior do que o valor da parcela"_s},
         "Sem atraso",
         "R$ 100,00",
         ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Both tables are emptied for each case so that caixa() and the single-row queries below
        // see only this case's rows.
        db::Query::execute(testDb(), u"DELETE FROM contas_receber"_s);
        db::Query::execute(testDb(), u"DELETE FROM caixa"_s);
        parcela("7890000000017", kVencimento);
        finance::TFrmRecebimento* tela = abreRecebimento();
        ASSERT_NE(tela, nullptr);
        preenche(tela, "EdtCodigoBarras", u"7890000000017"_s);
        // The date is typed as bare digits, day first, as the field receives it.
        preenche(tela, "EdtDataPagamento", c.pagamento.toString(u"ddMMyyyy"_s));
        {
            RespostasSemModais semMensagem;
            tela->pesquisar();
        }
        EXPECT_EQ(rotulo(tela, "LblAluno"), u"ANA LUIZA"_s);
        EXPECT_EQ(rotulo(tela, "LblAtraso"), P(c.atraso));
        EXPECT_EQ(rotulo(tela, "LblTotal"), P(c.total));
        preenche(tela, "MeDesconto", P(c.desconto));
        // A screenshot is taken only for the late case without a discount.
        if (c.pagamento != kVencimento && !*c.desconto)
            salvaCaptura(tela, u"recebimento"_s);
        // Answers the confirmation with "&Sim" so gravar goes on to settle.
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        tela->gravar();
        // Gives queued events time to run, so messages raised after the confirmation are captured
        // too.
        QTest::qWait(5);
        QStringList depoisDaPergunta = respostas.textos();
        // The confirmation question is dropped so that only messages raised after it are compared
        // with the case.
        if (!depoisDaPergunta.isEmpty() && depoisDaPergunta.first().startsWith(u"Confirma"_s))
            depoisDaPergunta.removeFirst();
        EXPECT_EQ(depoisDaPergunta, c.mensagens);
        EXPECT_EQ(caixa(), P(c.caixa));
        // The installment is settled ("L") exactly when a cash line was written, and stays "A"
        // when the case expects none.
        EXPECT_EQ(escalar("SELECT status FROM contas_receber").toString(),
                  QString::fromLatin1(*c.caixa ? "L" : "A"));
        if (*c.caixa) {
            EXPECT_EQ(escalar("SELECT descricao FROM caixa").toString(),
                      u"RECEBIMENTO ALUNO ANA LUIZA / CÓDIGO DE BARRAS 7890000000017"_s);
        }
        tela->close();
    }
    // The refused discount prints nothing, so three cases give three receipts.
    EXPECT_EQ(recibos.size(), 3u) << "one receipt per payment";
}

TEST_F(RecebimentoStoreDb, ThePaymentMethodGoesToTheCashEntryAndAnUnknownOneSettlesNothing)
{
    const QString id = QString::number(parcela("7890000000017", kVencimento));
    RecebimentoStore s = store();
    // Unknown letters, the empty string and a valid letter followed by a space are all refused
    // with the same message.
    for (const char* codigo : {"X", "", "C "}) {
        SCOPED_TRACE(codigo);
        try {
            s.recebe(id, kVencimento, Money(), Money(), Money(), P(codigo));
            ADD_FAILURE() << "settled with an unknown method";
        } catch (const Recusa& r) {
            EXPECT_EQ(r.mensagem(), finance::CaixaStore::kFormaInvalida);
        }
    }
    // After the refusals the installment is still open and the cash book is empty.
    EXPECT_EQ(escalar("SELECT status FROM contas_receber").toString(), u"A"_s);
    EXPECT_EQ(caixa(), QString());

    // The same installment is used for every method, because reabre leaves it open for the next
    // pass.
    for (const char* codigo : {"D", "P", "T"}) {
        SCOPED_TRACE(codigo);
        s.recebe(id, kVencimento, Money(), Money(), Money(), P(codigo));
        EXPECT_EQ(escalar("SELECT forma_pagamento FROM caixa ORDER BY id_caixa DESC LIMIT 1").toString(),
                  P(codigo));
        s.reabre(id);
        // The money goes back the way it came: a PIX given back never leaves the drawer.
        EXPECT_EQ(escalar("SELECT CONCAT(tipo, forma_pagamento) FROM caixa ORDER BY id_caixa DESC LIMIT 1")
                      .toString(),
                  u"S"_s + P(codigo));
    }
}

// Checks the status line after a payment: the amount, the method, and why no receipt came out.
TEST_F(RecebimentoDb, TheDeskSaysWhatWasTakenInHowAndWhyNoReceiptCameOut)
{
    struct Caso
    {
        const char* nome;
        const char* forma;  // chosen on the screen
        const char* indice; // receipt width in the settings file
        bool imprime;       // "Imprime Recibo" ticked
        const char* codigo; // stored in the cash entry
        const char* status;
        bool semLargura; // the line also says why no receipt came out
        size_t recibos;
    };
    // Reason appended to the status line when a receipt was asked for but the width has no
    // template.
    const char* const semLargura = "Recibo não impresso: escolha a largura do papel do recibo nos parâmetros";
    // Widths "0" and "1" print. An empty width or "2" prints nothing and adds the reason, unless
    // the box asking for a receipt is unticked.
    const Caso casos[] = {
        {"cash, receipt printed", "DINHEIRO", "0", true, "D", "Pagamento registrado: R$ 102,10 em DINHEIRO",
         false, 1},
        {"PIX, receipt printed", "PIX", "1", true, "P", "Pagamento registrado: R$ 102,10 em PIX", false, 1},
        {"card, no width", "CARTÃO", "", true, "T", "Pagamento registrado: R$ 102,10 em CARTÃO", true, 0},
        {"PIX, another width", "PIX", "2", true, "P", "Pagamento registrado: R$ 102,10 em PIX", true, 0},
        {"no width but no receipt asked", "PIX", "", false, "P", "Pagamento registrado: R$ 102,10 em PIX",
         false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        db::Query::execute(testDb(), u"DELETE FROM contas_receber"_s);
        db::Query::execute(testDb(), u"DELETE FROM caixa"_s);
        recibos.clear();
        parcela("7890000000017", kVencimento);
        // Written before the screen opens, since each case sets its own width.
        dados->ini().setValue(u"IMPRESSORA_TAMANHO"_s, u"INDICE"_s, P(c.indice));
        finance::TFrmRecebimento* tela = abreRecebimento();
        ASSERT_NE(tela, nullptr);
        auto* forma = filho<QComboBox>(tela, "CbFormaPagamento");
        EXPECT_EQ(forma->currentText(), u"DINHEIRO"_s) << "cash unless the clerk says otherwise";
        EXPECT_EQ(rotulo(tela, "LblStatus"), QString());
        preenche(tela, "EdtCodigoBarras", u"7890000000017"_s);
        preenche(tela, "EdtDataPagamento", kVencimento.addDays(1).toString(u"ddMMyyyy"_s));
        {
            RespostasSemModais semMensagem;
            tela->pesquisar();
        }
        // The method is chosen by its visible text; the stored code is a single letter (D, P, T).
        forma->setCurrentIndex(forma->findText(P(c.forma)));
        filho<QCheckBox>(tela, "ChkImprimeRecibo")->setChecked(c.imprime);
        {
            RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
            tela->gravar();
            QTest::qWait(5);
            // Only the confirmation appears as a box; the outcome goes to the status line.
            EXPECT_EQ(respostas.textos(),
                      QStringList{u"Confirma a baixa do pagamento para a parcela pesquisada?"_s})
                << "the status line, not a box";
        }
        // One day late: 102,10, stored with the method's letter.
        EXPECT_EQ(escalar("SELECT CONCAT(forma_pagamento, ' ', valor) FROM caixa").toString(),
                  P(c.codigo) + u" 102.10"_s);
        EXPECT_EQ(rotulo(tela, "LblStatus"),
                  c.semLargura ? P(c.status) + u". "_s + P(semLargura) : P(c.status));
        EXPECT_EQ(recibos.size(), c.recibos);
        EXPECT_EQ(forma->currentText(), u"DINHEIRO"_s) << "the next payment starts as cash again";
        // Screenshots are taken of the no-width case with an empty width and of a printed PIX
        // payment.
        if (c.semLargura && *c.indice == 0)
            salvaCaptura(tela, u"recebimento_sem_recibo"_s);
        else if (*c.forma == 'P' && c.recibos == 1)
            salvaCaptura(tela, u"recebimento_status"_s);

        // The next search starts a new payment: the line no longer speaks of the last one.
        parcela("7890000000024", kVencimento);
        // Searching for a second installment must clear the status line left by the first payment.
        preenche(tela, "EdtCodigoBarras", u"7890000000024"_s);
        {
            RespostasSemModais semMensagem;
            tela->pesquisar();
        }
        EXPECT_EQ(rotulo(tela, "LblStatus"), QString());
        tela->close();
    }
}

TEST_F(RecebimentoStoreDb, TwoOpenInstallmentsWithOneCodeAreSettledOneAtATime)
{
    // Inserted first and due a year later, so it gets the lower id.
    const qint64 depois = parcela("1234567890128", kVencimento.addYears(1));
    const qint64 antes = parcela("1234567890128", kVencimento);
    // Due a month earlier than either, but at another location, so the search must skip it.
    parcela("1234567890128", kVencimento.addMonths(-1), "100.00", "A", insereOutraSede());
    RecebimentoStore s = store();
    const std::optional<finance::ParcelaDoCodigo> achada = s.procuraAberta(u"1234567890128"_s);
    ASSERT_TRUE(achada);
    // The earliest due date at this location wins, not the lower id and not the earlier date at
    // the other location.
    EXPECT_EQ(achada->id.toLongLong(), antes) << "the one due first, in this location";
    s.recebe(achada->id, kVencimento, Money(), Money(), Money());
    // Ordered by id: the later installment, inserted first, is still open; the earlier one is
    // settled.
    EXPECT_EQ(
        escalar(
            "SELECT GROUP_CONCAT(status ORDER BY id_contas_receber) FROM contas_receber WHERE id_sede = 1")
            .toString(),
        u"A,L"_s);
    EXPECT_EQ(caixa(), u"E 100.00"_s);
    // With the first one settled, the same code now leads to the later installment.
    EXPECT_EQ(s.procuraAberta(u"1234567890128"_s)->id.toLongLong(), depois);

    // A second settlement of the row already paid (another desk, a stale screen) is refused.
    try {
        // The id of the row already settled is reused.
        s.recebe(achada->id, kVencimento, Money(), Money(), Money());
        ADD_FAILURE() << "settled twice";
    } catch (const Recusa& r) {
        EXPECT_EQ(r.mensagem(), RecebimentoStore::kSemParcelaAberta);
    }
    // The refusal wrote no second cash line.
    EXPECT_EQ(caixa(), u"E 100.00"_s);
}

TEST_F(RecebimentoStoreDb, AFailureBetweenTheTwoWritesLeavesNeither)
{
    const QString id = QString::number(parcela("7890000000017", kVencimento));
    RecebimentoStore s = store();
    // The installment's update has run; the cash-book line has not.
    const auto falhaAposAParcela = [] {
        // The hook throws right after the installment's UPDATE, before the cash line is written.
        return aposEscrita(u"UPDATE contas_receber"_s, [] { throw std::runtime_error("falha de teste"); });
    };
    {
        // The failure point lasts only for this scope, so later calls run normally.
        PontoDeFalha ponto(falhaAposAParcela());
        EXPECT_ANY_THROW(
            s.recebe(id, kVencimento.addDays(1), Money::fromCents(200), Money::fromCents(10), Money()));
    }
    // CONCAT_WS skips nulls, so "A" alone means the interest and payment date written by the
    // UPDATE were rolled back with it.
    EXPECT_EQ(
        escalar("SELECT CONCAT_WS('/', status, juros, data_recebimento) FROM contas_receber").toString(),
        u"A"_s);
    EXPECT_EQ(caixa(), QString());

    // Settles normally, then the same failure is injected into reabre.
    s.recebe(id, kVencimento, Money(), Money(), Money());
    {
        PontoDeFalha ponto(falhaAposAParcela());
        EXPECT_ANY_THROW(s.reabre(id));
    }
    // The reopening's UPDATE was rolled back: still settled, with no exit line.
    EXPECT_EQ(escalar("SELECT status FROM contas_receber").toString(), u"L"_s);
    EXPECT_EQ(caixa(), u"E 100.00"_s);
}

TEST_F(RecebimentoDb, ReopeningGivesBackTheAmountLessTheDiscountAndTheCouponCanBePaidAgain)
{
    const QString id = QString::number(parcela("7890000000017", kVencimento));
    RecebimentoStore s = store();
    // 100,00 due, 3 days late at 1,00 a day, 2,00 fine, 5,00 discount: 100,00 taken in.
    s.recebe(id, kVencimento.addDays(3), Money::fromCents(200), Money::fromCents(100), Money::fromCents(500));
    // 100,00 + 3,00 interest + 2,00 fine − 5,00 discount = 100,00.
    EXPECT_EQ(caixa(), u"E 100.00"_s);

    // Screen code 19 is the reopening screen, opened with dialogs suppressed.
    auto* tela = [&] {
        RespostasSemModais semMensagem;
        EXPECT_TRUE(principal->abreTelaPorCodigo(19));
        return this->tela("TFrmReaberturaParcela");
    }();
    ASSERT_NE(tela, nullptr);
    preenche(tela, "EdtCodigoBarras", u"7890000000017"_s);
    clicaBotao(tela, "BtnPesquisar");
    EXPECT_EQ(rotulo(tela, "LblValor"), u"R$ 100,00"_s);
    EXPECT_EQ(rotulo(tela, "LblDesconto"), u"R$ 5,00"_s);
    salvaCaptura(tela, u"reabertura"_s);
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clicaBotao(tela, "BtnGravar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), (QStringList{u"Confirma a reabertura da parcela pesquisada?"_s,
                                                   u"Reabertura realizada com sucesso !"_s}));
    }
    // The exit is 100,00 less the 5,00 discount, 95,00, even though 100,00 was taken in.
    EXPECT_EQ(caixa(), u"E 100.00,S 95.00"_s);
    // CONCAT_WS drops nulls, so "A" alone means the payment date, interest, fine and discount were
    // all cleared.
    EXPECT_EQ(
        escalar("SELECT CONCAT_WS('/', status, data_recebimento, juros, multa, desconto) FROM contas_receber")
            .toString(),
        u"A"_s);
    {
        // A second search finds no settled installment, and the message shown is the store's
        // kSemParcelaPaga.
        RespondeModais respostas;
        preenche(tela, "EdtCodigoBarras", u"7890000000017"_s);
        clicaBotao(tela, "BtnPesquisar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{RecebimentoStore::kSemParcelaPaga})
            << "nothing left to reopen";
    }
    ASSERT_TRUE(s.procuraAberta(u"7890000000017"_s));
    // Paid again on time, it adds another entry of 100,00.
    s.recebe(id, kVencimento, Money(), Money(), Money());
    EXPECT_EQ(caixa(), u"E 100.00,S 95.00,E 100.00"_s);
}

TEST_F(RecebimentoDb, TheReprintShowsWhatWasReceivedDiscountIncluded)
{
    const QString id = QString::number(parcela("7890000000017", kVencimento));
    // Same payment as the reopening test: 3 days late at 1,00 a day, 2,00 fine, 5,00 discount.
    store().recebe(id, kVencimento.addDays(3), Money::fromCents(200), Money::fromCents(100),
                   Money::fromCents(500));
    ui::Tela* tela = [&] {
        RespostasSemModais semMensagem;
        // Screen code 26 is the reprint screen. Its receipts are sent into recibos below.
        EXPECT_TRUE(principal->abreTelaPorCodigo(26));
        return this->tela("TFrmReimpressaoRecibo");
    }();
    ASSERT_NE(tela, nullptr);
    auto* reimpressao = qobject_cast<finance::TFrmReimpressaoRecibo*>(tela);
    reimpressao->recibo().defineSaida([this](const reports::PreparedReport& r) { recibos.push_back(r); });
    preenche(tela, "DblCbAluno", u"ANA LUIZA"_s);
    {
        RespostasSemModais semMensagem;
        clicaBotao(tela, "BtnPesquisar");
    }
    auto* lista = filho<QTreeWidget>(tela, "LvDados");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    // Column 6 holds the amount received.
    EXPECT_EQ(lista->topLevelItem(0)->text(6), u"100,00"_s) << "100,00 + 3,00 + 2,00 - 5,00";
    {
        // Printing with no row selected only asks the clerk to choose one.
        RespondeModais respostas;
        clicaBotao(tela, "BtnImprimir");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{u"Escolha a parcela a ser reimpressa"_s});
    }
    lista->setCurrentItem(lista->topLevelItem(0));
    clicaBotao(tela, "BtnImprimir");
    ASSERT_EQ(recibos.size(), 1u);
    QTemporaryDir pasta;
    // The receipt is written to a PDF and its text is searched, so layout breaks do not matter.
    reports::ReportOutput::writePdf(recibos.front(), pasta.filePath(u"r.pdf"_s));
    const QString texto = textoDoPdf(pasta.filePath(u"r.pdf"_s)).simplified();
    for (const char* esperado : {"DESCONTO R$ 5,00", "TOTAL R$ 100,00", "JUROS R$ 3,00", "MULTA R$ 2,00"})
        EXPECT_TRUE(texto.contains(P(esperado))) << esperado << " in " << texto.toStdString();
    salvaCaptura(tela, u"reimpressao_recibo"_s);
}

// The desk's day: a coupon received on the receiving screen shows in the cash book's day
// panel; reopened, the offsetting exit shows there too.
TEST_F(RecebimentoDb, AReceivedCouponAndItsReopeningShowInTheDaysCashBook)
{
    // Due today, so a payment at the desk is on time: 100,00 in and, reopened with no discount,
    // 100,00 out.
    parcela("7890000000017", QDate::currentDate());
    finance::TFrmRecebimento* tela = abreRecebimento();
    ASSERT_NE(tela, nullptr);
    preenche(tela, "EdtCodigoBarras", u"7890000000017"_s);
    tela->pesquisar();
    {
        RespondeModais sim(RespondeModais::pressiona(u"&Sim"_s));
        tela->gravar();
        QTest::qWait(5);
    }
    tela->close();
    const QString id = escalar("SELECT id_contas_receber FROM contas_receber").toString();
    store().reabre(id);

    // Screen 44 is the cash-book list; its day panel shows today's totals.
    ui::Tela* caixa = abreLista(44, "TFrmCaixaListagem");
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(rotulo(caixa, "LblDia"), toScreenDate(QDate::currentDate()));
    EXPECT_EQ(rotulo(caixa, "LblEntradas"), u"100,00"_s);
    EXPECT_EQ(rotulo(caixa, "LblSaidas"), u"100,00"_s);
    // Entry and exit cancel out.
    EXPECT_EQ(rotulo(caixa, "LblSaldo"), u"0,00"_s);
    // The reopening prints nothing; only the payment made one receipt, at width 0.
    EXPECT_EQ(recibos.size(), 1u);
}

TEST_F(RecebimentoDb, SettingsThatAreNotAmountsSettleNothing)
{
    parcela("7890000000017", kVencimento);
    // The per-day value contains a letter, so it cannot be read as an amount.
    dados->ini().setValue(u"ATRASO_PAGAMENTO"_s, u"POR DIA"_s, u"0,1O"_s);
    finance::TFrmRecebimento* tela = abreRecebimento();
    ASSERT_NE(tela, nullptr);
    preenche(tela, "EdtCodigoBarras", u"7890000000017"_s);
    RespondeModais respostas;
    tela->pesquisar();
    QTest::qWait(5);
    // Searching raises exactly one message, and it names the bad key.
    ASSERT_EQ(respostas.textos().size(), 1);
    EXPECT_TRUE(respostas.textos().first().contains(u"POR DIA"_s))
        << respostas.textos().first().toStdString();
    // The save button stays disabled, so nothing can be settled.
    EXPECT_FALSE(filho<QPushButton>(tela, "BtnGravar")->isEnabled());
    EXPECT_EQ(caixa(), QString());
}

TEST_F(RecebimentoStoreDb, TheReceiptPrintsOnBothRollsAndNotForAnotherWidth)
{
    // The last amount matches the others: 1.234,50 + 0,30 + 2,00 − 5,00 = 1.231,80.
    const finance::DadosRecibo d{
        u"ANA LUIZA"_s,       kVencimento,           QDate(2026, 12, 13),   Money::fromCents(123450),
        Money::fromCents(30), Money::fromCents(200), Money::fromCents(500), Money::fromCents(123180)};
    // Both widths that have a template must carry every value.
    for (const char* indice : {"0", "1"}) {
        SCOPED_TRACE(indice);
        const QString modelo = finance::Recibo::modelo(P(indice));
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(u"recibo.pdf"_s);
        reports::ReportOutput::writePdf(finance::Recibo::prepara(modelo, d, sessao), pdf);
        const QString texto = textoDoPdf(pdf).simplified();
        for (const char* esperado :
             {"RECIBO DE PAGAMENTO", "ANA LUIZA", "10/03/2026", "13/12/2026", "R$ 1.234,50", "R$ 0,30",
              "R$ 2,00", "R$ 5,00", "R$ 1.231,80", "SEDE PRINCIPAL"})
            EXPECT_TRUE(texto.contains(P(esperado))) << esperado << " in " << texto.toStdString();
        // Page images are made only when the capture folder variable is set; the file name carries
        // the template name.
        if (qEnvironmentVariableIsSet("TERVANO_CAPTURAS"))
            QProcess::execute(
                u"pdftoppm"_s,
                {u"-png"_s, u"-r"_s, u"100"_s, pdf,
                 QDir(qEnvironmentVariable("TERVANO_CAPTURAS")).filePath(u"recibo_"_s + modelo)});
    }
    // Any other width, and an empty one, gives no template name.
    EXPECT_TRUE(finance::Recibo::modelo(u"2"_s).isEmpty());
    EXPECT_TRUE(finance::Recibo::modelo(QString()).isEmpty());
}

TEST_F(RecebimentoDb, WithAPixKeyTheDeskShowsTheCodeOfTheAmountToReceive)
{
    parcela("7890000000017", kVencimento);
    finance::TFrmRecebimento* tela = abreRecebimento();
    ASSERT_NE(tela, nullptr);
    const auto pesquisa = [&] {
        preenche(tela, "EdtCodigoBarras", u"7890000000017"_s);
        preenche(tela, "EdtDataPagamento", kVencimento.addDays(1).toString(u"ddMMyyyy"_s));
        RespostasSemModais semMensagem;
        tela->pesquisar();
    };
    pesquisa();
    // With no key saved for the location, the code is empty and there is no QR image.
    EXPECT_EQ(tela->codigoPix(), QString()) << "no key, no code";
    EXPECT_TRUE(filho<QLabel>(tela, "LblQrPix")->pixmap().isNull());

    ui::Contexto& c = principal->contexto();
    // Saves a key for the session's location, so the next search can build a code.
    pix::PixSedeStore(c.conexao, c.sessao).grava({u"529.982.247-25"_s, u"Academia"_s, u"Santos"_s});
    pesquisa();
    // One day late: 102,10; with a discount of 2,10 the code is of 100,00.
    EXPECT_EQ(tela->codigoPix(), pix::payload({u"52998224725"_s, u"ACADEMIA"_s, u"SANTOS"_s,
                                               Money::fromCents(10210), u"7890000000017"_s}));
    preenche(tela, "MeDesconto", u"2,10"_s);
    // Enter in the discount field raises no message and rebuilds the code.
    EXPECT_EQ(enter(tela, "MeDesconto"), QStringList{});
    // 102,10 − 2,10 = 100,00, now in the code's amount.
    EXPECT_TRUE(tela->codigoPix().contains(u"5406100.00"_s));
    EXPECT_FALSE(filho<QLabel>(tela, "LblQrPix")->pixmap().isNull());
    salvaCaptura(tela, u"recebimento_pix"_s);
    // Clearing the screen also clears the code.
    clicaBotao(tela, "BtnLimpar");
    EXPECT_EQ(tela->codigoPix(), QString());
}

} // namespace
} // namespace tervano::test
