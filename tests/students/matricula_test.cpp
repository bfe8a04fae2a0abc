// Enrolments and points: the stores' rules without a screen, then the student list with its
// two detail pages and the enrolment and points screens driven as the desk uses them.
#include "core/dates.h"
#include "core/recusa.h"
#include "core/tfuncoes.h"
#include "students/store/matriculastore.h"
#include "students/store/pontuacaoalunostore.h"
#include "tests/registers/registerfixture.h"
#include "tests/registers/sedefixture.h"
#include "tests/support/captura.h"
#include "ui/base/tfrmpadraolistagem.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>

namespace tervano::test {
namespace {

using students::DadosMatricula;
using students::DadosPontuacao;
using students::DiasDeAula;

class MatriculaDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        judo = id("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        boxe = id("INSERT INTO modalidade (nome_modalidade) VALUES ('BOXE')");
        segQuaSex = turma("JUDO MANHA", judo, P("1"), "'S', NULL, 'S', NULL, 'S', NULL");
        terQui = turma("JUDO NOITE", judo, P("1"), "NULL, 'S', NULL, 'S', NULL, NULL");
        boxeSab = turma("BOXE SABADO", boxe, P("1"), "NULL, NULL, NULL, NULL, NULL, 'S'");
        // A student who is 12 this year: the 10-12 category, not the 13-15 one.
        infantil = id("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) "
                      "VALUES (:m, 'INFANTIL', 10, 12)", {{P(":m"), judo}});
        id("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) VALUES (:m, 'JUVENIL', 13, 15)",
           {{P(":m"), judo}});
        id("INSERT INTO graduacao (nome_graduacao, id_modalidade) VALUES ('FAIXA BRANCA', :m)", {{P(":m"), judo}});
        ouro = id("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'OURO', 10)", {{P(":m"), judo}});
        prata = id("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'PRATA', 5)", {{P(":m"), judo}});
        davi = aluno("DAVI", P("1"), QDate::currentDate().year() - 12);
        sessao = sessaoNaSede(P("1"));
    }

    QString id(const char* sql, db::Params params = {}) { return QString::number(insere(sql, params)); }

    QString turma(const char* nome, const QString& modalidade, const QString& sede, const char* dias)
    {
        return QString::number(db::Query::insert(
            testDb(),
            P("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, seg, ter, qua, qui, sex, sab) "
              "VALUES (:m, :s, :n, 'MANHA', '08:00', '09:00', %1)")
                .arg(P(dias)),
            {{P(":m"), modalidade}, {P(":s"), sede}, {P(":n"), P(nome)}}));
    }

    QString aluno(const char* nome, const QString& sede, int anoNascimento = 2000)
    {
        return QString::number(db::Query::insert(
            testDb(),
            P("INSERT INTO aluno (id_sede, nome_aluno, sexo, peso, ativo, data_nascimento, id_estado, id_cidade) "
              "SELECT :s, :n, 'M', 50, 'SIM', :d, id_estado, id_cidade FROM cidade WHERE nome_cidade = 'SAO PAULO' LIMIT 1"),
            {{P(":s"), sede}, {P(":n"), P(nome)}, {P(":d"), QDate(anoNascimento, 6, 1)}}));
    }

    static DadosMatricula matricula(const QString& modalidade, const QString& turma, DiasDeAula dias = {})
    {
        DadosMatricula d;
        d.idModalidade = modalidade;
        d.idTurma = turma;
        d.dias = dias;
        return d;
    }

    students::MatriculaStore matriculas() { return students::MatriculaStore(testDb(), funcoes, sessao); }
    students::PontuacaoAlunoStore pontuacoes() { return students::PontuacaoAlunoStore(testDb(), funcoes, sessao); }

    static int contagem(const char* sql, db::Params params = {}) { return escalar(sql, params).toInt(); }

