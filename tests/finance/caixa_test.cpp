// The cash book: its store's writes and log lines, the list with the day panel, the edit
// screen's checks, and the day and period reports as printed.
#include "core/recusa.h"
#include "db/transaction.h"
#include "finance/store/caixastore.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/contexto.h"

#include <QLabel>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// Fixed day most movements fall on; the screens print it as 10/03/2026, and kDia.addDays(-1) gives
// the 09/03/2026 rows that must stay out of the day's totals.
const QDate kDia(2026, 3, 10);

// The cash book's movements, for the store and the screen cases alike.
class MovimentosCaixa : public AjudasDoBanco
{
protected:
    // Adds the second location first, then empties caixa and log, so every count, MAX(id_caixa)
    // and linhasDoLog() list in a case sees only that case's own rows.
    void insereDados()
    {
        sede2 = insereOutraSede();
        for (const char* tabela : {"DELETE FROM caixa", "DELETE FROM log"})
            db::Query::execute(testDb(), P(tabela));
    }

    // Writes the row with plain SQL rather than through CaixaStore, so it is not checked and no
    // log line is written (the store case still counts four lines after one). The value is decimal
    // text with a point, as "100.00"; location 1, method "D" and an empty note are the defaults.
    static qint64 movimento(QDate dia, const char* tipo, const char* valor, const char* descricao,
                            qint64 sede = 1, const char* forma = "D", const char* observacao = "")
    {
        return insere("INSERT INTO caixa (id_usuario, tipo, descricao, valor, data_caixa, forma_pagamento, "
                      "observacao, id_sede) "
                      "VALUES (1, :t, :d, :v, :dia, :f, :o, :s)",
                      {{u":t"_s, P(tipo)},
                       {u":d"_s, P(descricao)},
                       {u":v"_s, P(valor)},
                       {u":dia"_s, dia},
                       {u":f"_s, P(forma)},
                       {u":o"_s, P(observacao)},
                       {u":s"_s, sede}});
    }

    // Key of the second location, set by insereDados; it stays 0 until SetUp has run.
    qint64 sede2 = 0;
};

class CaixaStoreDb : public StoreDb, public MovimentosCaixa
{
protected:
    // The base SetUp must run first so the database exists before insereDados writes to it.
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }

    // A new store on the test connection with the fixture's functions and session, for the cases
    // that need no screen.
    finance::CaixaStore store() { return finance::CaixaStore(testDb(), funcoes, sessao); }
};

class CaixaDb : public RegisterDb, public MovimentosCaixa
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
    }

    // Built from the main window's context, so the store shares the connection and session the
    // screens use.
    finance::CaixaStore store()
    {
        ui::Contexto& c = principal->contexto();
        return finance::CaixaStore(c.conexao, c.funcoes, c.sessao);
    }

    // Reads the day panel's date, entries, exits and balance into one "a | b | c | d" string, so a
    // single comparison checks all four labels.
    static QString painel(QWidget* lista)
    {
        QStringList t;
        for (const char* nome : {"LblDia", "LblEntradas", "LblSaidas", "LblSaldo"})
            t << filho<QLabel>(lista, nome)->text();
        return t.join(u" | ");
    }

    // Scans column 1 (the description) from the top and returns the first matching row, or -1 when
    // none matches.
    static int linhaDe(QWidget* lista, const QString& descricao)
    {
        for (int r = 0; r < filho<QTableView>(lista, "DbgDados")->model()->rowCount(); ++r)
            if (celula(lista, r, 1) == descricao)
                return r;
        return -1;
    }
};

