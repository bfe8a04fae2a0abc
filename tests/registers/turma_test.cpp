/*
 * Checks the class (turma) register screens and store against a test database: weekday flags, the
 * name and modality check on creating, classes without an instructor or with one made inactive,
 * rows of another location, store-level refusals and the printed list. DadosDasTurmas seeds a
 * second location, two modalities and three instructors, of whom only ANTONIO is active in
 * location 1, and then clears the log. turma adds classes directly in SQL. TurmaDb opens the list,
 * picks a row and presses a button, fills the edit screen with preencheTurma and saves with grava,
 * which collects the texts of any modal boxes.
 */
#include "core/recusa.h"
#include "db/dberror.h"
#include "registers/store/turmastore.h"
#include "tests/registers/recusacampo.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/contexto.h"

#include <functional>
#include <QCheckBox>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

using namespace tervano;
using namespace tervano::test;

namespace {

// The modalities, instructors and classes, for the store and the screen cases alike.
class DadosDasTurmas : public AjudasDoBanco
{
protected:
    // Only the ids the tests use are kept; the test that needs the inactive instructor looks it up
    // by name.
    void insereDados()
    {
        sede2 = insereOutraSede();
        judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        boxe = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('BOXE')");
        ativo = professor("ANTONIO", 1, "SIM");
        professor("BEATRIZ INATIVA", 1, "NAO");
        professor("CARLOS OUTRA SEDE", sede2, "SIM");
        db::Query::execute(testDb(), u"DELETE FROM log"_s);
    }

    // Takes city, state and neighbourhood from a CENTRO row so the instructor's address look-ups
    // exist. situacao is stored in ativo exactly as given.
    static qint64 professor(const char* nome, qint64 sede, const char* situacao)
    {
        return insere("INSERT INTO professor (id_cidade, id_estado, id_bairro, nome_professor, endereco, "
                      "ativo, id_sede) "
                      "SELECT b.id_cidade, b.id_estado, b.id_bairro, :nome, 'RUA A', :ativo, :sede "
                      "FROM bairro b WHERE b.nome_bairro = 'CENTRO' LIMIT 1",
                      {{u":nome"_s, P(nome)}, {u":ativo"_s, P(situacao)}, {u":sede"_s, sede}});
    }

    // Inserts a class with a fixed period and fixed hours straight into the table, writing no log
    // line.
    static qint64 turma(const char* nome, qint64 modalidade, qint64 sede = 1)
    {
        return insere(
            "INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim) "
            "VALUES (:m, :s, :n, 'MANHA', '08:00', '09:00')",
            {{u":m"_s, modalidade}, {u":s"_s, sede}, {u":n"_s, P(nome)}});
    }

    qint64 sede2 = 0, judo = 0, boxe = 0, ativo = 0;
};

class TurmaStoreDb : public StoreDb, public DadosDasTurmas
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }
};

class TurmaDb : public RegisterDb, public DadosDasTurmas
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
    }

    // Selects row linha only when the grid has that many rows, so SbNovo also works on an empty
    // list.
    ui::Tela* abreCadastro(const char* botao, int linha = 0)
    {
        ui::Tela* lista = abreLista(11, "TFrmTurmaListagem");
        if (!lista)
            return nullptr;
        if (filho<QTableView>(lista, "DbgDados")->model()->rowCount() > linha)
            filho<QTableView>(lista, "DbgDados")->selectRow(linha);
        clica(lista, botao);
        QTest::qWait(5);
        return tela("TFrmTurmaCadastro");
    }

    // Fills a new class; `professor` empty leaves the instructor out.
    static void preencheTurma(ui::Tela* t, const char* modalidade, const char* nome,
                              const char* professor = "")
    {
        preenche(t, "DblCbModalidade", P(modalidade));
        preenche(t, "DbEdtNomeTurma", P(nome));
        if (*professor)
            preenche(t, "DblCbNomeProfessor", P(professor));
        // The period is typed in lower case; the saved row holds it in upper case.
        preenche(t, "DbCbPeriodo", u"noite"_s);
        // The time fields are masked, so the cursor goes to the start before the digits are typed.
        // 1900 then fills the mask as 19:00 and 2030 as 20:30.
        for (const auto& [controle, digitos] :
             {std::pair{"DbEdtHoraInicio", "1900"}, std::pair{"DbEdtHoraFim", "2030"}}) {
            auto* edit = filho<QLineEdit>(t, controle);
            edit->setFocus();
            edit->home(false);
            QTest::keyClicks(edit, P(digitos));
        }
    }

    static QStringList grava(ui::Tela* t)
    {
        RespondeModais respostas;
        clica(t, "SbGravar");
        QTest::qWait(5);
        return respostas.textos();
    }

    // Joins the six day columns seg to sab, in that order, with commas and writes null as nulo.
    // One string then shows which days are S and which are null.
    static QString dias(qint64 id)
    {
        return escalar("SELECT CONCAT_WS(',', IFNULL(seg, 'nulo'), IFNULL(ter, 'nulo'), IFNULL(qua, 'nulo'), "
                       "IFNULL(qui, 'nulo'), IFNULL(sex, 'nulo'), IFNULL(sab, 'nulo')) FROM turma WHERE "
                       "id_turma = :id",
                       {{u":id"_s, id}})
            .toString();
    }
};

