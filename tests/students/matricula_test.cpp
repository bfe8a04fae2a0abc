// Enrolments and points: the stores' rules without a screen, then the student list with its
// two detail pages and the enrolment and points screens driven as the desk uses them.
#include "core/dates.h"
#include "core/recusa.h"
#include "core/tfuncoes.h"
#include "students/store/matriculastore.h"
#include "students/store/pontuacaoalunostore.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/tfrmpadraolistagem.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using students::DadosMatricula;
using students::DadosPontuacao;
using students::DiasDeAula;

// Classes, categories and points of two modalities and a student of 12, for the store and the
// screen cases alike.
class TurmasDaSede : public AjudasDoBanco
{
protected:
    // Seeds two modalities, three classes in location "1", two judo categories, one judo
    // graduation, two judo point kinds and one student. Modalities go in first because every later
    // row binds their keys; the fixtures' SetUp calls this only after their base SetUp.
    void insereDados()
    {
        judo = id("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        boxe = id("INSERT INTO modalidade (nome_modalidade) VALUES ('BOXE')");
        // The last argument fills the seg..sab columns in that order, 'S' for a day the class
        // meets and NULL for one it does not, so JUDO MANHA meets Monday, Wednesday and Friday.
        segQuaSex = turma("JUDO MANHA", judo, u"1"_s, "'S', NULL, 'S', NULL, 'S', NULL");
        terQui = turma("JUDO NOITE", judo, u"1"_s, "NULL, 'S', NULL, 'S', NULL, NULL");
        boxeSab = turma("BOXE SABADO", boxe, u"1"_s, "NULL, NULL, NULL, NULL, NULL, 'S'");
        // A student who is 12 this year: the 10-12 category, not the 13-15 one.
        infantil = id("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) "
                      "VALUES (:m, 'INFANTIL', 10, 12)",
                      {{u":m"_s, judo}});
        // The key is not kept. This row gives the category choice a second judo range, 13-15, that
        // a student of 12 must not land in.
        id("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) VALUES (:m, "
           "'JUVENIL', 13, 15)",
           {{u":m"_s, judo}});
        // Its key is not kept. Nothing below refers to this graduation by id.
        id("INSERT INTO graduacao (nome_graduacao, id_modalidade) VALUES ('FAIXA BRANCA', :m)",
           {{u":m"_s, judo}});
        // OURO is worth 10 and PRATA 5. Both belong to judo, so boxe starts with no point kinds of
        // its own.
        ouro = id("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'OURO', 10)",
                  {{u":m"_s, judo}});
        prata = id("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'PRATA', 5)",
                   {{u":m"_s, judo}});
        // aluno always uses 1 June, so DAVI's birthday falls twelve years before the current year
        // on that day.
        davi = aluno("DAVI", u"1"_s, QDate::currentDate().year() - 12);
    }

    // insere yields a numeric key. It is turned into a QString so it compares directly with the
    // string keys that the stores return and the screens select.
    QString id(const char* sql, db::Params params = {}) { return QString::number(insere(sql, params)); }

    // `dias` is spliced into the SQL text by arg rather than bound. It must therefore be six
    // comma-separated SQL values in seg..sab order. Period and hours are the same for every class.
    QString turma(const char* nome, const QString& modalidade, const QString& sede, const char* dias)
    {
        return QString::number(
            db::Query::insert(testDb(),
                              u"INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, "
                              u"hora_fim, seg, ter, qua, qui, sex, sab) "
                              "VALUES (:m, :s, :n, 'MANHA', '08:00', '09:00', %1)"_s.arg(P(dias)),
                              {{u":m"_s, modalidade}, {u":s"_s, sede}, {u":n"_s, P(nome)}}));
    }

    // State and city are copied from the first city row named SAO PAULO. The default year of 2000
    // makes the student an adult; the sex, weight and active flag are fixed.
    QString aluno(const char* nome, const QString& sede, int anoNascimento = 2000)
    {
        return QString::number(db::Query::insert(
            testDb(),
            u"INSERT INTO aluno (id_sede, nome_aluno, sexo, peso, ativo, data_nascimento, id_estado, "
            u"id_cidade) "
            "SELECT :s, :n, 'M', 50, 'SIM', :d, id_estado, id_cidade FROM cidade WHERE nome_cidade = 'SAO PAULO' LIMIT 1"_s,
            {{u":s"_s, sede}, {u":n"_s, P(nome)}, {u":d"_s, QDate(anoNascimento, 6, 1)}}));
    }

    // Fills only modality, class and days, and leaves every other field of DadosMatricula
    // default-constructed. An empty QString passed for modality or class stands for input left
    // blank.
    static DadosMatricula matricula(const QString& modalidade, const QString& turma, DiasDeAula dias = {})
    {
        DadosMatricula d;
        d.idModalidade = modalidade;
        d.idTurma = turma;
        d.dias = dias;
        return d;
    }

    // Returns the first column of the query's result as an int, as used for COUNT(*).
    static int contagem(const char* sql, db::Params params = {}) { return escalar(sql, params).toInt(); }

    // Binds `chave` to :k in the caller's query and returns the result as text.
    QString dias(const char* onde, const QString& chave)
    {
        return escalar(onde, {{u":k"_s, chave}}).toString();
    }

    // Keys of the seeded rows, as strings, set by insereDados.
    QString judo, boxe, segQuaSex, terQui, boxeSab, infantil, ouro, prata, davi;
};

// Fixture for the store rules. Each call to matriculas or pontuacoes builds a fresh store over the
// same database, functions and session.
class MatriculaStoreDb : public StoreDb, public TurmasDaSede
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }

    students::MatriculaStore matriculas() { return students::MatriculaStore(testDb(), funcoes, sessao); }
    students::PontuacaoAlunoStore pontuacoes()
    {
        return students::PontuacaoAlunoStore(testDb(), funcoes, sessao);
    }
};

