/*
 * Tests plans ("combos") and their items at two levels: `ComboStore` called straight against the
 * test database (`ComboStoreDb`), and the `TFrmComboListagem` list with its item editor and its
 * `TFrmComboCadastro` edit screen (`ComboDb`). Both fixtures share `PlanosCombo`, whose
 * `insereDados` runs after the base `SetUp` and adds a second location and two modalities. Tests
 * build plans with `combo()` and `item()`, drive the screens through named child widgets and
 * answer or collect modal messages with `RespondeModais`. They then check grid cells, which
 * controls are enabled, table rows and the `log` descriptions.
 */
#include "core/recusa.h"
#include "db/dberror.h"
#include "finance/store/combostore.h"
#include "finance/ui/painelitenscombo.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/contexto.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using namespace tervano::test;

namespace {

// The plans and their items, for the store and the screen cases alike.
class PlanosCombo : public AjudasDoBanco
{
protected:
    // Needs the base fixture's database, so each `SetUp` calls it only after the base `SetUp`.
    // JUDO is given the observation 'TATAME' because the report test expects it printed beside the
    // modality. Emptying `log` last means the tests that read it count only what the code under
    // test wrote.
    void insereDados()
    {
        sede2 = insereOutraSede();
        judo = insere("INSERT INTO modalidade (nome_modalidade, observacao) VALUES ('JUDO', 'TATAME')");
        boxe = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('BOXE')");
        db::Query::execute(testDb(), u"DELETE FROM log"_s);
    }

    // The default location 1 is the one the tests see listed as "SEDE PRINCIPAL". Plans of `sede2`
    // are never listed, so a test passes `sede2` to make a plan of another location. Returns the
    // new plan's key.
    static qint64 combo(const char* nome, qint64 sede = 1)
    {
        return insere("INSERT INTO combo (nome_combo, id_sede) VALUES (:n, :s)",
                      {{u":n"_s, P(nome)}, {u":s"_s, sede}});
    }

    // `valor` is database text with a dot decimal, for example "80.00". The screen instead takes a
    // comma, as in "100,50".
    static void item(qint64 idCombo, qint64 modalidade, const char* valor)
    {
        insere("INSERT INTO combo_detalhe (id_combo, id_modalidade, valor) VALUES (:c, :m, :v)",
               {{u":c"_s, idCombo}, {u":m"_s, modalidade}, {u":v"_s, P(valor)}});
    }

    // Zero until `insereDados` stores the keys of the second location and of the two modalities.
    qint64 sede2 = 0, judo = 0, boxe = 0;
};

// Store-level cases: `StoreDb` supplies `testDb()`, `funcoes` and `sessao`, and `PlanosCombo` adds
// the rows on top.
class ComboStoreDb : public StoreDb, public PlanosCombo
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }

    // A fresh store on the fixture's own connection, functions and session, with no screen
    // involved.
    finance::ComboStore store() { return finance::ComboStore(testDb(), funcoes, sessao); }
};

class ComboDb : public RegisterDb, public PlanosCombo
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
    }

    // Built from the main window's context, so store calls act with the same connection and
    // session as the open screens.
    finance::ComboStore store()
    {
        ui::Contexto& c = principal->contexto();
        return finance::ComboStore(c.conexao, c.funcoes, c.sessao);
    }

    // Enabled state of the child with that object name.
    static bool habilitado(QWidget* t, const char* nome) { return filho<QWidget>(t, nome)->isEnabled(); }

    // The enabled state of the list's and the item editor's controls, as one text.
    static QString estados(QWidget* t)
    {
        // One character per control, in the fixed order of the list below. For example
        // "1111000000" means New, Exit, Search and Include are on and the item editor is closed.
        QString s;
        for (const char* nome :
             {"SbNovo", "SbSair", "EdtPesquisa", "BtnIncluirDet", "BtnAlterarDet", "BtnExcluirDet",
              "DblCbModalidade", "EdtValor", "BtnGravarDet", "BtnCancelarDet"})
            s += habilitado(t, nome) ? u'1' : u'0';
        return s;
    }

    // The responder is set up before the click so that it is active while the click shows dialogs.
    // `qWait(5)` lets queued events run before the texts of the messages shown are returned.
    static QStringList clicaBotao(QWidget* t, const char* nome, RespondeModais::Acao acao = {})
    {
        RespondeModais respostas(std::move(acao));
        filho<QPushButton>(t, nome)->click();
        QTest::qWait(5);
        return respostas.textos();
    }
};

