// What every list and store relies on: pages that neither repeat nor lose rows, the saved
// row found again, a failed page that says so, and the refusals a store makes by itself.
#include "core/recusa.h"
#include "core/tfuncoes.h"
#include "finance/store/combostore.h"
#include "registers/store/professorstore.h"
#include "registers/store/sedestore.h"
#include "registers/store/usuariostore.h"
#include "tests/registers/registerfixture.h"
#include "tests/registers/sedefixture.h"
#include "ui/base/lazyquerymodel.h"

#include <QLabel>

namespace tervano::test {
namespace {

class PadroesDb : public RegisterDb
{
protected:
    // `quantos` instructors of location 1 that all share one name.
    static void homonimos(int quantos)
    {
        db::Query::execute(testDb(),
                           P("INSERT INTO professor (id_cidade, id_estado, id_bairro, nome_professor, endereco, cpf, ativo, id_sede) "
                             "SELECT b.id_cidade, b.id_estado, b.id_bairro, 'JOSE DA SILVA', 'RUA A', "
                             "LPAD(s.seq, 11, '0'), 'SIM', 1 "
                             "FROM bairro b JOIN seq_1_to_1000 s ON s.seq <= :quantos WHERE b.nome_bairro = 'CENTRO'"),
                           {{P(":quantos"), quantos}});
    }

    static ui::LazyQueryModel* modelo(QWidget* lista)
    {
        return qobject_cast<ui::LazyQueryModel*>(filho<QTableView>(lista, "DbgDados")->model());
    }
};

TEST_F(PadroesDb, RowsWithEqualNamesPageThroughWithoutRepeatsOrGapsAndTheSavedRowIsSelected)
{
    homonimos(450);
    ui::Tela* lista = abreLista(14, "TFrmProfessorListagem");
    ASSERT_NE(lista, nullptr);
    ui::LazyQueryModel* m = modelo(lista);
    ASSERT_EQ(m->rowCount(), 450);

    QList<qint64> vistos;
    for (int row = 0; row < m->rowCount(); ++row)
        vistos.append(m->valor(row, P("id_professor")).toLongLong());
    QList<qint64> cadastrados;
    for (db::Query q = db::Query::run(testDb(), P("SELECT id_professor FROM professor ORDER BY id_professor")); q.next();)
        cadastrados.append(q.value(0).toLongLong());
    EXPECT_EQ(vistos, cadastrados) << "every row once, equal names in the key's order";

    // The row of the third page is edited and saved: the list comes back on it.
    const int linha = 333;
    const QString chave = QString::number(vistos.at(linha));
    EXPECT_EQ(m->posicaoDaChave(chave), linha);
    filho<QTableView>(lista, "DbgDados")->selectRow(linha);
    clica(lista, "SbEditar");
    QTest::qWait(5);
    ui::Tela* cadastro = tela("TFrmProfessorCadastro");
    ASSERT_NE(cadastro, nullptr);
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    lista = tela("TFrmProfessorListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(selecionada(lista), linha);
    EXPECT_EQ(modelo(lista)->valor(selecionada(lista), P("id_professor")).toString(), chave);
}

TEST_F(PadroesDb, APageThatCannotBeReadSaysSoOnceAndIsReadAgainLater)
{
    homonimos(450);
    ui::Tela* lista = abreLista(14, "TFrmProfessorListagem");
    ASSERT_NE(lista, nullptr);
    ui::LazyQueryModel* m = modelo(lista);
    ASSERT_EQ(m->data(m->index(0, 0)).toString(), P("JOSE DA SILVA"));

    db::Query::execute(testDb(), P("RENAME TABLE professor TO professor_fora"));
    QStringList textos;
    {
        RespondeModais respostas;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m->data(m->index(300, 0)).toString(), P("(falha ao carregar)")) << "never a blank row";
        QTest::qWait(50);
        textos = respostas.textos();
    }
    db::Query::execute(testDb(), P("RENAME TABLE professor_fora TO professor"));
    EXPECT_EQ(textos, QStringList{P("Não foi possível concluir a operação.\nContate o Administrador do Sistema")});
    EXPECT_EQ(filho<QLabel>(lista, "LblStatus")->text(), P("Falha ao carregar os registros"));
    EXPECT_EQ(m->data(m->index(300, 0)).toString(), P("JOSE DA SILVA")) << "the failed page is read again";
}

// Each thing the system forbids is refused by the store itself, with the system's message,
// whatever screen (or none) asks for it; nothing is written.
TEST_F(PadroesDb, StoresRefuseWhatTheSystemForbidsWithoutAnyScreen)
{
    const qint64 outra = insereOutraSede();
    const qint64 judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
    const qint64 plano = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('MENSAL', 1)");
    insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, 10)", {{P(":c"), plano}, {P(":m"), judo}});
    const qint64 professorDeFora = insere(
        "INSERT INTO professor (id_cidade, id_estado, id_bairro, nome_professor, endereco, cpf, ativo, id_sede) "
        "SELECT b.id_cidade, b.id_estado, b.id_bairro, 'DE FORA', 'RUA A', '1', 'SIM', :s FROM bairro b LIMIT 1",
        {{P(":s"), outra}});
    const qint64 outroUsuario = insere("INSERT INTO usuario (login, senha, nome, ativo) VALUES ('MARIA', '', 'MARIA', 'SIM')");
    db::Query::execute(testDb(), P("DELETE FROM log"));

