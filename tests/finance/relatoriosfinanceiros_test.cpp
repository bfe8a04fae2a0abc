// The period reports of the location's money: the frame's checks and messages, the rows
// each report takes (location, status, active students), their printed groups and totals,
// and two desks running the payables-versus-receivables report at the same time.
#include "db/database.h"
#include "finance/store/relatoriosfinanceirosstore.h"
#include "reports/engine/dataset.h"
#include "reports/ui/relatorioprogressivo.h"
#include "reports/ui/reportoutput.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"

#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// The location's and the other location's students, installments and bills, for the store
// and the screen cases alike.
class MovimentosDoPeriodo : public AjudasDoBanco
{
protected:
    // Called from both SetUp overrides after the base SetUp. Location 1 is the main location and
    // sede2 is the other one, so every report for location 1 has rows from the other location that
    // it must leave out.
    void insereDados()
    {
        usaModelosDoFonte();
        // Kept in the field so the store test can open a session in the other location.
        sede2 = insereOutraSede();
        const qint64 ana = aluno("ANA LUIZA", "SIM", 1);
        const qint64 bruno = aluno("BRUNO INATIVO", "NAO", 1);
        const qint64 carla = aluno("CARLA NORTE", "SIM", sede2);
        // March open installments. The receivables report for active students of location 1 counts
        // 300 + 50 = 350. The payables-versus-receivables report also takes the inactive student,
        // for 300 + 50 + 70 = 420. Carla's 500 and the April 300 fall outside both.
        parcela(ana, QDate(2026, 3, 10), "300.00", "A");
        parcela(ana, QDate(2026, 3, 11), "50.00", "A");
        parcela(bruno, QDate(2026, 3, 11), "70.00", "A");
        parcela(carla, QDate(2026, 3, 10), "500.00", "A", sede2);
        parcela(ana, QDate(2026, 4, 10), "300.00", "A");
        // Paid with interest and fine; paid then superseded by a new booklet, with a discount;
        // superseded unpaid; cancelled by a plan change.
        parcela(ana, QDate(2026, 2, 10), "100.00", "L", 1, QDate(2026, 3, 2), "1.50", "2.00", nullptr);
        // Received on 3 March with a 5.00 discount, so the receipts report shows 80 - 5 = 75,00.
        // With the February installment above (100 + 1,50 + 2,00 = 103,50), it totals 178,50.
        parcela(ana, QDate(2026, 3, 1), "80.00", "N", 1, QDate(2026, 3, 3), nullptr, nullptr, "5.00");
        parcela(ana, QDate(2026, 3, 12), "80.00", "N");
        parcela(ana, QDate(2026, 3, 12), "80.00", "C");
        // Received in the other location, so the 700,00 must not reach location 1's receipts
        // report.
        parcela(carla, QDate(2026, 3, 1), "700.00", "L", sede2, QDate(2026, 3, 2));
        // Only the unpaid bill of location 1 enters the payables-versus-receivables report. That
        // gives a balance of 420 - 120 = 300 for March.
        conta("ALUGUEL", QDate(2026, 3, 10), "120.00", "NAO", 1);
        conta("LUZ", QDate(2026, 3, 10), "30.00", "SIM", 1, QDate(2026, 3, 9));
        conta("AGUA NORTE", QDate(2026, 3, 10), "999.00", "NAO", sede2);
    }

    // Copies the city and state from the first city row named SAO PAULO and returns the new
    // student's id.
    static qint64 aluno(const char* nome, const char* ativo, qint64 sede)
    {
        return insere(
            "INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo) "
            "SELECT :s, id_cidade, id_estado, :n, :a FROM cidade WHERE nome_cidade = 'SAO PAULO' LIMIT 1",
            {{u":s"_s, sede}, {u":n"_s, P(nome)}, {u":a"_s, P(ativo)}});
    }

    // A null pointer becomes a null QVariant of type QString, so the column is bound as NULL
    // instead of as a text value.
    static QVariant valor(const char* texto)
    {
        return texto ? QVariant(P(texto)) : QVariant(QMetaType(QMetaType::QString));
    }

