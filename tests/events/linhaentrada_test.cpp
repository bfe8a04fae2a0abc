// The entry rows under the detail grids of the event, plan and team lists: the list held while
// a row is open, the modes with their controls, the focus, a refused save, the list released.
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "ui/base/paineldetalhe.h"

#include <cstring>
#include <QPointer>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// Fixture with one student, ANA, in JUDO/JUVENIL, and one row in each detail grid tested here: an
// event participant, an ONIBUS item, a FAMILIA detail for JUDO, and ANA on the COPA team. Each
// panel therefore opens with a selected row to show and a row that can be entered again.
class LinhaEntradaDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        const qint64 judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        const qint64 juvenil =
            insere("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) "
                   "VALUES (:m, 'JUVENIL', 15, 17)",
                   {{u":m"_s, judo}});
        const qint64 ana =
            insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
                   "SELECT 1, id_cidade, id_estado, 'ANA LUIZA', 'SIM', '2010-05-20' FROM cidade "
                   "WHERE nome_cidade = 'SAO PAULO' LIMIT 1");
        insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_categoria) VALUES (:a, :m, :c)",
               {{u":a"_s, ana}, {u":m"_s, judo}, {u":c"_s, juvenil}});

        const qint64 evento = insere("INSERT INTO evento (id_sede, nome, data_evento, local, endereco, "
                                     "id_estado, id_cidade, id_bairro) "
                                     "SELECT 1, 'FESTIVAL', '2026-01-20', 'GINASIO', 'RUA A, 1', "
                                     "b.id_estado, b.id_cidade, b.id_bairro "
                                     "FROM bairro b WHERE b.nome_bairro = 'CENTRO' LIMIT 1");
        insere(
            "INSERT INTO evento_aluno (id_evento, id_aluno, valor_aluno, pago) VALUES (:e, :a, 100, 'SIM')",
            {{u":e"_s, evento}, {u":a"_s, ana}});
        insere(
            "INSERT INTO evento_valores (id_evento, descricao, tipo, valor) VALUES (:e, 'ONIBUS', 'D', 500)",
            {{u":e"_s, evento}});

        const qint64 combo = insere("INSERT INTO combo (nome_combo, id_sede) VALUES ('FAMILIA', 1)");
        insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, 100)",
               {{u":c"_s, combo}, {u":m"_s, judo}});

        const qint64 copa = insere("INSERT INTO escalacao (descricao, data_escalacao, id_categoria, id_sede) "
                                   "VALUES ('COPA', '2026-04-11', :c, 1)",
                                   {{u":c"_s, juvenil}});
        insere("INSERT INTO escalacao_aluno (id_escalacao, id_aluno, id_categoria) VALUES (:e, :a, :c)",
               {{u":e"_s, copa}, {u":a"_s, ana}, {u":c"_s, juvenil}});
    }

    // Whether the control shows nothing, whatever its kind.
    static bool vazio(QWidget* c)
    {
        // Widgets other than combos and line edits count as not empty.
        if (auto* combo = qobject_cast<QComboBox*>(c))
            return combo->currentText().isEmpty();
        if (auto* caixa = qobject_cast<QLineEdit*>(c))
            return caixa->text().isEmpty();
        return false;
    }

    // True when the control or any widget inside it holds the focus, so controls whose focus sits
    // on an inner editor also count.
    static bool focado(QWidget* lista, QWidget* controle)
    {
        QWidget* foco = lista->focusWidget();
        return foco == controle || controle->isAncestorOf(foco);
    }
};

// One panel's entry row: its list, its buttons, its modes and its controls in order.
struct Painel
{
    // The code passed to abreLista to open the list.
    int codigo;
    const char* lista;
    const char* cadastro;
    const char* painel;
    const char* incluir;
    const char* alterar; // nullptr: rows are not altered, only removed and added again
    const char* gravar;
    const char* cancelar;
    // The texts PainelDetalhe::modo() reports in each mode.
    const char* modoIncluindo;
    const char* modoAlterando;
    // Order matters: the first control gets the focus on Incluir and the second on Alterar, so
    // panels with Alterar list their key first.
    std::vector<const char*> controles;
    const char* chave;   // fixed while a row is altered
    const char* mantido; // keeps what it shows when Incluir starts; nullptr: none
    // Control and value pairs typed to repeat the row already listed.
    std::vector<std::pair<const char*, const char*>> repetido; // the listed row entered again
    // The one message the repeated row must raise.
    const char* recusa;
    // The control that must have the focus after that refusal.
    const char* focoAposRecusa;
};