TEST_F(CaixaDb, TheDayPanelAddsUpTheSelectedDayOfTheActiveLocationOnly)
{
    // Kept day totals: entries 100 + 30 = 130, exits 50, balance 80. The 999 of sede2 is neither
    // listed nor added, and the 7.50 of the day before is listed but not counted.
    movimento(kDia, "E", "100.00", "MENSALIDADE JOAO");
    movimento(kDia, "E", "30.00", "VENDA DE FAIXA");
    movimento(kDia, "S", "50.00", "COMPRA DE AGUA");
    movimento(kDia, "E", "999.00", "DE OUTRA SEDE", sede2);
    movimento(kDia.addDays(-1), "S", "7.50", "CAFE");
    ui::Tela* lista = abreLista(44, "TFrmCaixaListagem");
    ASSERT_NE(lista, nullptr);
    // Four rows: the three movements of kDia plus the day before's CAFE; the sede2 row is left
    // out.
    ASSERT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 4)
        << "another location's movement is not listed";
    EXPECT_EQ((QStringList{celula(lista, 0, 0), celula(lista, 0, 2), celula(lista, 0, 3)}),
              (QStringList{u"10/03/2026"_s, u"ENTRADA"_s, u"100,00"_s}));
    EXPECT_EQ(painel(lista), u"10/03/2026 | 130,00 | 50,00 | 80,00"_s);
    salvaCaptura(lista, u"TFrmCaixaListagem"_s);

    // Selecting a row moves the panel to that row's day: 09/03 has no entries and 7,50 out, so the
    // balance is -7,50.
    filho<QTableView>(lista, "DbgDados")->selectRow(linhaDe(lista, u"CAFE"_s));
    EXPECT_EQ(painel(lista), u"09/03/2026 | 0,00 | 7,50 | -7,50"_s);

    // A search matches the description without accents; none gives the cash book's message.
    preenche(lista, "EdtPesquisa", u"água"_s);
    {
        // Held only around the click, as the search for "água" finds COMPRA DE AGUA and must raise
        // no message.
        RespostasSemModais semMensagem;
        filho<QPushButton>(lista, "BtnPesquisar")->click();
    }
    ASSERT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 1);
    // The single match lies on 10/03, so the panel shows that day's totals again.
    EXPECT_EQ(painel(lista), u"10/03/2026 | 130,00 | 50,00 | 80,00"_s);
    preenche(lista, "EdtPesquisa", u"NADA"_s);
    RespondeModais respostas;
    filho<QPushButton>(lista, "BtnPesquisar")->click();
    // Gives the event loop time to show the message before its text is read.
    QTest::qWait(5);
    EXPECT_EQ(respostas.textos(), QStringList{u"Não há dados cadastrados com essa descrição"_s});
    // A search that finds nothing keeps all four rows listed.
    EXPECT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 4);
}

