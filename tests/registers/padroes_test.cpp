// What every list and store relies on: pages that neither repeat nor lose rows, the saved
// row found again, a failed page that says so, and the refusals a store makes by itself.
#include "core/recusa.h"
#include "core/tfuncoes.h"
#include "finance/store/combostore.h"
#include "registers/store/professorstore.h"
#include "registers/store/sedestore.h"
#include "registers/store/usuariostore.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/lazyquerymodel.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

class PadroesDb : public RegisterDb
{
protected:
    // `quantos` instructors of location 1 that all share one name.
    static void homonimos(int quantos)
    {
        // Joins the CENTRO neighbourhood with the numbers 1..:quantos, giving one instructor per
        // number; the number zero-padded to 11 digits makes each CPF distinct. The numbers stop at
        // 1000, so a larger `quantos` inserts only 1000 rows.
        db::Query::execute(
            testDb(),
            u"INSERT INTO professor (id_cidade, id_estado, id_bairro, nome_professor, endereco, cpf, ativo, "
            u"id_sede) "
            "SELECT b.id_cidade, b.id_estado, b.id_bairro, 'JOSE DA SILVA', 'RUA A', "
            "LPAD(s.seq, 11, '0'), 'SIM', 1 "
            "FROM bairro b JOIN seq_1_to_1000 s ON s.seq <= :quantos WHERE b.nome_bairro = 'CENTRO'"_s,
            {{u":quantos"_s, quantos}});
    }

    static ui::LazyQueryModel* modelo(QWidget* lista)
    {
        // qobject_cast yields null if the grid's model is not a LazyQueryModel.
        return qobject_cast<ui::LazyQueryModel*>(filho<QTableView>(lista, "DbgDados")->model());
    }
};

// The stores' own refusals need no helper of their own.
using PadroesStoreDb = StoreDb;