// Fixture for the screens. The session is placed in location "1" after seeding, which is where
// every seeded class and DAVI live.
class MatriculaDb : public RegisterDb, public TurmasDaSede
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
        sessao = sessaoNaSede(u"1"_s);
    }

    students::MatriculaStore matriculas() { return students::MatriculaStore(testDb(), funcoes, sessao); }
    students::PontuacaoAlunoStore pontuacoes()
    {
        return students::PontuacaoAlunoStore(testDb(), funcoes, sessao);
    }

    // The student list, opened from the main window, on student `idAluno`.
    ui::TFrmPadraoListagem* listaEm(const QString& idAluno)
    {
        // qobject_cast yields null if the opened screen is not a TFrmPadraoListagem. The tests
        // assert on that null, so the list is positioned only when the cast succeeds.
        auto* lista = qobject_cast<ui::TFrmPadraoListagem*>(abreLista(15, "TFrmAlunoListagem"));
        if (lista)
            lista->posiciona(idAluno);
        return lista;
    }

    // Reads the enabled state of the contract button and of the add, change and delete buttons for
    // enrolments and for points, keyed by object name.
    QMap<QString, bool> botoes(QWidget* lista) const
    {
        QMap<QString, bool> estado;
        for (const char* nome : {"BtnContrato", "BtnIncluirDet", "BtnAlterarDet", "BtnExcluirDet",
                                 "BtnIncluirPontuacao", "BtnAlterarPontuacao", "BtnExcluirPontuacao"})
            estado[P(nome)] = filho<QPushButton>(lista, nome)->isEnabled();
        return estado;
    }

    Session sessao;
    // Built when the fixture object is constructed, which gtest does before SetUp runs.
    TFuncoes funcoes{testDb()};
};

// Monday through Saturday, matching the days the segQuaSex class meets.
const DiasDeAula kSegQuaSex{true, false, true, false, true, false};

TEST_F(MatriculaStoreDb, AnEnrolmentIsKeptOncePerClassWithTheClassDaysAndTheComputedCategory)
{
    // Age 12 puts DAVI in INFANTIL. CONCAT_WS skips NULL columns, so ticking seg, qua and sex
    // gives "<category>/S/S/S".
    students::MatriculaStore s = matriculas();
    const QString chave = s.insere(davi, matricula(judo, segQuaSex, kSegQuaSex));
    EXPECT_EQ(
        escalar("SELECT CONCAT_WS('/', id_categoria, seg, ter, qua, qui, sex, sab) FROM aluno_modalidade "
                "WHERE id_aluno_modalidade = :k",
                {{u":k"_s, chave}})
            .toString(),
        infantil + u"/S/S/S"_s)
        << "age 12 falls in 10-12, bounds included; unticked days are NULL";
    // This second judo enrolment, in the evening class, is one of the two rows counted after the
    // refusals.
    EXPECT_FALSE(s.insere(davi, matricula(judo, terQui)).isEmpty()) << "one modality, another class";

    // A second location holding its own judo class and student, so the location checks have
    // something to refuse.
    const QString norte = QString::number(insereOutraSede());
    const QString turmaNorte = turma("JUDO NORTE", judo, norte, "'S', 'S', 'S', 'S', 'S', 'S'");
    const QString alunoNorte = aluno("PEDRO", norte);
    struct Caso
    {
        const char* nome;
        QString aluno;
        DadosMatricula dados;
        RecusaTipo tipo;
        QString mensagem;
    };
    // Each case must throw Recusa with the listed type. The message is compared only where one is
    // given, so the three ForaDaSede cases check the type alone.
    const Caso casos[] = {
        {"same class again", davi, matricula(judo, segQuaSex), RecusaTipo::JaCadastrado,
         u"Modalidade já cadastrada para esse aluno nessa turma"_s},
        {"no modality", davi, matricula({}, segQuaSex), RecusaTipo::CampoInvalido,
         u"Preencha a modalidade"_s},
        {"no class", davi, matricula(judo, {}), RecusaTipo::CampoInvalido, u"Preencha a turma"_s},
        {"a day the class does not meet", davi, matricula(boxe, boxeSab, kSegQuaSex),
         RecusaTipo::CampoInvalido, u"A turma não tem aula em SEG"_s},
        {"a class of another modality", davi, matricula(boxe, segQuaSex), RecusaTipo::ForaDaSede, {}},
        {"a class of another location", davi, matricula(judo, turmaNorte), RecusaTipo::ForaDaSede, {}},
        {"a student of another location", alunoNorte, matricula(judo, segQuaSex), RecusaTipo::ForaDaSede, {}},
    };
    // If insere returns without throwing, the case is recorded as a failure, and the loop still
    // goes on to the next case.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            s.insere(c.aluno, c.dados);
            ADD_FAILURE() << "accepted";
        } catch (const Recusa& r) {
            EXPECT_EQ(r.tipo(), c.tipo);
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(r.mensagem(), c.mensagem);
            }
        }
    }
    // Still the two accepted rows, so no refused insert left a row behind.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_modalidade"), 2);

    // A change may move the enrolment to a class the student already has: no check.
    s.altera(chave, matricula(judo, terQui, {false, true, false, false, false, false}));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_modalidade WHERE id_turma = :t AND ter = 'S'",
                       {{u":t"_s, terQui}}),
              1);
}

