// Accounts payable: the edit screen's checks and the paid-state rules of its store, the list
// of the active location and its printed report.
#include "core/recusa.h"
#include "db/transaction.h"
#include "finance/store/contaspagarstore.h"
#include "tests/registers/registerfixture.h"
#include "tests/support/calc.h"
#include "tests/registers/sedefixture.h"
#include "tests/support/captura.h"
#include "ui/base/contexto.h"
#include "ui/base/salvarcsv.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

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

// "Exportar CSV" of the list and of its report, the save dialog answered with a file in a
// folder of the test's own.
class ExportacaoContasPagarDb : public ContasPagarDb
{
protected:
    void SetUp() override
    {
        ContasPagarDb::SetUp();
        ui::SalvarCsv::escolhaArquivo = [this](QWidget*, const QString& sugerido) {
            propostos << QFileInfo(sugerido).fileName();
            return destino;
        };
    }
    void TearDown() override
    {
        ui::SalvarCsv::escolhaArquivo = {};
        ContasPagarDb::TearDown();
    }

    // Clicks "Exportar CSV" of `w` and returns the messages it showed.
    QStringList exporta(QWidget* w, const QString& arquivo)
    {
        destino = pasta.filePath(arquivo);
        RespondeModais respostas;
        clicaBotao(w, "BtnExportarCsv");
        QTest::qWait(5);
        return respostas.textos();
    }

    // The file's lines without the byte order mark, which must be there.
    QStringList linhasDe(const QString& arquivo)
    {
        QFile f(pasta.filePath(arquivo));
        if (!f.open(QIODevice::ReadOnly))
            return {P("(sem arquivo)")};
        QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte order mark";
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        QStringList linhas = QString::fromUtf8(bytes.mid(3)).split(P("\r\n"));
        linhas.removeLast();
        return linhas;
    }

    static QString hoje() { return QDate::currentDate().toString(P("dd-MM-yyyy")); }

    QTemporaryDir pasta;
    QString destino;
    QStringList propostos;
};