    // The emission date is always 2026-01-02 and the user is always 1. That is why the reports
    // print 02/01/2026 as the emission date. An invalid receipt date is stored as NULL.
    static void parcela(qint64 aluno, QDate vencimento, const char* v, const char* status, qint64 sede = 1,
                        QDate recebimento = {}, const char* juros = nullptr, const char* multa = nullptr,
                        const char* desconto = nullptr)
    {
        insere(
            "INSERT INTO contas_receber (id_sede, id_aluno, id_usuario, data_emissao, data_vencimento, "
            "valor, status, "
            "data_recebimento, juros, multa, desconto) VALUES (:s, :a, 1, '2026-01-02', :v, :valor, :st, :r, "
            ":j, :m, :d)",
            {{u":s"_s, sede},
             {u":a"_s, aluno},
             {u":v"_s, vencimento},
             {u":valor"_s, P(v)},
             {u":st"_s, P(status)},
             {u":r"_s, recebimento.isValid() ? QVariant(recebimento) : QVariant(QMetaType(QMetaType::QDate))},
             {u":j"_s, valor(juros)},
             {u":m"_s, valor(multa)},
             {u":d"_s, valor(desconto)}});
    }

    // Same pattern as parcela: an invalid payment date is bound as a null date.
    static void conta(const char* descricao, QDate vencimento, const char* v, const char* paga, qint64 sede,
                      QDate pagamento = {})
    {
        insere(
            "INSERT INTO contas_pagar (id_sede, descricao, data_vencimento, valor, paga, data_pagamento) "
            "VALUES (:s, :d, :v, :valor, :p, :dp)",
            {{u":s"_s, sede},
             {u":d"_s, P(descricao)},
             {u":v"_s, vencimento},
             {u":valor"_s, P(v)},
             {u":p"_s, P(paga)},
             {u":dp"_s, pagamento.isValid() ? QVariant(pagamento) : QVariant(QMetaType(QMetaType::QDate))}});
    }

    // Id of the other location; it stays 0 until insereDados runs.
    qint64 sede2 = 0;
};

// Store-level fixture: the database and the rows, with no screens.
class RelatoriosFinanceirosStoreDb : public StoreDb, public MovimentosDoPeriodo
{
protected:
    // The base SetUp runs first so the database exists before the rows go in.
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }
};

// Screen-level fixture: the same rows, with the report screens opened through RegisterDb.
class RelatoriosFinanceirosDb : public RegisterDb, public MovimentosDoPeriodo
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the database exists before the rows go in.
        RegisterDb::SetUp();
        insereDados();
    }

    // Types the period (and the paid state, on the payables report) and presses Gerar;
    // returns the messages shown.
    static QStringList gera(ui::Tela* relatorio, const char* inicial, const char* final,
                            const char* status = nullptr)
    {
        preenche(relatorio, "EdtDataInicial", P(inicial));
        preenche(relatorio, "EdtDataFinal", P(final));
        // A null status leaves CbStatus untouched; the receivables screens are driven without it.
        if (status)
            preenche(relatorio, "CbStatus", P(status));
        // Created before the click so any message box raised by Gerar is answered and its text
        // recorded.
        RespondeModais respostas;
        clicaBotao(relatorio, "BtnGerar");
        // Lets queued events run before the messages are read.
        QTest::qWait(5);
        return respostas.textos();
    }

    // The lines of the PDF that match each pattern, in that order.
    static void confereOrdem(const QString& texto, std::initializer_list<const char*> padroes)
    {
        // Each search starts one past the previous match's start, so the patterns must appear in
        // the listed order. A pattern that is missing gives -1 and fails the check. anterior then
        // keeps its value, so the later patterns are still looked for after the last match.
        int anterior = -1;
        for (const char* padrao : padroes) {
            const int p = texto.indexOf(QRegularExpression(P(padrao)), anterior + 1);
            EXPECT_GT(p, anterior) << padrao << "\n" << texto.toStdString();
            if (p >= 0)
                anterior = p;
        }
    }
};