TEST_F(MatriculaStoreDb, DeletingAnEnrolmentTakesEveryPointOfItsModalityOrNothing)
{
    // Two judo enrolments and one boxe enrolment. Deleting the morning one must leave judo
    // enrolled through the evening class.
    students::MatriculaStore s = matriculas();
    const QString manha = s.insere(davi, matricula(judo, segQuaSex));
    s.insere(davi, matricula(judo, terQui));
    s.insere(davi, matricula(boxe, boxeSab));
    // A boxe point kind, so that points of another modality can be seen to survive the judo
    // delete.
    const QString golpe =
        id("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'NOCAUTE', 3)",
           {{u":m"_s, boxe}});
    students::PontuacaoAlunoStore p = pontuacoes();
    p.insere(davi, {judo, ouro, QDate(2026, 3, 1)});
    p.insere(davi, {judo, prata, QDate(2026, 4, 1)});
    p.insere(davi, {boxe, golpe, QDate(2026, 5, 1)});

    // A failure in the second statement leaves the enrolment where it was.
    db::Query::execute(testDb(), u"CREATE TRIGGER falha_pontos BEFORE DELETE ON aluno_pontuacao FOR EACH ROW "
                                 "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'"_s);
    EXPECT_ANY_THROW(s.exclui(manha));
    // All three enrolments remain, so the enrolment delete did not survive the failed points
    // delete.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_modalidade"), 3);
    db::Query::execute(testDb(), u"DROP TRIGGER falha_pontos"_s);

    s.exclui(manha);
    // With only the evening class left in judo, GROUP_CONCAT yields that single class key.
    EXPECT_EQ(escalar("SELECT GROUP_CONCAT(id_turma) FROM aluno_modalidade WHERE id_modalidade = :m",
                      {{u":m"_s, judo}})
                  .toString(),
              terQui);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_pontuacao WHERE id_modalidade = :m", {{u":m"_s, judo}}), 0)
        << "points are earned in the modality, so they go even though another class remains";
    // The NOCAUTE row stays, because its modality is boxe.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_pontuacao WHERE id_modalidade = :m", {{u":m"_s, boxe}}),
              1);
}

TEST_F(MatriculaStoreDb, PointsAreGivenOnlyInAnEnrolledModalityAndRepeatOnlyThroughAChange)
{
    matriculas().insere(davi, matricula(judo, segQuaSex));
    students::PontuacaoAlunoStore p = pontuacoes();
    // Only judo is enrolled, so exactly one modality is returned.
    EXPECT_EQ(p.modalidadesDoAluno(davi).size(), 1);
    p.insere(davi, {judo, ouro, QDate(2026, 3, 1)});
    const QString segunda = p.insere(davi, {judo, prata, QDate(2026, 3, 8)});

    const QString norte = QString::number(insereOutraSede());
    const QString alunoNorte = aluno("PEDRO", norte);
    struct Caso
    {
        const char* nome;
        QString aluno;
        DadosPontuacao dados;
        QString mensagem;
    };
    // Each case must throw Recusa. The check here covers the message only, and no message is given
    // for the other-location student.
    const Caso casos[] = {
        {"the same kind again",
         davi,
         {judo, ouro, QDate(2026, 5, 1)},
         u"Pontuacao já cadastrada para esse aluno"_s},
        {"a modality without enrolment",
         davi,
         {boxe, ouro, QDate(2026, 5, 1)},
         u"O aluno não está matriculado nessa modalidade"_s},
        {"no kind", davi, {judo, {}, QDate(2026, 5, 1)}, u"Preencha o nome da pontuação"_s},
        {"no date", davi, {judo, prata, QDate()}, u"Preencha a data da pontuação"_s},
        {"a student of another location", alunoNorte, {judo, ouro, QDate(2026, 5, 1)}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            p.insere(c.aluno, c.dados);
            ADD_FAILURE() << "accepted";
        } catch (const Recusa& r) {
            if (!c.mensagem.isEmpty()) {
                EXPECT_EQ(r.mensagem(), c.mensagem);
            }
        }
    }
    // A change to a kind the student already has is accepted, and touches only its row.
    p.altera(segunda, {judo, ouro, QDate(2026, 3, 9)});
    EXPECT_EQ(
        escalar("SELECT GROUP_CONCAT(CONCAT(id_pontuacao, '@', data_pontuacao) ORDER BY data_pontuacao) "
                "FROM aluno_pontuacao")
            .toString(),
        ouro + u"@2026-03-01,"_s + ouro + u"@2026-03-09"_s);
    // Deletes by student, modality and kind, so both OURO rows go at once.
    p.exclui(davi, judo, ouro);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_pontuacao"), 0)
        << "every row of that kind, whatever its date";
}

