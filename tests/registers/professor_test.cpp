/*
 * Tests the instructor register, both through ProfessorStore directly and through the list and
 * edit screens reached by screen code 14. DadosDosProfessores is mixed into both fixtures: it adds
 * a second location, clears the log so log checks count only what a test does, and gives a helper
 * that inserts instructors at location 1 by default. Screen tests drive controls by object name,
 * collect boxes with RespondeModais or fail on any box with RespostasSemModais, then read the
 * database through escalar. The cases cover CPF checks scoped to one location, saving with its log
 * line, the warning on inactivating an instructor who leads a class, isolation between locations,
 * the store's own refusals, quick additions from the address lookups, and the printed report.
 */
#include "core/recusa.h"
#include "core/tfuncoes.h"
#include "db/dberror.h"
#include "registers/store/professorstore.h"
#include "tests/registers/recusacampo.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/contexto.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <functional>
#include <QPointer>

#include <QApplication>
#include <QCheckBox>
#include <QFont>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using namespace tervano::test;

namespace {

// CPFs are stored in this masked form; the digits 52998224725 pass the check-digit test, as the
// CPF cases show.
const char* const kCpfSede1 = "529.982.247/25";
// Also a valid CPF (its digits 11144477735 are accepted below), kept distinct from the first so
// two instructors can coexist.
const char* const kCpfSede2 = "111.444.777/35";

// The second location and its instructors, for the store and the screen cases alike.
class DadosDosProfessores : public AjudasDoBanco
{
protected:
    // Runs after the base fixture's SetUp so the database exists; emptying the log here means any
    // log count in a test starts from zero.
    void insereDados()
    {
        sede2 = insereOutraSede();
        db::Query::execute(testDb(), u"DELETE FROM log"_s);
    }

    // Borrows city, state and neighbourhood ids from the first 'CENTRO' neighbourhood so the row
    // has a full address, and returns the new id; without such a neighbourhood the SELECT yields
    // no row and nothing is inserted.
    static qint64 professor(const char* nome, const char* cpf, qint64 sede = 1, const char* ativo = "SIM")
    {
        return insere(
            "INSERT INTO professor (id_cidade, id_estado, id_bairro, nome_professor, endereco, cpf, ativo, "
            "id_sede) "
            "SELECT b.id_cidade, b.id_estado, b.id_bairro, :nome, 'RUA A', :cpf, :ativo, :sede "
            "FROM bairro b WHERE b.nome_bairro = 'CENTRO' LIMIT 1",
            {{u":nome"_s, P(nome)}, {u":cpf"_s, P(cpf)}, {u":ativo"_s, P(ativo)}, {u":sede"_s, sede}});
    }

    // Id of the second location, filled by insereDados; 0 before that.
    qint64 sede2 = 0;
};

// Store-level fixture: the base SetUp runs first so the data can be inserted into a ready
// database.
class ProfessorStoreDb : public StoreDb, public DadosDosProfessores
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }
};

// Screen-level fixture with the program logged in, plus helpers for the instructor screens.
class ProfessorDb : public RegisterDb, public DadosDosProfessores
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
    }

    // Opens the list by code 14 and presses "Novo"; the short wait lets the edit screen open.
    // Returns null when the list did not open.
    ui::Tela* novoProfessor()
    {
        ui::Tela* lista = abreLista(14, "TFrmProfessorListagem");
        if (!lista)
            return nullptr;
        clica(lista, "SbNovo");
        QTest::qWait(5);
        return tela("TFrmProfessorCadastro");
    }

    // Types digits into a masked box from its first position, as after entering it.
    static void digitaMascara(ui::Tela* t, const char* controle, const char* digitos)
    {
        auto* edit = filho<QLineEdit>(t, controle);
        // Focus goes to the box first so the key clicks reach it as typing by a user would.
        edit->setFocus();
        edit->home(false);
        QTest::keyClicks(edit, P(digitos));
    }

    // Picks the first entry starting with the text, then presses Enter, which must show no box;
    // dependent lookups such as the city after the state rely on this confirmation.
    static void escolhe(ui::Tela* t, const char* lookup, const char* texto)
    {
        preenche(t, lookup, P(texto));
        EXPECT_EQ(enter(t, lookup), QStringList{}) << lookup;
    }

    // Nested edit screens are looked for among the visible top-level windows by object name;
    // returns null when none is showing.
    static QWidget* janela(const char* nome)
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == P(nome) && w->isVisible())
                return w;
        return nullptr;
    }
};