TEST_F(TurmaDb, WeekdaysAreWrittenAsSOrNullAndShownOnTheList)
{
    ui::Tela* cadastro = abreCadastro("SbNovo");
    ASSERT_NE(cadastro, nullptr);
    // Only the location's active instructors are offered.
    auto* professores = filho<QComboBox>(cadastro, "DblCbNomeProfessor");
    // There is only one entry because BEATRIZ is inactive and CARLOS belongs to the second
    // location.
    ASSERT_EQ(professores->count(), 1);
    EXPECT_EQ(professores->itemText(0), u"ANTONIO"_s);
    preencheTurma(cadastro, "JUDO", "Avançada", "ANTONIO");
    for (const char* dia : {"DbCbSegunda", "DbCbQuarta", "DbCbSabado"})
        filho<QCheckBox>(cadastro, dia)->setChecked(true);
    salvaCaptura(cadastro, u"TFrmTurmaCadastro"_s);
    EXPECT_EQ(grava(cadastro), QStringList{});
    const qint64 id = escalar("SELECT MAX(id_turma) FROM turma").toLongLong();
    // Ticked days are stored as S and unticked ones as null, never as another letter.
    EXPECT_EQ(dias(id), u"S,nulo,S,nulo,nulo,S"_s);
    // The name is stored in upper case without the cedilla, and the times gain seconds. The log
    // line below keeps the accent.
    EXPECT_EQ(escalar("SELECT CONCAT_WS('|', nome_turma, periodo, hora_inicio, hora_fim, id_professor, "
                      "id_sede) FROM turma")
                  .toString(),
              u"AVANCADA|NOITE|19:00:00|20:30:00|%1|1"_s.arg(ativo));
    EXPECT_EQ(escalar("SELECT descricao FROM log").toString(),
              u"INCLUSÃO DA TURMA %1 - AVANÇADA - Sede SEDE PRINCIPAL"_s.arg(id));

    ui::Tela* lista = tela("TFrmTurmaListagem");
    ASSERT_NE(lista, nullptr);
    QStringList marcados;
    for (const char* dia : {"ChkSeg", "ChkTer", "ChkQua", "ChkQui", "ChkSex", "ChkSab"})
        marcados << (filho<QCheckBox>(lista, dia)->isChecked() ? u"S"_s : u"-"_s);
    // The list's day boxes show the flags of the selected row.
    EXPECT_EQ(marcados.join(QString()), u"S-S--S"_s);
    // The fifth column shows the start time without seconds.
    EXPECT_EQ(celula(lista, 0, 4), u"19:00"_s);
    salvaCaptura(lista, u"TFrmTurmaListagem"_s);

    // Unticking a day on edit writes null for it.
    clica(lista, "SbEditar");
    QTest::qWait(5);
    cadastro = tela("TFrmTurmaCadastro");
    ASSERT_NE(cadastro, nullptr);
    EXPECT_TRUE(filho<QCheckBox>(cadastro, "DbCbQuarta")->isChecked());
    // Unticking Segunda and ticking Terça swaps the first two flags.
    filho<QCheckBox>(cadastro, "DbCbSegunda")->setChecked(false);
    filho<QCheckBox>(cadastro, "DbCbTerca")->setChecked(true);
    EXPECT_EQ(grava(cadastro), QStringList{});
    EXPECT_EQ(dias(id), u"nulo,S,S,nulo,nulo,S"_s);
}