TEST_F(CaixaDb, TheEditScreenChecksEachFieldInOrderAndWritesNothingUntilAllPass)
{
    ui::Tela* lista = abreLista(44, "TFrmCaixaListagem");
    clica(lista, "SbNovo");
    QTest::qWait(5);
    ui::Tela* cadastro = tela("TFrmCaixaCadastro");
    ASSERT_NE(cadastro, nullptr);
    // A new movement opens with today's date, not kDia.
    EXPECT_EQ(filho<QLineEdit>(cadastro, "DbEdtData")->text(),
              QDate::currentDate().toString(u"dd/MM/yyyy"_s));

    // Each row types one value; Enter in that control and "Gravar" then answer as shown.
    const char* const invalida = "'31/02/2026' não é uma data válida";
    // Each row is control, typed text, message on Enter, then message on Gravar. An empty Enter
    // message means the value passes and Gravar stops at the next field. So "12.34" is refused
    // while "1.234,50" passes, and the last CHEQUE row gives no message. The final query is the
    // count the checks compare while no save is made.
    confereCampos(
        cadastro,
        {
            {"DbEdtData", "", "Preencha a data", "Preencha a data"},
            {"DbEdtData", "31022026", invalida, invalida},
            {"DbEdtData", "10032026", "", "Preencha com ENTRADA ou SAIDA"},
            {"DbCbTipo", "ENTRADAS", "Preencha com ENTRADA ou SAIDA", "Preencha com ENTRADA ou SAIDA"},
            {"DbCbTipo", "ENTRADA", "", "Preencha o valor"},
            {"DbEdtValor", "", "Preencha o valor", "Preencha o valor"},
            {"DbEdtValor", "0,00", "Valor inválido", "Valor inválido"},
            {"DbEdtValor", "12.34", "Valor inválido", "Valor inválido"},
            {"DbEdtValor", "1.234,50", "", "Preencha a descrição"},
            {"DbEdtDescricao", "", "Preencha a descrição", "Preencha a descrição"},
            {"DbEdtDescricao", "Compra de água", "", "Preencha com DINHEIRO, CHEQUE, PIX ou CARTÃO"},
            {"DbCbFormaPagamento", "BOLETO", "Preencha com DINHEIRO, CHEQUE, PIX ou CARTÃO",
             "Preencha com DINHEIRO, CHEQUE, PIX ou CARTÃO"},
            {"DbCbFormaPagamento", "CHEQUE", "", ""},
        },
        "SELECT COUNT(*) FROM caixa");
    // Typed in lower case; the stored row and log below show it upper case as "NOTA 12".
    preenche(cadastro, "DbMmoObservacao", u"nota 12"_s);
    salvaCaptura(cadastro, u"TFrmCaixaCadastro"_s);
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    // The table was emptied in SetUp, so the largest key is the movement just saved.
    const QString chave = escalar("SELECT MAX(id_caixa) FROM caixa").toString();
    // The screen's text becomes upper case without accents, "1.234,50" is stored as 1234.50,
    // CHEQUE as "C", and the user and location come from the session (1 and 1).
    EXPECT_EQ(escalar("SELECT CONCAT_WS('|', tipo, descricao, valor, data_caixa, forma_pagamento, "
                      "observacao, id_usuario, "
                      "id_sede) FROM caixa")
                  .toString(),
              u"E|COMPRA DE AGUA|1234.50|2026-03-10|C|NOTA 12|1|1"_s);
    // The insert's log line keeps the typed accent ("ÁGUA"), unlike the stored column.
    EXPECT_EQ(linhasDoLog(), QStringList{u"INCLUSÃO DO CAIXA %1 - 10/03/2026 / COMPRA DE ÁGUA"_s.arg(chave)});
    lista = tela("TFrmCaixaListagem");
    ASSERT_NE(lista, nullptr);
    // After saving, the list returns with the new movement's row selected.
    EXPECT_EQ(celula(lista, selecionada(lista), 1), u"COMPRA DE AGUA"_s);
    EXPECT_EQ(painel(lista), u"10/03/2026 | 1234,50 | 0,00 | 1234,50"_s);

    // Editing shows the stored values and keeps the date.
    clica(lista, "SbEditar");
    QTest::qWait(5);
    cadastro = tela("TFrmCaixaCadastro");
    ASSERT_NE(cadastro, nullptr);
    // On edit the date control is disabled, so the stored day cannot be changed from the screen.
    EXPECT_FALSE(filho<QLineEdit>(cadastro, "DbEdtData")->isEnabled());
    EXPECT_EQ(filho<QComboBox>(cadastro, "DbCbFormaPagamento")->currentText(), u"CHEQUE"_s);
    EXPECT_EQ(filho<QLineEdit>(cadastro, "DbEdtValor")->text(), u"1234,50"_s);
    preenche(cadastro, "DbCbTipo", u"SAIDA"_s);
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    EXPECT_EQ(escalar("SELECT CONCAT(tipo, data_caixa) FROM caixa").toString(), u"S2026-03-10"_s);
    // The second log line carries the description as loaded from the row, so it has no accent.
    EXPECT_EQ(linhasDoLog().value(1), u"ALTERAÇÃO DO CAIXA %1 - 10/03/2026 / COMPRA DE AGUA"_s.arg(chave));
}