TEST_F(ProfessorDb, TheCpfIsCheckedOnEnterAgainstThisLocationOnly)
{
    professor("JOAO", kCpfSede1);
    // MARIA's CPF belongs to the second location, so typing it on location 1 is accepted as the
    // last case.
    professor("MARIA", kCpfSede2, sede2);
    struct Caso
    {
        const char* digitado;
        const char* mensagem; // null: accepted, the focus moves on
    };
    // Cases run in order on one box: empty, wrong check digits, too short, already used at this
    // location, and used only at another location, which passes and moves focus on to the name.
    const Caso casos[] = {{"", "Preencha o CPF"},
                          {"52998224700", "CPF Inválido. Redigite"},
                          {"5299822", "CPF Inválido. Redigite"},
                          {"52998224725", "O CPF já se encontra cadastrado para esta sede"},
                          {"11144477735", nullptr}};
    ui::Tela* cadastro = novoProfessor();
    ASSERT_NE(cadastro, nullptr);
    auto* cpf = filho<QLineEdit>(cadastro, "DbEdtCPF");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        // Focus is set before clearing and typing so the Enter that follows is handled by the CPF
        // box.
        cpf->setFocus();
        cpf->clear();
        QTest::keyClicks(cpf, P(c.digitado));
        const QStringList mensagens = enter(cadastro, "DbEdtCPF");
        if (c.mensagem) {
            EXPECT_EQ(mensagens, QStringList{P(c.mensagem)});
            // A refused CPF keeps the focus in its box.
            EXPECT_EQ(cadastro->focusWidget(), cpf);
        } else {
            EXPECT_EQ(mensagens, QStringList{});
            EXPECT_EQ(cadastro->focusWidget(), filho<QWidget>(cadastro, "DbEdtNomeProfessor"));
        }
    }
    // A mouse click on "Gravar" does not get a repeated CPF past the check either, and it
    // comes in the CPF's place, before the empty name.
    cpf->clear();
    QTest::keyClicks(cpf, u"52998224725"_s);
    RespondeModais respostas;
    // A mouse click skips the Enter check, so the save repeats the duplicate check itself and
    // reports it before the empty name.
    clica(cadastro, "SbGravar");
    EXPECT_EQ(respostas.textos(), QStringList{u"O CPF já se encontra cadastrado para esta sede"_s});
    // Still only JOAO and MARIA: the refused save inserted nothing.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM professor").toInt(), 2);
}