TEST_F(RelatoriosFinanceirosDb, EachScreenChecksTheDatesAndItsOwnControlsBeforeReadingAnything)
{
    // A null status means the field is never typed in. mensagem is the only message expected.
    struct Caso
    {
        int codigo;
        const char* classe;
        const char* inicial;
        const char* final;
        const char* status;
        const char* mensagem;
    };
    const char* const semDados = "Não há dados para as datas selecionadas";
    // 31022026 is an impossible date and 99992026 an impossible month, and both are refused. A
    // reversed period passes the checks and ends in the no-data message.
    const Caso casos[] = {
        {22, "TFrmContasReceberRelatorio", "", "", nullptr, "Preencha a data inicial"},
        {22, "TFrmContasReceberRelatorio", "01032026", "", nullptr, "Preencha a data final"},
        {22, "TFrmContasReceberRelatorio", "31022026", "31032026", nullptr, "Data inválida"},
        {22, "TFrmContasReceberRelatorio", "01032026", "99992026", nullptr, "Data inválida"},
        {22, "TFrmContasReceberRelatorio", "31032026", "01032026", nullptr, semDados},
        {23, "TFrmContasPagarRelatorio", "01032026", "31032026", "", "Preencha com SIM ou NAO"},
        {23, "TFrmContasPagarRelatorio", "01032026", "31032026", "TALVEZ", "Preencha com SIM ou NAO"},
        {23, "TFrmContasPagarRelatorio", "31032026", "01032026", "NAO", semDados},
        {23, "TFrmContasPagarRelatorio", "01012020", "31012020", "SIM", semDados},
        {25, "TFrmContasPagarReceberRelatorio", "", "", nullptr, "Preencha a data inicial"},
        {25, "TFrmContasPagarReceberRelatorio", "31032026", "01032026", nullptr,
         "Não há dados para o período selecionado"},
        {32, "TFrmContasRecebidasRelatorio", "01032026", "31022026", nullptr, "Data inválida"},
        {32, "TFrmContasRecebidasRelatorio", "31032026", "01032026", nullptr, semDados},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.classe) + " " + c.inicial + "-" + c.final);
        ui::Tela* relatorio = abreLista(c.codigo, c.classe);
        ASSERT_NE(relatorio, nullptr);
        EXPECT_EQ(gera(relatorio, c.inicial, c.final, c.status), QStringList{P(c.mensagem)});
        // No ReportPreview child means no report was built after the refusal.
        EXPECT_EQ(relatorio->findChild<reports::ReportPreview*>(), nullptr);
        // Each screen is closed and given time before the next case opens another.
        relatorio->close();
        QTest::qWait(5);
    }
    // Enter in the paid state checks it as Gerar does.
    ui::Tela* pagar = abreLista(23, "TFrmContasPagarRelatorio");
    ASSERT_NE(pagar, nullptr);
    preenche(pagar, "CbStatus", u"X"_s);
    // Enter on an invalid paid state raises the same message as Gerar. A valid value then raises
    // none.
    EXPECT_EQ(enter(pagar, "CbStatus"), QStringList{u"Preencha com SIM ou NAO"_s});
    preenche(pagar, "CbStatus", u"SIM"_s);
    EXPECT_EQ(enter(pagar, "CbStatus"), QStringList{});
}