TEST_F(MatriculaDb, TheListSearchesWithoutAccentsAndSaysWhatIsMissing)
{
    // A second student, made female and inactive, to check the sex column's wording and that
    // inactive students are still listed.
    aluno("JOSE DA SILVA", u"1"_s);
    db::Query::execute(testDb(),
                       u"UPDATE aluno SET sexo = 'F', ativo = 'NAO' WHERE nome_aluno = 'JOSE DA SILVA'"_s);
    ui::Tela* lista = abreLista(15, "TFrmAlunoListagem");
    ASSERT_NE(lista, nullptr);
    // DAVI is in row 0 and JOSE DA SILVA in row 1, the order an alphabetical sort by name would
    // give.
    EXPECT_EQ(celula(lista, 1, 0), u"JOSE DA SILVA"_s);
    EXPECT_EQ(celula(lista, 1, 3), u"FEMININO"_s);
    // Column 1 shows the birth date in screen format, column 2 shows the weight with two decimals
    // and a comma, and column 3 shows the sex as a word.
    EXPECT_EQ(celula(lista, 0, 1), toScreenDate(QDate(QDate::currentDate().year() - 12, 6, 1)));
    EXPECT_EQ(celula(lista, 0, 2), u"50,00"_s);
    auto* grade = filho<QTableView>(lista, "DbgDados");
    EXPECT_FALSE(grade->model()->index(0, 4).data(Qt::DecorationRole).isNull()) << "the no-photo mark";

    struct Caso
    {
        const char* digitado;
        QStringList mensagens;
        QString primeiro;
    };
    // The cases run in order. The accented "josé" finds the unaccented JOSE, and after the failed
    // XUXA search DAVI is first again. An empty field only prompts.
    const Caso casos[] = {
        {"", {u"Insira o nome ou parte do nome a ser pesquisado"_s}, u"DAVI"_s},
        {"josé", {}, u"JOSE DA SILVA"_s},
        {"XUXA", {u"Não há dados cadastrados com esse nome"_s}, u"DAVI"_s},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        preenche(lista, "EdtPesquisa", P(c.digitado));
        // Created before the click so that it catches every modal the search raises. qWait lets
        // the queued events run before the texts are read.
        RespondeModais respostas;
        filho<QPushButton>(lista, "BtnPesquisar")->click();
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), c.mensagens);
        EXPECT_EQ(celula(lista, 0, 0), c.primeiro);
    }
}

TEST_F(MatriculaDb, TheDetailButtonsFollowTheSelectedStudent)
{
    // Three students: ANA has no enrolment, BRUNO has an enrolment but no points, and DAVI has
    // both.
    const QString semMatricula = aluno("ANA", u"1"_s);
    const QString semPontos = aluno("BRUNO", u"1"_s);
    matriculas().insere(semPontos, matricula(judo, segQuaSex));
    matriculas().insere(davi, matricula(judo, segQuaSex));
    pontuacoes().insere(davi, {judo, ouro, QDate(2026, 3, 1)});
    auto* lista = listaEm(davi);
    ASSERT_NE(lista, nullptr);

    using Estado = std::array<bool, 7>; // contract, three enrolment buttons, three points buttons
    struct Caso
    {
        const char* nome;
        QString aluno;
        Estado esperado;
    };
    // Adding an enrolment is always enabled. The contract, changing or deleting an enrolment, and
    // adding points need an enrolment. Changing or deleting points needs a point row.
    const Caso casos[] = {
        {"no enrolment: no points, no contract",
         semMatricula,
         {false, true, false, false, false, false, false}},
        {"enrolment without points", semPontos, {true, true, true, true, true, false, false}},
        {"enrolment and points", davi, {true, true, true, true, true, true, true}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        lista->posiciona(c.aluno);
        const QMap<QString, bool> b = botoes(lista);
        // Built in the same order as the Estado layout, so one array comparison checks all seven
        // buttons.
        const Estado obtido{b[u"BtnContrato"_s],         b[u"BtnIncluirDet"_s],
                            b[u"BtnAlterarDet"_s],       b[u"BtnExcluirDet"_s],
                            b[u"BtnIncluirPontuacao"_s], b[u"BtnAlterarPontuacao"_s],
                            b[u"BtnExcluirPontuacao"_s]};
        EXPECT_EQ(obtido, c.esperado);
    }
    lista->posiciona(davi);
    salvaCaptura(lista, u"aluno_listagem"_s);

    // Deleting the only enrolment takes the points with it and closes the points page.
    lista->posiciona(semPontos);
    {
        // Answers the confirmation by pressing its "&Sim" button and records the text it showed.
        RespondeModais sim(RespondeModais::pressiona(u"&Sim"_s));
        clicaBotao(lista, "BtnExcluirDet");
        QTest::qWait(5);
        EXPECT_EQ(sim.textos(), QStringList{u"Confirma a Exclusão do Registro?"_s});
    }
    // The selection stays on BRUNO after the delete. With no enrolment left, the contract and
    // add-points buttons turn off.
    EXPECT_EQ(lista->chaveSelecionada(), semPontos);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_modalidade WHERE id_aluno = :a", {{u":a"_s, semPontos}}),
              0);
    EXPECT_FALSE(botoes(lista)[u"BtnContrato"_s]);
    EXPECT_FALSE(botoes(lista)[u"BtnIncluirPontuacao"_s]);
}

