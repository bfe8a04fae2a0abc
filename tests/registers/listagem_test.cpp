#include "attendance/ui/tfrmalunosausentes.h"
#include "tests/registers/registerfixture.h"
#include "tests/support/captura.h"

#include <QLabel>

using namespace tervano;
using namespace tervano::test;

namespace {

QList<bool> habilitados(QWidget* lista, std::initializer_list<const char*> nomes)
{
    QList<bool> estados;
    for (const char* nome : nomes)
        estados << lista->findChild<QWidget*>(P(nome))->isEnabled();
    return estados;
}

const auto kControles = {"SbNovo", "SbEditar", "SbExcluir", "SbImprimir", "EdtPesquisa", "BtnPesquisar", "BtnLimpar"};

} // namespace

TEST_F(RegisterDb, PermissionsAndAnEmptyListDecideTheButtons)
{
    // The dashboard as the program has it, the absent students counted.
    attendance::TFrmAlunosAusentes::liga(*principal);
    principal->atualizaPainel();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !principal->painelAtualizando(); }, 10000));
    EXPECT_FALSE(filho<QLabel>(principal.get(), "LblUsuario")->text().isEmpty());
    principal->resize(1280, 800);
    salvaCaptura(principal.get(), P("principal_logado"));
    db::Query::execute(testDb(), P("UPDATE tela_acesso SET novo = 'N' WHERE id_usuario = 1 AND id_tela = 4"));
    ui::Tela* estados = abreLista(4, "TFrmEstadoListagem");
    ASSERT_NE(estados, nullptr);
    EXPECT_EQ(habilitados(estados, kControles), (QList<bool>{false, true, true, true, true, true, true}));
    EXPECT_EQ(filho<QLabel>(estados, "LblStatus")->text(), P("Quantidade de registros: 27"));
    salvaCaptura(estados, P("estados_listagem"));
    QTest::keyClick(estados, Qt::Key_F2);
    EXPECT_EQ(tela("TFrmEstadoCadastro"), nullptr) << "F2 acts only when Novo is enabled";
    estados->close();

    ui::Tela* modalidades = abreLista(7, "TFrmModalidadeListagem");
    ASSERT_NE(modalidades, nullptr);
    EXPECT_EQ(habilitados(modalidades, kControles), (QList<bool>{true, false, false, false, false, false, false}));
    EXPECT_TRUE(filho<QLabel>(modalidades, "LblStatus")->text().isEmpty());
}

TEST_F(RegisterDb, SearchStripsAccentsAndAMissShowsTheFullList)
{
    ui::Tela* estados = abreLista(4, "TFrmEstadoListagem");
    auto* pesquisa = filho<QLineEdit>(estados, "EdtPesquisa");
    digita(pesquisa, P("são"));
    EXPECT_EQ(pesquisa->text(), P("SÃO"));
    {
        RespostasSemModais semMensagem;
        filho<QPushButton>(estados, "BtnPesquisar")->click();
    }
    auto* grade = filho<QTableView>(estados, "DbgDados");
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(celula(estados, 0, 0), P("SAO PAULO"));

    pesquisa->setText(P("XYZ"));
    RespondeModais respostas;
    filho<QPushButton>(estados, "BtnPesquisar")->click();
    EXPECT_EQ(respostas.textos(), QStringList{P("Não há dados cadastrados com esse nome")});
    EXPECT_EQ(grade->model()->rowCount(), 27);
    EXPECT_EQ(celula(estados, 0, 0), P("ACRE"));
}

