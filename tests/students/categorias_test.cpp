// The yearly category and weight-class update: the run over every enrolment of every
// location in one transaction, its parameter row, and the question and progress panel of the
// main window.
#include "app/programa.h"
#include "core/dates.h"
#include "db/dberror.h"
#include "students/store/atualizacaocategoriasstore.h"
#include "students/ui/atualizacaocategorias.h"
#include "tests/support/captura.h"
#include "tests/support/pontodefalha.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/falha.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <latch>
#include <QLabel>
#include <QProgressBar>
#include <thread>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using students::AtualizacaoCategoriasStore;

// The fault point the yearly run marks after each slice of students.
const QString kFimDaFatia = u"fatia de alunos concluída"_s;

// Judo has SUB-13 (10–12), SUB-15 (13–15) and JUVENIL (13–15); boxe has INFANTIL (8–12). The male
// weight classes are on SUB-13, and JUVENIL LEVE covers 0–99 on JUVENIL.
class CategoriasDb : public StoreDb
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        judo = id("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        boxe = id("INSERT INTO modalidade (nome_modalidade) VALUES ('BOXE')");
        sub13 = categoria(judo, "SUB-13", 10, 12);
        sub15 = categoria(judo, "SUB-15", 13, 15);
        // Holds the same ages as SUB-15 but was registered later.
        juvenil = categoria(judo, "JUVENIL", 13, 15);
        infantilBoxe = categoria(boxe, "INFANTIL", 8, 12);
        // Both bounds count as inside: 30.00 and 40.00 give LEVE, 40.01 gives MEDIO, and 50.01
        // gives none.
        leve = peso(sub13, judo, "LEVE", "M", "30.00", "40.00");
        medio = peso(sub13, judo, "MEDIO", "M", "40.01", "50.00");
        // Overlaps both, registered after them: never the one chosen.
        peso(sub13, judo, "LEVE B", "M", "35.00", "45.00");
        pesoJuvenil = peso(juvenil, judo, "JUVENIL LEVE", "M", "0.00", "99.00");
    }

    // Runs the insert and returns the new key as text.
    QString id(const char* sql, db::Params params = {}) { return QString::number(insere(sql, params)); }

    QString categoria(const QString& modalidade, const char* nome, int de, int ate)
    {
        return id("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) "
                  "VALUES (:m, :n, :de, :ate)",
                  {{u":m"_s, modalidade}, {u":n"_s, P(nome)}, {u":de"_s, de}, {u":ate"_s, ate}});
    }

    // The weight bounds are passed as text, so they keep their two decimals.
    QString peso(const QString& categoria, const QString& modalidade, const char* nome, const char* sexo,
                 const char* de, const char* ate)
    {
        return id("INSERT INTO peso (id_categoria, id_modalidade, descricao, sexo, peso_inicial, peso_final) "
                  "VALUES (:c, :m, :n, :s, :de, :ate)",
                  {{u":c"_s, categoria},
                   {u":m"_s, modalidade},
                   {u":n"_s, P(nome)},
                   {u":s"_s, P(sexo)},
                   {u":de"_s, P(de)},
                   {u":ate"_s, P(ate)}});
    }

    // A student (of location `sede`) with one enrolment in `modalidade` whose category and
    // weight class start as something no run would give, so a rewrite shows.
    QString alunoMatriculado(const char* nome, const QDate& nascimento, const QVariant& pesoAluno,
                             const char* sexo, const QString& modalidade, const QString& sede = u"1"_s)
    {
        // The weight and the birth date are bound as given. The cases pass a typed null weight and
        // an invalid QDate to test the missing values.
        const QString aluno =
            id("INSERT INTO aluno (id_sede, nome_aluno, sexo, peso, ativo, data_nascimento, id_estado, "
               "id_cidade) SELECT :s, :n, :sexo, :p, 'SIM', :d, id_estado, id_cidade FROM cidade "
               "WHERE nome_cidade = 'SAO PAULO' LIMIT 1",
               {{u":s"_s, sede},
                {u":n"_s, P(nome)},
                {u":sexo"_s, P(sexo)},
                {u":p"_s, pesoAluno},
                {u":d"_s, nascimento}});
        matricula(aluno, modalidade);
        return aluno;
    }

    // Enrols without a class, starting the enrolment on JUVENIL and JUVENIL LEVE.
    QString matricula(const QString& aluno, const QString& modalidade)
    {
        return id("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_categoria, id_peso) VALUES (:a, "
                  ":m, :c, :p)",
                  {{u":a"_s, aluno}, {u":m"_s, modalidade}, {u":c"_s, juvenil}, {u":p"_s, pesoJuvenil}});
    }

    // "category/weight class" of the student's enrolment in the modality, "-" for NULL.
    static QString categoriaEPeso(const QString& aluno, const QString& modalidade)
    {
        // The LEFT JOINs keep the enrolment row when its category or weight is NULL, and COALESCE
        // prints '-'. For example, an enrolment with a category but no weight reads "SUB-13/-".
        return escalar("SELECT CONCAT(COALESCE(c.nome_categoria, '-'), '/', COALESCE(p.descricao, '-')) "
                       "FROM aluno_modalidade am LEFT JOIN categoria c ON c.id_categoria = am.id_categoria "
                       "LEFT JOIN peso p ON p.id_peso = am.id_peso WHERE am.id_aluno = :a AND "
                       "am.id_modalidade = :m",
                       {{u":a"_s, aluno}, {u":m"_s, modalidade}})
            .toString();
    }

    // Every parametro row as "descricao|valor|observacao", in key order. An empty list means no
    // row was written.
    static QStringList parametros()
    {
        QStringList linhas;
        db::Query q =
            db::Query::run(testDb(), u"SELECT CONCAT(descricao, '|', valor, '|', observacao) FROM parametro "
                                     "ORDER BY id_parametro"_s);
        while (q.next())
            linhas << q.value(0).toString();
        return linhas;
    }

    QString judo, boxe, sub13, sub15, juvenil, infantilBoxe, leve, medio, pesoJuvenil;
};