TEST_F(MatriculaDb, TheEnrolmentScreenLetsOnlyTheClassDaysBeTicked)
{
    auto* lista = listaEm(davi);
    ASSERT_NE(lista, nullptr);
    // Opening the enrolment screen hides the list. The day group stays disabled until a class is
    // chosen.
    clicaBotao(lista, "BtnIncluirDet");
    QTest::qWait(5);
    ui::Tela* tela = this->tela("TFrmAlunoModalidade");
    ASSERT_NE(tela, nullptr);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_FALSE(lista->isVisible()) << "the list waits behind the enrolment screen";
    EXPECT_FALSE(filho<QWidget>(tela, "GbDiasDeAula")->isEnabled());
    // enter returns the messages that pressing Enter in that control raised, so a blank modality
    // prompts.
    EXPECT_EQ(enter(tela, "DblCbModalidade"), QStringList{u"Preencha a modalidade"_s});

    preenche(tela, "DblCbModalidade", u"JUDO"_s);
    EXPECT_EQ(enter(tela, "DblCbModalidade"), QStringList{});
    // After JUDO, federation and position are off while graduation and the student code are on.
    EXPECT_FALSE(filho<QWidget>(tela, "DblCbFederacao")->isEnabled()) << "judo has no federation";
    EXPECT_TRUE(filho<QWidget>(tela, "DblCbGraduacao")->isEnabled());
    EXPECT_TRUE(filho<QWidget>(tela, "DbEdtCodigoAluno")->isEnabled());
    EXPECT_FALSE(filho<QWidget>(tela, "DblCbPosicao")->isEnabled());
    // Choosing JUDO MANHA enables and ticks exactly its Monday, Wednesday and Friday boxes.
    preenche(tela, "DblCbTurma", u"JUDO MANHA"_s);
    enter(tela, "DblCbTurma");
    const char* caixas[] = {"DbCbSegunda", "DbCbTerca", "DbCbQuarta",
                            "DbCbQuinta",  "DbCbSexta", "DbCbSabado"};
    const bool segQuaSexDias[] = {true, false, true, false, true, false};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(caixas[i]);
        EXPECT_EQ(filho<QCheckBox>(tela, caixas[i])->isEnabled(), segQuaSexDias[i]);
        EXPECT_EQ(filho<QCheckBox>(tela, caixas[i])->isChecked(), segQuaSexDias[i])
            << "a chosen class ticks all its days";
    }
    EXPECT_EQ(filho<QLineEdit>(tela, "DbEdtDataMatricula")->text(), toScreenDate(QDate::currentDate()));
    // Wednesday is unticked and the code is typed in lower case, to see both stored as the desk
    // entered them: no Wednesday and an upper-case code.
    filho<QCheckBox>(tela, "DbCbQuarta")->setChecked(false);
    preenche(tela, "DbEdtCodigoAluno", u"fpj-123"_s);
    salvaCaptura(tela, u"aluno_modalidade"_s);
    {
        // The save is expected to raise no message at all.
        RespostasSemModais semMensagem;
        clica(tela, "SbGravar");
        QTest::qWait(5);
    }
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->chaveSelecionada(), davi);
    // qua is NULL after unticking, and CONCAT_WS drops it, giving "FPJ-123/S/S/<today>/<INFANTIL
    // key>".
    EXPECT_EQ(escalar("SELECT CONCAT_WS('/', codigo_aluno, seg, qua, sex, data_matricula, id_categoria) FROM "
                      "aluno_modalidade")
                  .toString(),
              u"FPJ-123/S/S/"_s + QDate::currentDate().toString(Qt::ISODate) + u"/"_s + infantil);
    // Back on the list, the detail grid shows the modality in column 0 and the computed category
    // in column 2.
    auto* grade = filho<QTableView>(lista, "DbGrdComboDet");
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), u"JUDO"_s);
    EXPECT_EQ(grade->model()->index(0, 2).data().toString(), u"INFANTIL"_s);

    // Changing it: a day stays ticked only where the class meets and it was stored.
    clicaBotao(lista, "BtnAlterarDet");
    QTest::qWait(5);
    tela = this->tela("TFrmAlunoModalidade");
    ASSERT_NE(tela, nullptr);
    // On a change the modality is locked. The boxes show the class days as enabled and the stored
    // days as ticked: Monday and Friday.
    EXPECT_FALSE(filho<QWidget>(tela, "DblCbModalidade")->isEnabled());
    const bool marcadas[] = {true, false, false, false, true, false};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(caixas[i]);
        EXPECT_EQ(filho<QCheckBox>(tela, caixas[i])->isEnabled(), segQuaSexDias[i]);
        EXPECT_EQ(filho<QCheckBox>(tela, caixas[i])->isChecked(), marcadas[i]);
    }
    clica(tela, "SbCancelar");
    QTest::qWait(5);

    // The same class again is refused, and everything but the modality starts over.
    clicaBotao(lista, "BtnIncluirDet");
    QTest::qWait(5);
    tela = this->tela("TFrmAlunoModalidade");
    ASSERT_NE(tela, nullptr);
    preenche(tela, "DblCbModalidade", u"JUDO"_s);
    enter(tela, "DblCbModalidade");
    preenche(tela, "DblCbTurma", u"JUDO MANHA"_s);
    enter(tela, "DblCbTurma");
    {
        RespondeModais respostas;
        clica(tela, "SbGravar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{u"Modalidade já cadastrada para esse aluno nessa turma"_s});
    }
    EXPECT_TRUE(tela->isVisible());
    // After the refusal the class is cleared, the day group is disabled again and Monday is
    // unticked, while the modality stays chosen. Still one row.
    EXPECT_TRUE(filho<ui::LookupCombo>(tela, "DblCbTurma")->vazio());
    EXPECT_FALSE(filho<QWidget>(tela, "GbDiasDeAula")->isEnabled());
    EXPECT_FALSE(filho<QCheckBox>(tela, "DbCbSegunda")->isChecked());
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_modalidade"), 1);
}