TEST_F(ComboDb, TheItemEditorModesLockTheListAndThePlanTotalFollowsEachChange)
{
    const qint64 id = combo("FAMILIA");
    ui::Tela* lista = abreLista(13, "TFrmComboListagem");
    ASSERT_NE(lista, nullptr);
    // A plan with no items shows an empty total rather than "0,00".
    EXPECT_EQ(celula(lista, 0, 1), QString()) << "a plan without items has no total";
    //                      Novo Sair Pesq Inc Alt Exc Mod Val Grav Canc
    EXPECT_EQ(estados(lista), u"1"
                              "1"
                              "1"
                              "1"
                              "0"
                              "0"
                              "0"
                              "0"
                              "0"
                              "0"_s);

    // Opening the editor for a new item disables the list controls and the other item buttons, and
    // enables only the editor.
    clicaBotao(lista, "BtnIncluirDet");
    EXPECT_EQ(estados(lista), u"0"
                              "0"
                              "0"
                              "0"
                              "0"
                              "0"
                              "1"
                              "1"
                              "1"
                              "1"_s);
    EXPECT_EQ(lista->findChild<finance::PainelItensCombo*>()->modo(), u"IncluirDet"_s);
    preenche(lista, "DblCbModalidade", u"JUDO"_s);
    preenche(lista, "EdtValor", u"100,50"_s);
    EXPECT_EQ(clicaBotao(lista, "BtnGravarDet"), QStringList{});
    // The plan's total in column 1 is recomputed from its single item.
    EXPECT_EQ(celula(lista, 0, 1), u"100,50"_s);
    EXPECT_EQ(estados(lista), u"1"
                              "1"
                              "1"
                              "1"
                              "1"
                              "1"
                              "0"
                              "0"
                              "0"
                              "0"_s);
    EXPECT_TRUE(lista->findChild<finance::PainelItensCombo*>()->modo().isEmpty());

    // The same modality twice is refused and the editor stays open.
    clicaBotao(lista, "BtnIncluirDet");
    preenche(lista, "DblCbModalidade", u"JUDO"_s);
    preenche(lista, "EdtValor", u"10"_s);
    // The refusal keeps the editor open, so the same entry can be corrected by picking another
    // modality and saved again.
    EXPECT_EQ(clicaBotao(lista, "BtnGravarDet"), QStringList{u"A modalidade já se encontra inserida"_s});
    EXPECT_TRUE(habilitado(lista, "BtnGravarDet"));
    preenche(lista, "DblCbModalidade", u"BOXE"_s);
    EXPECT_EQ(clicaBotao(lista, "BtnGravarDet"), QStringList{});
    // The total is 100,50 + 10 = 110,50.
    EXPECT_EQ(celula(lista, 0, 1), u"110,50"_s);

    // "Alterar" changes the selected item's price only.
    filho<QTableView>(lista, "DbGrdComboDet")->selectRow(0);
    // In change mode the modality selector stays off (the seventh character is 0), so only the
    // price can change.
    clicaBotao(lista, "BtnAlterarDet");
    EXPECT_EQ(estados(lista), u"0"
                              "0"
                              "0"
                              "0"
                              "0"
                              "0"
                              "0"
                              "1"
                              "1"
                              "1"_s);
    // The thousands dot is accepted: "1.120,00" is stored as 1120. The new total is 1120 + 10 =
    // 1130,00.
    preenche(lista, "EdtValor", u"1.120,00"_s);
    EXPECT_EQ(clicaBotao(lista, "BtnGravarDet"), QStringList{});
    EXPECT_EQ(celula(lista, 0, 1), u"1130,00"_s);
    EXPECT_EQ(
        escalar(
            "SELECT COUNT(*) FROM combo_detalhe WHERE id_combo = :c AND id_modalidade = :m AND valor = 1120",
            {{u":c"_s, id}, {u":m"_s, judo}})
            .toInt(),
        1);
    salvaCaptura(lista, u"TFrmComboListagem"_s);

    // Cancel abandons without writing.
    clicaBotao(lista, "BtnAlterarDet");
    preenche(lista, "EdtValor", u"1,00"_s);
    // After the cancel the total is unchanged, which shows the 1,00 typed above was never written.
    clicaBotao(lista, "BtnCancelarDet");
    EXPECT_EQ(celula(lista, 0, 1), u"1130,00"_s);

    // Deleting an item asks first and the total follows.
    const QString detalheJudo =
        escalar("SELECT id_combo_detalhe FROM combo_detalhe WHERE id_combo = :c AND id_modalidade = :m",
                {{u":c"_s, id}, {u":m"_s, judo}})
            .toString();
    // The item's own key is read now because the deletion log names that key, not the plan's.
    ASSERT_FALSE(detalheJudo.isEmpty());
    // Row 0 is the JUDO item, so after deleting it only BOXE's 10,00 remains.
    filho<QTableView>(lista, "DbGrdComboDet")->selectRow(0);
    EXPECT_EQ(clicaBotao(lista, "BtnExcluirDet", RespondeModais::pressiona(u"&Sim"_s)),
              QStringList{u"Confirma a Exclusão do Registro?"_s});
    EXPECT_EQ(celula(lista, 0, 1), u"10,00"_s);
    EXPECT_EQ(
        escalar("SELECT GROUP_CONCAT(id_modalidade) FROM combo_detalhe WHERE id_combo = :c", {{u":c"_s, id}})
            .toString(),
        QString::number(boxe))
        << "only the selected item is gone";

    // Read in key order, the log is the sequence of writes made by the screen above.
    QStringList log;
    db::Query q = db::Query::run(testDb(), u"SELECT descricao FROM log ORDER BY id_log"_s);
    while (q.next())
        log << q.value(0).toString();
    const QString c = QString::number(id);
    EXPECT_EQ(log.mid(0, 3), (QStringList{u"INSERÇÃO DETALHES COMBO %1 - MODALIDADE = JUDO"_s.arg(c),
                                          u"INSERÇÃO DETALHES COMBO %1 - MODALIDADE = BOXE"_s.arg(c),
                                          u"ALTERAÇÃO DETALHES COMBO %1 - MODALIDADE = JUDO"_s.arg(c)}));
    // The deletion entry carries the item key `detalheJudo`, while the include and change entries
    // above carry the plan key.
    EXPECT_EQ(log.value(3), u"EXCLUSÃO DE DETALHES COMBO %1 - MODALIDADE = JUDO"_s.arg(detalheJudo));
}