TEST_F(ProfessorDb, SavesANewInstructorOfTheActiveLocationWithItsLogLine)
{
    ui::Tela* cadastro = novoProfessor();
    ASSERT_NE(cadastro, nullptr);
    // A new instructor starts checked as active.
    EXPECT_TRUE(filho<QCheckBox>(cadastro, "DbChkAtivo")->isChecked());
    {
        RespondeModais respostas;
        clica(cadastro, "SbGravar");
        // With every field empty, only the CPF is reported, as it is the first check.
        EXPECT_EQ(respostas.textos(), QStringList{u"Preencha o CPF"_s});
    }
    // Masked input: 52998224725 is stored as 529.982.247/25, 15031980 as 1980-03-15 and 1133334444
    // as (11)3333-4444.
    digitaMascara(cadastro, "DbEdtCPF", "52998224725");
    preenche(cadastro, "DbEdtNomeProfessor", u"José da Silva"_s);
    digitaMascara(cadastro, "DbEdtDataNascimento", "15031980");
    digitaMascara(cadastro, "DbEdtTelefone1", "1133334444");
    digitaMascara(cadastro, "DbEdtCelular", "11988887777");
    preenche(cadastro, "DbEdtEndereco", u"Rua das Acácias"_s);
    {
        RespondeModais respostas;
        clica(cadastro, "SbGravar");
        // With CPF, name and address filled, the next field reported missing is the state.
        EXPECT_EQ(respostas.textos(), QStringList{u"Preencha o nome do estado"_s});
    }
    escolhe(cadastro, "DblCbEstado", "SAO PAULO");
    escolhe(cadastro, "DblCbCidade", "SAO PAULO");
    // The neighbourhood is picked without Enter; the save still accepts it.
    preenche(cadastro, "DblCbBairro", u"CENTRO"_s);
    salvaCaptura(cadastro, u"TFrmProfessorCadastro"_s);
    {
        // Any box during the save fails the test when this scope ends.
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    // The only instructor this test inserts, so the highest id is the new row.
    const QString id = escalar("SELECT MAX(id_professor) FROM professor").toString();
    const db::Params porId{{u":id"_s, id}};
    // Name and address are stored upper-cased with accents dropped, CPF, date and phones in their
    // stored formats, active SIM, location 1, and the date comparison with CURDATE() yields 1.
    EXPECT_EQ(
        escalar("SELECT CONCAT_WS('|', nome_professor, cpf, data_nascimento, telefone1, celular, endereco, "
                "ativo, "
                "id_sede, data_cadastro = CURDATE()) FROM professor WHERE id_professor = :id",
                porId)
            .toString(),
        u"JOSE DA SILVA|529.982.247/25|1980-03-15|(11)3333-4444|(11)98888-7777|RUA DAS ACACIAS|SIM|1|1"_s);
    // The log keeps the name as typed, upper-cased with its accents, and names the active
    // location.
    EXPECT_EQ(escalar("SELECT descricao FROM log").toString(),
              u"INCLUSÃO DO PROFESSOR %1 - JOSÉ DA SILVA - Sede SEDE PRINCIPAL"_s.arg(id));
    ui::Tela* lista = tela("TFrmProfessorListagem");
    ASSERT_NE(lista, nullptr) << "the list comes back on the saved row";
    // The list comes back with the new row selected.
    EXPECT_EQ(celula(lista, selecionada(lista), 0), u"JOSE DA SILVA"_s);
}

TEST_F(ProfessorDb, AnInactivatedInstructorStillLeadingAClassIsSavedWithOneWarning)
{
    // ANTONIO leads the class inserted below; BEATRIZ leads none. Both belong to location 1.
    const qint64 comTurma = professor("ANTONIO", kCpfSede1);
    professor("BEATRIZ", kCpfSede2);
    const qint64 modalidade = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
    insere("INSERT INTO turma (id_modalidade, id_sede, id_professor, nome_turma, periodo, hora_inicio, "
           "hora_fim) "
           "VALUES (:m, 1, :p, 'KIDS', 'MANHA', '08:00', '09:00')",
           {{u":m"_s, modalidade}, {u":p"_s, comTurma}});
    struct Caso
    {
        int linha;
        QStringList mensagens;
    };
    // Row 0 is expected to be ANTONIO, so only that save warns; row 1 saves with no box.
    const Caso casos[] = {{0,
                           {u"O professor foi inativado, porém, constam registros do mesmo\nno cadastro de "
                            u"turmas. Por favor, altere "
                            "os dados necessários,\nalterando o professor responsável"_s}},
                          {1, {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.linha);
        ui::Tela* lista = abreLista(14, "TFrmProfessorListagem");
        filho<QTableView>(lista, "DbgDados")->selectRow(c.linha);
        clica(lista, "SbEditar");
        QTest::qWait(5);
        ui::Tela* cadastro = tela("TFrmProfessorCadastro");
        ASSERT_NE(cadastro, nullptr);
        // On an existing instructor the CPF box is disabled.
        EXPECT_FALSE(filho<QWidget>(cadastro, "DbEdtCPF")->isEnabled());
        filho<QCheckBox>(cadastro, "DbChkAtivo")->setChecked(false);
        RespondeModais respostas;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), c.mensagens);
    }
    // The warning does not stop the save: both instructors end inactive.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM professor WHERE ativo = 'NAO'").toInt(), 2);
    // The oldest log line is ANTONIO's edit, so his save went through after the warning.
    EXPECT_EQ(escalar("SELECT descricao FROM log ORDER BY id_log LIMIT 1").toString(),
              u"ALTERAÇÃO DO PROFESSOR %1 - ANTONIO - Sede SEDE PRINCIPAL"_s.arg(comTurma));
    // Inactive instructors stay listed, red and struck through.
    ui::Tela* lista = tela("TFrmProfessorListagem");
    ASSERT_NE(lista, nullptr);
    // Row 0 is inactive whichever instructor it shows, since both were inactivated.
    const QModelIndex nome = filho<QTableView>(lista, "DbgDados")->model()->index(0, 0);
    EXPECT_EQ(nome.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_TRUE(nome.data(Qt::FontRole).value<QFont>().strikeOut());
    salvaCaptura(lista, u"TFrmProfessorListagem"_s);
}

TEST_F(ProfessorDb, RowsOfAnotherLocationAreNeverListedNorChanged)
{
    professor("CARLOS", kCpfSede1);
    const qint64 outro = professor("DANIELA", kCpfSede2, sede2);
    ui::Tela* lista = abreLista(14, "TFrmProfessorListagem");
    auto* grade = filho<QTableView>(lista, "DbgDados");
    // Only CARLOS of location 1 is listed; DANIELA of the second location is hidden.
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(celula(lista, 0, 0), u"CARLOS"_s);
    // Searching for the other location's instructor finds nothing and says so in a box.
    preenche(lista, "EdtPesquisa", u"DANI"_s);
    {
        RespondeModais respostas;
        filho<QPushButton>(lista, "BtnPesquisar")->click();
        EXPECT_EQ(respostas.textos(), QStringList{u"Não há dados cadastrados com esse nome"_s});
    }

    ui::Contexto& c = principal->contexto();
    // The store shares the main window's connection and session, so location 1 is the active one.
    registers::ProfessorStore store(c.conexao, c.funcoes, c.sessao);
    // Loading another location's id yields no value.
    EXPECT_FALSE(store.carrega(QString::number(outro)).has_value());
    // The CPF check looks only at the active location, so the other location's CPF counts as free.
    EXPECT_FALSE(store.cpfCadastrado(P(kCpfSede2)));
    registers::DadosProfessor dados;
    dados.nome = u"TROCADO"_s;
    // Edits and deletions of another location's row are refused with a Recusa; the name and the
    // empty log show nothing was written.
    EXPECT_THROW(store.altera(QString::number(outro), dados), Recusa);
    EXPECT_THROW(store.exclui(QString::number(outro), u"DANIELA"_s), Recusa);
    EXPECT_EQ(escalar("SELECT nome_professor FROM professor WHERE id_professor = :id", {{u":id"_s, outro}})
                  .toString(),
              u"DANIELA"_s);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 0);
}