// The enrolment screen shows, read only, the student's promotions in the enrolment's modality:
// newest first, an undone one marked; those of another modality stay off it.
TEST_F(MatriculaDb, TheEnrolmentScreenShowsTheGraduationHistoryOfItsModality)
{
    matriculas().insere(davi, matricula(judo, segQuaSex, kSegQuaSex));
    // Inserts a graduation for a modality and returns its key as a string. The lambda captures
    // nothing.
    const auto faixa = [](const QString& modalidade, const char* nome) {
        return QString::number(insere("INSERT INTO graduacao (id_modalidade, nome_graduacao) VALUES (:m, :n)",
                                      {{u":m"_s, modalidade}, {u":n"_s, P(nome)}}));
    };
    const QString branca = faixa(judo, "FAIXA BRANCA"), azul = faixa(judo, "FAIXA AZUL"),
                  amarela = faixa(judo, "FAIXA AMARELA"), luva = faixa(boxe, "LUVA AZUL");
    // Two judo promotions, one of them undone, and one boxe promotion that must not appear on the
    // judo enrolment.
    const struct
    {
        QString modalidade, de, para;
        const char* data;
        bool desfeita;
    } promocoes[] = {{judo, branca, azul, "2025-03-10", true},
                     {judo, branca, amarela, "2025-08-20", false},
                     {boxe, luva, luva, "2025-09-01", false}};
    // The undo date and the undoing user are set only when `desfeita` is true; otherwise both stay
    // NULL.
    for (const auto& p : promocoes)
        insere(
            "INSERT INTO promocao (id_sede, id_aluno, id_modalidade, id_graduacao_de, id_graduacao_para, "
            "data_promocao, id_usuario, data_desfeita, id_usuario_desfez) VALUES (1, :a, :m, :de, :para, :d, "
            "1, IF(:desfeita, NOW(), NULL), IF(:desfeita, 1, NULL))",
            {{u":a"_s, davi},
             {u":m"_s, p.modalidade},
             {u":de"_s, p.de},
             {u":para"_s, p.para},
             {u":d"_s, P(p.data)},
             {u":desfeita"_s, p.desfeita}});

    auto* lista = listaEm(davi);
    ASSERT_NE(lista, nullptr);
    clicaBotao(lista, "BtnIncluirDet");
    QTest::qWait(5);
    ui::Tela* tela = this->tela("TFrmAlunoModalidade");
    ASSERT_NE(tela, nullptr);
    // A new enrolment shows no promotion history, even though DAVI has judo promotions.
    EXPECT_EQ(filho<QTableView>(tela, "GrdHistoricoGraduacoes")->model()->rowCount(), 0)
        << "a new enrolment has no history yet";
    clica(tela, "SbCancelar");
    QTest::qWait(5);

    clicaBotao(lista, "BtnAlterarDet");
    QTest::qWait(5);
    tela = this->tela("TFrmAlunoModalidade");
    ASSERT_NE(tela, nullptr);
    auto* grade = filho<QTableView>(tela, "GrdHistoricoGraduacoes");
    // The history grid cannot be edited.
    EXPECT_EQ(grade->editTriggers(), QAbstractItemView::NoEditTriggers);
    QStringList linhas;
    for (int r = 0; r < grade->model()->rowCount(); ++r) {
        QStringList celulas;
        // Reads the date, from, to and status columns, skipping column 3.
        for (int c : {0, 1, 2, 4})
            celulas << grade->model()->index(r, c).data().toString();
        linhas << celulas.join(u'|');
    }
    // The August promotion comes before the March one, the undone March one carries DESFEITA in
    // the status column, and the boxe promotion is absent.
    EXPECT_EQ(linhas, (QStringList{u"20/08/2025|FAIXA BRANCA|FAIXA AMARELA|"_s,
                                   u"10/03/2025|FAIXA BRANCA|FAIXA AZUL|DESFEITA"_s}));
    salvaCaptura(tela, u"aluno_modalidade_historico"_s);
    clica(tela, "SbCancelar");
    QTest::qWait(5);
}