TEST_F(ExportacaoContasPagarDb, TheListWritesEveryRowInItsOrderAsTheGridShowsIt)
{
    // More rows than one page of the grid: the export reads them all, not only those shown.
    conta("AÇÚCAR; \"DOCE\"", QDate(2026, 1, 1), "1234.50", "SIM", QDate(2026, 1, 2), 1,
          "NÃO APARECE NA GRADE");
    conta("JOÃO\nSEGUNDA LINHA", QDate(2026, 1, 1), "0.05");
    QStringList esperadas{P("DATA DE VENCIMENTO;DESCRIÇÃO;VALOR;PAGA"),
                          P("01/01/2026;\"AÇÚCAR; \"\"DOCE\"\"\";1234,50;SIM"),
                          P("01/01/2026;\"JOÃO\nSEGUNDA LINHA\";0,05;NAO")};
    {
        db::Transaction t(testDb());
        for (int i = 0; i < 250; ++i) {
            const QDate vencimento = QDate(2026, 1, 2).addDays(i / 3);
            const QString valor = QStringLiteral("%1.%2").arg(i * 7).arg(i % 100, 2, 10, QLatin1Char('0'));
            conta(QStringLiteral("CONTA %1").arg(i, 3, 10, QLatin1Char('0')).toUtf8().constData(), vencimento,
                  valor.toUtf8().constData());
            esperadas << QStringLiteral("%1;CONTA %2;%3;NAO")
                             .arg(vencimento.toString(P("dd/MM/yyyy")))
                             .arg(i, 3, 10, QLatin1Char('0'))
                             .arg(QString(valor).replace(u'.', u','));
        }
        t.commit();
    }
    conta("OUTRA SEDE", QDate(2026, 1, 1), "9.99", "NAO", {}, sede2);

    ui::Tela* lista = abreLista(20, "TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 252);
    ASSERT_TRUE(filho<QPushButton>(lista, "BtnExportarCsv")->isEnabled());
    salvaCaptura(lista, P("TFrmContasPagarListagem_exportar"));

    EXPECT_EQ(exporta(lista, P("contas.csv")), QStringList{P("Arquivo exportado com sucesso")});
    EXPECT_EQ(propostos, QStringList{P("Listagem de Contas a Pagar ") + hoje() + P(".csv")});
    EXPECT_EQ(linhasDe(P("contas.csv")), esperadas);

    // A search exports what it found.
    preenche(lista, "EdtPesquisa", P("CONTA 24"));
    clicaBotao(lista, "BtnPesquisar");
    EXPECT_EQ(exporta(lista, P("pesquisa.csv")), QStringList{P("Arquivo exportado com sucesso")});
    EXPECT_EQ(linhasDe(P("pesquisa.csv")).size(), 1 + 10);

    // A file that cannot be written: the message names it, and there is none.
    const QString semPasta = P("não existe/contas.csv");
    EXPECT_EQ(exporta(lista, semPasta),
              QStringList{P("Não foi possível gravar o arquivo ") + pasta.filePath(semPasta)});
    EXPECT_FALSE(QFile::exists(pasta.filePath(semPasta)));
}

TEST_F(ExportacaoContasPagarDb, TheButtonNeedsRowsAndTheRightToPrint)
{
    ui::Tela* lista = abreLista(20, "TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(filho<QPushButton>(lista, "BtnExportarCsv")->isEnabled()) << "an empty list";
    lista->close();
    QTest::qWait(5);

    conta("LUZ", QDate(2026, 3, 10), "100.00");
    db::Query::execute(testDb(),
                       P("UPDATE tela_acesso SET imprimir = 'N' WHERE id_usuario = 1 AND id_tela = 20"));
    lista = abreLista(20, "TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 1);
    EXPECT_FALSE(filho<QToolButton>(lista, "SbImprimir")->isEnabled());
    EXPECT_FALSE(filho<QPushButton>(lista, "BtnExportarCsv")->isEnabled());
    EXPECT_TRUE(filho<QToolButton>(lista, "SbEditar")->isEnabled());
}

TEST_F(ExportacaoContasPagarDb, ThePreviewOfTheReportExportsItsRowsBesideSalvarPdf)
{
    usaModelosDoFonte();
    conta("AÇÚCAR; \"DOCE\"", QDate(2026, 3, 5), "1234.50", "SIM", QDate(2026, 3, 4), 1, "MARÇO");
    conta("LUZ", QDate(2026, 3, 10), "100.00");
    ui::Tela* lista = abreLista(20, "TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    {
        RespostasSemModais semMensagem;
        clica(lista, "SbImprimir");
    }
    auto* preview = lista->findChild<reports::ReportPreview*>();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(filho<QPushButton>(preview, "BtnSalvarPdf")->isEnabled());
    ASSERT_TRUE(filho<QPushButton>(preview, "BtnExportarCsv")->isEnabled());

    EXPECT_EQ(exporta(preview, P("relatorio.csv")), QStringList{P("Arquivo exportado com sucesso")});
    EXPECT_EQ(propostos, QStringList{P("RELATÓRIO DE CONTAS A PAGAR ") + hoje() + P(".csv")});
    const QStringList linhas = linhasDe(P("relatorio.csv"));
    ASSERT_EQ(linhas.size(), 3);
    // The dataset's own columns, by name, in the statement's order.
    const QStringList colunas = linhas[0].split(u';');
    EXPECT_EQ(colunas, (QStringList{P("id_contas_pagar"), P("data_vencimento"), P("data_pagamento"),
                                    P("descricao"), P("paga"), P("observacao"), P("id_sede"), P("valor")}));
    const QString chave = escalar("SELECT id_contas_pagar FROM contas_pagar WHERE paga = 'SIM'").toString();
    EXPECT_EQ(linhas[1], chave + P(";05/03/2026;04/03/2026;\"AÇÚCAR; \"\"DOCE\"\"\";SIM;MARÇO;1;1234,50"));
    EXPECT_EQ(linhas[2], QString::number(chave.toInt() + 1) + P(";10/03/2026;;LUZ;NAO;;1;100,00"));
    preview->close();
}


TEST_F(ExportacaoContasPagarDb, LibreOfficeCalcReadsDatesNumbersAndQuotedTexts)
{
    conta("AÇÚCAR; \"DOCE\"", QDate(2026, 3, 5), "1234.50");
    conta("LUZ", QDate(2026, 3, 10), "45.10", "SIM", QDate(2026, 3, 9));
    ui::Tela* lista = abreLista(20, "TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(exporta(lista, P("calc.csv")), QStringList{P("Arquivo exportado com sucesso")});
    const QList<QStringList> lido = lidoPeloCalc(pasta.filePath(P("calc.csv")), pasta.path());
    if (lido.isEmpty())
        GTEST_SKIP() << "LibreOffice Calc não está instalado: leitura do CSV não verificada";
    ASSERT_GE(lido.size(), 3);
    EXPECT_EQ(lido[0], (QStringList{P("string:DATA DE VENCIMENTO"), P("string:DESCRIÇÃO"), P("string:VALOR"),
                                    P("string:PAGA")}));
    EXPECT_EQ(lido[1], (QStringList{P("date:2026-03-05"), P("string:AÇÚCAR; \"DOCE\""), P("float:1234.5"),
                                    P("string:NAO")}));
    EXPECT_EQ(lido[2],
              (QStringList{P("date:2026-03-10"), P("string:LUZ"), P("float:45.1"), P("string:SIM")}));
}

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
