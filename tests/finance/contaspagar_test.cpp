// Accounts payable: the edit screen's checks and the paid-state rules of its store, the list
// of the active location and its printed report.
#include "core/recusa.h"
#include "finance/contaspagarstore.h"
#include "tests/registers/registerfixture.h"
#include "tests/registers/sedefixture.h"
#include "tests/support/captura.h"
#include "ui/base/contexto.h"

#include <QCheckBox>
#include <QRegularExpression>

namespace tervano::test {
namespace {

class ContasPagarDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        sede2 = insereOutraSede();
        db::Query::execute(testDb(), P("DELETE FROM log"));
    }

    static qint64 conta(const char* descricao, QDate vencimento, const char* valor, const char* paga = "NAO",
                        QDate pagamento = {}, qint64 sede = 1, const char* observacao = "")
    {
        return insere("INSERT INTO contas_pagar (id_sede, descricao, data_vencimento, valor, paga, data_pagamento, observacao) "
                      "VALUES (:s, :d, :v, :valor, :p, :dp, :o)",
                      {{P(":s"), sede}, {P(":d"), P(descricao)}, {P(":v"), vencimento}, {P(":valor"), P(valor)},
                       {P(":p"), P(paga)}, {P(":dp"), pagamento.isValid() ? QVariant(pagamento) : QVariant(QMetaType(QMetaType::QDate))},
                       {P(":o"), P(observacao)}});
    }

    finance::ContasPagarStore store()
    {
        ui::Contexto& c = principal->contexto();
        return finance::ContasPagarStore(c.conexao, c.funcoes, c.sessao);
    }

    static QString estado(qint64 chave)
    {
        return escalar("SELECT CONCAT_WS('|', descricao, valor, paga, COALESCE(data_pagamento, '-')) FROM contas_pagar "
                       "WHERE id_contas_pagar = :k",
                       {{P(":k"), chave}})
            .toString();
    }

    ui::Tela* editaSelecionada(ui::Tela* lista)
    {
        clica(lista, "SbEditar");
        QTest::qWait(5);
        return tela("TFrmContasPagarCadastro");
    }

    static void grava(ui::Tela* cadastro)
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }

    qint64 sede2 = 0;
};