TEST_F(RelatoriosFinanceirosDb, EachReportPrintsItsGroupsAndTotalsForTheLocation)
{
    struct Caso
    {
        int codigo;
        const char* classe;
        const char* status;
        const char* radio;
        // Regular expressions that must match in this order: " +" spans the column gaps and "\\$"
        // is a literal dollar sign. ausentes must match nowhere in the text.
        std::initializer_list<const char*> ordem;
        std::initializer_list<const char*> ausentes;
    };
    // Day totals of the payables-versus-receivables report: 10 March is 300 - 120 = 180 and 11
    // March is 50 + 70 = 120. The overall balance is 420 - 120 = 300.
    const Caso casos[] = {
        {22,
         "TFrmContasReceberRelatorio",
         nullptr,
         nullptr,
         {"RELATÓRIO DE CONTAS A RECEBER", "DATA INICIAL: +01/03/2026 +DATA FINAL: +31/03/2026", "10/03/2026",
          "ALUNO +VALOR +DATA EMISSÃO +DATA VENCIMENTO +DATA RECEBIMENTO",
          "ANA LUIZA +R\\$ 300,00 +02/01/2026 +10/03/2026", "TOTAL +R\\$ 300,00", "11/03/2026",
          "ANA LUIZA +R\\$ 50,00", "TOTAL +R\\$ 50,00", "TOTAL GERAL DO RELATÓRIO",
          "TOTAL A RECEBER +R\\$ 350,00"},
         // The inactive student, the other location, next month, the superseded and cancelled.
         {"BRUNO", "CARLA", "10/04/2026", "R\\$ 80,00"}},
        {23,
         "TFrmContasPagarRelatorio",
         "NAO",
         nullptr,
         {"RELATÓRIO DE CONTAS A PAGAR", "PAGA : +NAO",
          "DESCRIÇÃO +VALOR +DATA PAGAMENTO +DATA VENCIMENTO +OBSERVAÇÃO", "ALUGUEL +R\\$ 120,00 +10/03/2026",
          "TOTAL +R\\$ 120,00", "TOTAL A PAGAR +R\\$ 120,00"},
         {"LUZ", "AGUA NORTE"}},
        {23,
         "TFrmContasPagarRelatorio",
         "SIM",
         nullptr,
         {"PAGA : +SIM", "LUZ +R\\$ 30,00 +09/03/2026 +10/03/2026", "TOTAL A PAGAR +R\\$ 30,00"},
         {"ALUGUEL"}},
        {25,
         "TFrmContasPagarReceberRelatorio",
         nullptr,
         nullptr,
         {"RELATÓRIO DE CONTAS A RECEBER x CONTAS A PAGAR",
          "DATA DE VENCIMENTO +ALUNO +DESCRIÇÃO +VALOR A RECEBER +VALOR A PAGAR",
          "10/03/2026 +ANA LUIZA +R\\$ 300,00", "10/03/2026 +ALUGUEL +R\\$ 120,00",
          "TOTAIS +R\\$ 300,00 +R\\$ 120,00", "SALDO DO DIA: +R\\$ 180,00",
          "11/03/2026 +ANA LUIZA +R\\$ 50,00", "11/03/2026 +BRUNO INATIVO +R\\$ 70,00",
          "TOTAIS +R\\$ 120,00 +R\\$ 0,00", "SALDO DO DIA: +R\\$ 120,00", "TOTAL GERAL DO RELATÓRIO",
          "TOTAL A RECEBER +R\\$ 420,00", "TOTAL A PAGAR +R\\$ 120,00", "SALDO +R\\$ 300,00"},
         {"CARLA", "LUZ", "AGUA NORTE"}},
        {32,
         "TFrmContasRecebidasRelatorio",
         nullptr,
         "RbRecebimento",
         {"RELATÓRIO DE CONTAS RECEBIDAS", "AGRUPADO POR: +DATA DE RECEBIMENTO",
          "ALUNO +VALOR INICIAL +EMISSÃO +VENCIMENTO +RECEBIMENTO +JUROS +MULTA +DESCONTO +VALOR RECEBIDO",
          "02/03/2026",
          "ANA LUIZA +R\\$ 100,00 +02/01/2026 +10/02/2026 +02/03/2026 +R\\$ 1,50 +R\\$ 2,00 +R\\$ 103,50",
          "TOTAIS +R\\$ 100,00 +R\\$ 1,50 +R\\$ 2,00 +R\\$ 0,00 +R\\$ 103,50", "03/03/2026",
          "ANA LUIZA +R\\$ 80,00 +02/01/2026 +01/03/2026 +03/03/2026 +R\\$ 5,00 +R\\$ 75,00",
          "TOTAL GERAL DO RELATÓRIO", "TOTAL VALOR INICIAL +R\\$ 180,00", "TOTAL JUROS +R\\$ 1,50",
          "TOTAL MULTA +R\\$ 2,00", "TOTAL DESCONTO +R\\$ 5,00", "TOTAL RECEBIDO +R\\$ 178,50"},
         {"CARLA", "R\\$ 700,00", "12/03/2026"}},
        // By due date the paid installment of February falls outside March.
        {32,
         "TFrmContasRecebidasRelatorio",
         nullptr,
         "RbVencimento",
         {"AGRUPADO POR: +DATA DE VENCIMENTO", "01/03/2026", "ANA LUIZA +R\\$ 80,00",
          "TOTAL RECEBIDO +R\\$ 75,00"},
         {"R\\$ 103,50"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.classe) + " " + (c.status ? c.status : "") + (c.radio ? c.radio : ""));
        ui::Tela* relatorio = abreLista(c.codigo, c.classe);
        ASSERT_NE(relatorio, nullptr);
        // The grouping radio is set before the dates are typed and Gerar is pressed.
        if (c.radio)
            filho<QRadioButton>(relatorio, c.radio)->click();
        // Class, status and radio together give each case its own name for the capture and the
        // PDF.
        const QString nome =
            P(c.classe) + (c.status ? P(c.status) : QString()) + (c.radio ? P(c.radio) : QString());
        preenche(relatorio, "EdtDataInicial", u"01032026"_s);
        preenche(relatorio, "EdtDataFinal", u"31032026"_s);
        salvaCaptura(relatorio, nome);
        // An empty list means Gerar showed no message.
        EXPECT_EQ(gera(relatorio, "01032026", "31032026", c.status), QStringList{});
        const QString texto = imprimeEmPdf(relatorio, nome);
        confereOrdem(texto, c.ordem);
        for (const char* ausente : c.ausentes)
            EXPECT_EQ(texto.indexOf(QRegularExpression(P(ausente))), -1) << ausente << "\n"
                                                                         << texto.toStdString();
        relatorio->close();
        QTest::qWait(5);
    }
}

