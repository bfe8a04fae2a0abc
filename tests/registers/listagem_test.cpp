/*
 * Exercises the listing screens of states (screen 4) and modalities (screen 7): which buttons
 * permissions and an empty list leave enabled, accent-free search with the full list back on a
 * miss, confirmed deletion that refuses a row in use, edit and cancel returning to the same row,
 * and a new name stored uppercase without accents. Each test opens a list through the fixture's
 * abreLista, drives it with clicks, keys and typed text, and then checks grid cells, the status
 * label, the answered messages and the test database.
 */
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using namespace tervano::test;

namespace {

// Returns the enabled state of each named child in the order of `nomes`, so the expected
// QList<bool> literals must follow the order of kControles.
QList<bool> habilitados(QWidget* lista, std::initializer_list<const char*> nomes)
{
    QList<bool> estados;
    for (const char* nome : nomes)
        estados << lista->findChild<QWidget*>(P(nome))->isEnabled();
    return estados;
}

// The order here is the order of every expected flag list: new, edit, delete, print, search field,
// search button, clear.
const auto kControles = {"SbNovo",      "SbEditar",     "SbExcluir", "SbImprimir",
                         "EdtPesquisa", "BtnPesquisar", "BtnLimpar"};

} // namespace

TEST_F(RegisterDb, PermissionsAndAnEmptyListDecideTheButtons)
{
    // The dashboard as the program has it, the absent students counted.
    principal->atualizaPainel();
    // Waits up to 10 s for the dashboard refresh to end; on timeout qWaitFor returns false and the
    // expectation fails instead of the test hanging.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !principal->painelAtualizando(); }, 10000));
    EXPECT_FALSE(filho<QLabel>(principal.get(), "LblUsuario")->text().isEmpty());
    principal->resize(1280, 800);
    salvaCaptura(principal.get(), u"principal_logado"_s);
    // Takes the "new" right on screen 4 away from user 1, the same screen number abreLista opens
    // next, so only the first flag, SbNovo, is expected false.
    db::Query::execute(testDb(), u"UPDATE tela_acesso SET novo = 'N' WHERE id_usuario = 1 AND id_tela = 4"_s);
    ui::Tela* estados = abreLista(4, "TFrmEstadoListagem");
    ASSERT_NE(estados, nullptr);
    EXPECT_EQ(habilitados(estados, kControles), (QList<bool>{false, true, true, true, true, true, true}));
    // 27 is the number of states the fixture holds; the search miss below and the delete test
    // return to this same count.
    EXPECT_EQ(filho<QLabel>(estados, "LblStatus")->text(), u"Quantidade de registros: 27"_s);
    salvaCaptura(estados, u"estados_listagem"_s);
    // F2 is pressed with Novo disabled, so no edit screen may appear.
    QTest::keyClick(estados, Qt::Key_F2);
    EXPECT_EQ(tela("TFrmEstadoCadastro"), nullptr) << "F2 acts only when Novo is enabled";
    estados->close();

    ui::Tela* modalidades = abreLista(7, "TFrmModalidadeListagem");
    ASSERT_NE(modalidades, nullptr);
    // The modality list holds no rows here: only Novo stays enabled, search and clear are disabled
    // too, and the status label is left blank rather than showing a count of zero.
    EXPECT_EQ(habilitados(modalidades, kControles),
              (QList<bool>{true, false, false, false, false, false, false}));
    EXPECT_TRUE(filho<QLabel>(modalidades, "LblStatus")->text().isEmpty());
}

TEST_F(RegisterDb, SearchStripsAccentsAndAMissShowsTheFullList)
{
    ui::Tela* estados = abreLista(4, "TFrmEstadoListagem");
    auto* pesquisa = filho<QLineEdit>(estados, "EdtPesquisa");
    // The field turns "são" into "SÃO" as it is typed; the accent is dropped only when searching,
    // which is why the single hit is "SAO PAULO".
    digita(pesquisa, u"são"_s);
    EXPECT_EQ(pesquisa->text(), u"SÃO"_s);
    {
        // The guard lives only in this block, so a message from the successful search would fail
        // here and not be confused with the miss below.
        RespostasSemModais semMensagem;
        filho<QPushButton>(estados, "BtnPesquisar")->click();
    }
    auto* grade = filho<QTableView>(estados, "DbgDados");
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(celula(estados, 0, 0), u"SAO PAULO"_s);

    pesquisa->setText(u"XYZ"_s);
    RespondeModais respostas;
    filho<QPushButton>(estados, "BtnPesquisar")->click();
    // A miss is reported once and then the whole list is reloaded: 27 rows with ACRE back at the
    // top.
    EXPECT_EQ(respostas.textos(), QStringList{u"Não há dados cadastrados com esse nome"_s});
    EXPECT_EQ(grade->model()->rowCount(), 27);
    EXPECT_EQ(celula(estados, 0, 0), u"ACRE"_s);
}