// The run date of the cases. Ages are this year minus the birth year, so 2014-12-31 gives 12 and
// 2016-01-01 gives 10.
const QDate kHoje(2026, 3, 10);

TEST_F(CategoriasDb, EveryEnrolmentOfEveryLocationGetsTheCategoryAndWeightClassOfTheAgeReachedThisYear)
{
    // The cases are made in this order, so student i matches case i in the check below.
    const QString norte = QString::number(insereOutraSede());
    struct Caso
    {
        const char* descricao;
        QDate nascimento;
        QVariant peso;
        const char* sexo;
        QString sede;
        const char* esperado;
    };
    // A null QVariant of type QString, so the weight column gets NULL instead of a number.
    const QVariant semPeso{QMetaType(QMetaType::QString)};
    // 2026 − 2017 = 9, below every judo category. 2026 − 2013 = 13 fits both SUB-15 and JUVENIL;
    // SUB-15 has the lower key.
    const Caso casos[] = {
        {"12 this year, born on 31/12: the upper age bound; the upper weight bound", QDate(2014, 12, 31),
         u"40.00"_s, "M", u"1"_s, "SUB-13/LEVE"},
        {"10 this year, born on 1/1: the lower age bound; the lower weight bound", QDate(2016, 1, 1),
         u"30.00"_s, "M", u"1"_s, "SUB-13/LEVE"},
        {"a weight just over a class goes to the next", QDate(2015, 6, 1), u"40.01"_s, "M", u"1"_s,
         "SUB-13/MEDIO"},
        {"a weight in two classes: the first registered wins", QDate(2015, 6, 1), u"38.00"_s, "M", u"1"_s,
         "SUB-13/LEVE"},
        {"a weight over every class: category without weight class", QDate(2015, 6, 1), u"50.01"_s, "M",
         u"1"_s, "SUB-13/-"},
        {"the sex in lower case finds the weight classes of its letter", QDate(2015, 6, 1), u"36.00"_s, "m",
         u"1"_s, "SUB-13/LEVE"},
        {"no weight class for her sex", QDate(2015, 6, 1), u"35.00"_s, "F", u"1"_s, "SUB-13/-"},
        {"no weight", QDate(2015, 6, 1), semPeso, "M", u"1"_s, "SUB-13/-"},
        {"9 this year: no category, so no weight class either", QDate(2017, 12, 31), u"35.00"_s, "M", u"1"_s,
         "-/-"},
        {"13: two categories hold the age, the first registered wins", QDate(2013, 1, 1), u"35.00"_s, "M",
         u"1"_s, "SUB-15/-"},
        {"a student of another location is updated too", QDate(2015, 6, 1), u"35.00"_s, "M", norte,
         "SUB-13/LEVE"},
        {"no birth date: the enrolment is left as it was", QDate(), u"35.00"_s, "M", u"1"_s,
         "JUVENIL/JUVENIL LEVE"},
    };
    QStringList alunos;
    for (const Caso& c : casos)
        alunos << alunoMatriculado(c.descricao, c.nascimento, c.peso, c.sexo, judo, c.sede);
    // The first student is also enrolled in another modality, with categories of its own.
    matricula(alunos.first(), boxe);

    AtualizacaoCategoriasStore store(testDb());
    // Three students per slice. The run counts students, not enrolments: 12 students with 13
    // enrolments returns 12, and progress goes 0, 3, 6, 9, 12.
    store.alunosPorPasso = 3;
    QList<std::pair<int, int>> progresso;
    EXPECT_EQ(store.executa(AtualizacaoCategoriasStore::kInserir, kHoje,
                            [&](int feitos, int total) {
                                progresso.append({feitos, total});
                            }),
              12);
    for (int i = 0; i < alunos.size(); ++i)
        EXPECT_EQ(categoriaEPeso(alunos.at(i), judo), P(casos[i].esperado)) << casos[i].descricao;
    EXPECT_EQ(categoriaEPeso(alunos.first(), boxe), u"INFANTIL/-"_s);
    const QList<std::pair<int, int>> porPasso{{0, 12}, {3, 12}, {6, 12}, {9, 12}, {12, 12}};
    EXPECT_EQ(progresso, porPasso) << "slices of three students";
}