    Session naPrincipal = sessaoNaSede(P("1"));
    Session naOutra = sessaoNaSede(QString::number(outra), P("SEDE NORTE"));
    Session comoMaria = naPrincipal;
    comoMaria.AUXIdUsuarioLogado = QString::number(outroUsuario);
    TFuncoes funcoes(testDb());

    struct Caso
    {
        const char* nome;
        RecusaTipo tipo;
        const char* mensagem;
        std::function<void()> acao;
    };
    const QString sede2 = QString::number(outra);
    const Caso casos[] = {
        {"sede principal", RecusaTipo::SedePrincipal, "Você não pode excluir essa sede",
         [&] { registers::SedeStore(testDb(), funcoes, naOutra).exclui(P("1"), P("SEDE PRINCIPAL")); }},
        {"sede ativa", RecusaTipo::SedeAtiva,
         "Você não pode excluir a sede enquanto está utilizando a mesma\n\nFavor efetuar o login em outra sede para "
         "realizar a exclusão",
         [&] { registers::SedeStore(testDb(), funcoes, naOutra).exclui(sede2, P("SEDE NORTE")); }},
        {"o próprio usuário", RecusaTipo::UsuarioProtegido, "Você não pode excluir seu próprio usuário",
         [&] { registers::UsuarioStore(testDb(), funcoes, comoMaria.AUXIdUsuarioLogado).exclui(comoMaria.AUXIdUsuarioLogado, P("MARIA")); }},
        {"o administrador", RecusaTipo::UsuarioProtegido, "Você não pode excluir esse usuário",
         [&] { registers::UsuarioStore(testDb(), funcoes, comoMaria.AUXIdUsuarioLogado).exclui(P("1"), P("ADMIN")); }},
        {"modalidade repetida no combo", RecusaTipo::ModalidadeRepetida, "A modalidade já se encontra inserida",
         [&] {
             finance::ComboStore(testDb(), funcoes, naPrincipal)
                 .insereItem(QString::number(plano), QString::number(judo), Money::fromCents(500));
         }},
        {"professor de outra sede", RecusaTipo::ForaDaSede, "O professor %1 não pertence à sede ativa",
         [&] { registers::ProfessorStore(testDb(), funcoes, naPrincipal).exclui(QString::number(professorDeFora), P("DE FORA")); }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.acao();
            ADD_FAILURE() << "nothing refused";
        } catch (const Recusa& r) {
            EXPECT_EQ(r.tipo(), c.tipo);
            EXPECT_EQ(r.mensagem(), P(c.mensagem).arg(professorDeFora));
        }
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM sede").toInt(), 2);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM usuario").toInt(), 2);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM combo_detalhe").toInt(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM professor").toInt(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 0);
}

} // namespace
} // namespace tervano::test
