// The overdue ageing screen driven as the desk uses it: a reference day read into the grid with
// its totals, a row opening its student's record, the list printed and exported.
#include "core/texto.h"
#include "reports/ui/reportpreview.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/salvarcsv.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// Every due date below is placed by days back from this reference day, so each pair of
// installments sits on either side of a bucket edge: 30 and 31 days back, 60 and 61, 90 and 91.
const QDate kDia(2026, 3, 20);

class IdadeDb : public RegisterDb
{
protected:
    // Runs before every case and rebuilds the same data set, so no case depends on what another
    // one left behind.
    void SetUp() override
    {
        RegisterDb::SetUp();
        usaModelosDoFonte();
        // The cases share one base: each starts from its own rows.
        db::Query::execute(testDb(), u"DELETE FROM contas_receber"_s);
        db::Query::execute(testDb(), u"DELETE FROM aluno"_s);
        // The second location gets DUDA and her 70,00. No expected row or total below includes
        // them, so the grid, report and CSV are checked to cover only the location the session is
        // on.
        const qint64 norte = insereOutraSede();
        // MARIA pays for two children, ANA (no CPF typed) for one; JOAO is an adult paying
        // for himself; DUDA, MARIA's third child, studies at another location.
        pedro = aluno("PEDRO SOUZA", "2015-06-01", "MARIA SOUZA", "123.456.789-09", "(11)98765-4321");
        lia = aluno("LIA SOUZA", "2017-02-10", "MARIA SOUZA", "12345678909", "(11)98765-4321");
        // JOAO has no responsible, yet the grid shows his own name in that column, and the phone
        // set on the next line in the phone column.
        joao = aluno("JOAO ADULTO", "1990-01-01", "", "", "");
        db::Query::execute(testDb(), u"UPDATE aluno SET celular = '(21)3456-7890' WHERE id_aluno = :a"_s,
                           {{u":a"_s, joao}});
        // ANA has no CPF and still gets a row of her own.
        caio = aluno("CAIO LIMA", "2016-01-01", "ANA LIMA", "", "(31)99876-5432");
        const qint64 duda = aluno("DUDA NORTE", "2015-01-01", "MARIA SOUZA", "123.456.789-09", "", norte);

        // Worked out for MARIA: 1–30 is 100; 31–60 is 200 + 300 = 500; 61–90 is 400 + 500 = 900;
        // over 90 is 600. That makes 2.100,00 over 6 installments. Adding JOAO and ANA gives the
        // totals line: 1.334,50, 580,00, 900,00, 600,00, 3.414,50, and 8 installments.
        parcela(pedro, kDia.addDays(-30), "100.00");      // 1–30
        parcela(pedro, kDia.addDays(-31), "200.00");      // 31–60
        parcela(lia, kDia.addDays(-60), "300.00");        // 31–60
        parcela(lia, kDia.addDays(-61), "400.00");        // 61–90
        parcela(lia, kDia.addDays(-90), "500.00");        // 61–90
        parcela(lia, kDia.addDays(-91), "600.00");        // over 90
        // This installment and the paid one on the next line are why PEDRO's 999,00 appears in no
        // bucket and MARIA's count stays at 6.
        parcela(pedro, kDia, "999.00");                   // due on the day: not yet overdue
        parcela(pedro, kDia.addDays(-10), "999.00", "L"); // paid
        parcela(joao, kDia.addDays(-1), "1234.50");
        parcela(caio, kDia.addDays(-45), "80.00");
        parcela(duda, kDia.addDays(-45), "70.00", norte);
    }