TEST_F(ContasPagarDb, TheEditScreenChecksEachFieldInOrderAndANewBillIsStoredUnpaid)
{
    ui::Tela* lista = abreLista(20, "TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    clica(lista, "SbNovo");
    QTest::qWait(5);
    ui::Tela* cadastro = tela("TFrmContasPagarCadastro");
    ASSERT_NE(cadastro, nullptr);

    // Each row types one value; Enter in that control and "Gravar" then answer as shown.
    confereCampos(cadastro, {
        {"DbEdtDescricao", "", "Preencha a descrição", "Preencha a descrição"},
        {"DbEdtDescricao", "Conta de água", "", "Preencha o valor"},
        {"DbEdtValor", "", "Preencha o valor", "Preencha o valor"},
        {"DbEdtValor", "0,00", "Valor inválido", "Valor inválido"},
        {"DbEdtValor", "150,50", "", "Preencha a data de vencimento"},
        {"DbEdtDataVencimento", "", "Preencha a data de vencimento", "Preencha a data de vencimento"},
        {"DbEdtDataVencimento", "31022026", "'31/02/2026' não é uma data válida", "'31/02/2026' não é uma data válida"},
        {"DbEdtDataVencimento", "10032026", "", ""},
    }, "SELECT COUNT(*) FROM contas_pagar");
    // Six characters at most: 1.500,00 cannot be typed whole (the dot is not taken either).
    {
        RespondeModais respostas;
        preenche(cadastro, "DbEdtValor", P("1.500,00"));
        EXPECT_EQ(respostas.textos().size(), 1);
    }
    EXPECT_EQ(filho<QLineEdit>(cadastro, "DbEdtValor")->text(), P("1500,0"));
    preenche(cadastro, "DbEdtValor", P("150,50"));
    filho<QCheckBox>(cadastro, "DbChkPaga")->setChecked(true);
    preenche(cadastro, "DbMmoObservacao", P("referente a março"));
    salvaCaptura(cadastro, P("TFrmContasPagarCadastro"));
    grava(cadastro);

    const qint64 chave = escalar("SELECT MAX(id_contas_pagar) FROM contas_pagar").toLongLong();
    EXPECT_EQ(estado(chave), P("CONTA DE AGUA|150.50|NAO|-")) << "a new bill is unpaid whatever the box shows";
    EXPECT_EQ(escalar("SELECT CONCAT(data_vencimento, '|', observacao, '|', id_sede) FROM contas_pagar").toString(),
              P("2026-03-10|REFERENTE A MARCO|1"));
    EXPECT_EQ(linhasDoLog(), QStringList{P("INCLUSÃO DA CONTA A PAGAR %1 - CONTA DE ÁGUA").arg(chave)});
    lista = tela("TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(celula(lista, selecionada(lista), 1), P("CONTA DE AGUA"));

    // Editing and saving with the box ticked marks it paid today.
    cadastro = editaSelecionada(lista);
    ASSERT_NE(cadastro, nullptr);
    EXPECT_FALSE(filho<QCheckBox>(cadastro, "DbChkPaga")->isChecked());
    EXPECT_EQ(filho<QLineEdit>(cadastro, "DbEdtValor")->text(), P("150,50"));
    filho<QCheckBox>(cadastro, "DbChkPaga")->setChecked(true);
    grava(cadastro);
    EXPECT_EQ(estado(chave), P("CONTA DE AGUA|150.50|SIM|") + QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(linhasDoLog().value(1), P("ALTERAÇÃO DA CONTA A PAGAR %1 - CONTA DE AGUA").arg(chave));
}

TEST_F(ContasPagarDb, APaidBillKeepsItsPaymentDayWhenSavedAgainAndUntickingClearsIt)
{
    const qint64 paga = conta("ALUGUEL", QDate(2026, 1, 10), "900.00", "SIM", QDate(2026, 1, 5));
    const qint64 aberta = conta("LUZ", QDate(2026, 1, 15), "120.00");
    finance::ContasPagarStore s = store();
    const auto altera = [&s](qint64 chave, const char* valor, bool marcada) {
        finance::DadosContaPagar d = *s.carrega(QString::number(chave));
        d.valor = *Money::parse(P(valor));
        d.paga = marcada;
        s.altera(QString::number(chave), d);
    };
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);

    altera(paga, "950,00", true);
    EXPECT_EQ(estado(paga), P("ALUGUEL|950.00|SIM|2026-01-05")) << "the day it was paid is kept";
    altera(aberta, "120,00", true);
    EXPECT_EQ(estado(aberta), P("LUZ|120.00|SIM|") + hoje);
    altera(paga, "950,00", false);
    EXPECT_EQ(estado(paga), P("ALUGUEL|950.00|NAO|-"));
    altera(paga, "950,00", true);
    EXPECT_EQ(estado(paga), P("ALUGUEL|950.00|SIM|") + hoje) << "paid again: today";

    // Another location's bill is neither read nor changed nor deleted.
    const qint64 outra = conta("AGUA NORTE", QDate(2026, 1, 10), "80.00", "NAO", {}, sede2);
    EXPECT_FALSE(s.carrega(QString::number(outra)));
    finance::DadosContaPagar d{P("X"), QDate(2026, 1, 1), Money::fromCents(100), true, {}, {}};
    EXPECT_THROW(s.altera(QString::number(outra), d), Recusa);
    EXPECT_THROW(s.exclui(QString::number(outra)), Recusa);
    EXPECT_EQ(estado(outra), P("AGUA NORTE|80.00|NAO|-"));

    // Two bills of one description and due date are two bills: each key comes from its insert.
    const finance::DadosContaPagar nova{P("Internet"), QDate(2026, 2, 1), Money::fromCents(9990), false, {}, {}};
    const QString k1 = s.insere(nova);
    const QString k2 = s.insere(nova);
    EXPECT_NE(k1, k2);
    EXPECT_EQ(k2, escalar("SELECT MAX(id_contas_pagar) FROM contas_pagar").toString());
}

TEST_F(ContasPagarDb, TheListShowsTheLocationsBillsAndPrintsThemGroupedByDueDate)
{
    usaModelosDoFonte();
    conta("ALUGUEL", QDate(2026, 3, 10), "1234.50", "SIM", QDate(2026, 3, 9), 1, "MARCO");
    conta("LUZ", QDate(2026, 3, 10), "100.00");
    conta("AGUA", QDate(2026, 3, 5), "45.10");
    conta("AGUA NORTE", QDate(2026, 3, 5), "999.00", "NAO", {}, sede2);
    ui::Tela* lista = abreLista(20, "TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 3) << "another location's bill is not listed";
    EXPECT_EQ((QStringList{celula(lista, 0, 0), celula(lista, 0, 1), celula(lista, 0, 2), celula(lista, 0, 3)}),
              (QStringList{P("05/03/2026"), P("AGUA"), P("45,10"), P("NAO")}));
    salvaCaptura(lista, P("TFrmContasPagarListagem"));

    // No hit: the message and the whole list again.
    preenche(lista, "EdtPesquisa", P("TELEFONE"));
    {
        RespondeModais respostas;
        filho<QPushButton>(lista, "BtnPesquisar")->click();
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{P("Não há dados cadastrados com esse nome")});
    }
    EXPECT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 3);

    {
        RespostasSemModais semMensagem;
        clica(lista, "SbImprimir");
    }
    const QString texto = imprimeEmPdf(lista, P("contaspagar"));
    const auto posicao = [&texto](const char* padrao) { return texto.indexOf(QRegularExpression(P(padrao))); };
    const char* const ordem[] = {"RELATÓRIO DE CONTAS A PAGAR",
                                 "DATA +05/03/2026",
                                 "DESCRIÇÃO +OBSERVAÇÃO +VALOR +PAGA",
                                 "AGUA +45,10 +NAO",
                                 "TOTAL +45,10",
                                 "DATA +10/03/2026",
                                 "ALUGUEL +MARCO +1.234,50 +SIM",
                                 "LUZ +100,00 +NAO",
                                 "TOTAL +1.334,50"};
    int anterior = -1;
    for (const char* padrao : ordem) {
        const int p = posicao(padrao);
        EXPECT_GT(p, anterior) << padrao << "\n" << texto.toStdString();
        anterior = std::max(anterior, p);
    }
    EXPECT_EQ(posicao("999"), -1) << "another location's bill is not printed";
}

} // namespace
} // namespace tervano::test