TEST_F(CaixaStoreDb, WritesKeepTheirLocationAndLogLinesAndTheKeyComesFromTheInsert)
{
    finance::CaixaStore s = store();
    // 5000 cents is 50.00; the same data is inserted twice below.
    const finance::DadosCaixa d{kDia, u"E"_s, u"Mensalidade"_s, Money::fromCents(5000), u"D"_s, QString()};
    const QString k1 = s.insere(d);
    const QString k2 = s.insere(d);
    // No uniqueness on day and description, so two equal inserts give two rows and two keys.
    EXPECT_NE(k1, k2) << "the same description on the same day is another movement";
    // The key insere returns equals the largest stored key, so it comes from the insert itself.
    EXPECT_EQ(k2, escalar("SELECT MAX(id_caixa) FROM caixa").toString());

    finance::DadosCaixa nova = d;
    nova.data = QDate(2020, 1, 1);
    nova.tipo = u"S"_s;
    nova.descricao = u"Estorno"_s;
    nova.valor = Money::fromCents(1250);
    // The edit sends 2020-01-01 but the row keeps 2026-03-10; the description is stored upper case
    // and 1250 cents as 12.50.
    s.altera(k1, nova);
    EXPECT_EQ(
        escalar("SELECT CONCAT_WS('|', tipo, descricao, valor, data_caixa) FROM caixa WHERE id_caixa = :c",
                {{u":c"_s, k1}})
            .toString(),
        u"S|ESTORNO|12.50|2026-03-10"_s);
    s.exclui(k2);
    // Insert and edit lines show the description as given, while the delete line shows the stored
    // upper case text and puts it before the date.
    EXPECT_EQ(linhasDoLog(), (QStringList{u"INCLUSÃO DO CAIXA %1 - 10/03/2026 / Mensalidade"_s.arg(k1),
                                          u"INCLUSÃO DO CAIXA %1 - 10/03/2026 / Mensalidade"_s.arg(k2),
                                          u"ALTERAÇÃO DO CAIXA %1 - 10/03/2026 / Estorno"_s.arg(k1),
                                          u"EXCLUSÃO DO CAIXA %1 - MENSALIDADE - 10/03/2026"_s.arg(k2)}));

    // Another location's movement is neither read nor changed; a value it cannot keep is refused.
    const QString deFora = QString::number(movimento(kDia, "E", "10.00", "DE FORA", sede2));
    // A movement of another location cannot be loaded, and editing or deleting it throws Recusa.
    EXPECT_FALSE(s.carrega(deFora).has_value());
    EXPECT_THROW(s.altera(deFora, nova), Recusa);
    EXPECT_THROW(s.exclui(deFora), Recusa);
    finance::DadosCaixa negativa = d;
    negativa.valor = Money::fromCents(-100);
    // A negative value is refused on insert.
    EXPECT_THROW(s.insere(negativa), Recusa);
    // The refused delete left the other location's row in place.
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM caixa WHERE id_sede = :s AND descricao = 'DE FORA'", {{u":s"_s, sede2}})
            .toInt(),
        1);
    // None of the refused writes added a log line.
    EXPECT_EQ(linhasDoLog().size(), 4);

    // The payment screens' movement: today, cash, this user and location, no log line, and
    // part of the caller's transaction.
    const QString auto1 = s.lancaAutomatico(
        u"E"_s, u"RECEBIMENTO ALUNO ANA / CÓDIGO DE BARRAS 0310000100020"_s, Money::fromCents(8990));
    // The automatic movement takes the database's current date, method "D" by default, a NULL
    // note, and the session's user and location. The description keeps its accent, and 8990 cents
    // is stored as 89.90.
    EXPECT_EQ(
        escalar("SELECT CONCAT_WS('|', tipo, descricao, valor, data_caixa = CURDATE(), forma_pagamento, "
                "IFNULL(observacao, 'NULL'), id_usuario, id_sede) FROM caixa WHERE id_caixa = :c",
                {{u":c"_s, auto1}})
            .toString(),
        u"E|RECEBIMENTO ALUNO ANA / CÓDIGO DE BARRAS 0310000100020|89.90|1|D|NULL|1|1"_s);
    {
        // Opened around the automatic insert and left without commit, so that insert is rolled
        // back with it.
        db::Transaction externa(testDb());
        s.lancaAutomatico(u"S"_s, u"REABERTURA PARCELA ANA"_s, Money::fromCents(8990));
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM caixa WHERE descricao LIKE 'REABERTURA%'").toInt(), 0)
        << "rolled back with the caller's transaction";
    // Automatic movements write no log line, so the count stays at four.
    EXPECT_EQ(linhasDoLog().size(), 4);
}