TEST_F(CategoriasDb, OnTheFirstOfJanuaryAStudentBornOnTheLastDayOfTheYearMovesUpWithOneBornInJanuary)
{
    // Only the year counts. On 2025-12-31 both are 12 (SUB-13); on 2026-01-01 both are 13, giving
    // SUB-15, which has no weight class for 35.00.
    const QString dezembro = alunoMatriculado("DEZEMBRO", QDate(2013, 12, 31), u"35.00"_s, "M", judo);
    const QString janeiro = alunoMatriculado("JANEIRO", QDate(2013, 1, 1), u"35.00"_s, "M", judo);
    AtualizacaoCategoriasStore store(testDb());
    store.executa(AtualizacaoCategoriasStore::kInserir, QDate(2025, 12, 31));
    EXPECT_EQ(categoriaEPeso(dezembro, judo), u"SUB-13/LEVE"_s);
    EXPECT_EQ(categoriaEPeso(janeiro, judo), u"SUB-13/LEVE"_s);
    store.executa(AtualizacaoCategoriasStore::kAtualizar, QDate(2026, 1, 1));
    EXPECT_EQ(categoriaEPeso(dezembro, judo), u"SUB-15/-"_s);
    EXPECT_EQ(categoriaEPeso(janeiro, judo), u"SUB-15/-"_s);
}

TEST_F(CategoriasDb, ARunThatFailsMidwayUndoesEverySliceAndWritesNoParameterRow)
{
    QStringList alunos;
    for (const char* nome : {"PRIMEIRO", "SEGUNDO", "TERCEIRO"})
        alunos << alunoMatriculado(nome, QDate(2015, 6, 1), u"35.00"_s, "M", judo);
    // The server refuses the third student's enrolment, once the first two slices are done.
    db::Query::execute(testDb(),
                       u"CREATE TRIGGER falha_categoria BEFORE UPDATE ON aluno_modalidade FOR EACH ROW "
                       "BEGIN IF (SELECT nome_aluno FROM aluno WHERE id_aluno = NEW.id_aluno) = 'TERCEIRO' "
                       "THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'falha de teste'; END IF; END"_s);
    AtualizacaoCategoriasStore store(testDb());
    // One student per slice, so the fault point sees exactly two finished slices before the
    // failure.
    store.alunosPorPasso = 1;
    int passos = 0;
    PontoDeFalha ponto([&](db::Database&, const QString& etapa) {
        if (etapa == kFimDaFatia)
            ++passos;
    });
    EXPECT_THROW(store.executa(AtualizacaoCategoriasStore::kInserir, kHoje), db::DbError);
    EXPECT_EQ(passos, 2);
    // The two slices already done are back at the starting values, so the whole run was one
    // transaction.
    for (const QString& aluno : alunos)
        EXPECT_EQ(categoriaEPeso(aluno, judo), u"JUVENIL/JUVENIL LEVE"_s) << aluno.toStdString();
    EXPECT_EQ(parametros(), QStringList{});
}