    // City and state are copied from the first city named SAO PAULO, so the base must hold such a
    // city for the insert to add a row. Students go to location 1 unless told otherwise.
    static qint64 aluno(const char* nome, const char* nascimento, const char* responsavel, const char* cpf,
                        const char* celular, qint64 sede = 1)
    {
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

    // Status "A" is the open installment the screen counts. "L" is used here for a paid one. The
    // barcode is a fixed placeholder that is the same for every row.
    static void parcela(qint64 idAluno, const QDate& vencimento, const char* valor, const char* status = "A",
                        qint64 sede = 1)
    {
        insere(
            "INSERT INTO contas_receber (id_sede, id_aluno, data_vencimento, valor, status, codigo_barras) "
            "VALUES (:s, :a, :v, :valor, :st, '0001')",
            {{u":s"_s, sede},
             {u":a"_s, idAluno},
             {u":v"_s, vencimento},
             {u":valor"_s, P(valor)},
             {u":st"_s, P(status)}});
    }

    // Lets a location be passed without a status. A qint64 does not convert to const char*, so
    // calls ending in a location id land on this overload.
    static void parcela(qint64 idAluno, const QDate& vencimento, const char* valor, qint64 sede)
    {
        parcela(idAluno, vencimento, valor, "A", sede);
    }

    // The screen opened from its navigation code, the day typed and Enter pressed in it.
    ui::Tela* pesquisa(const QDate& dia = kDia)
    {
        // Opens the screen through navigation code 50. It returns null when the screen does not
        // open, which is why every case asserts on the result.
        ui::Tela* t = abreLista(50, "TFrmInadimplencia");
        if (!t)
            return nullptr;
        // The day is typed as eight digits without separators, as the desk keys it in.
        preenche(t, "MeDataReferencia", dia.toString(u"ddMMyyyy"_s));
        // An empty list means the search showed no message box.
        EXPECT_EQ(enter(t, "MeDataReferencia"), QStringList{});
        return t;
    }

    // Returns each row's displayed cells joined by "|". Headers are left out, so an empty grid
    // gives an empty list.
    static QStringList linhas(QWidget* t)
    {
        auto* g = filho<QTableView>(t, "DbgDados");
        QStringList l;
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList celulas;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                celulas << g->model()->index(r, c).data().toString();
            l << celulas.join(u'|');
        }
        return l;
    }

    // The record opened from a row is compared against these ids.
    qint64 pedro = 0, lia = 0, joao = 0, caio = 0;
};

TEST_F(IdadeDb, TheGridListsEachResponsibleInBucketsWithTheTotalsLineUnderIt)
{
    ui::Tela* t = pesquisa();
    ASSERT_NE(t, nullptr);
    auto* grade = filho<QTableView>(t, "DbgDados");
    QStringList titulos;
    for (int c = 0; c < grade->model()->columnCount(); ++c)
        titulos << grade->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos.join(u'|'), u"RESPONSÁVEL|TELEFONE|ALUNOS|PARCELAS|1 A 30 DIAS|31 A 60 DIAS|"
                                  "61 A 90 DIAS|MAIS DE 90 DIAS|TOTAL"_s);
    // The expected order puts the totals from largest to smallest: 2.100,00, then 1.234,50, then
    // 80,00.
    EXPECT_EQ(
        linhas(t),
        (QStringList{
            u"MARIA SOUZA|(11)98765-4321|LIA SOUZA, PEDRO SOUZA|6|R$ 100,00|R$ 500,00|R$ 900,00|"
            "R$ 600,00|R$ 2.100,00"_s,
            u"JOAO ADULTO|(21)3456-7890|JOAO ADULTO|1|R$ 1.234,50|R$ 0,00|R$ 0,00|R$ 0,00|R$ 1.234,50"_s,
            u"ANA LIMA|(31)99876-5432|CAIO LIMA|1|R$ 0,00|R$ 80,00|R$ 0,00|R$ 0,00|R$ 80,00"_s,
        }));
    // Columns from PARCELAS onward must be right-aligned. Only the first row is checked.
    for (int c = 3; c < grade->model()->columnCount(); ++c)
        EXPECT_TRUE(Qt::Alignment(grade->model()->index(0, c).data(Qt::TextAlignmentRole).toInt()) &
                    Qt::AlignRight)
            << c;
    EXPECT_EQ(filho<QLabel>(t, "LblTotais")->text(),
              u"Responsáveis: 3    Parcelas: 8    1 a 30 dias: R$ 1.334,50    31 a 60 dias: R$ 580,00    "
              "61 a 90 dias: R$ 900,00    Mais de 90 dias: R$ 600,00    Total: R$ 3.414,50"_s);
    // A successful search leaves the first row selected.
    EXPECT_EQ(selecionada(t), 0);
    EXPECT_TRUE(filho<QPushButton>(t, "BtnImprimir")->isEnabled());
    salvaCaptura(t, u"TFrmInadimplencia"_s);
}