// The store refuses by itself what the edit screen checks, with the screen's words; an edit
// leaves the CPF alone, as it neither checks nor writes it again.
TEST_F(ProfessorStoreDb, TheStoreRefusesAnIncompleteInstructorWithTheScreensMessages)
{
    const QString existente = QString::number(professor("JOAO", kCpfSede1));
    registers::DadosProfessor valido;
    valido.nome = u"MARIA"_s;
    valido.cpf = P(kCpfSede2);
    valido.endereco = u"RUA B"_s;
    // The address ids come from the same 'CENTRO' neighbourhood the helper uses, so valido passes
    // every check.
    valido.idEstado = escalar("SELECT id_estado FROM bairro WHERE nome_bairro = 'CENTRO' LIMIT 1").toString();
    valido.idCidade = escalar("SELECT id_cidade FROM bairro WHERE nome_bairro = 'CENTRO' LIMIT 1").toString();
    valido.idBairro = escalar("SELECT id_bairro FROM bairro WHERE nome_bairro = 'CENTRO' LIMIT 1").toString();
    struct Caso
    {
        const char* mensagem;
        std::function<void(registers::DadosProfessor&)> muda;
        const char* naAlteracao; // what an edit says
    };
    const Caso casos[] = {
        {"Preencha o CPF", [](registers::DadosProfessor& d) { d.cpf = u"   .   .   /  "_s; }, ""},
        {"CPF Inválido. Redigite", [](registers::DadosProfessor& d) { d.cpf = u"529.982.247/00"_s; }, ""},
        {"Preencha o nome do professor", [](registers::DadosProfessor& d) { d.nome = u"  "_s; },
         "Preencha o nome do professor"},
        {"Preencha o endereco", [](registers::DadosProfessor& d) { d.endereco.clear(); },
         "Preencha o endereco"},
        {"Preencha o nome do estado", [](registers::DadosProfessor& d) { d.idEstado.clear(); },
         "Preencha o nome do estado"},
        {"Preencha o nome da cidade", [](registers::DadosProfessor& d) { d.idCidade.clear(); },
         "Preencha o nome da cidade"},
        {"Preencha o nome do bairro", [](registers::DadosProfessor& d) { d.idBairro.clear(); },
         "Preencha o nome do bairro"},
    };
    registers::ProfessorStore store(testDb(), funcoes, sessao);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        // A fresh copy for each case, so exactly one field is wrong.
        registers::DadosProfessor d = valido;
        caso.muda(d);
        // The insert is expected to report each case's own message, the CPF cases included.
        EXPECT_EQ(recusaDoCampo([&] { store.insere(d); }), P(caso.mensagem));
        // The two CPF cases pass as edits and are written, yet the stored CPF stays JOAO's, as the
        // count and MAX(cpf) check below.
        EXPECT_EQ(recusaDoCampo([&] { store.altera(existente, d); }), P(caso.naAlteracao));
    }
    EXPECT_EQ(escalar("SELECT CONCAT_WS('|', COUNT(*), MAX(cpf)) FROM professor").toString(),
              u"1|%1"_s.arg(P(kCpfSede1)));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 2)
        << "only the two edits with a wrong CPF went through";
}