TEST_F(CategoriasDb, TheParameterRowIsInsertedThenChangedAndNeverWrittenWithoutStudents)
{
    AtualizacaoCategoriasStore store(testDb());
    // With no enrolments the run returns 0 and writes no parameter row.
    EXPECT_EQ(store.executa(AtualizacaoCategoriasStore::kInserir, kHoje), 0);
    EXPECT_EQ(parametros(), QStringList{});

    alunoMatriculado("ALUNO", QDate(2015, 6, 1), u"35.00"_s, "M", judo);
    store.executa(AtualizacaoCategoriasStore::kInserir, QDate(2026, 1, 5));
    // valor is the run date's year; observacao records the verb and the date as yyyy/MM/dd.
    // kAtualizar rewrites that same row, so a single row remains.
    EXPECT_EQ(parametros(), QStringList{u"CATEGORIAS|2026|Inserido em 2026/01/05"_s});
    store.executa(AtualizacaoCategoriasStore::kAtualizar, QDate(2027, 2, 3));
    EXPECT_EQ(parametros(), QStringList{u"CATEGORIAS|2027|Alterado em 2027/02/03"_s});
}

// Two desks answering the yearly question at the same moment: both saw no row, so both run
// to insert it; the second starts while the first is held inside its transaction, on its own
// connection and thread, and writes last.
TEST_F(CategoriasDb, TwoDesksRunningTogetherLeaveOneParameterRowWithTheLastRunsValue)
{
    alunoMatriculado("ALUNO", QDate(2015, 6, 1), u"35.00"_s, "M", judo);
    // Each desk names its connection here once open; only the first desk's is held.
    const auto executa = [](const QDate& hoje, std::atomic<const db::Database*>& conexaoDaMesa) -> QString {
        try {
            db::Database conexao;
            conexao.open(testDbSettings());
            conexaoDaMesa = &conexao;
            AtualizacaoCategoriasStore store(conexao);
            store.executa(AtualizacaoCategoriasStore::kInserir, hoje);
            return u"ok"_s;
        } catch (const db::DbError& e) {
            return e.message();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
    };
    // The second desk waits here until the first is inside its transaction, past its first slice.
    std::latch dentro(1);
    std::atomic<const db::Database*> conexaoA{nullptr};
    std::atomic<const db::Database*> conexaoB{nullptr};
    bool sinalizou = false;
    // Runs on both threads. It acts only once, for the first desk's connection at the end of a
    // slice: it releases the second desk, then holds the first for 400 ms with its transaction
    // still open.
    PontoDeFalha ponto([&](db::Database& conexao, const QString& etapa) {
        if (&conexao != conexaoA.load() || etapa != kFimDaFatia || sinalizou)
            return;
        sinalizou = true;
        dentro.count_down();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
    });
    QString a;
    QString b;
    std::thread mesaA([&] {
        a = executa(QDate(2026, 1, 5), conexaoA);
        // The connection is gone once executa returns. If the first desk never reached the fault
        // point, the latch is released here so the second desk does not wait forever.
        conexaoA = nullptr;
        if (!sinalizou)
            dentro.count_down();
    });
    std::thread mesaB([&] {
        dentro.wait();
        b = executa(QDate(2027, 1, 6), conexaoB);
    });
    mesaA.join();
    mesaB.join();

    EXPECT_EQ(a.toStdString(), "ok");
    EXPECT_EQ(b.toStdString(), "ok");
    // One row with the second desk's year and "Alterado": it found and changed the row the first
    // desk inserted.
    EXPECT_EQ(parametros().join(u' ').toStdString(), "CATEGORIAS|2027|Alterado em 2027/01/06");
}

// The main window with the update hooked in, as the program starts it.
class AtualizacaoDb : public CategoriasDb
{
protected:
    void SetUp() override
    {
        CategoriasDb::SetUp();
        // Built as the program starts, the check after login included.
        programa = iniciaPrograma(pasta, {});
        dados = programa->dados.get();
        principal = programa->principal.get();
        atualizacao = programa->atualizacaoCategorias;
        aluno =
            alunoMatriculado("ALUNO", QDate(QDate::currentDate().year() - 11, 6, 1), u"35.00"_s, "M", judo);
    }

    // Lets the main window's timers run for `ms`, answering each box with `botao`; a run they
    // started is waited for.
    QStringList aguarda(int ms, const char* botao = "&Sim")
    {
        // Every box that opens meanwhile is answered with the given button; then any run that
        // started is waited for.
        RespondeModais respostas(RespondeModais::pressiona(P(botao)));
        QTest::qWait(ms);
        aguardaTarefa();
        return respostas.textos();
    }

    // The run and the message after it (the job works on a thread of its own).
    void aguardaTarefa() const
    {
        // Waits up to 30 seconds for the background job to stop.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !programa->tarefas.rodando(); }, 30000));
    }

    QWidget* painelDeAndamento() const { return principal->findChild<QWidget*>(u"PnlAtualizacao"_s); }

    // Logs off and logs in again, which arms the check of the year once more.
    void entraDeNovo()
    {
        principal->logoff();
        entraComo(*dados, *principal);
    }

    static QString anoAtual() { return QString::number(QDate::currentDate().year()); }

    PastaPrograma pasta;
    std::unique_ptr<app::Programa> programa;
    ui::TDataModulo* dados = nullptr;
    ui::TFrmPrincipal* principal = nullptr;
    students::AtualizacaoCategorias* atualizacao = nullptr;
    QString aluno;
    bool falhar = false;
};

const QString kPergunta =
    u"Deseja atualizar as categorias dos alunos?\nO procedimento levará algum tempo para ser concluído"_s;

TEST_F(AtualizacaoDb, AfterLoginTheQuestionComesOnceAndNotAgainOnceTheYearIsDone)
{
    auto* timer = principal->findChild<QTimer*>(u"TmrFuncoes"_s);
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    // 2500 ms pass with no box, and the question comes by 4000 ms, after the 3000 ms interval. The
    // timer then stops, so each login asks at most once.
    EXPECT_EQ(timer->interval(), 3000);
    EXPECT_EQ(aguarda(2500), QStringList{}) << "not before three seconds";
    EXPECT_EQ(aguarda(1500), (QStringList{kPergunta, u"Categorias atualizadas com sucesso!"_s}));
    EXPECT_FALSE(timer->isActive()) << "once per login";
    EXPECT_EQ(categoriaEPeso(aluno, judo), u"SUB-13/LEVE"_s);
    EXPECT_EQ(parametros(), QStringList{u"CATEGORIAS|%1|Inserido em %2"_s.arg(
                                anoAtual(), toSqlDateText(QDate::currentDate()))});
    EXPECT_FALSE(painelDeAndamento()->isVisible());
    // INSERIR, because no parameter row existed before the run.
    EXPECT_EQ(atualizacao->AUXFuncaoCategorias, u"INSERIR"_s);

    entraDeNovo();
    EXPECT_EQ(aguarda(3500), QStringList{}) << "the year is done";

    // A new year: asked again; refusing leaves the row as it was, to be asked at the next login.
    db::Query::execute(testDb(), u"UPDATE parametro SET valor = '2020'"_s);
    entraDeNovo();
    EXPECT_EQ(aguarda(3500, "&Não"), QStringList{kPergunta});
    EXPECT_EQ(parametros(),
              QStringList{u"CATEGORIAS|2020|Inserido em %1"_s.arg(toSqlDateText(QDate::currentDate()))});
}

TEST_F(AtualizacaoDb, TheButtonAlwaysAsksAndARunMovesItsBarOrIsUndoneWhole)
{
    // Both are 26 this year, over every category, and make three students, so the bar's maximum is
    // 3.
    for (const char* nome : {"SEGUNDO", "TERCEIRO"})
        alunoMatriculado(nome, QDate(2000, 1, 1), u"35.00"_s, "M", judo);
    // A row for this year exists, so the question at login would not come; the button asks anyway,
    // and the run changes that row.
    db::Query::execute(testDb(),
                       u"INSERT INTO parametro (descricao, valor, observacao) VALUES ('CATEGORIAS', :a, "
                       "'Inserido em 2026/01/02')"_s,
                       {{u":a"_s, anoAtual()}});
    auto* botao = principal->findChild<QToolButton*>(u"SbAtualizaCategoria"_s);
    ASSERT_TRUE(botao);
    EXPECT_TRUE(botao->isEnabled());
    EXPECT_EQ(botao->toolTip(), u"Atualiza as categorias dos alunos"_s);

    // What the main window shows at each figure the run reports, on the window's thread.
    struct Momento
    {
        bool painel;
        bool navegacao;
        int valor;
        int maximo;
        QString status;
        QString percentual; // as the bar shows it: nothing while it stands at its start
    };
    QList<Momento> momentos;
    auto* barra = principal->findChild<QProgressBar*>(u"PbAtualizacao"_s);
    ASSERT_NE(barra, nullptr);
    // Connected after the main window's own handler: the window already shows the figure.
    QObject::connect(&programa->tarefas, &ui::TarefasEmFundo::andamento, principal, [&](int feitos) {
        momentos.append({painelDeAndamento()->isVisible(),
                         principal->findChild<QWidget*>(u"PnlMenu"_s)->isEnabled(), barra->value(),
                         barra->maximum(), principal->findChild<QLabel*>(u"LblStatus"_s)->text(),
                         barra->isTextVisible() ? barra->text() : QString()});
        if (feitos == 1)
            salvaCaptura(principal, u"categorias_progresso"_s);
    });
    // One student per slice, so three slices move the bar three times.
    atualizacao->store().alunosPorPasso = 1;
    // Marked on the run's own thread.
    std::atomic<int> passo = 0;
    // When falhar is set, this throws at the end of the second slice, after the first slice has
    // been written, which tests the rollback.
    PontoDeFalha ponto([&](db::Database&, const QString& etapa) {
        if (etapa != kFimDaFatia)
            return;
        if (falhar && passo == 1)
            throw db::DbError(db::DbErrorKind::Other, u"falha de teste"_s);
        ++passo;
    });

    falhar = true;
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        botao->click();
        aguardaTarefa();
        EXPECT_EQ(respostas.textos(), (QStringList{kPergunta, ui::Falha::mensagemErro()}));
    }
    EXPECT_EQ(categoriaEPeso(aluno, judo), u"JUVENIL/JUVENIL LEVE"_s) << "the first slice is undone";
    EXPECT_EQ(parametros(), QStringList{u"CATEGORIAS|%1|Inserido em 2026/01/02"_s.arg(anoAtual())});
    EXPECT_FALSE(painelDeAndamento()->isVisible());
    EXPECT_TRUE(principal->findChild<QWidget*>(u"PnlMenu"_s)->isEnabled());
    EXPECT_TRUE(botao->isEnabled());

    falhar = false;
    momentos.clear();
    passo = 0;
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        botao->click();
        aguardaTarefa();
        EXPECT_EQ(respostas.textos(), (QStringList{kPergunta, u"Categorias atualizadas com sucesso!"_s}));
    }
    // Before the first slice, after each of the three, and back at the start for the last second.
    ASSERT_EQ(momentos.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(momentos[i].painel);
        EXPECT_FALSE(momentos[i].navegacao);
        EXPECT_EQ(momentos[i].valor, QList<int>({0, 1, 2, 3, 0}).at(i)) << "the bar moves after each slice";
        EXPECT_EQ(momentos[i].maximo, 3);
        EXPECT_EQ(momentos[i].status, u"Atualizando categorias..."_s);
        EXPECT_EQ(momentos[i].percentual,
                  QStringList({QString(), u"33%"_s, u"66%"_s, u"100%"_s, QString()}).at(i));
    }
    EXPECT_EQ(barra->value(), 0);
    EXPECT_FALSE(barra->isTextVisible()) << "no \"0%\" once the run is over";
    EXPECT_EQ(categoriaEPeso(aluno, judo), u"SUB-13/LEVE"_s);
    EXPECT_EQ(parametros(), QStringList{u"CATEGORIAS|%1|Alterado em %2"_s.arg(
                                anoAtual(), toSqlDateText(QDate::currentDate()))});
    // ATUALIZAR, because the row for this year already existed.
    EXPECT_EQ(atualizacao->AUXFuncaoCategorias, u"ATUALIZAR"_s);
    EXPECT_FALSE(painelDeAndamento()->isVisible());
    EXPECT_TRUE(principal->findChild<QWidget*>(u"PnlMenu"_s)->isEnabled());

    // Não changes nothing.
    RespondeModais respostas(RespondeModais::pressiona(u"&Não"_s));
    botao->click();
    EXPECT_EQ(respostas.textos(), QStringList{kPergunta});
}

} // namespace
} // namespace tervano::test