TEST_F(PadroesDb, RowsWithEqualNamesPageThroughWithoutRepeatsOrGapsAndTheSavedRowIsSelected)
{
    homonimos(450);
    ui::Tela* lista = abreLista(14, "TFrmProfessorListagem");
    ASSERT_NE(lista, nullptr);
    ui::LazyQueryModel* m = modelo(lista);
    ASSERT_EQ(m->rowCount(), 450);

    QList<qint64> vistos;
    // Walking every row through valor covers all pages; comparing with the ids in ascending order
    // shows that rows with equal names follow the key and that no row is repeated or skipped.
    for (int row = 0; row < m->rowCount(); ++row)
        vistos.append(m->valor(row, u"id_professor"_s).toLongLong());
    QList<qint64> cadastrados;
    for (db::Query q =
             db::Query::run(testDb(), u"SELECT id_professor FROM professor ORDER BY id_professor"_s);
         q.next();)
        cadastrados.append(q.value(0).toLongLong());
    EXPECT_EQ(vistos, cadastrados) << "every row once, equal names in the key's order";

    // The row of the third page is edited and saved: the list comes back on it.
    const int linha = 333;
    const QString chave = QString::number(vistos.at(linha));
    // posicaoDaChave must map the key back to the same row, here 333.
    EXPECT_EQ(m->posicaoDaChave(chave), linha);
    filho<QTableView>(lista, "DbgDados")->selectRow(linha);
    clica(lista, "SbEditar");
    QTest::qWait(5);
    ui::Tela* cadastro = tela("TFrmProfessorCadastro");
    ASSERT_NE(cadastro, nullptr);
    {
        // Saving unchanged data must pass without any message; afterwards the list is opened again
        // and must select the saved key's row, not just row 333 by position.
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    lista = tela("TFrmProfessorListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(selecionada(lista), linha);
    EXPECT_EQ(modelo(lista)->valor(selecionada(lista), u"id_professor"_s).toString(), chave);
}

TEST_F(PadroesDb, APageThatCannotBeReadSaysSoOnceAndIsReadAgainLater)
{
    homonimos(450);
    ui::Tela* lista = abreLista(14, "TFrmProfessorListagem");
    ASSERT_NE(lista, nullptr);
    ui::LazyQueryModel* m = modelo(lista);
    // Row 0 is read while the table still exists, so the failure is met by row 300 only.
    ASSERT_EQ(m->data(m->index(0, 0)).toString(), u"JOSE DA SILVA"_s);

    db::Query::execute(testDb(), u"RENAME TABLE professor TO professor_fora"_s);
    QStringList textos;
    {
        RespondeModais respostas;
        // Three reads of the failing row must each give the placeholder text, yet only one message
        // may be shown; the 50 ms wait keeps any further message inside the guard so it gets
        // counted.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m->data(m->index(300, 0)).toString(), u"(falha ao carregar)"_s) << "never a blank row";
        QTest::qWait(50);
        textos = respostas.textos();
    }
    db::Query::execute(testDb(), u"RENAME TABLE professor_fora TO professor"_s);
    EXPECT_EQ(textos,
              QStringList{u"Não foi possível concluir a operação.\nContate o Administrador do Sistema"_s});
    EXPECT_EQ(filho<QLabel>(lista, "LblStatus")->text(), u"Falha ao carregar os registros"_s);
    // With the table restored, the same row reads the real name, so the failed page was not kept
    // as a result.
    EXPECT_EQ(m->data(m->index(300, 0)).toString(), u"JOSE DA SILVA"_s) << "the failed page is read again";
}

// Each thing the system forbids is refused by the store itself, with the system's message,
// whatever screen (or none) asks for it; nothing is written.
TEST_F(PadroesStoreDb, StoresRefuseWhatTheSystemForbidsWithoutAnyScreen)
{
    // The setup gives each refusal something to refuse: a second location, a plan that already
    // holds JUDO, an instructor at the other location and a second user; the log is emptied so the
    // final count shows no store wrote one.
    const qint64 outra = insereOutraSede();
    const qint64 judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
    const qint64 plano = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('MENSAL', 1)");
    insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, 10)",
           {{u":c"_s, plano}, {u":m"_s, judo}});
    const qint64 professorDeFora = insere("INSERT INTO professor (id_cidade, id_estado, id_bairro, "
                                          "nome_professor, endereco, cpf, ativo, id_sede) "
                                          "SELECT b.id_cidade, b.id_estado, b.id_bairro, 'DE FORA', 'RUA A', "
                                          "'1', 'SIM', :s FROM bairro b LIMIT 1",
                                          {{u":s"_s, outra}});
    const qint64 outroUsuario =
        insere("INSERT INTO usuario (login, senha, nome, ativo) VALUES ('MARIA', '', 'MARIA', 'SIM')");
    db::Query::execute(testDb(), u"DELETE FROM log"_s);

    Session naPrincipal = sessaoNaSede(u"1"_s);
    Session naOutra = sessaoNaSede(QString::number(outra), u"SEDE NORTE"_s);
    // A copy of the main-location session in which only the logged user becomes MARIA.
    Session comoMaria = naPrincipal;
    comoMaria.AUXIdUsuarioLogado = QString::number(outroUsuario);
    TFuncoes funcoes(testDb());

    // Each case pairs an action with the refusal type and message it must raise.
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
         [&] { registers::SedeStore(testDb(), funcoes, naOutra).exclui(u"1"_s, u"SEDE PRINCIPAL"_s); }},
        {"sede ativa", RecusaTipo::SedeAtiva,
         "Você não pode excluir a sede enquanto está utilizando a mesma\n\nFavor efetuar o login em outra "
         "sede para "
         "realizar a exclusão",
         [&] { registers::SedeStore(testDb(), funcoes, naOutra).exclui(sede2, u"SEDE NORTE"_s); }},
        {"o próprio usuário", RecusaTipo::UsuarioProtegido, "Você não pode excluir seu próprio usuário",
         [&] {
             registers::UsuarioStore(testDb(), funcoes, comoMaria.AUXIdUsuarioLogado)
                 .exclui(comoMaria.AUXIdUsuarioLogado, u"MARIA"_s);
         }},
        {"o administrador", RecusaTipo::UsuarioProtegido, "Você não pode excluir esse usuário",
         [&] {
             registers::UsuarioStore(testDb(), funcoes, comoMaria.AUXIdUsuarioLogado)
                 .exclui(u"1"_s, u"ADMIN"_s);
         }},
        {"modalidade repetida no combo", RecusaTipo::ModalidadeRepetida,
         "A modalidade já se encontra inserida",
         [&] {
             finance::ComboStore(testDb(), funcoes, naPrincipal)
                 .insereItem(QString::number(plano), QString::number(judo), Money::fromCents(500));
         }},
        {"professor de outra sede", RecusaTipo::ForaDaSede, "O professor %1 não pertence à sede ativa",
         [&] {
             registers::ProfessorStore(testDb(), funcoes, naPrincipal)
                 .exclui(QString::number(professorDeFora), u"DE FORA"_s);
         }},
    };
    // A case that returns normally is a failure; any exception other than Recusa leaves the loop
    // and fails the test.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            c.acao();
            ADD_FAILURE() << "nothing refused";
        } catch (const Recusa& r) {
            EXPECT_EQ(r.tipo(), c.tipo);
            // The same .arg(professorDeFora) is applied to every message; only the instructor case
            // has a %1 for it to fill.
            EXPECT_EQ(r.mensagem(), P(c.mensagem).arg(professorDeFora));
        }
    }
    // Counts as set up: both locations, admin and MARIA, the one plan item and the one instructor
    // remain, and no log row was written.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM sede").toInt(), 2);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM usuario").toInt(), 2);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM combo_detalhe").toInt(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM professor").toInt(), 1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 0);
}

} // namespace
} // namespace tervano::test
