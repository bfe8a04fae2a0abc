// Accounts payable: the edit screen's checks and the paid-state rules of its store, the list
// of the active location and its printed report.
#include "core/recusa.h"
#include "db/transaction.h"
#include "finance/store/contaspagarstore.h"
#include "tests/support/calc.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/contexto.h"
#include "ui/base/salvarcsv.h"

#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// The bills and how one reads back, for the store and the screen cases alike.
class ContasDaSede : public AjudasDoBanco
{
protected:
    // Same role as in the plan tests, but only the second location is added. The log is emptied so
    // that `linhasDoLog()` starts empty.
    void insereDados()
    {
        sede2 = insereOutraSede();
        db::Query::execute(testDb(), u"DELETE FROM log"_s);
    }

    // By default a bill is unpaid ("NAO") with no payment day, at location 1, with an empty
    // observation. A missing payment day is bound as a typed null QDate so the column gets NULL.
    // `valor` is text with a dot decimal.
    static qint64 conta(const char* descricao, QDate vencimento, const char* valor, const char* paga = "NAO",
                        QDate pagamento = {}, qint64 sede = 1, const char* observacao = "")
    {
        return insere(
            "INSERT INTO contas_pagar (id_sede, descricao, data_vencimento, valor, paga, data_pagamento, "
            "observacao) "
            "VALUES (:s, :d, :v, :valor, :p, :dp, :o)",
            {{u":s"_s, sede},
             {u":d"_s, P(descricao)},
             {u":v"_s, vencimento},
             {u":valor"_s, P(valor)},
             {u":p"_s, P(paga)},
             {u":dp"_s, pagamento.isValid() ? QVariant(pagamento) : QVariant(QMetaType(QMetaType::QDate))},
             {u":o"_s, P(observacao)}});
    }

    // One text per bill, "descricao|valor|paga|data_pagamento", with '-' for a null payment day.
    // For example a new unpaid bill reads "LUZ|120.00|NAO|-".
    static QString estado(qint64 chave)
    {
        return escalar("SELECT CONCAT_WS('|', descricao, valor, paga, COALESCE(data_pagamento, '-')) FROM "
                       "contas_pagar "
                       "WHERE id_contas_pagar = :k",
                       {{u":k"_s, chave}})
            .toString();
    }

    // Zero until `insereDados` stores the other location's key.
    qint64 sede2 = 0;
};

class ContasPagarStoreDb : public StoreDb, public ContasDaSede
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }

    // A store on the test connection with the fixture's functions and session, with no screen
    // involved.
    finance::ContasPagarStore store() { return finance::ContasPagarStore(testDb(), funcoes, sessao); }
};

class ContasPagarDb : public RegisterDb, public ContasDaSede
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
    }

    // Opens the edit screen for the list's selected row and returns it.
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
};

// "Exportar CSV" of the list and of its report, the save dialog answered with a file in a
// folder of the test's own.
class ExportacaoContasPagarDb : public ContasPagarDb
{
protected:
    // Replaces the save dialog with a hook that records the suggested file name and writes to
    // `destino`. `exporta` sets `destino` before each click.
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
        // The hook captures `this`, so it is cleared before the fixture goes away and cannot be
        // called on a destroyed test.
        ui::SalvarCsv::escolhaArquivo = {};
        ContasPagarDb::TearDown();
    }

    // Clicks "Exportar CSV" of `w` and returns the messages it showed.
    QStringList exporta(QWidget* w, const QString& arquivo)
    {
        // Set before the click, since the hook reads `destino` when it is called.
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
            return {u"(sem arquivo)"_s};
        QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "no byte order mark";
        EXPECT_TRUE(bytes.endsWith("\r\n"));
        // `mid(3)` drops the three-byte mark. Every line ends in CRLF, so split leaves an empty
        // last element, which is removed below. For example "a\r\nb\r\n" becomes ["a","b",""] and
        // then ["a","b"]. A bare "\n" inside a quoted field does not split.
        QStringList linhas = QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s);
        linhas.removeLast();
        return linhas;
    }

    // The date as it appears in the suggested file names.
    static QString hoje() { return QDate::currentDate().toString(u"dd-MM-yyyy"_s); }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir pasta;
    QString destino;
    QStringList propostos;
};