TEST_F(MatriculaDb, ThePointsScreenOffersTheEnrolledModalitiesAndSpeaksAsTheDeskExpects)
{
    matriculas().insere(davi, matricula(judo, segQuaSex));
    matriculas().insere(davi, matricula(boxe, boxeSab));
    // KARATE exists but DAVI is not enrolled in it, so the combo must leave it out.
    const QString karate = id("INSERT INTO modalidade (nome_modalidade) VALUES ('KARATE')");
    Q_UNUSED(karate);
    auto* lista = listaEm(davi);
    ASSERT_NE(lista, nullptr);
    clicaBotao(lista, "BtnIncluirPontuacao");
    QTest::qWait(5);
    ui::Tela* tela = this->tela("TFrmAlunoPontuacao");
    ASSERT_NE(tela, nullptr);
    auto* modalidade = filho<ui::LookupCombo>(tela, "DblCbModalidade");
    QStringList oferecidas;
    // Blank items are skipped, so only named modalities are compared.
    for (int i = 0; i < modalidade->count(); ++i)
        if (!modalidade->itemText(i).isEmpty())
            oferecidas << modalidade->itemText(i);
    EXPECT_EQ(oferecidas, (QStringList{u"BOXE"_s, u"JUDO"_s})) << "only the enrolled modalities";
    // The point kind stays disabled until a modality is chosen.
    EXPECT_FALSE(filho<QWidget>(tela, "DblCbNomePontuacao")->isEnabled());

    // Enter-key messages come without accents, the save's with them.
    struct Passo
    {
        const char* controle;
        const char* valor;
        QStringList mensagens;
    };
    // The steps run in order on one screen. BOXE has no point kinds here, so it is refused. JUDO
    // is accepted and enables the kind, which is then left blank, and the date is left blank after
    // it.
    const Passo passos[] = {
        {"DblCbModalidade", "", {u"Preencha a modalidade"_s}},
        {"DblCbModalidade", "BOXE", {u"Não há pontuações cadastradas para essa modalidade"_s}},
        {"DblCbModalidade", "JUDO", {}},
        {"DblCbNomePontuacao", "", {u"Preencha o nome da pontuacao"_s}},
        {"DbEdtDataPontuacao", "", {u"Preencha a data da pontuacao"_s}},
    };
    for (const Passo& p : passos) {
        SCOPED_TRACE(std::string(p.controle) + " " + p.valor);
        preenche(tela, p.controle, P(p.valor));
        EXPECT_EQ(enter(tela, p.controle), p.mensagens);
    }
    struct Gravacao
    {
        const char* tipo;
        const char* data;
        QStringList mensagens;
    };
    // Dates are typed as ddmmyyyy digits. 31022026 is shown back as '31/02/2026' in the
    // invalid-date message.
    const Gravacao gravacoes[] = {
        {"", "01032026", {u"Preencha o nome da pontuação"_s}},
        {"OURO", "", {u"Preencha a data da pontuação"_s}},
        {"OURO", "31022026", {u"'31/02/2026' não é uma data válida"_s}},
    };
    for (const Gravacao& g : gravacoes) {
        SCOPED_TRACE(std::string(g.tipo) + " " + g.data);
        preenche(tela, "DblCbNomePontuacao", P(g.tipo));
        preenche(tela, "DbEdtDataPontuacao", P(g.data));
        RespondeModais respostas;
        clica(tela, "SbGravar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), g.mensagens);
    }
    // The kind is still OURO from the last save attempt, so this save stores OURO on 2026-03-01.
    preenche(tela, "DbEdtDataPontuacao", u"01032026"_s);
    {
        RespostasSemModais semMensagem;
        clica(tela, "SbGravar");
        QTest::qWait(5);
    }
    EXPECT_EQ(escalar("SELECT CONCAT(id_pontuacao, '@', data_pontuacao) FROM aluno_pontuacao").toString(),
              ouro + u"@2026-03-01"_s);
    EXPECT_TRUE(lista->isVisible());
    // Back on the list, the points grid shows OURO in its first row.
    EXPECT_EQ(filho<QTableView>(lista, "DbGrdPontuacao")->model()->index(0, 0).data().toString(), u"OURO"_s);

    // The same kind again: refused, and kind and date start over.
    clicaBotao(lista, "BtnIncluirPontuacao");
    QTest::qWait(5);
    tela = this->tela("TFrmAlunoPontuacao");
    ASSERT_NE(tela, nullptr);
    // OURO again on another date, refused because the kind is already stored for DAVI.
    preenche(tela, "DblCbModalidade", u"JUDO"_s);
    enter(tela, "DblCbModalidade");
    preenche(tela, "DblCbNomePontuacao", u"OURO"_s);
    preenche(tela, "DbEdtDataPontuacao", u"02032026"_s);
    {
        RespondeModais respostas;
        clica(tela, "SbGravar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{u"Pontuacao já cadastrada para esse aluno"_s});
    }
    // After the refusal, kind and date are disabled again and the single row stays.
    EXPECT_FALSE(filho<QWidget>(tela, "DblCbNomePontuacao")->isEnabled());
    EXPECT_FALSE(filho<QWidget>(tela, "DbEdtDataPontuacao")->isEnabled());
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_pontuacao"), 1);
}

TEST_F(MatriculaDb, AStudentWithEnrolmentsIsNotDeleted)
{
    matriculas().insere(davi, matricula(judo, segQuaSex));
    auto* lista = listaEm(davi);
    ASSERT_NE(lista, nullptr);
    // Confirms the delete with "&Sim". The enrolment then blocks it with the in-use message.
    RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
    clica(lista, "SbExcluir");
    QTest::qWait(5);
    // The list's own delete confirmation is worded differently from the one used to delete an
    // enrolment.
    EXPECT_EQ(respostas.textos(),
              (QStringList{u"Confirma a exclusão do registro ?"_s,
                           u"O dado está sendo usado em outra tabela. Impossível excluí-lo"_s}));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno"), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_modalidade"), 1);
    // No log line starting with EXCLUS was written, since nothing was deleted.
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM log WHERE descricao LIKE 'EXCLUS%'"), 0);
}