TEST_F(ComboDb, DeletingAPlanRemovesItsItemsOrNothingAtAll)
{
    // LIVRE has two items. USADO has one item and is referenced by a student through
    // `aluno.id_combo`.
    const qint64 livre = combo("LIVRE");
    item(livre, judo, "80.00");
    item(livre, boxe, "70.00");
    const qint64 usado = combo("USADO");
    item(usado, judo, "50.00");
    insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, id_combo) "
           "SELECT 1, id_cidade, id_estado, :c FROM cidade WHERE nome_cidade = 'SAO PAULO' LIMIT 1",
           {{u":c"_s, usado}});
    ui::Tela* lista = abreLista(13, "TFrmComboListagem");
    ASSERT_NE(lista, nullptr);
    // LIVRE is listed first and is an ordinary plan here.
    EXPECT_EQ(celula(lista, 0, 0), u"LIVRE"_s);
    // The total shown is 80,00 + 70,00 = 150,00.
    EXPECT_EQ(celula(lista, 0, 1), u"150,00"_s);
    {
        // Nothing was selected by hand: the delete acts on row 0, the plan the list opens on.
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(lista, "SbExcluir");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{u"Confirma a exclusão do registro ?"_s});
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM combo WHERE id_combo = :c", {{u":c"_s, livre}}).toInt(), 0);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM combo_detalhe WHERE id_combo = :c", {{u":c"_s, livre}}).toInt(),
              0);
    // The plan and its items go away, but the log gets a single line, for the plan only.
    EXPECT_EQ(escalar("SELECT descricao FROM log").toString(),
              u"EXCLUSÃO DO COMBO %1 - LIVRE - Sede SEDE PRINCIPAL"_s.arg(livre));

    // A plan a student still has is refused, and keeps its items.
    filho<QTableView>(lista, "DbgDados")->selectRow(0);
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(lista, "SbExcluir");
        QTest::qWait(5);
        // The second message is the refusal that follows the confirmation.
        EXPECT_EQ(respostas.textos().value(1),
                  u"O dado está sendo usado em outra tabela. Impossível excluí-lo"_s);
    }
    // The refused delete leaves the plan's item and writes no log line, so the log still holds
    // LIVRE's line only.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM combo_detalhe WHERE id_combo = :c", {{u":c"_s, usado}}).toInt(),
              1);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 1);
}