TEST_F(RegisterDb, DeleteAsksWithNoAsDefaultAndRefusesARowInUse)
{
    const qint64 livre = insere("INSERT INTO estado (nome_estado, sigla_estado) VALUES ('AAA TESTE', 'AT')");
    ui::Tela* estados = abreLista(4, "TFrmEstadoListagem");
    auto* grade = filho<QTableView>(estados, "DbgDados");

    // SAO PAULO is used by the first location's city.
    for (int row = 0; row < grade->model()->rowCount(); ++row)
        if (celula(estados, row, 0) == P("SAO PAULO"))
            grade->selectRow(row);
    {
        RespondeModais respostas(RespondeModais::pressiona(P("&Sim")));
        clica(estados, "SbExcluir");
        EXPECT_EQ(respostas.textos(), (QStringList{P("Confirma a exclusão do registro ?"),
                                                   P("O dado está sendo usado em outra tabela. Impossível excluí-lo")}));
    }
    EXPECT_EQ(grade->model()->rowCount(), 28);

    grade->selectRow(0);
    EXPECT_EQ(celula(estados, 0, 0), P("AAA TESTE"));
    {
        RespondeModais respostas; // the default button is Não
        clica(estados, "SbExcluir");
    }
    EXPECT_EQ(grade->model()->rowCount(), 28);
    {
        RespondeModais respostas(RespondeModais::pressiona(P("&Sim")));
        clica(estados, "SbExcluir");
    }
    EXPECT_EQ(grade->model()->rowCount(), 27);
    EXPECT_EQ(escalar("SELECT descricao FROM log WHERE id_usuario = 1").toString(),
              P("EXCLUSÃO DO ESTADO %1 - AAA TESTE").arg(livre));
}

TEST_F(RegisterDb, EditAndCancelReturnToTheSameRowWithNothingWritten)
{
    ui::Tela* estados = abreLista(4, "TFrmEstadoListagem");
    auto* grade = filho<QTableView>(estados, "DbgDados");
    grade->selectRow(5);
    const QString nome = celula(estados, 5, 0);
    clica(estados, "SbEditar");
    QTest::qWait(10);
    EXPECT_EQ(tela("TFrmEstadoListagem"), nullptr) << "the list hands over to its edit screen";
    ui::Tela* cadastro = tela("TFrmEstadoCadastro");
    ASSERT_NE(cadastro, nullptr);
    EXPECT_FALSE(filho<QLineEdit>(cadastro, "DbEdtNomeEstado")->isEnabled()) << "a state's name cannot be changed";
    EXPECT_EQ(filho<QLineEdit>(cadastro, "DbEdtNomeEstado")->text(), nome);
    EXPECT_FALSE(principal->findChild<QWidget*>(P("PnlMenu"))->isEnabled());

    preenche(cadastro, "DbEdtSiglaEstado", P("ZZ"));
    clica(cadastro, "SbCancelar");
    QTest::qWait(10);
    estados = tela("TFrmEstadoListagem");
    ASSERT_NE(estados, nullptr);
    EXPECT_EQ(selecionada(estados), 5);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM estado WHERE sigla_estado = 'ZZ'").toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 0);
    EXPECT_FALSE(principal->findChild<QWidget*>(P("PnlMenu"))->isEnabled());

    clica(estados, "SbSair");
    EXPECT_TRUE(principal->findChild<QWidget*>(P("PnlMenu"))->isEnabled());
}

TEST_F(RegisterDb, ANewNameWithApostropheAndAccentsIsStoredPlainAndFoundAgain)
{
    ui::Tela* estados = abreLista(4, "TFrmEstadoListagem");
    clica(estados, "SbNovo");
    QTest::qWait(10);
    ui::Tela* cadastro = tela("TFrmEstadoCadastro");
    ASSERT_NE(cadastro, nullptr);
    preenche(cadastro, "DbEdtNomeEstado", P("terra d'ávila"));
    preenche(cadastro, "DbEdtSiglaEstado", P("td"));
    {
        RespostasSemModais semMensagem;
        QTest::keyClick(cadastro, Qt::Key_F2);
    }
    QTest::qWait(10);
    const QString id = escalar("SELECT id_estado FROM estado WHERE sigla_estado = 'TD'").toString();
    EXPECT_EQ(escalar("SELECT nome_estado FROM estado WHERE id_estado = :id", {{P(":id"), id}}).toString(),
              P("TERRA D'AVILA"));
    EXPECT_EQ(escalar("SELECT descricao FROM log").toString(), P("INCLUSÃO DO ESTADO %1 - TERRA D'ÁVILA").arg(id));

    estados = tela("TFrmEstadoListagem");
    ASSERT_NE(estados, nullptr);
    EXPECT_EQ(celula(estados, selecionada(estados), 0), P("TERRA D'AVILA")) << "back on the saved row";
    filho<QLineEdit>(estados, "EdtPesquisa")->setText(P("D'Á"));
    filho<QPushButton>(estados, "BtnPesquisar")->click();
    ASSERT_EQ(filho<QTableView>(estados, "DbgDados")->model()->rowCount(), 1);
    EXPECT_EQ(celula(estados, 0, 0), P("TERRA D'AVILA"));
}