TEST_F(ProfessorDb, QuickAdditionsReturnTheNewKeyToTheAddressLookups)
{
    struct Caso
    {
        const char* botao;
        const char* cadastro;
        const char* campoNome;
        const char* nome;
        const char* pai;    // the parent look-up fixed on the nested screen, or null
        const char* lookup; // where the new key comes back
        const char* sqlChave;
    };
    // Order matters: the state first, then the city with its state fixed, then the neighbourhood
    // with its city fixed.
    const Caso casos[] = {
        {"SbCadEstado", "TFrmEstadoCadastro", "DbEdtNomeEstado", "ACRE NOVO", nullptr, "DblCbEstado",
         "SELECT id_estado FROM estado WHERE nome_estado = 'ACRE NOVO'"},
        {"SbCadCidade", "TFrmCidadeCadastro", "DbEdtNomeCidade", "SANTOS", "DblCbNomeEstado", "DblCbCidade",
         "SELECT id_cidade FROM cidade WHERE nome_cidade = 'SANTOS'"},
        {"SbCadBairro", "TFrmBairroCadastro", "DbEdtNomeBairro", "GONZAGA", "DblCbNomeCidade", "DblCbBairro",
         "SELECT id_bairro FROM bairro WHERE nome_bairro = 'GONZAGA'"},
    };
    ui::Tela* cadastro = novoProfessor();
    ASSERT_NE(cadastro, nullptr);
    // State and city are chosen first so the nested city and neighbourhood screens receive them as
    // fixed parents.
    escolhe(cadastro, "DblCbEstado", "SAO PAULO");
    escolhe(cadastro, "DblCbCidade", "SAO PAULO");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cadastro);
        filho<QToolButton>(cadastro, c.botao)->click();
        QTest::qWait(5);
        QWidget* aninhado = janela(c.cadastro);
        ASSERT_NE(aninhado, nullptr);
        // The instructor screen hides while the nested one is open and shows again once it saves.
        EXPECT_FALSE(cadastro->isVisible());
        // A QPointer turns null when the nested screen is deleted, which the check after closing
        // relies on.
        QPointer<ui::TFrmPadraoCadastro> nested = qobject_cast<ui::TFrmPadraoCadastro*>(aninhado);
        ASSERT_FALSE(nested.isNull());
        EXPECT_EQ(nested->quemChamou(), u"FrmProfessorCadastro"_s);
        if (c.pai) {
            // The parent lookup is disabled, fixed to the instructor screen's current choice.
            EXPECT_FALSE(filho<QWidget>(aninhado, c.pai)->isEnabled());
        }
        preenche(aninhado, c.campoNome, P(c.nome));
        {
            RespostasSemModais semMensagem;
            clica(aninhado, "SbGravar");
            QTest::qWait(5);
        }
        EXPECT_TRUE(cadastro->isVisible());
        QTest::qWait(5);
        EXPECT_TRUE(nested.isNull()) << "the nested screen is released when it closes";
        auto* lookup = filho<ui::LookupCombo>(cadastro, c.lookup);
        // The lookup now holds the new row's key and has the focus.
        EXPECT_EQ(lookup->chave(), escalar(c.sqlChave).toString());
        EXPECT_EQ(cadastro->focusWidget(), lookup);
        // The new state ACRE NOVO is now selected; state and city go back to SAO PAULO so the city
        // added next belongs to it, giving SANTOS/SP below.
        if (P(c.botao) == u"SbCadEstado"_s) {
            escolhe(cadastro, "DblCbEstado", "SAO PAULO");
            escolhe(cadastro, "DblCbCidade", "SAO PAULO");
        }
    }
    // The new neighbourhood belongs to the city just added and chosen on the instructor.
    EXPECT_EQ(
        escalar(
            "SELECT CONCAT(c.nome_cidade, '/', e.sigla_estado) FROM bairro b JOIN cidade c ON c.id_cidade = "
            "b.id_cidade JOIN estado e ON e.id_estado = b.id_estado WHERE b.nome_bairro = 'GONZAGA'")
            .toString(),
        u"SANTOS/SP"_s);
    // The nested screens were opened for quick addition only, so no city list is open among the
    // main window's screens.
    EXPECT_EQ(tela("TFrmCidadeListagem"), nullptr) << "a quick addition never opens a list";
}

TEST_F(ProfessorDb, PrintsOneBlockPerInstructorOfTheLocation)
{
    usaModelosDoFonte();
    professor("EDUARDO", kCpfSede1);
    professor("FERNANDA", kCpfSede2, sede2);
    ui::Tela* lista = abreLista(14, "TFrmProfessorListagem");
    clica(lista, "SbImprimir");
    // The printed report's text is searched for each expected piece: the location, the
    // instructor's data and the headings.
    const QString texto = imprimeEmPdf(lista, u"professores"_s);
    for (const char* esperado : {"RELATÓRIO DE PROFESSORES", "SEDE PRINCIPAL", "EDUARDO", "529.982.247/25",
                                 "OBSERVAÇÃO", "ENDEREÇO", "RUA A", "CENTRO", "SAO PAULO", "SIM"})
        EXPECT_TRUE(texto.contains(P(esperado))) << esperado;
    // FERNANDA belongs to the second location and must not appear.
    EXPECT_FALSE(texto.contains(u"FERNANDA"_s));
}

} // namespace