TEST_F(ComboDb, PlanNamesAreCheckedForDuplicatesWhenCreatingOnly)
{
    // MENSAL is in the active location and NOVO in the other one. This separates "same name here"
    // from "same name elsewhere".
    combo("MENSAL");
    combo("NOVO", sede2);
    struct Caso
    {
        const char* nome;
        QStringList mensagens;
    };
    // "mensal" is refused although its case differs, and "Nôvo" passes because the only NOVO is at
    // the other location.
    const Caso casos[] = {{"", {u"Preencha o nome do combo"_s}},
                          {"mensal", {u"Este combo já se encontra cadastrada"_s}},
                          {"Nôvo", {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The list is opened again on each pass. A refused case cancels its edit screen, so each
        // pass starts from the list.
        ui::Tela* lista = abreLista(13, "TFrmComboListagem");
        clica(lista, "SbNovo");
        QTest::qWait(5);
        ui::Tela* cadastro = tela("TFrmComboCadastro");
        ASSERT_NE(cadastro, nullptr);
        preenche(cadastro, "DbEdtNomeCombo", P(c.nome));
        RespondeModais respostas;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), c.mensagens);
        if (!c.mensagens.isEmpty())
            clica(cadastro, "SbCancelar");
    }
    // The accepted name is stored as "NOVO" without its accent, while the log below keeps "NÔVO"
    // in upper case.
    const QString novo =
        escalar("SELECT id_combo FROM combo WHERE nome_combo = 'NOVO' AND id_sede = 1").toString();
    ASSERT_FALSE(novo.isEmpty());
    EXPECT_EQ(escalar("SELECT descricao FROM log").toString(),
              u"INCLUSÃO DO COMBO %1 - NÔVO - Sede SEDE PRINCIPAL"_s.arg(novo));
    ui::Tela* lista = tela("TFrmComboListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(celula(lista, selecionada(lista), 0), u"NOVO"_s);

    // Renaming a plan to another plan's name is not refused.
    clica(lista, "SbEditar");
    QTest::qWait(5);
    ui::Tela* cadastro = tela("TFrmComboCadastro");
    ASSERT_NE(cadastro, nullptr);
    preenche(cadastro, "DbEdtNomeCombo", u"MENSAL"_s);
    // The rename is saved under `RespostasSemModais`, as `grava` does in the accounts payable
    // tests.
    RespostasSemModais semMensagem;
    clica(cadastro, "SbGravar");
    // Two plans named MENSAL now share location 1, which shows the duplicate check runs on
    // creation only.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM combo WHERE nome_combo = 'MENSAL' AND id_sede = 1").toInt(), 2);
}

TEST_F(ComboStoreDb, TheStoreRefusesAPlanWithoutANameWhateverScreenCallsIt)
{
    finance::ComboStore s = store();
    const QString id = QString::number(combo("MENSAL"));
    for (const char* nome : {"", "   "}) {
        SCOPED_TRACE(nome);
        // Both write paths, insert and change, are tried with each blank name. Text made only of
        // spaces counts as no name.
        for (const std::function<void()>& grava : std::initializer_list<std::function<void()>>{
                 [&] { s.insere(P(nome), u"SEM NOME"_s); }, [&] { s.altera(id, P(nome), u"SEM NOME"_s); }}) {
            try {
                grava();
                ADD_FAILURE() << "aceito";
            } catch (const Recusa& r) {
                EXPECT_EQ(r.mensagem(), u"Preencha o nome do combo"_s);
            }
        }
    }
    // Only the plan made before the loop exists, and no log line was written.
    EXPECT_EQ(escalar("SELECT GROUP_CONCAT(nome_combo) FROM combo").toString(), u"MENSAL"_s);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 0);
}