TEST_F(MatriculaDb, FromTheListTheDeskPrintsTheSheetAndGeneratesTheContract)
{
    usaModelosDoFonte();
    DadosMatricula judoDoDavi = matricula(judo, segQuaSex, kSegQuaSex);
    // A fixed enrolment date, so the printed sheet can be searched for 02/02/2026.
    judoDoDavi.dataMatricula = QDate(2026, 2, 2);
    matriculas().insere(davi, judoDoDavi);
    const QString modelo = P(TERVANO_DOCUMENTOS_DIR "/contratos/_contrato padrao.docx");
    auto* lista = listaEm(davi);
    ASSERT_NE(lista, nullptr);
    clica(lista, "SbImprimir");
    QTest::qWait(5);
    const QString ficha = imprimeEmPdf(lista, u"ficha_aluno"_s);
    // The sheet's text must contain the title, the student, the class, the date, each ticked day
    // and the documents section.
    for (const char* esperado :
         {"RELATÓRIO DE ALUNOS", "DAVI", "JUDO MANHA", "02/02/2026", "SEG", "QUA", "SEX", "DOCUMENTOS"})
        EXPECT_TRUE(ficha.contains(P(esperado))) << esperado;

    struct Caso
    {
        const char* nome;
        QString modelo;
        QStringList mensagens;
    };
    // Before each click the ini points DOCUMENTOS/CONTRATO at the case's template. Every case must
    // re-enable the button and hide the progress label afterwards.
    const Caso casos[] = {
        {"template missing",
         pasta.caminho() + u"/nao-existe.docx"_s,
         {u"O Documento de Contrato Padrão não foi encontrado!"_s}},
        {"generated", modelo, {u"O contrato foi gerado com sucesso"_s}},
        {"generated again over the first", modelo, {u"O contrato foi gerado com sucesso"_s}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dados->ini().setValue(u"DOCUMENTOS"_s, u"CONTRATO"_s, c.modelo);
        RespondeModais respostas;
        clicaBotao(lista, "BtnContrato");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), c.mensagens);
        EXPECT_TRUE(filho<QPushButton>(lista, "BtnContrato")->isEnabled());
        EXPECT_TRUE(filho<QLabel>(lista, "LblGerandoContrato")->isHidden());
    }
    const QDir contratos(pasta.caminho() + u"/documentos/contratos/SEDE PRINCIPAL"_s);
    // A single DAVI.docx after two successful runs shows that the second generation replaced the
    // first file rather than adding another.
    EXPECT_EQ(contratos.entryList(QDir::Files), QStringList{u"DAVI.docx"_s});
}

} // namespace
} // namespace tervano::test