TEST_F(RegisterDb, DeleteAsksWithNoAsDefaultAndRefusesARowInUse)
{
    // "AAA TESTE" raises the count to 28 and is expected to sort into row 0; nothing references
    // it, so it can be deleted.
    const qint64 livre = insere("INSERT INTO estado (nome_estado, sigla_estado) VALUES ('AAA TESTE', 'AT')");
    ui::Tela* estados = abreLista(4, "TFrmEstadoListagem");
    auto* grade = filho<QTableView>(estados, "DbgDados");

    // SAO PAULO is used by the first location's city.
    for (int row = 0; row < grade->model()->rowCount(); ++row)
        if (celula(estados, row, 0) == u"SAO PAULO"_s)
            grade->selectRow(row);
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(estados, "SbExcluir");
        // Answering Sim to the confirmation leads to the refusal; the row count staying at 28
        // shows nothing was removed.
        EXPECT_EQ(respostas.textos(),
                  (QStringList{u"Confirma a exclusão do registro ?"_s,
                               u"O dado está sendo usado em outra tabela. Impossível excluí-lo"_s}));
    }
    EXPECT_EQ(grade->model()->rowCount(), 28);

    grade->selectRow(0);
    EXPECT_EQ(celula(estados, 0, 0), u"AAA TESTE"_s);
    {
        RespondeModais respostas; // the default button is Não
        // Dismissing with the default answer must leave all 28 rows.
        clica(estados, "SbExcluir");
    }
    EXPECT_EQ(grade->model()->rowCount(), 28);
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(estados, "SbExcluir");
    }
    EXPECT_EQ(grade->model()->rowCount(), 27);
    // The log line carries the id returned by the insert and the name as stored.
    EXPECT_EQ(escalar("SELECT descricao FROM log WHERE id_usuario = 1").toString(),
              u"EXCLUSÃO DO ESTADO %1 - AAA TESTE"_s.arg(livre));
}

TEST_F(RegisterDb, EditAndCancelReturnToTheSameRowWithNothingWritten)
{
    ui::Tela* estados = abreLista(4, "TFrmEstadoListagem");
    auto* grade = filho<QTableView>(estados, "DbgDados");
    grade->selectRow(5);
    const QString nome = celula(estados, 5, 0);
    clica(estados, "SbEditar");
    // Gives the event loop time to close the list and open its edit screen before either is looked
    // up.
    QTest::qWait(10);
    EXPECT_EQ(tela("TFrmEstadoListagem"), nullptr) << "the list hands over to its edit screen";
    ui::Tela* cadastro = tela("TFrmEstadoCadastro");
    ASSERT_NE(cadastro, nullptr);
    EXPECT_FALSE(filho<QLineEdit>(cadastro, "DbEdtNomeEstado")->isEnabled())
        << "a state's name cannot be changed";
    EXPECT_EQ(filho<QLineEdit>(cadastro, "DbEdtNomeEstado")->text(), nome);
    // The main menu panel stays disabled while the edit screen is open and is still disabled after
    // cancelling; only SbSair on the list enables it again.
    EXPECT_FALSE(principal->findChild<QWidget*>(u"PnlMenu"_s)->isEnabled());

    preenche(cadastro, "DbEdtSiglaEstado", u"ZZ"_s);
    clica(cadastro, "SbCancelar");
    QTest::qWait(10);
    estados = tela("TFrmEstadoListagem");
    ASSERT_NE(estados, nullptr);
    EXPECT_EQ(selecionada(estados), 5);
    // Cancel must write neither the typed "ZZ" abbreviation nor any log row.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM estado WHERE sigla_estado = 'ZZ'").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 0);
    EXPECT_FALSE(principal->findChild<QWidget*>(u"PnlMenu"_s)->isEnabled());

    clica(estados, "SbSair");
    EXPECT_TRUE(principal->findChild<QWidget*>(u"PnlMenu"_s)->isEnabled());
}

TEST_F(RegisterDb, ANewNameWithApostropheAndAccentsIsStoredPlainAndFoundAgain)
{
    ui::Tela* estados = abreLista(4, "TFrmEstadoListagem");
    clica(estados, "SbNovo");
    QTest::qWait(10);
    ui::Tela* cadastro = tela("TFrmEstadoCadastro");
    ASSERT_NE(cadastro, nullptr);
    // Lowercase with an apostrophe and an accent: the stored name is uppercased with the accent
    // removed, while the log keeps the accented uppercase form, and "td" is found by its uppercase
    // abbreviation.
    preenche(cadastro, "DbEdtNomeEstado", u"terra d'ávila"_s);
    preenche(cadastro, "DbEdtSiglaEstado", u"td"_s);
    {
        RespostasSemModais semMensagem;
        QTest::keyClick(cadastro, Qt::Key_F2);
    }
    QTest::qWait(10);
    const QString id = escalar("SELECT id_estado FROM estado WHERE sigla_estado = 'TD'").toString();
    EXPECT_EQ(escalar("SELECT nome_estado FROM estado WHERE id_estado = :id", {{u":id"_s, id}}).toString(),
              u"TERRA D'AVILA"_s);
    EXPECT_EQ(escalar("SELECT descricao FROM log").toString(),
              u"INCLUSÃO DO ESTADO %1 - TERRA D'ÁVILA"_s.arg(id));

    estados = tela("TFrmEstadoListagem");
    ASSERT_NE(estados, nullptr);
    EXPECT_EQ(celula(estados, selecionada(estados), 0), u"TERRA D'AVILA"_s) << "back on the saved row";
    // Searching with "D'Á" still finds the row, so the apostrophe survives the search and the
    // accent is stripped before matching.
    filho<QLineEdit>(estados, "EdtPesquisa")->setText(u"D'Á"_s);
    filho<QPushButton>(estados, "BtnPesquisar")->click();
    ASSERT_EQ(filho<QTableView>(estados, "DbgDados")->model()->rowCount(), 1);
    EXPECT_EQ(celula(estados, 0, 0), u"TERRA D'AVILA"_s);
}