TEST_F(RelatoriosFinanceirosDb, EachPeriodScreenShowsItsWholeRowWithTheButtonsAtItsEnd)
{
    // The cash report screen, with code 45, is checked here only for its layout.
    const std::pair<int, const char*> telas[] = {{22, "TFrmContasReceberRelatorio"},
                                                 {23, "TFrmContasPagarRelatorio"},
                                                 {25, "TFrmContasPagarReceberRelatorio"},
                                                 {32, "TFrmContasRecebidasRelatorio"},
                                                 {45, "TFrmCaixaRelatorio"}};
    for (const auto& [codigo, classe] : telas) {
        SCOPED_TRACE(classe);
        ui::Tela* relatorio = abreLista(codigo, classe);
        ASSERT_NE(relatorio, nullptr);
        // Lets the layout settle before any geometry is read.
        QApplication::processEvents();
        // Maps each widget into the screen's coordinates, so widgets in different parents can be
        // compared.
        const auto area = [relatorio](const QWidget* w) {
            return QRect(w->mapTo(relatorio, QPoint(0, 0)), w->size());
        };
        // Left to right: the dates, the report's own control where it has one, then the buttons.
        QList<QWidget*> linha{filho<QWidget>(relatorio, "EdtDataInicial"),
                              filho<QWidget>(relatorio, "EdtDataFinal")};
        // findChild returns null on screens that lack the control, so only the ones present join
        // the row.
        for (const char* proprio : {"CbStatus", "RgData"})
            if (auto* w = relatorio->findChild<QWidget*>(P(proprio)))
                linha << w;
        linha << filho<QWidget>(relatorio, "BtnGerar") << filho<QWidget>(relatorio, "BtnSair");
        // Each widget must lie inside the screen. Its left edge must also be right of the previous
        // widget's right edge, so no two of them share a column of pixels.
        for (int i = 0; i < linha.size(); ++i) {
            EXPECT_TRUE(relatorio->rect().contains(area(linha.at(i))))
                << linha.at(i)->objectName().toStdString();
            if (i > 0)
                EXPECT_GT(area(linha.at(i)).left(), area(linha.at(i - 1)).right())
                    << linha.at(i)->objectName().toStdString() << " covers "
                    << linha.at(i - 1)->objectName().toStdString();
        }
        // Each visible label with text must be at least as wide as that text in its own font, so
        // nothing is cut off.
        for (const QLabel* rotulo : relatorio->findChildren<QLabel*>())
            if (rotulo->isVisibleTo(relatorio) && !rotulo->text().isEmpty())
                EXPECT_GE(rotulo->contentsRect().width(),
                          rotulo->fontMetrics().horizontalAdvance(rotulo->text()))
                    << rotulo->text().toStdString();
        relatorio->close();
        QTest::qWait(5);
    }
}