TEST_F(ComboDb, PlansOfAnotherLocationAreNeverListedNorChanged)
{
    item(combo("LOCAL"), judo, "10.00");
    const qint64 outro = combo("DE FORA", sede2);
    item(outro, judo, "99.00");
    // The largest detail key is the other location's item, because it was inserted last.
    const QString detalhe = escalar("SELECT MAX(id_combo_detalhe) FROM combo_detalhe").toString();
    ui::Tela* lista = abreLista(13, "TFrmComboListagem");
    // Exactly one row: the plan of `sede2` is not in the grid.
    ASSERT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 1);
    EXPECT_EQ(celula(lista, 0, 0), u"LOCAL"_s);

    finance::ComboStore s = store();
    const QString id = QString::number(outro);
    // Through the store the other location's plan reads as absent, its name counts as unused, and
    // every write is refused with `Recusa`.
    EXPECT_FALSE(s.carrega(id).has_value());
    EXPECT_FALSE(s.nomeCadastrado(u"DE FORA"_s));
    EXPECT_THROW(s.altera(id, u"TROCADO"_s, {}), Recusa);
    EXPECT_THROW(s.exclui(id, u"DE FORA"_s), Recusa);
    EXPECT_THROW(s.insereItem(id, QString::number(boxe), Money::fromCents(100)), Recusa);
    EXPECT_THROW(s.alteraValorItem(id, QString::number(judo), Money::fromCents(100)), Recusa);
    EXPECT_THROW(s.excluiItem(detalhe, u"JUDO"_s), Recusa);
    // The plan keeps its name, its single item and its 99.00, so the refused calls changed
    // nothing.
    EXPECT_EQ(
        escalar(
            "SELECT CONCAT(c.nome_combo, ' ', COUNT(*), ' ', SUM(d.valor)) FROM combo c JOIN combo_detalhe d "
            "ON d.id_combo = c.id_combo WHERE c.id_combo = :c GROUP BY c.id_combo",
            {{u":c"_s, outro}})
            .toString(),
        u"DE FORA 1 99.00"_s);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 0);
}

TEST_F(ComboDb, TheReportGroupsItemsByPlanWithTheirTotals)
{
    usaModelosDoFonte();
    const qint64 familia = combo("FAMILIA");
    item(familia, judo, "100.00");
    item(familia, boxe, "1234.50");
    item(combo("SOLO"), boxe, "80.00");
    combo("VAZIO");
    item(combo("DE FORA", sede2), judo, "999.00");
    ui::Tela* lista = abreLista(13, "TFrmComboListagem");
    clica(lista, "SbImprimir");
    const QString texto = imprimeEmPdf(lista, u"combos"_s);
    for (const char* esperado : {"RELATÓRIO DE COMBOS", "SEDE PRINCIPAL", "OBSERVAÇÃO"})
        EXPECT_TRUE(texto.contains(P(esperado))) << esperado;
    // The " +" in the patterns lets the text extracted from the PDF have any number of spaces
    // between columns.
    auto tem = [&texto](const char* padrao) { return texto.contains(QRegularExpression(P(padrao))); };
    EXPECT_TRUE(tem("COMBO +FAMILIA")) << qPrintable(texto);
    EXPECT_TRUE(tem("JUDO +TATAME +R\\$ 100,00"));
    EXPECT_TRUE(tem("BOXE +R\\$ 1\\.234,50"));
    // The plan total is 100,00 + 1234,50 = 1334,50, printed with a thousands dot and "R$".
    EXPECT_TRUE(tem("TOTAL +R\\$ 1\\.334,50"));
    EXPECT_TRUE(tem("COMBO +SOLO"));
    EXPECT_TRUE(tem("TOTAL +R\\$ 80,00"));
    EXPECT_FALSE(texto.contains(u"VAZIO"_s)) << "plans without items do not appear";
    EXPECT_FALSE(texto.contains(u"DE FORA"_s));
    // Plans are printed in name order, FAMILIA before SOLO.
    EXPECT_LT(texto.indexOf(u"FAMILIA"_s), texto.indexOf(u"SOLO"_s));
}

} // namespace