    // The student list, opened from the main window, on student `idAluno`.
    ui::TFrmPadraoListagem* listaEm(const QString& idAluno)
    {
        auto* lista = qobject_cast<ui::TFrmPadraoListagem*>(abreLista(15, "TFrmAlunoListagem"));
        if (lista)
            lista->posiciona(idAluno);
        return lista;
    }

    QMap<QString, bool> botoes(QWidget* lista) const
    {
        QMap<QString, bool> estado;
        for (const char* nome : {"BtnContrato", "BtnIncluirDet", "BtnAlterarDet", "BtnExcluirDet", "BtnIncluirPontuacao",
                                 "BtnAlterarPontuacao", "BtnExcluirPontuacao"})
            estado[P(nome)] = filho<QPushButton>(lista, nome)->isEnabled();
        return estado;
    }

    QString dias(const char* onde, const QString& chave)
    {
        return escalar(onde, {{P(":k"), chave}}).toString();
    }

    Session sessao;
    TFuncoes funcoes{testDb()};
    QString judo, boxe, segQuaSex, terQui, boxeSab, infantil, ouro, prata, davi;
};

const DiasDeAula kSegQuaSex{true, false, true, false, true, false};

TEST_F(MatriculaDb, AnEnrolmentIsKeptOncePerClassWithTheClassDaysAndTheComputedCategory)
{
    students::MatriculaStore s = matriculas();
    const QString chave = s.insere(davi, matricula(judo, segQuaSex, kSegQuaSex));
    EXPECT_EQ(escalar("SELECT CONCAT_WS('/', id_categoria, seg, ter, qua, qui, sex, sab) FROM aluno_modalidade "
                      "WHERE id_aluno_modalidade = :k", {{P(":k"), chave}}).toString(),
              infantil + P("/S/S/S"))
        << "age 12 falls in 10-12, bounds included; unticked days are NULL";
    EXPECT_FALSE(s.insere(davi, matricula(judo, terQui)).isEmpty()) << "one modality, another class";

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
    const Caso casos[] = {
        {"same class again", davi, matricula(judo, segQuaSex), RecusaTipo::JaCadastrado,
         P("Modalidade já cadastrada para esse aluno nessa turma")},
        {"no modality", davi, matricula({}, segQuaSex), RecusaTipo::CampoInvalido, P("Preencha a modalidade")},
        {"no class", davi, matricula(judo, {}), RecusaTipo::CampoInvalido, P("Preencha a turma")},
        {"a day the class does not meet", davi, matricula(boxe, boxeSab, kSegQuaSex), RecusaTipo::CampoInvalido,
         P("A turma não tem aula em SEG")},
        {"a class of another modality", davi, matricula(boxe, segQuaSex), RecusaTipo::ForaDaSede, {}},
        {"a class of another location", davi, matricula(judo, turmaNorte), RecusaTipo::ForaDaSede, {}},
        {"a student of another location", alunoNorte, matricula(judo, segQuaSex), RecusaTipo::ForaDaSede, {}},
    };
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
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_modalidade"), 2);

    // A change may move the enrolment to a class the student already has: no check.
    s.altera(chave, matricula(judo, terQui, {false, true, false, false, false, false}));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_modalidade WHERE id_turma = :t AND ter = 'S'", {{P(":t"), terQui}}), 1);
}

TEST_F(MatriculaDb, DeletingAnEnrolmentTakesEveryPointOfItsModalityOrNothing)
{
    students::MatriculaStore s = matriculas();
    const QString manha = s.insere(davi, matricula(judo, segQuaSex));
    s.insere(davi, matricula(judo, terQui));
    s.insere(davi, matricula(boxe, boxeSab));
    const QString golpe = id("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, 'NOCAUTE', 3)",
                             {{P(":m"), boxe}});
    students::PontuacaoAlunoStore p = pontuacoes();
    p.insere(davi, {judo, ouro, QDate(2026, 3, 1)});
    p.insere(davi, {judo, prata, QDate(2026, 4, 1)});
    p.insere(davi, {boxe, golpe, QDate(2026, 5, 1)});

    // A failure in the second statement leaves the enrolment where it was.
    db::Query::execute(testDb(), P("CREATE TRIGGER falha_pontos BEFORE DELETE ON aluno_pontuacao FOR EACH ROW "
                                   "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'"));
    EXPECT_ANY_THROW(s.exclui(manha));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_modalidade"), 3);
    db::Query::execute(testDb(), P("DROP TRIGGER falha_pontos"));

    s.exclui(manha);
    EXPECT_EQ(escalar("SELECT GROUP_CONCAT(id_turma) FROM aluno_modalidade WHERE id_modalidade = :m", {{P(":m"), judo}})
                  .toString(),
              terQui);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_pontuacao WHERE id_modalidade = :m", {{P(":m"), judo}}), 0)
        << "points are earned in the modality, so they go even though another class remains";
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_pontuacao WHERE id_modalidade = :m", {{P(":m"), boxe}}), 1);
}

TEST_F(MatriculaDb, PointsAreGivenOnlyInAnEnrolledModalityAndRepeatOnlyThroughAChange)
{
    matriculas().insere(davi, matricula(judo, segQuaSex));
    students::PontuacaoAlunoStore p = pontuacoes();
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
    const Caso casos[] = {
        {"the same kind again", davi, {judo, ouro, QDate(2026, 5, 1)}, P("Pontuacao já cadastrada para esse aluno")},
        {"a modality without enrolment", davi, {boxe, ouro, QDate(2026, 5, 1)}, P("O aluno não está matriculado nessa modalidade")},
        {"no kind", davi, {judo, {}, QDate(2026, 5, 1)}, P("Preencha o nome da pontuação")},
        {"no date", davi, {judo, prata, QDate()}, P("Preencha a data da pontuação")},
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
    EXPECT_EQ(escalar("SELECT GROUP_CONCAT(CONCAT(id_pontuacao, '@', data_pontuacao) ORDER BY data_pontuacao) "
                      "FROM aluno_pontuacao")
                  .toString(),
              ouro + P("@2026-03-01,") + ouro + P("@2026-03-09"));
    p.exclui(davi, judo, ouro);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_pontuacao"), 0) << "every row of that kind, whatever its date";
}

TEST_F(MatriculaDb, TheListSearchesWithoutAccentsAndSaysWhatIsMissing)
{
    aluno("JOSE DA SILVA", P("1"));
    db::Query::execute(testDb(), P("UPDATE aluno SET sexo = 'F', ativo = 'NAO' WHERE nome_aluno = 'JOSE DA SILVA'"));
    ui::Tela* lista = abreLista(15, "TFrmAlunoListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(celula(lista, 1, 0), P("JOSE DA SILVA"));
    EXPECT_EQ(celula(lista, 1, 3), P("FEMININO"));
    EXPECT_EQ(celula(lista, 0, 1), toScreenDate(QDate(QDate::currentDate().year() - 12, 6, 1)));
    EXPECT_EQ(celula(lista, 0, 2), P("50,00"));
    auto* grade = filho<QTableView>(lista, "DbgDados");
    EXPECT_FALSE(grade->model()->index(0, 4).data(Qt::DecorationRole).isNull()) << "the no-photo mark";

    struct Caso
    {
        const char* digitado;
        QStringList mensagens;
        QString primeiro;
    };
    const Caso casos[] = {
        {"", {P("Insira o nome ou parte do nome a ser pesquisado")}, P("DAVI")},
        {"josé", {}, P("JOSE DA SILVA")},
        {"XUXA", {P("Não há dados cadastrados com esse nome")}, P("DAVI")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.digitado);
        preenche(lista, "EdtPesquisa", P(c.digitado));
        RespondeModais respostas;
        filho<QPushButton>(lista, "BtnPesquisar")->click();
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), c.mensagens);
        EXPECT_EQ(celula(lista, 0, 0), c.primeiro);
    }
}

TEST_F(MatriculaDb, TheDetailButtonsFollowTheSelectedStudent)
{
    const QString semMatricula = aluno("ANA", P("1"));
    const QString semPontos = aluno("BRUNO", P("1"));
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
    const Caso casos[] = {
        {"no enrolment: no points, no contract", semMatricula, {false, true, false, false, false, false, false}},
        {"enrolment without points", semPontos, {true, true, true, true, true, false, false}},
        {"enrolment and points", davi, {true, true, true, true, true, true, true}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        lista->posiciona(c.aluno);
        const QMap<QString, bool> b = botoes(lista);
        const Estado obtido{b[P("BtnContrato")], b[P("BtnIncluirDet")], b[P("BtnAlterarDet")], b[P("BtnExcluirDet")],
                            b[P("BtnIncluirPontuacao")], b[P("BtnAlterarPontuacao")], b[P("BtnExcluirPontuacao")]};
        EXPECT_EQ(obtido, c.esperado);
    }
    lista->posiciona(davi);
    salvaCaptura(lista, P("aluno_listagem"));

    // Deleting the only enrolment takes the points with it and closes the points page.
    lista->posiciona(semPontos);
    {
        RespondeModais sim(RespondeModais::pressiona(P("&Sim")));
        clicaBotao(lista, "BtnExcluirDet");
        QTest::qWait(5);
        EXPECT_EQ(sim.textos(), QStringList{P("Confirma a Exclusão do Registro?")});
    }
    EXPECT_EQ(lista->chaveSelecionada(), semPontos);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_modalidade WHERE id_aluno = :a", {{P(":a"), semPontos}}), 0);
    EXPECT_FALSE(botoes(lista)[P("BtnContrato")]);
    EXPECT_FALSE(botoes(lista)[P("BtnIncluirPontuacao")]);
}

TEST_F(MatriculaDb, TheEnrolmentScreenLetsOnlyTheClassDaysBeTicked)
{
    auto* lista = listaEm(davi);
    ASSERT_NE(lista, nullptr);
    clicaBotao(lista, "BtnIncluirDet");
    QTest::qWait(5);
    ui::Tela* tela = this->tela("TFrmAlunoModalidade");
    ASSERT_NE(tela, nullptr);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_FALSE(lista->isVisible()) << "the list waits behind the enrolment screen";
    EXPECT_FALSE(filho<QWidget>(tela, "GbDiasDeAula")->isEnabled());
    EXPECT_EQ(enter(tela, "DblCbModalidade"), QStringList{P("Preencha a modalidade")});

    preenche(tela, "DblCbModalidade", P("JUDO"));
    EXPECT_EQ(enter(tela, "DblCbModalidade"), QStringList{});
    EXPECT_FALSE(filho<QWidget>(tela, "DblCbFederacao")->isEnabled()) << "judo has no federation";
    EXPECT_TRUE(filho<QWidget>(tela, "DblCbGraduacao")->isEnabled());
    EXPECT_TRUE(filho<QWidget>(tela, "DbEdtCodigoAluno")->isEnabled());
    EXPECT_FALSE(filho<QWidget>(tela, "DblCbPosicao")->isEnabled());
    preenche(tela, "DblCbTurma", P("JUDO MANHA"));
    enter(tela, "DblCbTurma");
    const char* caixas[] = {"DbCbSegunda", "DbCbTerca", "DbCbQuarta", "DbCbQuinta", "DbCbSexta", "DbCbSabado"};
    const bool segQuaSexDias[] = {true, false, true, false, true, false};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(caixas[i]);
        EXPECT_EQ(filho<QCheckBox>(tela, caixas[i])->isEnabled(), segQuaSexDias[i]);
        EXPECT_EQ(filho<QCheckBox>(tela, caixas[i])->isChecked(), segQuaSexDias[i]) << "a chosen class ticks all its days";
    }
    EXPECT_EQ(filho<QLineEdit>(tela, "DbEdtDataMatricula")->text(), toScreenDate(QDate::currentDate()));
    filho<QCheckBox>(tela, "DbCbQuarta")->setChecked(false);
    preenche(tela, "DbEdtCodigoAluno", P("fpj-123"));
    salvaCaptura(tela, P("aluno_modalidade"));
    {
        RespostasSemModais semMensagem;
        clica(tela, "SbGravar");
        QTest::qWait(5);
    }
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(lista->chaveSelecionada(), davi);
    EXPECT_EQ(escalar("SELECT CONCAT_WS('/', codigo_aluno, seg, qua, sex, data_matricula, id_categoria) FROM aluno_modalidade")
                  .toString(),
              P("FPJ-123/S/S/") + QDate::currentDate().toString(Qt::ISODate) + P("/") + infantil);
    auto* grade = filho<QTableView>(lista, "DbGrdComboDet");
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), P("JUDO"));
    EXPECT_EQ(grade->model()->index(0, 2).data().toString(), P("INFANTIL"));

    // Changing it: a day stays ticked only where the class meets and it was stored.
    clicaBotao(lista, "BtnAlterarDet");
    QTest::qWait(5);
    tela = this->tela("TFrmAlunoModalidade");
    ASSERT_NE(tela, nullptr);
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
    preenche(tela, "DblCbModalidade", P("JUDO"));
    enter(tela, "DblCbModalidade");
    preenche(tela, "DblCbTurma", P("JUDO MANHA"));
    enter(tela, "DblCbTurma");
    {
        RespondeModais respostas;
        clica(tela, "SbGravar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{P("Modalidade já cadastrada para esse aluno nessa turma")});
    }
    EXPECT_TRUE(tela->isVisible());
    EXPECT_TRUE(filho<ui::LookupCombo>(tela, "DblCbTurma")->vazio());
    EXPECT_FALSE(filho<QWidget>(tela, "GbDiasDeAula")->isEnabled());
    EXPECT_FALSE(filho<QCheckBox>(tela, "DbCbSegunda")->isChecked());
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_modalidade"), 1);
}