TEST_F(RelatoriosFinanceirosStoreDb, TwoDesksRunningPayablesAgainstReceivablesAtOnceEachReadTheirOwnRows)
{
    // Desk A in the main location, desk B in the other, each on its own connection; B fills
    // its rows after A filled and before A reads.
    const Session sessaoA = sessaoNaSede(u"1"_s);
    const Session sessaoB = sessaoNaSede(QString::number(sede2));
    // A second connection of its own, so B's run does not share A's connection.
    db::Database conexaoB;
    conexaoB.open(testDbSettings());
    finance::RelatoriosFinanceirosStore mesaA(testDb(), sessaoA);
    finance::RelatoriosFinanceirosStore mesaB(conexaoB, sessaoB);
    const QDate inicio(2026, 3, 1), fim(2026, 3, 31);

    // Both queries are built before either is read. So A's rows are read only after B has filled
    // its rows.
    const db::Consulta consultaA = mesaA.contasPagarReceber(inicio, fim);
    const db::Consulta consultaB = mesaB.contasPagarReceber(inicio, fim);
    // Turns each row into date|student|description|receivable|payable. Null columns become empty
    // fields.
    const auto linhas = [](db::Database& conexao, const db::Consulta& consulta) {
        const reports::Dataset d = reports::Dataset::fromConsulta(conexao, consulta);
        const auto texto = [&d](int linha, const char* coluna) {
            const QVariant v = d.value(linha, P(coluna));
            return v.isNull() ? QString() : v.toString();
        };
        QStringList l;
        for (int i = 0; i < d.rowCount(); ++i)
            l << QStringList{d.value(i, u"DATA_VENCIMENTO"_s).toDate().toString(Qt::ISODate),
                             texto(i, "NOME_ALUNO"), texto(i, "DESCRICAO"), texto(i, "VALOR_CR"),
                             texto(i, "VALOR_CP")}
                     .join(u'|');
        return l;
    };
    // Only location 1's rows: Carla's, the other location's bill and the paid bill are missing.
    EXPECT_EQ(linhas(testDb(), consultaA),
              (QStringList{u"2026-03-10|ANA LUIZA||300|"_s, u"2026-03-10||ALUGUEL||120"_s,
                           u"2026-03-11|ANA LUIZA||50|"_s, u"2026-03-11|BRUNO INATIVO||70|"_s}))
        << "A's rows survive B's run";
    EXPECT_EQ(linhas(conexaoB, consultaB),
              (QStringList{u"2026-03-10|CARLA NORTE||500|"_s, u"2026-03-10||AGUA NORTE||999"_s}));
    // A runs again for April: only its own rows change.
    EXPECT_EQ(linhas(testDb(), mesaA.contasPagarReceber(QDate(2026, 4, 1), QDate(2026, 4, 30))),
              QStringList{u"2026-04-10|ANA LUIZA||300|"_s});
    EXPECT_EQ(linhas(conexaoB, consultaB).size(), 2);
}

TEST_F(RelatoriosFinanceirosDb, ALongPeriodShowsItsFirstPagesAtOnceAndLaterTheSameReportAsAShortOne)
{
    const qint64 aluno = escalar("SELECT id_aluno FROM aluno WHERE nome_aluno = 'ANA LUIZA'").toLongLong();
    // 240 installments of 10,00 spread over days 1 to 31 of May. With 240 = 7 × 31 + 23, days 1 to
    // 23 get 8 rows and days 24 to 31 get 7. The total is 2.400,00.
    for (int i = 0; i < 240; ++i)
        parcela(aluno, QDate(2026, 5, 1 + i % 31), "10.00", "A");
    // Sets the shared static before the screen opens. It records whether the preview opened
    // partial and renders its first page before printing the whole report.
    const auto gera = [this](int linhasIniciais, bool& parcialAoAbrir, QImage& primeiraPagina) {
        reports::RelatorioProgressivo::linhasIniciais = linhasIniciais;
        ui::Tela* relatorio = abreLista(22, "TFrmContasReceberRelatorio");
        EXPECT_EQ(RelatoriosFinanceirosDb::gera(relatorio, "01052026", "31052026"), QStringList{});
        auto* preview = relatorio->findChild<reports::ReportPreview*>();
        // Without a preview the text is empty, so the comparisons below fail.
        if (!preview)
            return QString();
        parcialAoAbrir = preview->parcial();
        primeiraPagina = reports::ReportOutput::renderPage(preview->report(), 0, 40);
        const QString texto = imprimeEmPdf(relatorio, u"contasreceber_longo"_s);
        relatorio->close();
        QTest::qWait(5);
        return texto;
    };
    bool parcial = false;
    QImage cedo, inteiro;
    const QString progressivo = gera(90, parcial, cedo);
    EXPECT_TRUE(parcial) << "90 first rows of 240: the rest is laid out while the first pages show";
    // Starts true so the check below proves parcial() returned false when 100000 initial rows
    // cover all 240.
    bool semCorte = true;
    const QString deUmaVez = gera(100000, semCorte, inteiro);
    EXPECT_FALSE(semCorte);
    // The report laid out in steps must print the same text as the one laid out at once.
    EXPECT_EQ(progressivo, deUmaVez);
    EXPECT_TRUE(progressivo.contains(QRegularExpression(u"TOTAL A RECEBER +R\\$ 2.400,00"_s)));
    EXPECT_EQ(cedo, inteiro) << "the first page shown early is the finished report's";
    // Puts the shared static back to 300 for the tests that follow.
    reports::RelatorioProgressivo::linhasIniciais = 300;
}

} // namespace
} // namespace tervano::test