// List controls that must be disabled while any entry row is open and enabled again once it
// closes.
const char* const kListaSegura[] = {"SbNovo",      "SbEditar",     "SbExcluir", "SbImprimir",     "SbSair",
                                    "EdtPesquisa", "BtnPesquisar", "BtnLimpar", "BtnExportarCsv", "DbgDados"};

TEST_F(LinhaEntradaDb, AnOpenEntryRowHoldsItsListAndItsModeOpensItsOwnControls)
{
    // The team panel has no Alterar: its alter mode is empty and it has no key. The combo and team
    // panels share button names but sit on different lists.
    const Painel paineis[] = {
        {34,
         "TFrmEventoListagem",
         "TFrmEventoCadastro",
         "PnlEventoAlunos",
         "BtnIncluirAluno",
         "BtnAlterarAluno",
         "BtnGravarAluno",
         "BtnCancelarAluno",
         "IncluirAluno",
         "AlterarAluno",
         {"DblCbAluno", "EdtValor", "CbPago"},
         "DblCbAluno",
         "CbPago",
         {{"DblCbAluno", "ANA LUIZA"}, {"CbPago", "NAO"}},
         "O aluno já se encontra inserido",
         "DblCbAluno"},
        {34,
         "TFrmEventoListagem",
         "TFrmEventoCadastro",
         "PnlEventoDiversos",
         "BtnIncluirDiversos",
         "BtnAlterarDiversos",
         "BtnGravarDiversos",
         "BtnCancelarDiversos",
         "IncluirDiversos",
         "AlterarDiversos",
         {"EdtDescricao", "CbTipo", "EdtValorDiverso"},
         "EdtDescricao",
         nullptr,
         {{"EdtDescricao", "ONIBUS"}, {"CbTipo", "DEBITO"}},
         "Esta descrição já se encontra inserida",
         "EdtDescricao"},
        {13,
         "TFrmComboListagem",
         "TFrmComboCadastro",
         "PnlComboSelecionado",
         "BtnIncluirDet",
         "BtnAlterarDet",
         "BtnGravarDet",
         "BtnCancelarDet",
         "IncluirDet",
         "AlterarDet",
         {"DblCbModalidade", "EdtValor"},
         "DblCbModalidade",
         nullptr,
         {{"DblCbModalidade", "JUDO"}},
         "A modalidade já se encontra inserida",
         "DblCbModalidade"},
        {35,
         "TFrmEscalacaoListagem",
         "TFrmEscalacaoCadastro",
         "PnlAlunos",
         "BtnIncluirDet",
         nullptr,
         "BtnGravarDet",
         "BtnCancelarDet",
         "IncluirDet",
         "",
         {"DblCbCategoria", "DblCbAluno"},
         nullptr,
         nullptr,
         {{"DblCbCategoria", "JUVENIL"}, {"DblCbAluno", "ANA LUIZA"}},
         "O aluno já se encontra inserido",
         "DblCbAluno"},
    };
    for (const Painel& p : paineis) {
        // Failures carry the panel's name.
        SCOPED_TRACE(p.painel);
        ui::Tela* lista = abreLista(p.codigo, p.lista);
        ASSERT_NE(lista, nullptr);
        // Becomes null if the list is deleted, so the close checks hold whether F6 hides it or
        // destroys it.
        const QPointer<ui::Tela> aindaAberta(lista);
        auto* painel = filho<ui::PainelDetalhe>(lista, p.painel);
        ASSERT_NE(painel, nullptr);
        const auto controle = [&](const char* nome) { return filho<QWidget>(painel, nome); };
        const auto aberto = [&](const char* nome) { return controle(nome)->isEnabled(); };
        const auto listaSegura = [&](bool segura) {
            for (const char* nome : kListaSegura)
                EXPECT_EQ(filho<QWidget>(lista, nome)->isEnabled(), !segura) << nome;
        };
        ASSERT_TRUE(aberto(p.incluir));
        // Before Incluir there is no mode, and every control shows the selected row.
        EXPECT_TRUE(painel->modo().isEmpty());
        for (const char* nome : p.controles)
            EXPECT_FALSE(vazio(controle(nome))) << nome << " shows the selected row";

        clicaBotao(lista, p.incluir);
        EXPECT_EQ(painel->modo(), P(p.modoIncluindo));
        listaSegura(true);
        for (const char* nome : p.controles) {
            EXPECT_TRUE(aberto(nome)) << nome;
            // Every control is cleared except mantido. In the participant panel, CbPago keeps its
            // value.
            if (!p.mantido || std::strcmp(nome, p.mantido) != 0) {
                EXPECT_TRUE(vazio(controle(nome))) << nome << " is cleared for a new row";
            }
        }
        if (p.mantido) {
            EXPECT_FALSE(vazio(controle(p.mantido))) << p.mantido << " keeps the choice";
        }
        // Incluir puts the focus on the first control.
        EXPECT_TRUE(focado(lista, controle(p.controles.front())));
        EXPECT_TRUE(aberto(p.gravar));
        salvaCaptura(lista, u"%1-%2"_s.arg(P(p.lista), P(p.painel)));
        // The list's keys are held with its buttons: no edit screen, no closing.
        {
            RespostasSemModais semMensagem;
            // F2, F3 and F6 are pressed while the row is open. None may open the edit screen or
            // close the list.
            for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F6})
                QTest::keyClick(lista, tecla);
            QTest::qWait(5);
        }
        ASSERT_TRUE(aindaAberta && lista->isVisible());
        EXPECT_EQ(tela(p.cadastro), nullptr);

        // The listed row again: refused, the row stays open and the focus goes where the fix is.
        for (const auto& [nome, valor] : p.repetido)
            preenche(painel, nome, P(valor));
        {
            // The save is refused with one message, and the mode stays Incluir with the list still
            // held.
            RespondeModais respostas;
            clicaBotao(lista, p.gravar);
            QTest::qWait(5);
            EXPECT_EQ(respostas.textos(), QStringList{P(p.recusa)});
        }
        EXPECT_EQ(painel->modo(), P(p.modoIncluindo));
        listaSegura(true);
        EXPECT_TRUE(focado(lista, controle(p.focoAposRecusa)));

        // Cancelar clears the mode and releases the list. The controls are disabled again and show
        // the selected row, and Gravar is disabled.
        clicaBotao(lista, p.cancelar);
        EXPECT_TRUE(painel->modo().isEmpty());
        listaSegura(false);
        for (const char* nome : p.controles) {
            EXPECT_FALSE(aberto(nome)) << nome;
            EXPECT_FALSE(vazio(controle(nome))) << nome << " shows the selected row again";
        }
        EXPECT_FALSE(aberto(p.gravar));

        if (p.alterar) {
            clicaBotao(lista, p.alterar);
            EXPECT_EQ(painel->modo(), P(p.modoAlterando));
            listaSegura(true);
            for (const char* nome : p.controles)
                EXPECT_EQ(aberto(nome), std::strcmp(nome, p.chave) != 0) << nome;
            // The first control open is focused; an amount there is typed over.
            QWidget* primeiro = controle(p.controles.at(1));
            EXPECT_TRUE(focado(lista, primeiro));
            // When the focused control is a line edit, its whole text is selected, so typing
            // replaces the amount.
            if (auto* caixa = qobject_cast<QLineEdit*>(primeiro)) {
                EXPECT_FALSE(caixa->text().isEmpty());
                EXPECT_EQ(caixa->selectedText(), caixa->text());
            }
            clicaBotao(lista, p.cancelar);
            listaSegura(false);
        }

        // Released, the list's keys work again: F6 closes it.
        QTest::keyClick(lista, Qt::Key_F6);
        QTest::qWait(5);
        // The list counts as closed whether it was deleted or only hidden.
        EXPECT_TRUE(!aindaAberta || !lista->isVisible());
    }
}

} // namespace
} // namespace tervano::test