TEST_F(TurmaDb, TheNameAndModalityPairIsCheckedWhenCreatingOnly)
{
    // A KIDS and an ADULTO under JUDO in location 1, and another KIDS under JUDO in the second
    // location.
    turma("KIDS", judo);
    turma("ADULTO", judo);
    turma("KIDS", judo, sede2);
    struct Caso
    {
        const char* modalidade;
        QStringList mensagens;
    };
    const Caso casos[] = {{"JUDO", {u"Esta turma já se encontra cadastrada"_s}}, {"BOXE", {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modalidade);
        ui::Tela* cadastro = abreCadastro("SbNovo");
        ASSERT_NE(cadastro, nullptr);
        // The lower-case name still clashes with KIDS under JUDO, while under BOXE it is allowed.
        preencheTurma(cadastro, c.modalidade, "kids");
        EXPECT_EQ(grava(cadastro), c.mensagens);
        // A refused save leaves the edit screen open, so it is cancelled before the next case
        // opens a new one.
        if (!c.mensagens.isEmpty())
            clica(cadastro, "SbCancelar");
    }
    // Location 1 now has the first KIDS under JUDO and the new one under BOXE.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM turma WHERE nome_turma = 'KIDS' AND id_sede = 1").toInt(), 2);
    // An edit may give a class the name of another of the same modality. The list is
    // ordered by name: ADULTO, KIDS (BOXE), KIDS (JUDO).
    ui::Tela* cadastro = abreCadastro("SbEditar", 0);
    ASSERT_NE(cadastro, nullptr);
    preenche(cadastro, "DbEdtNomeTurma", u"KIDS"_s);
    // The edit is not checked for the pair, so JUDO ends with two KIDS in location 1.
    EXPECT_EQ(grava(cadastro), QStringList{});
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM turma WHERE nome_turma = 'KIDS' AND id_modalidade = :m AND id_sede = 1",
                {{u":m"_s, judo}})
            .toInt(),
        2);
}

// With no instructor chosen, the column stays null and the list shows an empty instructor cell in
// column 2.
TEST_F(TurmaDb, AClassWithoutInstructorIsSavedWithNullAndStaysListed)
{
    ui::Tela* cadastro = abreCadastro("SbNovo");
    ASSERT_NE(cadastro, nullptr);
    preencheTurma(cadastro, "BOXE", "LIVRE");
    EXPECT_EQ(grava(cadastro), QStringList{});
    EXPECT_TRUE(escalar("SELECT id_professor FROM turma WHERE nome_turma = 'LIVRE'").isNull());
    ui::Tela* lista = tela("TFrmTurmaListagem");
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 1);
    EXPECT_EQ(celula(lista, 0, 0), u"LIVRE"_s);
    EXPECT_EQ(celula(lista, 0, 2), QString());
}

// The instructor combo offers only active instructors, yet editing shows and keeps one that was
// made inactive after being assigned.
TEST_F(TurmaDb, EditingKeepsAnInstructorMadeInactiveSince)
{
    const qint64 inativo =
        escalar("SELECT id_professor FROM professor WHERE nome_professor = 'BEATRIZ INATIVA'").toLongLong();
    const qint64 id = turma("KIDS", judo);
    db::Query::execute(testDb(), u"UPDATE turma SET id_professor = :p WHERE id_turma = :t"_s,
                       {{u":p"_s, inativo}, {u":t"_s, id}});
    ui::Tela* cadastro = abreCadastro("SbEditar");
    ASSERT_NE(cadastro, nullptr);
    EXPECT_EQ(filho<QComboBox>(cadastro, "DblCbNomeProfessor")->currentText(), u"BEATRIZ INATIVA"_s);
    EXPECT_EQ(grava(cadastro), QStringList{});
    EXPECT_EQ(escalar("SELECT id_professor FROM turma WHERE id_turma = :t", {{u":t"_s, id}}).toLongLong(),
              inativo);
}

// Both the list and the store work only within the session's location. Loading, checking, changing
// and deleting a class of the second location all fail, and nothing is written or logged.
TEST_F(TurmaDb, RowsOfAnotherLocationAreNeverListedNorChanged)
{
    turma("KIDS", judo);
    const qint64 outra = turma("NORTE", judo, sede2);
    ui::Tela* lista = abreLista(11, "TFrmTurmaListagem");
    ASSERT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 1);
    EXPECT_EQ(celula(lista, 0, 0), u"KIDS"_s);

    ui::Contexto& c = principal->contexto();
    registers::TurmaStore store(c.conexao, c.funcoes, c.sessao);
    // carrega gives no value for a row outside the session's location.
    EXPECT_FALSE(store.carrega(QString::number(outra)).has_value());
    // existe does not see the NORTE class of the other location.
    EXPECT_FALSE(store.existe(u"NORTE"_s, QString::number(judo)));
    // A complete record, so a refusal can only come from the location and not from a missing
    // field.
    registers::DadosTurma dados;
    dados.idModalidade = QString::number(boxe);
    dados.nome = u"TROCADA"_s;
    dados.periodo = u"TARDE"_s;
    dados.inicio = QTime(10, 0);
    dados.fim = QTime(11, 0);
    EXPECT_THROW(store.altera(QString::number(outra), dados), Recusa);
    EXPECT_THROW(store.exclui(QString::number(outra), u"NORTE"_s), Recusa);
    EXPECT_EQ(escalar("SELECT nome_turma FROM turma WHERE id_turma = :id", {{u":id"_s, outra}}).toString(),
              u"NORTE"_s);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 0);
}

