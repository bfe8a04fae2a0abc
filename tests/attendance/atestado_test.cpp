// Medical certificates: the edit screen's checks and writes, the location's list with its
// search and print, and the days a certificate covers in the roll call and its check.
#include "attendance/store/atestadostore.h"
#include "core/recusa.h"
#include "tests/attendance/chamadafixture.h"
#include "ui/base/lookupcombo.h"

#include <QRegularExpression>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using attendance::AtestadoStore;
using attendance::ChamadaStore;
using attendance::DadosAtestado;

class AtestadoStoreDb : public ChamadaStoreDb
{
protected:
    // A fresh store on the test database, with the fixture's funcoes and sessao, so each test
    // reads and writes as that session's location.
    AtestadoStore store() { return AtestadoStore(testDb(), funcoes, sessao); }
};

class AtestadoDb : public ChamadaDb
{
protected:
    // Every certificate in insert order, as name|start|end|location joined by ";". The dates come
    // in the database's ISO form, so one string comparison checks the whole table, including which
    // location a row was saved in.
    static QString atestados()
    {
        QStringList l;
        db::Query q = db::Query::run(
            testDb(), u"SELECT CONCAT_WS('|', al.nome_aluno, a.data_inicial, a.data_final, a.id_sede) "
                      "FROM atestado a JOIN aluno al ON al.id_aluno = a.id_aluno "
                      "ORDER BY a.id_atestado"_s);
        while (q.next())
            l << q.value(0).toString();
        return l.join(u';');
    }

    // Reads the grid's current rows, first three columns only (student, start, end), in the order
    // the list shows them.
    static QStringList linhasDaLista(QWidget* lista)
    {
        QStringList l;
        auto* grade = filho<QTableView>(lista, "DbgDados");
        for (int r = 0; r < grade->model()->rowCount(); ++r)
            l << celula(lista, r, 0) + u'|' + celula(lista, r, 1) + u'|' + celula(lista, r, 2);
        return l;
    }

    static void grava(ui::Tela* cadastro)
    {
        RespostasSemModais semMensagem;
        // Clicks Gravar and waits briefly so the save and the list refresh it triggers have run
        // before the caller reads the table.
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
};

TEST_F(AtestadoDb, TheEditScreenChecksInOrderAndSavesNewAndEditedCertificatesWithTheirLogLines)
{
    // Emptying the log first makes linhasDoLog's entries 0, 1 and 2 the insert, edit and delete
    // made here.
    db::Query::execute(testDb(), u"DELETE FROM log"_s);
    ui::Tela* lista = abreLista(33, "TFrmAtestadoListagem");
    ASSERT_NE(lista, nullptr);
    // The fixture starts with EVA MARIA's single certificate.
    EXPECT_EQ(linhasDaLista(lista), QStringList{u"EVA MARIA|01/03/2026|10/03/2026"_s});
    clica(lista, "SbNovo");
    QTest::qWait(5);
    ui::Tela* cadastro = tela("TFrmAtestadoCadastro");
    ASSERT_NE(cadastro, nullptr);
    // Only the location's active students can be chosen.
    auto* alunos = filho<ui::LookupCombo>(cadastro, "DblCbNomeAluno");
    QStringList nomes;
    for (int i = 0; i < alunos->count(); ++i)
        nomes << alunos->itemText(i);
    EXPECT_EQ(nomes, (QStringList{u"ANA LUIZA"_s, u"BIA SOUZA"_s, u"EVA MARIA"_s}));

    // The query counts every certificate but EVA MARIA's, the only one the fixture holds. Any
    // non-zero value would mean a step that was meant to be refused had saved a row.
    confereCampos(cadastro,
                  {
                      {"DblCbNomeAluno", "", "Preencha o nome do aluno", "Preencha o nome do aluno"},
                      {"DblCbNomeAluno", "ANA LUIZA", "", "Preencha a data inicial"},
                      {"MeDataInicial", "", "Preencha a data inicial", "Preencha a data inicial"},
                      {"MeDataInicial", "31022026", "'31/02/2026' não é uma data válida",
                       "'31/02/2026' não é uma data válida"},
                      {"MeDataInicial", "10032026", "", "Preencha a data final"},
                      {"MeDataFinal", "", "Preencha a data final", "Preencha a data final"},
                      {"MeDataFinal", "01032026", "", ""},
                  },
                  "SELECT COUNT(*) FROM atestado WHERE id_aluno <> (SELECT id_aluno FROM aluno WHERE "
                  "nome_aluno = 'EVA MARIA')");
    salvaCaptura(cadastro, u"TFrmAtestadoCadastro"_s);
    // Ending before it starts is accepted as typed (it covers no day).
    grava(cadastro);
    // The highest key is the row just inserted, and the log lines quote it.
    const qint64 chave = escalar("SELECT MAX(id_atestado) FROM atestado").toLongLong();
    // The new row carries location 1, the session's, and keeps its end before its start.
    EXPECT_EQ(atestados(), u"EVA MARIA|2026-03-01|2026-03-10|1;ANA LUIZA|2026-03-10|2026-03-01|1"_s);
    EXPECT_EQ(linhasDoLog(), QStringList{u"INCLUSÃO DO ATESTADO %1 - ANA LUIZA"_s.arg(chave)});
    lista = tela("TFrmAtestadoListagem");
    ASSERT_NE(lista, nullptr);
    // After saving, the list is reopened and its selection is on the new certificate.
    EXPECT_EQ(celula(lista, selecionada(lista), 0), u"ANA LUIZA"_s)
        << "the list stands on the saved certificate";

    // Editing shows the stored student and days; the new final day is kept.
    clica(lista, "SbEditar");
    QTest::qWait(5);
    cadastro = tela("TFrmAtestadoCadastro");
    ASSERT_NE(cadastro, nullptr);
    EXPECT_EQ(filho<ui::LookupCombo>(cadastro, "DblCbNomeAluno")->chave(), QString::number(ana));
    EXPECT_EQ(filho<QLineEdit>(cadastro, "MeDataInicial")->text(), u"10/03/2026"_s);
    preenche(cadastro, "MeDataFinal", u"20032026"_s);
    grava(cadastro);
    EXPECT_EQ(atestados(), u"EVA MARIA|2026-03-01|2026-03-10|1;ANA LUIZA|2026-03-10|2026-03-20|1"_s);
    // The edit writes a second log line, after the insert's.
    EXPECT_EQ(linhasDoLog().value(1), u"ALTERAÇÃO DO ATESTADO %1 - ANA LUIZA"_s.arg(chave));

    // Deleting: the log line ends with the student's key, not the name.
    lista = tela("TFrmAtestadoListagem");
    ASSERT_NE(lista, nullptr);
    {
        // Deleting asks for confirmation, answered here with "Sim".
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(lista, "SbExcluir");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{u"Confirma a exclusão do registro ?"_s});
    }
    EXPECT_EQ(atestados(), u"EVA MARIA|2026-03-01|2026-03-10|1"_s);
    EXPECT_EQ(linhasDoLog().value(2), u"EXCLUSÃO DO ATESTADO %1 - %2"_s.arg(chave).arg(ana));
}