// A day paid in every way: only the cash is in the drawer, the rest is each method's own.
class CaixaFormasDb : public CaixaDb
{
protected:
    void SetUp() override
    {
        CaixaDb::SetUp();
        // Cash 100 - 30 = 70 and PIX 50 - 5 = 45, with card 40 and cheque 20. Entries 100 + 50 +
        // 40 + 20 = 210, exits 30 + 5 = 35, balance 175. The sede2 PIX row and the card row of the
        // day before count toward none of these.
        movimento(kDia, "E", "100.00", "MENSALIDADE EM DINHEIRO");
        movimento(kDia, "S", "30.00", "COMPRA DE AGUA");
        movimento(kDia, "E", "50.00", "MENSALIDADE EM PIX", 1, "P");
        movimento(kDia, "S", "5.00", "ESTORNO EM PIX", 1, "P");
        movimento(kDia, "E", "40.00", "MENSALIDADE NO CARTAO", 1, "T");
        movimento(kDia, "E", "20.00", "VENDA EM CHEQUE", 1, "C");
        movimento(kDia, "E", "999.00", "DE OUTRA SEDE", sede2, "P");
        movimento(kDia.addDays(-1), "E", "777.00", "DIA ANTERIOR", 1, "T");
    }

    // Reads the per-method labels in the order drawer, PIX, card, cheque.
    static QString painelDasFormas(QWidget* lista)
    {
        QStringList t;
        for (const char* nome : {"LblDinheiro", "LblPix", "LblCartao", "LblCheque"})
            t << filho<QLabel>(lista, nome)->text();
        return t.join(u" | ");
    }
};

// An edit keeps the stored date whatever it is given, so a movement stored without one (the
// column allows it) can still be corrected; a new movement needs its date.
TEST_F(CaixaStoreDb, AnEditKeepsTheStoredDateEvenWhenThereIsNone)
{
    finance::CaixaStore s = store();
    // Inserted without data_caixa, so the row holds no date.
    const QString semData = QString::number(
        insere("INSERT INTO caixa (id_usuario, tipo, descricao, valor, forma_pagamento, id_sede) "
               "VALUES (1, 'E', 'SEM DATA', 1.00, 'D', 1)"));
    const finance::DadosCaixa corrigida{QDate(), u"E"_s,   u"Com descricao nova"_s, Money::fromCents(300),
                                        u"D"_s,  QString()};
    // An edit with an empty QDate is accepted, since the stored date is kept whatever is passed.
    EXPECT_NO_THROW(s.altera(semData, corrigida));
    // COALESCE prints "-" for the NULL date; 300 cents is stored as 3.00.
    EXPECT_EQ(escalar("SELECT CONCAT_WS('|', descricao, valor, COALESCE(data_caixa, '-')) FROM caixa WHERE "
                      "id_caixa = :c",
                      {{u":c"_s, semData}})
                  .toString(),
              u"COM DESCRICAO NOVA|3.00|-"_s);
    // The same data as a new movement is refused, since insert needs a date.
    EXPECT_THROW(s.insere(corrigida), Recusa);
}