// The store refuses by itself what the edit screen checks, with the screen's words.
TEST_F(TurmaStoreDb, TheStoreRefusesAnIncompleteClassWithTheScreensMessages)
{
    // One class exists so that the update calls have a row to aim at.
    const QString existente = QString::number(turma("KIDS", judo));
    registers::DadosTurma valida;
    valida.idModalidade = QString::number(judo);
    valida.nome = u"ADULTOS"_s;
    valida.periodo = u"NOITE"_s;
    valida.inicio = QTime(19, 0);
    valida.fim = QTime(20, 30);
    struct Caso
    {
        const char* mensagem;
        std::function<void(registers::DadosTurma&)> muda;
    };
    // An invalid period and an empty one get the same message, and a null QTime counts as an
    // unfilled time.
    const Caso casos[] = {
        {"Preencha a modalidade", [](registers::DadosTurma& d) { d.idModalidade.clear(); }},
        {"Preencha o nome da turma", [](registers::DadosTurma& d) { d.nome = u" "_s; }},
        {"Preencha com MANHA ou TARDE ou NOITE",
         [](registers::DadosTurma& d) { d.periodo = u"MADRUGADA"_s; }},
        {"Preencha com MANHA ou TARDE ou NOITE", [](registers::DadosTurma& d) { d.periodo.clear(); }},
        {"Preencha o horário inicial", [](registers::DadosTurma& d) { d.inicio = QTime(); }},
        {"Preencha o horário final", [](registers::DadosTurma& d) { d.fim = QTime(); }},
    };
    registers::TurmaStore store(testDb(), funcoes, sessao);
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        registers::DadosTurma d = valida;
        caso.muda(d);
        EXPECT_EQ(recusaDoCampo([&] { store.insere(d); }), P(caso.mensagem));
        EXPECT_EQ(recusaDoCampo([&] { store.altera(existente, d); }), P(caso.mensagem));
    }
    // Only the seeded KIDS row remains.
    EXPECT_EQ(escalar("SELECT CONCAT_WS('|', COUNT(*), MAX(nome_turma)) FROM turma").toString(), u"1|KIDS"_s);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM log").toInt(), 0);
}

// The print covers only the rows left by the search, KIDS, and neither ADULTO nor the other
// location's NORTE.
TEST_F(TurmaDb, PrintsTheListedClassesWithTheirDays)
{
    usaModelosDoFonte();
    const qint64 id = turma("KIDS", judo);
    // The Monday and Friday flags are set, so the printed row ends with two S.
    db::Query::execute(testDb(), u"UPDATE turma SET seg = 'S', sex = 'S' WHERE id_turma = :t"_s,
                       {{u":t"_s, id}});
    turma("ADULTO", judo);
    turma("NORTE", judo, sede2);
    ui::Tela* lista = abreLista(11, "TFrmTurmaListagem");
    preenche(lista, "EdtPesquisa", u"KID"_s);
    filho<QPushButton>(lista, "BtnPesquisar")->click();
    clica(lista, "SbImprimir");
    const QString texto = imprimeEmPdf(lista, u"turmas"_s);
    for (const char* esperado :
         {"RELATÓRIO DE TURMAS", "SEDE PRINCIPAL", "MODALIDADE", "PROFESSOR", "PERÍODO", "INÍCIO"})
        EXPECT_TRUE(texto.contains(P(esperado))) << esperado;
    // Only the rows the search left, with the stored flags under SEG ... SAB.
    EXPECT_TRUE(texto.contains(QRegularExpression(u"KIDS +JUDO +MANHA +08:00 +09:00 +S +S *\\n"_s)))
        << qPrintable(texto);
    EXPECT_FALSE(texto.contains(u"ADULTO"_s));
    EXPECT_FALSE(texto.contains(u"NORTE"_s));
}

} // namespace