TEST_F(AtestadoStoreDb, TheStoreKeepsEachLocationsCertificatesToItselfAndTakesTheKeyOfTheInsert)
{
    AtestadoStore s = store();
    // A certificate of another location ("norte"), for a student of that location; the store must
    // treat it as absent.
    const qint64 outro = insere("INSERT INTO atestado (id_aluno, data_inicial, data_final, id_sede) "
                                "VALUES (:a, '2026-03-01', '2026-03-05', :s)",
                                {{u":a"_s, duda}, {u":s"_s, norte}});
    const DadosAtestado d{QString::number(ana), {}, QDate(2026, 4, 1), QDate(2026, 4, 2)};
    // carrega reports false rather than loading a row outside the location, and altera and exclui
    // refuse it.
    EXPECT_FALSE(s.carrega(QString::number(outro)));
    EXPECT_THROW(s.altera(QString::number(outro), d), Recusa);
    EXPECT_THROW(s.exclui(QString::number(outro)), Recusa);
    // A student of another location cannot be given a certificate here.
    EXPECT_THROW(s.insere({QString::number(duda), {}, QDate(2026, 4, 1), QDate(2026, 4, 2)}), Recusa);
    // The same certificate twice is two certificates, each with its own key.
    const QString k1 = s.insere(d);
    const QString k2 = s.insere(d);
    EXPECT_NE(k1, k2);
    // The second insert returns the key the database just gave, which is the highest one.
    EXPECT_EQ(k2, escalar("SELECT MAX(id_atestado) FROM atestado").toString());
    // The norte location still has its one certificate, so the refused insert for duda wrote
    // nothing.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM atestado WHERE id_sede = :s", {{u":s"_s, norte}}).toInt(), 1);
}