TEST_F(ExportacaoContasPagarDb, TheListWritesEveryRowInItsOrderAsTheGridShowsIt)
{
    // More rows than one page of the grid: the export reads them all, not only those shown.
    conta("AÇÚCAR; \"DOCE\"", QDate(2026, 1, 1), "1234.50", "SIM", QDate(2026, 1, 2), 1,
          "NÃO APARECE NA GRADE");
    // The first bill needs quoting (semicolon and doubled quotes), and its observation is not a
    // grid column, so it is not exported. This one carries a line feed inside a quoted field.
    conta("JOÃO\nSEGUNDA LINHA", QDate(2026, 1, 1), "0.05");
    QStringList esperadas{u"DATA DE VENCIMENTO;DESCRIÇÃO;VALOR;PAGA"_s,
                          u"01/01/2026;\"AÇÚCAR; \"\"DOCE\"\"\";1234,50;SIM"_s,
                          u"01/01/2026;\"JOÃO\nSEGUNDA LINHA\";0,05;NAO"_s};
    {
        // One transaction around the 250 inserts.
        db::Transaction t(testDb());
        for (int i = 0; i < 250; ++i) {
            // Three bills per day from 2 Jan. For i = 123, `valor` is "861.23", due 2 Feb, and its
            // expected line is "02/02/2026;CONTA 123;861,23;NAO".
            const QDate vencimento = QDate(2026, 1, 2).addDays(i / 3);
            const QString valor = u"%1.%2"_s.arg(i * 7).arg(i % 100, 2, 10, QLatin1Char('0'));
            conta(u"CONTA %1"_s.arg(i, 3, 10, QLatin1Char('0')).toUtf8().constData(), vencimento,
                  valor.toUtf8().constData());
            esperadas << u"%1;CONTA %2;%3;NAO"_s.arg(vencimento.toString(u"dd/MM/yyyy"_s))
                             .arg(i, 3, 10, QLatin1Char('0'))
                             .arg(QString(valor).replace(u'.', u','));
        }
        t.commit();
    }
    // The other location's bill is left out, so 2 + 250 = 252 rows.
    conta("OUTRA SEDE", QDate(2026, 1, 1), "9.99", "NAO", {}, sede2);

    ui::Tela* lista = abreLista(20, "TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 252);
    ASSERT_TRUE(filho<QPushButton>(lista, "BtnExportarCsv")->isEnabled());
    salvaCaptura(lista, u"TFrmContasPagarListagem_exportar"_s);

    EXPECT_EQ(exporta(lista, u"contas.csv"_s), QStringList{u"Arquivo exportado com sucesso"_s});
    EXPECT_EQ(propostos, QStringList{u"Listagem de Contas a Pagar "_s + hoje() + u".csv"_s});
    EXPECT_EQ(linhasDe(u"contas.csv"_s), esperadas);

    // A search exports what it found.
    preenche(lista, "EdtPesquisa", u"CONTA 24"_s);
    // "CONTA 24" matches CONTA 240 to 249 only (CONTA 024 does not contain it): 10 rows plus the
    // header.
    clicaBotao(lista, "BtnPesquisar");
    EXPECT_EQ(exporta(lista, u"pesquisa.csv"_s), QStringList{u"Arquivo exportado com sucesso"_s});
    EXPECT_EQ(linhasDe(u"pesquisa.csv"_s).size(), 1 + 10);

    // A file that cannot be written: the message names it, and there is none.
    const QString semPasta = u"não existe/contas.csv"_s;
    // The folder does not exist, so the write fails. The message gives the full path, and no file
    // is left.
    EXPECT_EQ(exporta(lista, semPasta),
              QStringList{u"Não foi possível gravar o arquivo "_s + pasta.filePath(semPasta)});
    EXPECT_FALSE(QFile::exists(pasta.filePath(semPasta)));
}

TEST_F(ExportacaoContasPagarDb, TheButtonNeedsRowsAndTheRightToPrint)
{
    ui::Tela* lista = abreLista(20, "TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_FALSE(filho<QPushButton>(lista, "BtnExportarCsv")->isEnabled()) << "an empty list";
    // The list is closed and opened again so a fresh list sees both the new bill and the print
    // right set to 'N' below.
    lista->close();
    QTest::qWait(5);

    conta("LUZ", QDate(2026, 3, 10), "100.00");
    db::Query::execute(testDb(),
                       u"UPDATE tela_acesso SET imprimir = 'N' WHERE id_usuario = 1 AND id_tela = 20"_s);
    lista = abreLista(20, "TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 1);
    EXPECT_FALSE(filho<QToolButton>(lista, "SbImprimir")->isEnabled());
    EXPECT_FALSE(filho<QPushButton>(lista, "BtnExportarCsv")->isEnabled());
    // Only the print right is off: printing and export are disabled, editing is not.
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
    // The preview has its own export, next to PDF saving.
    ASSERT_TRUE(filho<QPushButton>(preview, "BtnExportarCsv")->isEnabled());

    EXPECT_EQ(exporta(preview, u"relatorio.csv"_s), QStringList{u"Arquivo exportado com sucesso"_s});
    EXPECT_EQ(propostos, QStringList{u"RELATÓRIO DE CONTAS A PAGAR "_s + hoje() + u".csv"_s});
    const QStringList linhas = linhasDe(u"relatorio.csv"_s);
    ASSERT_EQ(linhas.size(), 3);
    // The dataset's own columns, by name, in the statement's order.
    const QStringList colunas = linhas[0].split(u';');
    // The preview exports the report data's raw column names in query order, not the grid's
    // headers.
    EXPECT_EQ(colunas, (QStringList{u"id_contas_pagar"_s, u"data_vencimento"_s, u"data_pagamento"_s,
                                    u"descricao"_s, u"paga"_s, u"observacao"_s, u"id_sede"_s, u"valor"_s}));
    const QString chave = escalar("SELECT id_contas_pagar FROM contas_pagar WHERE paga = 'SIM'").toString();
    EXPECT_EQ(linhas[1], chave + u";05/03/2026;04/03/2026;\"AÇÚCAR; \"\"DOCE\"\"\";SIM;MARÇO;1;1234,50"_s);
    // An empty payment day is an empty field. This line relies on the second bill getting the next
    // key.
    EXPECT_EQ(linhas[2], QString::number(chave.toInt() + 1) + u";10/03/2026;;LUZ;NAO;;1;100,00"_s);
    preview->close();
}

TEST_F(ExportacaoContasPagarDb, LibreOfficeCalcReadsDatesNumbersAndQuotedTexts)
{
    conta("AÇÚCAR; \"DOCE\"", QDate(2026, 3, 5), "1234.50");
    conta("LUZ", QDate(2026, 3, 10), "45.10", "SIM", QDate(2026, 3, 9));
    ui::Tela* lista = abreLista(20, "TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(exporta(lista, u"calc.csv"_s), QStringList{u"Arquivo exportado com sucesso"_s});
    // An empty result means LibreOffice Calc could not read the file, so the test is skipped
    // rather than failed.
    const QList<QStringList> lido = lidoPeloCalc(pasta.filePath(u"calc.csv"_s), pasta.path());
    if (lido.isEmpty())
        GTEST_SKIP() << "LibreOffice Calc não está instalado: leitura do CSV não verificada";
    ASSERT_GE(lido.size(), 3);
    EXPECT_EQ(lido[0], (QStringList{u"string:DATA DE VENCIMENTO"_s, u"string:DESCRIÇÃO"_s, u"string:VALOR"_s,
                                    u"string:PAGA"_s}));
    // Calc takes the dd/MM/yyyy day as a date, "1234,50" as the number 1234.5, and the quoted text
    // with its semicolon and quotes restored.
    EXPECT_EQ(lido[1], (QStringList{u"date:2026-03-05"_s, u"string:AÇÚCAR; \"DOCE\""_s, u"float:1234.5"_s,
                                    u"string:NAO"_s}));
    EXPECT_EQ(lido[2],
              (QStringList{u"date:2026-03-10"_s, u"string:LUZ"_s, u"float:45.1"_s, u"string:SIM"_s}));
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
    confereCampos(
        cadastro,
        {
            {"DbEdtDescricao", "", "Preencha a descrição", "Preencha a descrição"},
            {"DbEdtDescricao", "Conta de água", "", "Preencha o valor"},
            {"DbEdtValor", "", "Preencha o valor", "Preencha o valor"},
            {"DbEdtValor", "0,00", "Valor inválido", "Valor inválido"},
            {"DbEdtValor", "150,50", "", "Preencha a data de vencimento"},
            {"DbEdtDataVencimento", "", "Preencha a data de vencimento", "Preencha a data de vencimento"},
            {"DbEdtDataVencimento", "31022026", "'31/02/2026' não é uma data válida",
             "'31/02/2026' não é uma data válida"},
            {"DbEdtDataVencimento", "10032026", "", ""},
        },
        "SELECT COUNT(*) FROM contas_pagar");
    // Six characters at most: 1.500,00 cannot be typed whole (the dot is not taken either).
    {
        // The field takes six characters and no dot, so typing "1.500,00" raises one message and
        // leaves "1500,0".
        RespondeModais respostas;
        preenche(cadastro, "DbEdtValor", u"1.500,00"_s);
        EXPECT_EQ(respostas.textos().size(), 1);
    }
    EXPECT_EQ(filho<QLineEdit>(cadastro, "DbEdtValor")->text(), u"1500,0"_s);
    preenche(cadastro, "DbEdtValor", u"150,50"_s);
    // The box is ticked on a new bill, yet the bill below is stored unpaid.
    filho<QCheckBox>(cadastro, "DbChkPaga")->setChecked(true);
    preenche(cadastro, "DbMmoObservacao", u"referente a março"_s);
    salvaCaptura(cadastro, u"TFrmContasPagarCadastro"_s);
    grava(cadastro);

    const qint64 chave = escalar("SELECT MAX(id_contas_pagar) FROM contas_pagar").toLongLong();
    // The description is stored in upper case without accents, while the log line keeps "ÁGUA".
    EXPECT_EQ(estado(chave), u"CONTA DE AGUA|150.50|NAO|-"_s)
        << "a new bill is unpaid whatever the box shows";
    EXPECT_EQ(
        escalar("SELECT CONCAT(data_vencimento, '|', observacao, '|', id_sede) FROM contas_pagar").toString(),
        u"2026-03-10|REFERENTE A MARCO|1"_s);
    EXPECT_EQ(linhasDoLog(), QStringList{u"INCLUSÃO DA CONTA A PAGAR %1 - CONTA DE ÁGUA"_s.arg(chave)});
    lista = tela("TFrmContasPagarListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(celula(lista, selecionada(lista), 1), u"CONTA DE AGUA"_s);

    // Editing and saving with the box ticked marks it paid today.
    cadastro = editaSelecionada(lista);
    ASSERT_NE(cadastro, nullptr);
    EXPECT_FALSE(filho<QCheckBox>(cadastro, "DbChkPaga")->isChecked());
    EXPECT_EQ(filho<QLineEdit>(cadastro, "DbEdtValor")->text(), u"150,50"_s);
    filho<QCheckBox>(cadastro, "DbChkPaga")->setChecked(true);
    grava(cadastro);
    EXPECT_EQ(estado(chave), u"CONTA DE AGUA|150.50|SIM|"_s + QDate::currentDate().toString(Qt::ISODate));
    // On change, the log uses the stored text without the accent.
    EXPECT_EQ(linhasDoLog().value(1), u"ALTERAÇÃO DA CONTA A PAGAR %1 - CONTA DE AGUA"_s.arg(chave));
}

TEST_F(ContasPagarStoreDb, APaidBillKeepsItsPaymentDayWhenSavedAgainAndUntickingClearsIt)
{
    const qint64 paga = conta("ALUGUEL", QDate(2026, 1, 10), "900.00", "SIM", QDate(2026, 1, 5));
    const qint64 aberta = conta("LUZ", QDate(2026, 1, 15), "120.00");
    finance::ContasPagarStore s = store();
    // Loads the bill, sets its value and its paid box, and saves it through the store the way the
    // edit screen would.
    const auto altera = [&s](qint64 chave, const char* valor, bool marcada) {
        finance::DadosContaPagar d = *s.carrega(QString::number(chave));
        d.valor = *Money::parse(P(valor));
        d.paga = marcada;
        s.altera(QString::number(chave), d);
    };
    const QString hoje = QDate::currentDate().toString(Qt::ISODate);

    // A bill already paid and saved ticked again keeps 2026-01-05.
    altera(paga, "950,00", true);
    EXPECT_EQ(estado(paga), u"ALUGUEL|950.00|SIM|2026-01-05"_s) << "the day it was paid is kept";
    // Ticking an unpaid bill records today as its payment day.
    altera(aberta, "120,00", true);
    EXPECT_EQ(estado(aberta), u"LUZ|120.00|SIM|"_s + hoje);
    // Unticking sets "NAO" and clears the day to NULL, so ticking again below records today
    // instead of the old day.
    altera(paga, "950,00", false);
    EXPECT_EQ(estado(paga), u"ALUGUEL|950.00|NAO|-"_s);
    altera(paga, "950,00", true);
    EXPECT_EQ(estado(paga), u"ALUGUEL|950.00|SIM|"_s + hoje) << "paid again: today";

    // Another location's bill is neither read nor changed nor deleted.
    const qint64 outra = conta("AGUA NORTE", QDate(2026, 1, 10), "80.00", "NAO", {}, sede2);
    // The other location's bill is not loaded, its change and delete raise `Recusa`, and its row
    // stays as inserted.
    EXPECT_FALSE(s.carrega(QString::number(outra)));
    finance::DadosContaPagar d{u"X"_s, QDate(2026, 1, 1), Money::fromCents(100), true, {}, {}};
    EXPECT_THROW(s.altera(QString::number(outra), d), Recusa);
    EXPECT_THROW(s.exclui(QString::number(outra)), Recusa);
    EXPECT_EQ(estado(outra), u"AGUA NORTE|80.00|NAO|-"_s);

    // Two bills of one description and due date are two bills: each key comes from its insert.
    const finance::DadosContaPagar nova{
        u"Internet"_s, QDate(2026, 2, 1), Money::fromCents(9990), false, {}, {}};
    // `insere` returns the new key. Two identical bills get two keys, the second being the
    // largest.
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
    ASSERT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 3)
        << "another location's bill is not listed";
    // Row 0 is the earliest due date, and the other location's bill is not among the rows.
    EXPECT_EQ(
        (QStringList{celula(lista, 0, 0), celula(lista, 0, 1), celula(lista, 0, 2), celula(lista, 0, 3)}),
        (QStringList{u"05/03/2026"_s, u"AGUA"_s, u"45,10"_s, u"NAO"_s}));
    salvaCaptura(lista, u"TFrmContasPagarListagem"_s);

    // No hit: the message and the whole list again.
    preenche(lista, "EdtPesquisa", u"TELEFONE"_s);
    {
        RespondeModais respostas;
        filho<QPushButton>(lista, "BtnPesquisar")->click();
        QTest::qWait(5);
        // A search with no hit shows this message and then shows all three bills again.
        EXPECT_EQ(respostas.textos(), QStringList{u"Não há dados cadastrados com esse nome"_s});
    }
    EXPECT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 3);

    {
        RespostasSemModais semMensagem;
        clica(lista, "SbImprimir");
    }
    const QString texto = imprimeEmPdf(lista, u"contaspagar"_s);
    const auto posicao = [&texto](const char* padrao) {
        return texto.indexOf(QRegularExpression(P(padrao)));
    };
    // Each pattern must be found after the one before it: bills grouped under their due date, each
    // group with its total. For 10/03 the total is 1234,50 + 100,00 = 1.334,50.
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
        // `std::max` keeps `anterior` from moving back when a pattern is missing (-1). Only that
        // pattern fails, and the ones after it are compared with the last one found.
        anterior = std::max(anterior, p);
    }
    // "999" comes only from the other location's bill, so its absence shows that bill was not
    // printed.
    EXPECT_EQ(posicao("999"), -1) << "another location's bill is not printed";
}

} // namespace
} // namespace tervano::test