TEST_F(IdadeDb, ADayWithoutOverdueInstallmentsOrWithoutADateIsTold)
{
    struct Caso
    {
        const char* digitado;
        const char* mensagem;
    };
    // 01/12/2025 falls before the earliest due date, which is 91 days before 20/03/2026, that is
    // 19/12/2025. So nothing is overdue on that day.
    const Caso casos[] = {
        {"01122025", "Não há parcelas vencidas em 01/12/2025"},
        {"", "Preencha a data de referência"},
        {"31022026", "Data inválida"},
    };
    ui::Tela* t = pesquisa();
    ASSERT_NE(t, nullptr);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        preenche(t, "MeDataReferencia", P(c.digitado));
        EXPECT_EQ(enter(t, "MeDataReferencia"), QStringList{P(c.mensagem)});
        // After each message the cursor goes back to the date field, so the desk can type again at
        // once.
        EXPECT_EQ(t->focusWidget(), filho<QWidget>(t, "MeDataReferencia"));
    }
    // The empty day emptied the list and its totals; a refused date leaves them as they are.
    EXPECT_EQ(linhas(t), QStringList{});
    EXPECT_EQ(filho<QLabel>(t, "LblTotais")->text(), QString());
    // With no rows, every action that needs a row or a list is switched off.
    EXPECT_FALSE(filho<QPushButton>(t, "BtnImprimir")->isEnabled());
    EXPECT_FALSE(filho<QPushButton>(t, "BtnExportarCsv")->isEnabled());
    EXPECT_FALSE(filho<QPushButton>(t, "BtnAbrirAluno")->isEnabled());
}

TEST_F(IdadeDb, ARowOpensItsStudentsRecordAndTheListComesBackWhenItCloses)
{
    enum Como
    {
        DuploClique,
        Enter,
        Botao
    };
    struct Caso
    {
        Como como;
        int linha;
        qint64 aluno;
    };
    // MARIA's row opens LIA, her first child by name.
    const Caso casos[] = {{Botao, 2, caio}, {Enter, 1, joao}, {DuploClique, 0, lia}};
    ui::Tela* t = pesquisa();
    ASSERT_NE(t, nullptr);
    auto* grade = filho<QTableView>(t, "DbgDados");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        // The row is selected first because the button and Enter act on the current row.
        grade->selectRow(c.linha);
        {
            RespostasSemModais semMensagem;
            if (c.como == DuploClique) {
                const QRect celula = grade->visualRect(grade->model()->index(c.linha, 0));
                // What the system sends for a double-click: a click, then the double-click
                // and its release.
                QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
                QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula.center());
                QTest::mouseRelease(grade->viewport(), Qt::LeftButton, {}, celula.center());
            } else if (c.como == Enter) {
                grade->setFocus();
                QTest::keyClick(grade, Qt::Key_Return);
            } else {
                clicaBotao(t, "BtnAbrirAluno");
            }
            // The short wait lets the queued events run, so the record can open before it is
            // looked up.
            QTest::qWait(5);
        }
        auto* ficha = qobject_cast<ui::TFrmPadraoCadastro*>(tela("TFrmAlunoCadastro"));
        ASSERT_NE(ficha, nullptr);
        // The record opens in edit mode, keyed by the student's id as text.
        EXPECT_EQ(ficha->modo(), ui::ModoEdicao::Editar);
        EXPECT_EQ(ficha->chave(), QString::number(c.aluno));
        EXPECT_FALSE(t->isVisible()) << "the list waits behind the record";
        ficha->close();
        QTest::qWait(5);
        EXPECT_TRUE(t->isVisible());
        // After the record closes, the same three rows are still listed.
        EXPECT_EQ(linhas(t).size(), 3);
    }
}