TEST_F(AtestadoDb, TheSearchDropsAccentsAndPrintingAfterItPrintsOnlyTheCertificatesFound)
{
    // ANA LUIZA's February certificate in location 1 sorts before EVA MARIA's March one, since the
    // list orders by last day.
    insere("INSERT INTO atestado (id_aluno, data_inicial, data_final, id_sede) VALUES (:a, '2026-02-01', "
           "'2026-02-03', 1)",
           {{u":a"_s, ana}});
    // This certificate of the norte location must not show in location 1's list.
    insere("INSERT INTO atestado (id_aluno, data_inicial, data_final, id_sede) VALUES (:a, '2026-03-01', "
           "'2026-03-05', :s)",
           {{u":a"_s, duda}, {u":s"_s, norte}});
    ui::Tela* lista = abreLista(33, "TFrmAtestadoListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(linhasDaLista(lista),
              (QStringList{u"ANA LUIZA|01/02/2026|03/02/2026"_s, u"EVA MARIA|01/03/2026|10/03/2026"_s}))
        << "by last day, this location's only";
    salvaCaptura(lista, u"TFrmAtestadoListagem"_s);

    // The search text carries an accent that the stored name lacks, yet it still finds EVA MARIA.
    preenche(lista, "EdtPesquisa", u"Éva"_s);
    {
        RespostasSemModais semMensagem;
        filho<QPushButton>(lista, "BtnPesquisar")->click();
        QTest::qWait(5);
    }
    EXPECT_EQ(linhasDaLista(lista), QStringList{u"EVA MARIA|01/03/2026|10/03/2026"_s});
    {
        RespostasSemModais semMensagem;
        clica(lista, "SbImprimir");
    }
    // The print follows the search, so ANA LUIZA, who was filtered out, must be absent from the
    // PDF text.
    const QString texto = imprimeEmPdf(lista, u"atestados"_s);
    EXPECT_TRUE(texto.contains(QRegularExpression(u"ALUNO +DATA INICIAL +DATA FINAL"_s)))
        << texto.toStdString();
    EXPECT_TRUE(texto.contains(QRegularExpression(u"EVA MARIA +01/03/2026 +10/03/2026"_s)))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"ANA LUIZA"_s)) << texto.toStdString();

    // DUDA exists only in the norte location, so this search finds nothing here.
    preenche(lista, "EdtPesquisa", u"DUDA"_s);
    {
        RespondeModais respostas;
        filho<QPushButton>(lista, "BtnPesquisar")->click();
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{u"Não há dados cadastrados com esse nome"_s});
    }
    // The list ends with two rows, not the single row the earlier search left.
    EXPECT_EQ(linhasDaLista(lista).size(), 2);
}

TEST_F(AtestadoStoreDb, ACertificateCoversBothItsEndsInTheRollCallAndItsCheck)
{
    // 03/03 (Tuesday) to 12/03 (Thursday), present on every class day.
    insere("INSERT INTO atestado (id_aluno, data_inicial, data_final, id_sede) VALUES (:a, '2026-03-03', "
           "'2026-03-12', 1)",
           {{u":a"_s, ana}});
    // Location 1, where ANA LUIZA and her certificate are.
    const Session sessao = sessaoNaSede(u"1"_s);
    ChamadaStore chamada(testDb(), sessao);
    const QString turma = QString::number(turmaTerQui);
    // Four class days inside the certificate, both ends included, and one after it.
    const QDate dias[] = {QDate(2026, 3, 3), QDate(2026, 3, 5), QDate(2026, 3, 10), QDate(2026, 3, 12),
                          QDate(2026, 3, 17)};
    // Ana is saved as present every day, so the flag below can only come from the certificate.
    for (const QDate& d : dias)
        chamada.grava(turma, d, {ana});
    for (const QDate& d : dias) {
        SCOPED_TRACE(d.toString(Qt::ISODate).toStdString());
        const QList<attendance::AlunoChamada> alunos = chamada.alunos(turma, d);
        ASSERT_FALSE(alunos.isEmpty());
        EXPECT_EQ(alunos.first().nome, u"ANA LUIZA"_s);
        // True from the 3rd through the 12th inclusive; false on the 17th.
        EXPECT_EQ(alunos.first().atestado, d <= QDate(2026, 3, 12));
    }
    const attendance::VerificacaoChamada v = chamada.verifica(turma, QDate(2026, 3, 1), QDate(2026, 3, 31));
    ASSERT_FALSE(v.linhas.isEmpty());
    // The certificate outranks the saved presence on its four days. The 17th shows SIM, and the
    // sixth column has no fifth-roll-call day after the 17th in March, so it shows "-".
    EXPECT_EQ(v.linhas.first().celulas,
              (QStringList{u"ATESTADO"_s, u"ATESTADO"_s, u"ATESTADO"_s, u"ATESTADO"_s, u"SIM"_s, u"-"_s}));
}

} // namespace
} // namespace tervano::test