TEST_F(CaixaFormasDb, TheDayTotalsEachMethodAndTheDrawerHoldsTheCashAlone)
{
    // The totals come from the store alone, before any screen is opened.
    const finance::CaixaStore::TotaisDia t = store().totaisDoDia(kDia);
    EXPECT_EQ((QList<qint64>{t.entradas.cents(), t.saidas.cents(), t.saldo.cents()}),
              (QList<qint64>{21000, 3500, 17500}));
    EXPECT_EQ((QList<qint64>{t.dinheiro.cents(), t.pix.cents(), t.cartao.cents(), t.cheque.cents()}),
              (QList<qint64>{7000, 4500, 4000, 2000}))
        << "drawer, PIX, card, cheque";

    ui::Tela* lista = abreLista(44, "TFrmCaixaListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(painel(lista), u"10/03/2026 | 210,00 | 35,00 | 175,00"_s);
    EXPECT_EQ(painelDasFormas(lista), u"70,00 | 45,00 | 40,00 | 20,00"_s);
    salvaCaptura(lista, u"TFrmCaixaListagem_formas"_s);
    filho<QTableView>(lista, "DbgDados")->selectRow(linhaDe(lista, u"DIA ANTERIOR"_s));
    // The day before holds only the 777,00 card entry, so each of the other three methods shows
    // 0,00.
    EXPECT_EQ(painelDasFormas(lista), u"0,00 | 0,00 | 777,00 | 0,00"_s);
}

TEST_F(CaixaStoreDb, EachMethodIsStoredByItsCodeAndAnUnknownOneIsRefused)
{
    finance::CaixaStore s = store();
    struct Caso
    {
        const char* nome; // as the edit screen shows it
        const char* codigo;
    };
    // Each screen name paired with the one-letter code kept in forma_pagamento.
    const Caso casos[] = {{"DINHEIRO", "D"}, {"CHEQUE", "C"}, {"PIX", "P"}, {"CARTÃO", "T"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(finance::CaixaStore::codigoForma(P(c.nome)), P(c.codigo));
        EXPECT_EQ(finance::CaixaStore::nomeForma(P(c.codigo)), P(c.nome));
        // Both the edited movement and the automatic one must store the same code.
        const QString manual =
            s.insere({kDia, u"E"_s, u"VENDA"_s, Money::fromCents(1000), P(c.codigo), QString()});
        const QString automatico =
            s.lancaAutomatico(u"E"_s, u"RECEBIMENTO"_s, Money::fromCents(1000), P(c.codigo));
        for (const QString& chave : {manual, automatico})
            EXPECT_EQ(escalar("SELECT forma_pagamento FROM caixa WHERE id_caixa = :c", {{u":c"_s, chave}})
                          .toString(),
                      P(c.codigo));
    }
    // The name is also accepted without its accent.
    EXPECT_EQ(finance::CaixaStore::codigoForma(u"CARTAO"_s), u"T"_s) << "typed without the accent";
    EXPECT_EQ(finance::CaixaStore::formasDoCaixa(),
              (QStringList{u"DINHEIRO"_s, u"CHEQUE"_s, u"PIX"_s, u"CARTÃO"_s}));

    const QString antes = escalar("SELECT COUNT(*) FROM caixa").toString();
    // An unknown letter, an empty code, a lower case "d" and a full name instead of a code must
    // all be refused on both paths.
    for (const char* codigo : {"X", "", "d", "PIX"}) {
        SCOPED_TRACE(codigo);
        // Records a failure if the write returns normally, and otherwise checks the refusal's
        // message.
        const auto confere = [](const std::function<void()>& escrita) {
            try {
                escrita();
                ADD_FAILURE() << "an unknown method was kept";
            } catch (const Recusa& r) {
                EXPECT_EQ(r.mensagem(), u"Preencha com DINHEIRO, CHEQUE, PIX ou CARTÃO"_s);
            }
        };
        confere([&] { s.insere({kDia, u"E"_s, u"VENDA"_s, Money::fromCents(1000), P(codigo), QString()}); });
        confere([&] { s.lancaAutomatico(u"E"_s, u"RECEBIMENTO"_s, Money::fromCents(1000), P(codigo)); });
    }
    // No refused write left a row behind.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM caixa").toString(), antes);
}

TEST_F(CaixaFormasDb, TheCashReportsTotalEachMethod)
{
    usaModelosDoFonte();
    // Regular expressions: "\\$" matches the literal dollar sign and " +" one or more spaces
    // between printed columns.
    const char* const porForma[] = {"SALDO POR FORMA DE PGTO", "DINHEIRO NA GAVETA +R\\$ 70,00",
                                    "PIX +R\\$ 45,00", "CARTÃO +R\\$ 40,00", "CHEQUE +R\\$ 20,00"};
    // Each pattern is searched from just after the previous hit, so they must appear in this
    // order. std::max keeps the start from going back to 0 when a pattern is missing (-1), so one
    // miss does not hide the others.
    const auto confere = [&](const QString& texto, const char* linhaPix) {
        int anterior = -1;
        for (const char* padrao : porForma) {
            const int aqui = texto.indexOf(QRegularExpression(P(padrao)), anterior + 1);
            EXPECT_GT(aqui, anterior) << padrao << "\n" << qPrintable(texto);
            anterior = std::max(anterior, aqui);
        }
        EXPECT_TRUE(texto.contains(QRegularExpression(P(linhaPix)))) << linhaPix;
        EXPECT_FALSE(texto.contains(u"DE OUTRA SEDE"_s));
    };

    ui::Tela* lista = abreLista(44, "TFrmCaixaListagem");
    ASSERT_NE(lista, nullptr);
    {
        RespostasSemModais semMensagem;
        clica(lista, "SbImprimir");
    }
    // The day report prints each movement with its method, as the card entry's 40,00 in and 0,00
    // out.
    confere(imprimeEmPdf(lista, u"caixadia_formas"_s),
            "MENSALIDADE NO CARTAO +R\\$ 40,00 +R\\$ 0,00 +CARTÃO");

    ui::Tela* relatorio = abreLista(45, "TFrmCaixaRelatorio");
    ASSERT_NE(relatorio, nullptr);
    preenche(relatorio, "EdtDataInicial", u"10032026"_s);
    preenche(relatorio, "EdtDataFinal", u"10032026"_s);
    {
        RespostasSemModais semMensagem;
        filho<QPushButton>(relatorio, "BtnGerar")->click();
    }
    // The period report prints the date first, as the PIX refund's 5,00 out on 10/03/2026.
    confere(imprimeEmPdf(relatorio, u"caixaperiodo_formas"_s),
            "10/03/2026 +ESTORNO EM PIX +R\\$ 0,00 +R\\$ 5,00 +PIX");
}

TEST_F(CaixaDb, TheDayReportPrintsTheSelectedDayOfTheActiveLocation)
{
    usaModelosDoFonte();
    movimento(kDia, "E", "100.00", "MENSALIDADE JOAO", 1, "D", "PAGO NO BALCAO");
    movimento(kDia, "E", "1030.00", "VENDA DE KIMONOS", 1, "C");
    movimento(kDia, "S", "50.00", "COMPRA DE AGUA");
    movimento(kDia, "E", "999.00", "DE OUTRA SEDE", sede2);
    movimento(kDia.addDays(-1), "E", "777.00", "DIA ANTERIOR");
    ui::Tela* lista = abreLista(44, "TFrmCaixaListagem");
    ASSERT_NE(lista, nullptr);
    {
        RespostasSemModais semMensagem;
        clica(lista, "SbImprimir");
    }
    const QString texto = imprimeEmPdf(lista, u"caixadia"_s);
    const auto tem = [&texto](const char* padrao) { return texto.contains(QRegularExpression(P(padrao))); };
    // Entries 100 + 1030 = 1130, exits 50, balance 1080; "\\." matches the point of the thousands
    // separator, and the note follows the method on the first row.
    for (const char* esperado :
         {"RELATÓRIO DE CAIXA", "SEDE PRINCIPAL", "DATA DO CAIXA : 10/03/2026",
          "MENSALIDADE JOAO +R\\$ 100,00 +R\\$ 0,00 +DINHEIRO +PAGO NO BALCAO",
          "VENDA DE KIMONOS +R\\$ 1\\.030,00 +R\\$ 0,00 +CHEQUE",
          "COMPRA DE AGUA +R\\$ 0,00 +R\\$ 50,00 +DINHEIRO", "TOTAL GERAL DO RELATÓRIO",
          "TOTAL DE ENTRADAS +R\\$ 1\\.130,00", "TOTAL DE SAÍDAS +R\\$ 50,00", "SALDO +R\\$ 1\\.080,00"})
        EXPECT_TRUE(tem(esperado)) << esperado << "\n" << qPrintable(texto);
    // Neither the other location nor the other day may appear in the printed text.
    EXPECT_FALSE(texto.contains(u"DE OUTRA SEDE"_s));
    EXPECT_FALSE(texto.contains(u"DIA ANTERIOR"_s));
}

TEST_F(CaixaDb, ThePeriodReportGroupsByDayNewestFirstWithTheirTotals)
{
    usaModelosDoFonte();
    movimento(QDate(2026, 3, 2), "E", "100.00", "MENSALIDADE JOAO");
    movimento(QDate(2026, 3, 2), "S", "40.00", "COMPRA DE AGUA");
    movimento(QDate(2026, 3, 5), "E", "250.00", "VENDA DE KIMONO", 1, "C", "CHEQUE PRE");
    movimento(QDate(2026, 3, 5), "E", "900.00", "DE OUTRA SEDE", sede2);
    movimento(QDate(2026, 4, 1), "E", "800.00", "FORA DO PERIODO");
    ui::Tela* relatorio = abreLista(45, "TFrmCaixaRelatorio");
    ASSERT_NE(relatorio, nullptr);

    struct Caso
    {
        const char* inicial;
        const char* final;
        const char* mensagem;
    };
    // Checked in order: missing start, impossible start, missing end, impossible end, then a valid
    // range with no movements.
    const Caso casos[] = {
        {"", "", "Preencha a data inicial"},
        {"31022026", "", "Data inválida"},
        {"01032026", "", "Preencha a data final"},
        {"01032026", "99992026", "Data inválida"},
        {"01012020", "31012020", "Não há dados para as datas selecionadas"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        preenche(relatorio, "EdtDataInicial", P(c.inicial));
        preenche(relatorio, "EdtDataFinal", P(c.final));
        RespondeModais respostas;
        filho<QPushButton>(relatorio, "BtnGerar")->click();
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{P(c.mensagem)});
        // A refused request must not create a preview.
        EXPECT_EQ(relatorio->findChild<reports::ReportPreview*>(), nullptr);
    }

    preenche(relatorio, "EdtDataInicial", u"01032026"_s);
    preenche(relatorio, "EdtDataFinal", u"31032026"_s);
    salvaCaptura(relatorio, u"TFrmCaixaRelatorio"_s);
    {
        RespostasSemModais semMensagem;
        filho<QPushButton>(relatorio, "BtnGerar")->click();
    }
    const QString texto = imprimeEmPdf(relatorio, u"caixaperiodo"_s);
    const auto posicao = [&texto](const char* padrao) {
        return texto.indexOf(QRegularExpression(P(padrao)));
    };
    // Newest day first: 05/03 and its total precede 02/03 and its total. Grand totals are 100 +
    // 250 = 350 in, 40 out, balance 310, while sede2's 900 and April's 800 are left out.
    const char* const ordem[] = {"PARÂMETROS SELECIONADOS",
                                 "DATA INICIAL: +01/03/2026 +DATA FINAL: +31/03/2026",
                                 "05/03/2026 +VENDA DE KIMONO +R\\$ 250,00 +R\\$ 0,00 +CHEQUE +CHEQUE PRE",
                                 "TOTAL +R\\$ 250,00 +R\\$ 0,00",
                                 "02/03/2026 +MENSALIDADE JOAO +R\\$ 100,00 +R\\$ 0,00 +DINHEIRO",
                                 "02/03/2026 +COMPRA DE AGUA +R\\$ 0,00 +R\\$ 40,00",
                                 "TOTAL +R\\$ 100,00 +R\\$ 40,00",
                                 "TOTAL GERAL DO RELATÓRIO",
                                 "TOTAL DE ENTRADAS +R\\$ 350,00",
                                 "TOTAL DE SAÍDAS +R\\$ 40,00",
                                 "SALDO +R\\$ 310,00"};
    // The same ordered search as in the methods report, restarting after each hit.
    int anterior = -1;
    for (const char* padrao : ordem) {
        const int aqui = posicao(padrao);
        EXPECT_GT(aqui, anterior) << padrao << "\n" << qPrintable(texto);
        anterior = std::max(anterior, aqui);
    }
    EXPECT_FALSE(texto.contains(u"DE OUTRA SEDE"_s));
    EXPECT_FALSE(texto.contains(u"FORA DO PERIODO"_s));
}

} // namespace
} // namespace tervano::test