TEST_F(IdadeDb, ThePrintedReportHoldsTheRowsAndTheBucketTotals)
{
    ui::Tela* t = pesquisa();
    ASSERT_NE(t, nullptr);
    {
        RespostasSemModais semMensagem;
        clicaBotao(t, "BtnImprimir");
    }
    // The printed report is read back as plain text.
    const QString texto = imprimeEmPdf(t, u"inadimplencia"_s);
    const QStringList esperados{
        u"INADIMPLÊNCIA POR IDADE"_s,
        u"SEDE PRINCIPAL"_s,
        u"vencidas antes de 20/03/2026"_s,
        u"MAIS DE 90 DIAS"_s,
        u"MARIA SOUZA"_s,
        u"LIA SOUZA, PEDRO SOUZA"_s,
        u"(21)3456-7890"_s,
        u"R$ 2.100,00"_s,
        u"R$ 1.234,50"_s,
        u"TOTAIS: 3 RESPONSÁVEIS"_s,
        u"R$ 1.334,50"_s,
        u"R$ 580,00"_s,
        u"R$ 3.414,50"_s,
    };
    for (const QString& e : esperados)
        EXPECT_TRUE(texto.contains(e)) << e.toStdString() << "\n" << texto.toStdString();
    // Nothing from the other location reaches the printout.
    EXPECT_FALSE(texto.contains(u"DUDA"_s));
    // The totals line: the installments' count and every bucket, in the columns' order.
    const QRegularExpression totais(
        u"TOTAIS: 3 RESPONSÁVEIS\\s+8\\s+R\\$ 1\\.334,50\\s+R\\$ 580,00\\s+R\\$ 900,00\\s+R\\$ 600,00\\s+"
        "R\\$ 3\\.414,50"_s);
    EXPECT_TRUE(totais.match(texto).hasMatch()) << texto.toStdString();
}

TEST_F(IdadeDb, TheCsvFileHoldsTheGridsColumnsWithAmountsAsNumbers)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(u"idade.csv"_s);
    QString sugerido;
    // This replaces the file chooser, so no dialog opens. It records the suggested name and hands
    // back the temporary path.
    ui::SalvarCsv::escolhaArquivo = [&](QWidget*, const QString& proposto) {
        sugerido = QFileInfo(proposto).fileName();
        return arquivo;
    };
    ui::Tela* t = pesquisa();
    ASSERT_NE(t, nullptr);
    {
        RespondeModais respostas;
        clicaBotao(t, "BtnExportarCsv");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{ui::SalvarCsv::mensagemSucesso()});
    }
    // The chooser is restored so that later cases see the normal one.
    ui::SalvarCsv::escolhaArquivo = {};
    EXPECT_TRUE(sugerido.startsWith(u"Inadimplência por Idade "_s)) << sugerido.toStdString();
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The file starts with the UTF-8 byte-order mark, and the text is read after those three
    // bytes.
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Fields are separated by semicolons. Amounts drop the "R$" and the thousands dot but keep the
    // decimal comma. The final empty string comes from the file ending in CRLF.
    EXPECT_EQ(
        QString::fromUtf8(bytes.mid(3)).split(u"\r\n"_s),
        (QStringList{
            u"RESPONSÁVEL;TELEFONE;ALUNOS;PARCELAS;1 A 30 DIAS;31 A 60 DIAS;61 A 90 DIAS;"
            "MAIS DE 90 DIAS;TOTAL"_s,
            u"MARIA SOUZA;(11)98765-4321;LIA SOUZA, PEDRO SOUZA;6;100,00;500,00;900,00;600,00;2100,00"_s,
            u"JOAO ADULTO;(21)3456-7890;JOAO ADULTO;1;1234,50;0,00;0,00;0,00;1234,50"_s,
            u"ANA LIMA;(31)99876-5432;CAIO LIMA;1;0,00;80,00;0,00;0,00;80,00"_s,
            QString(),
        }));
}

} // namespace
} // namespace tervano::test