TEST_F(MatriculaDb, ThePointsScreenOffersTheEnrolledModalitiesAndSpeaksAsTheDeskExpects)
{
    matriculas().insere(davi, matricula(judo, segQuaSex));
    matriculas().insere(davi, matricula(boxe, boxeSab));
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
    for (int i = 0; i < modalidade->count(); ++i)
        if (!modalidade->itemText(i).isEmpty())
            oferecidas << modalidade->itemText(i);
    EXPECT_EQ(oferecidas, (QStringList{P("BOXE"), P("JUDO")})) << "only the enrolled modalities";
    EXPECT_FALSE(filho<QWidget>(tela, "DblCbNomePontuacao")->isEnabled());

    // Enter-key messages come without accents, the save's with them.
    struct Passo
    {
        const char* controle;
        const char* valor;
        QStringList mensagens;
    };
    const Passo passos[] = {
        {"DblCbModalidade", "", {P("Preencha a modalidade")}},
        {"DblCbModalidade", "BOXE", {P("Não há pontuações cadastradas para essa modalidade")}},
        {"DblCbModalidade", "JUDO", {}},
        {"DblCbNomePontuacao", "", {P("Preencha o nome da pontuacao")}},
        {"DbEdtDataPontuacao", "", {P("Preencha a data da pontuacao")}},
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
    const Gravacao gravacoes[] = {
        {"", "01032026", {P("Preencha o nome da pontuação")}},
        {"OURO", "", {P("Preencha a data da pontuação")}},
        {"OURO", "31022026", {P("'31/02/2026' não é uma data válida")}},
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
    preenche(tela, "DbEdtDataPontuacao", P("01032026"));
    {
        RespostasSemModais semMensagem;
        clica(tela, "SbGravar");
        QTest::qWait(5);
    }
    EXPECT_EQ(escalar("SELECT CONCAT(id_pontuacao, '@', data_pontuacao) FROM aluno_pontuacao").toString(),
              ouro + P("@2026-03-01"));
    EXPECT_TRUE(lista->isVisible());
    EXPECT_EQ(filho<QTableView>(lista, "DbGrdPontuacao")->model()->index(0, 0).data().toString(), P("OURO"));

    // The same kind again: refused, and kind and date start over.
    clicaBotao(lista, "BtnIncluirPontuacao");
    QTest::qWait(5);
    tela = this->tela("TFrmAlunoPontuacao");
    ASSERT_NE(tela, nullptr);
    preenche(tela, "DblCbModalidade", P("JUDO"));
    enter(tela, "DblCbModalidade");
    preenche(tela, "DblCbNomePontuacao", P("OURO"));
    preenche(tela, "DbEdtDataPontuacao", P("02032026"));
    {
        RespondeModais respostas;
        clica(tela, "SbGravar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{P("Pontuacao já cadastrada para esse aluno")});
    }
    EXPECT_FALSE(filho<QWidget>(tela, "DblCbNomePontuacao")->isEnabled());
    EXPECT_FALSE(filho<QWidget>(tela, "DbEdtDataPontuacao")->isEnabled());
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_pontuacao"), 1);
}

TEST_F(MatriculaDb, AStudentWithEnrolmentsIsNotDeleted)
{
    matriculas().insere(davi, matricula(judo, segQuaSex));
    auto* lista = listaEm(davi);
    ASSERT_NE(lista, nullptr);
    RespondeModais respostas(RespondeModais::pressiona(P("&Sim")));
    clica(lista, "SbExcluir");
    QTest::qWait(5);
    EXPECT_EQ(respostas.textos(),
              (QStringList{P("Confirma a exclusão do registro ?"), P("O dado está sendo usado em outra tabela. Impossível excluí-lo")}));
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno"), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM aluno_modalidade"), 1);
    EXPECT_EQ(contagem("SELECT COUNT(*) FROM log WHERE descricao LIKE 'EXCLUS%'"), 0);
}

TEST_F(MatriculaDb, FromTheListTheDeskPrintsTheSheetAndGeneratesTheContract)
{
    usaModelosDoFonte();
    DadosMatricula judoDoDavi = matricula(judo, segQuaSex, kSegQuaSex);
    judoDoDavi.dataMatricula = QDate(2026, 2, 2);
    matriculas().insere(davi, judoDoDavi);
    const QString modelo = P(TERVANO_DOCUMENTOS_DIR "/contratos/_contrato padrao.docx");
    auto* lista = listaEm(davi);
    ASSERT_NE(lista, nullptr);
    clica(lista, "SbImprimir");
    QTest::qWait(5);
    const QString ficha = imprimeEmPdf(lista, P("ficha_aluno"));
    for (const char* esperado : {"RELATÓRIO DE ALUNOS", "DAVI", "JUDO MANHA", "02/02/2026", "SEG", "QUA", "SEX", "DOCUMENTOS"})
        EXPECT_TRUE(ficha.contains(P(esperado))) << esperado;

    struct Caso
    {
        const char* nome;
        QString modelo;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"template missing", pasta.caminho() + P("/nao-existe.docx"), {P("O Documento de Contrato Padrão não foi encontrado!")}},
        {"generated", modelo, {P("O contrato foi gerado com sucesso")}},
        {"generated again over the first", modelo, {P("O contrato foi gerado com sucesso")}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        dados->ini().setValue(P("DOCUMENTOS"), P("CONTRATO"), c.modelo);
        RespondeModais respostas;
        clicaBotao(lista, "BtnContrato");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), c.mensagens);
        EXPECT_TRUE(filho<QPushButton>(lista, "BtnContrato")->isEnabled());
        EXPECT_TRUE(filho<QLabel>(lista, "LblGerandoContrato")->isHidden());
    }
    const QDir contratos(pasta.caminho() + P("/documentos/contratos/SEDE PRINCIPAL"));
    EXPECT_EQ(contratos.entryList(QDir::Files), QStringList{P("DAVI.docx")});
}

} // namespace
} // namespace tervano::test
