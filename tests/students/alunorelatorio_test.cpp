// The grouped student report: the enrolments of one modality in the location through its
// filters, the look-ups that hang on the modality and the category, and the printed header.
#include "core/tfuncoes.h"
#include "reports/engine/dataset.h"
#include "students/store/alunorelatoriostore.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"

#include <QRadioButton>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using students::FiltroAlunoRelatorio;
using students::SexoRelatorio;
using students::StatusRelatorio;

// Enrolments of both locations through every filter the report has, for the store and the
// screen cases alike.
class MatriculasDoRelatorio : public AjudasDoBanco
{
protected:
    // Fills the shared fixture and sets every key member, in dependency order: modalities before
    // categories, ADULTO and judo before the weight classes, and plans before students. Both
    // fixtures call it right after their base SetUp, so each test starts from the same rows.
    void insereDados()
    {
        usaModelosDoFonte();
        // The second location takes its state and city from a 'SAO PAULO' row of cidade. LIMIT 1
        // keeps it to one inserted row even if several cities share that name.
        norte = id("INSERT INTO sede (nome, id_estado, id_cidade, endereco, responsavel, telefone, celular) "
                   "SELECT 'SEDE NORTE', id_estado, id_cidade, 'RUA B', 'FULANO', '', '' FROM cidade "
                   "WHERE nome_cidade = 'SAO PAULO' LIMIT 1");
        judo = id("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        boxe = id("INSERT INTO modalidade (nome_modalidade) VALUES ('BOXE')");
        // SUB-13 and ADULTO belong to judo, and JUNIOR to boxe. So choosing BOXE on the screen
        // still gives a category list with rows, and DblCbCategoria is enabled for it.
        sub13 = id("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) "
                   "VALUES (:m, 'SUB-13', 10, 12)",
                   {{u":m"_s, judo}});
        adulto = id("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) "
                    "VALUES (:m, 'ADULTO', 18, 40)",
                    {{u":m"_s, judo}});
        id("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) VALUES (:m, "
           "'JUNIOR', 15, 17)",
           {{u":m"_s, boxe}});
        leveF = peso("LEVE F", "F");
        peso("PESADO M", "M");
        peso("LEVE M", "M");
        ataque =
            id("INSERT INTO posicao (id_modalidade, nome_posicao) VALUES (:m, 'ATAQUE')", {{u":m"_s, judo}});
        amarela = id("INSERT INTO graduacao (id_modalidade, nome_graduacao) VALUES (:m, 'FAIXA AMARELA')",
                     {{u":m"_s, judo}});
        // Two classes in location 1 and one in the other location. The screen's class look-up
        // lists only JUDO MANHA and JUDO NOITE.
        manha = turma("JUDO MANHA", u"1"_s);
        noite = turma("JUDO NOITE", u"1"_s);
        const QString turmaNorte = turma("JUDO NORTE", norte);
        // The first two plans go to location 1 and MENSAL NORTE to the other. That is why the plan
        // look-up shows only ANUAL and MENSAL, whatever the modality.
        mensal = id("INSERT INTO combo (nome_combo, id_sede) VALUES ('MENSAL', 1)");
        anual = id("INSERT INTO combo (nome_combo, id_sede) VALUES ('ANUAL', 1)");
        const QString mensalNorte =
            id("INSERT INTO combo (nome_combo, id_sede) VALUES ('MENSAL NORTE', :s)", {{u":s"_s, norte}});

        // ANA is female, active and on MENSAL, and is enrolled in judo once per class. The report
        // with no filter therefore lists her twice. Only the MANHA enrolment carries the weight
        // class and the graduation, so those filters give her once.
        const QString ana = aluno("ANA", "F", "SIM", mensal, u"1"_s);
        matricula(ana, judo, manha, adulto, leveF, {}, amarela);
        matricula(ana, judo, noite, adulto);
        // BRUNO is male, inactive ('NAO'), on ANUAL, in SUB-13 with the ATAQUE position. He is the
        // only row for each of those filters.
        matricula(aluno("BRUNO", "M", "NAO", anual, u"1"_s), judo, manha, sub13, {}, ataque);
        // Left out: no plan; another location; another modality.
        matricula(aluno("CAIO", "M", "SIM", {}, u"1"_s), judo, manha, adulto);
        matricula(aluno("DINO", "M", "SIM", mensalNorte, norte), judo, turmaNorte, adulto);
        matricula(aluno("EVA", "F", "SIM", mensal, u"1"_s), boxe, {}, {});
    }

    // Runs the insert and returns the new key as text, the form the members keep and the filter
    // fields take.
    QString id(const char* sql, db::Params params = {}) { return QString::number(insere(sql, params)); }

    // Every weight class is made for ADULTO of judo with a 0–99 range, so it reads those members
    // and must run after both are set. Only the name and the sex vary.
    QString peso(const char* nome, const char* sexo)
    {
        return id("INSERT INTO peso (id_categoria, id_modalidade, descricao, sexo, peso_inicial, peso_final) "
                  "VALUES (:c, :m, :n, :s, 0, 99)",
                  {{u":c"_s, adulto}, {u":m"_s, judo}, {u":n"_s, P(nome)}, {u":s"_s, P(sexo)}});
    }

    // A judo class at the given location. The period, hours and weekday are the same for all of
    // them.
    QString turma(const char* nome, const QString& sede)
    {
        return id(
            "INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, seg) "
            "VALUES (:m, :s, :n, 'MANHA', '08:00', '09:00', 'S')",
            {{u":m"_s, judo}, {u":s"_s, sede}, {u":n"_s, P(nome)}});
    }

    // The state and city are copied from a 'SAO PAULO' row. An empty plan key is bound as a typed
    // NULL Int, so the student has no plan; CAIO relies on this to fall out of the report.
    QString aluno(const char* nome, const char* sexo, const char* ativo, const QString& combo,
                  const QString& sede)
    {
        return id("INSERT INTO aluno (id_sede, nome_aluno, sexo, ativo, id_combo, id_estado, id_cidade) "
                  "SELECT :s, :n, :sexo, :a, :c, id_estado, id_cidade FROM cidade WHERE nome_cidade = 'SAO "
                  "PAULO' LIMIT 1",
                  {{u":s"_s, sede},
                   {u":n"_s, P(nome)},
                   {u":sexo"_s, P(sexo)},
                   {u":a"_s, P(ativo)},
                   {u":c"_s, combo.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(combo)}});
    }

    // Enrols a student in a modality. Every optional key left empty is stored as NULL, so the
    // defaults give an enrolment with only a category, or with none at all, as for EVA.
    void matricula(const QString& aluno, const QString& modalidade, const QString& turma,
                   const QString& categoria, const QString& peso = {}, const QString& posicao = {},
                   const QString& graduacao = {})
    {
        // An empty key becomes a NULL of type Int rather than an empty string, so the foreign-key
        // columns stay unset.
        const auto chave = [](const QString& k) {
            return k.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(k);
        };
        insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, id_categoria, id_peso, "
               "id_posicao, "
               "id_graduacao) VALUES (:a, :m, :t, :c, :p, :po, :g)",
               {{u":a"_s, aluno},
                {u":m"_s, modalidade},
                {u":t"_s, chave(turma)},
                {u":c"_s, chave(categoria)},
                {u":p"_s, chave(peso)},
                {u":po"_s, chave(posicao)},
                {u":g"_s, chave(graduacao)}});
    }

    // Keys as text, filled by insereDados. They are empty until it runs.
    QString norte, judo, boxe, sub13, adulto, leveF, ataque, amarela, manha, noite, mensal, anual;
};

// The store fixture: StoreDb prepares the database, then the enrolments are added. No screen is
// opened.
class AlunoRelatorioStoreDb : public StoreDb, public MatriculasDoRelatorio
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }
};

// The screen fixture: RegisterDb prepares the program and database, then the same enrolments are
// added.
class AlunoRelatorioDb : public RegisterDb, public MatriculasDoRelatorio
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        insereDados();
    }

    // Opens TFrmAlunoRelatorio through abreLista and makes it the active window. It returns null
    // when the screen does not open, so each test asserts on the result first.
    ui::Tela* abre()
    {
        ui::Tela* t = abreLista(21, "TFrmAlunoRelatorio");
        if (t)
            ativa(t);
        return t;
    }

    // The screen as the window the user works in: the boxes answered before may have left
    // another one active, and only the active window's controls are entered.
    static void ativa(QWidget* t)
    {
        QApplication::setActiveWindow(t);
        // The short wait lets the activation be processed before any focus change or click that
        // follows.
        QTest::qWait(5);
    }

    // Focuses a control on the active screen and waits so its focus-in handling runs. Tests use
    // this to see what entering a look-up empties or disables.
    static void entra(QWidget* t, const char* controle)
    {
        ativa(t);
        filho<QWidget>(t, controle)->setFocus();
        QTest::qWait(5);
    }

    // The row texts of a look-up, in the order the combo holds them.
    static QStringList itens(QWidget* t, const char* lookup)
    {
        QStringList l;
        auto* c = filho<ui::LookupCombo>(t, lookup);
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }

    // The names of the enabled look-ups, always in this fixed order, so a test can compare the
    // whole list at once.
    static QStringList habilitados(QWidget* t)
    {
        QStringList l;
        for (const char* nome : {"DblCbModalidade", "DblCbCategoria", "DblCbPosicao", "DblCbTurma",
                                 "DblCbCombo", "DblCbPeso", "DblCbGraduacao"})
            if (filho<QWidget>(t, nome)->isEnabled())
                l << P(nome);
        return l;
    }

    // Clicks every radio button whose text matches exactly, then waits so the click's handler
    // runs. The screen tests show that handler sends the focus back to the modality.
    static void escolhe(QWidget* t, const char* radio)
    {
        ativa(t);
        for (QRadioButton* r : t->findChildren<QRadioButton*>())
            if (r->text() == P(radio))
                r->click();
        QTest::qWait(5);
    }

    // Chooses the modality and presses Enter in it, as the desk does before anything else.
    static void modalidade(QWidget* t, const char* nome)
    {
        // Fills the modality and presses Enter in it. An empty list of boxes means the modality
        // was accepted.
        preenche(t, "DblCbModalidade", P(nome));
        EXPECT_EQ(enter(t, "DblCbModalidade"), QStringList{});
    }

    // Presses BtnGerar while the pending boxes are answered, and returns their texts. An empty
    // list means the report ran without any message.
    static QStringList gera(QWidget* t)
    {
        RespondeModais respostas;
        clicaBotao(t, "BtnGerar");
        return respostas.textos();
    }

    // The student names printed, one per line of the report.
    static QStringList alunosImpressos(const QString& texto)
    {
        QStringList nomes;
        // Anchored at each line start through MultilineOption, with \b after the name. Only the
        // five fixture names count, so header text such as "TODAS AS TURMAS" adds nothing.
        static const QRegularExpression linha(u"^\\s*(ANA|BRUNO|CAIO|DINO|EVA)\\b"_s,
                                              QRegularExpression::MultilineOption);
        for (auto it = linha.globalMatch(texto); it.hasNext();)
            nomes << it.next().captured(1);
        return nomes;
    }
};

TEST_F(AlunoRelatorioStoreDb, EachEnrolmentOfTheLocationWithAPlanPassesTheFiltersChosen)
{
    // The report query built by the store, run directly against the test database with no screen.
    students::AlunoRelatorioStore store(testDb(), funcoes, sessao);
    // Every case starts from a filter on judo and applies only its own change, so the other fields
    // stay at their defaults.
    const auto filtro = [this](auto&& muda) {
        FiltroAlunoRelatorio f;
        f.idModalidade = judo;
        muda(f);
        return f;
    };
    struct Caso
    {
        const char* descricao;
        FiltroAlunoRelatorio filtro;
        QStringList esperados;
    };
    // The expected lists are in the order the query returns its rows, with ANA's two enrolments
    // before BRUNO.
    const Caso casos[] = {
        {"no filter: a student in two classes twice", filtro([](auto&) {}), {u"ANA"_s, u"ANA"_s, u"BRUNO"_s}},
        {"one class", filtro([&](auto& f) { f.idTurma = noite; }), {u"ANA"_s}},
        {"another class", filtro([&](auto& f) { f.idTurma = manha; }), {u"ANA"_s, u"BRUNO"_s}},
        {"category", filtro([&](auto& f) { f.idCategoria = sub13; }), {u"BRUNO"_s}},
        {"position", filtro([&](auto& f) { f.idPosicao = ataque; }), {u"BRUNO"_s}},
        {"plan", filtro([&](auto& f) { f.idCombo = anual; }), {u"BRUNO"_s}},
        {"weight class", filtro([&](auto& f) { f.idPeso = leveF; }), {u"ANA"_s}},
        {"graduation", filtro([&](auto& f) { f.idGraduacao = amarela; }), {u"ANA"_s}},
        {"female", filtro([](auto& f) { f.sexo = SexoRelatorio::Feminino; }), {u"ANA"_s, u"ANA"_s}},
        {"male", filtro([](auto& f) { f.sexo = SexoRelatorio::Masculino; }), {u"BRUNO"_s}},
        {"active", filtro([](auto& f) { f.status = StatusRelatorio::Ativo; }), {u"ANA"_s, u"ANA"_s}},
        {"inactive is NAO", filtro([](auto& f) { f.status = StatusRelatorio::Inativo; }), {u"BRUNO"_s}},
        {"filters together",
         filtro([&](auto& f) {
             // Together these match nobody: BRUNO is in MANHA and male but inactive, CAIO has no
             // plan, and DINO is in another location.
             f.idTurma = manha;
             f.sexo = SexoRelatorio::Masculino;
             f.status = StatusRelatorio::Ativo;
         }),
         {}},
    };
    for (const Caso& c : casos) {
        // Turns the store's query into a Dataset and reads nome_aluno row by row, keeping
        // duplicates.
        const reports::Dataset linhas = reports::Dataset::fromConsulta(testDb(), store.relatorio(c.filtro));
        QStringList nomes;
        for (int i = 0; i < linhas.rowCount(); ++i)
            nomes << linhas.value(i, u"nome_aluno"_s).toString();
        EXPECT_EQ(nomes, c.esperados) << c.descricao;
    }
}

TEST_F(AlunoRelatorioDb, TheLookUpsHangOnTheModalityAndTheWeightClassesOnCategoryAndSexAtEnter)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    // Before a modality is chosen, only the modality look-up can be used. Enter in it while empty
    // brings the "Preencha a modalidade" box.
    EXPECT_EQ(habilitados(t), QStringList{u"DblCbModalidade"_s});
    EXPECT_EQ(enter(t, "DblCbModalidade"), QStringList{u"Preencha a modalidade"_s});

    // BOXE has only a category (JUNIOR), so the class, position, weight and graduation look-ups
    // stay disabled. The plan look-up is enabled because it lists the location's plans, not the
    // modality's.
    modalidade(t, "BOXE");
    EXPECT_EQ(habilitados(t), (QStringList{u"DblCbModalidade"_s, u"DblCbCategoria"_s, u"DblCbCombo"_s}))
        << "only the lists with rows";
    EXPECT_EQ(itens(t, "DblCbCombo"), (QStringList{u"ANUAL"_s, u"MENSAL"_s})) << "the location's plans";
    // For JUDO six look-ups are enabled; the weight look-up stays disabled until Enter in the
    // category.
    modalidade(t, "JUDO");
    EXPECT_EQ(habilitados(t), (QStringList{u"DblCbModalidade"_s, u"DblCbCategoria"_s, u"DblCbPosicao"_s,
                                           u"DblCbTurma"_s, u"DblCbCombo"_s, u"DblCbGraduacao"_s}));
    EXPECT_EQ(itens(t, "DblCbTurma"), (QStringList{u"JUDO MANHA"_s, u"JUDO NOITE"_s}));
    // Entering the modality again disables every other look-up.
    entra(t, "DblCbModalidade");
    EXPECT_EQ(habilitados(t), QStringList{u"DblCbModalidade"_s}) << "entering the modality";
    // A choice made with the mouse reads the lists at once; any key typed then empties them.
    auto* lookupModalidade = filho<ui::LookupCombo>(t, "DblCbModalidade");
    // Setting the index and emitting activated is how the test reproduces a mouse choice, which
    // fills the lists without Enter.
    lookupModalidade->setCurrentIndex(lookupModalidade->findText(u"JUDO"_s));
    emit lookupModalidade->activated(lookupModalidade->currentIndex());
    // Six: every look-up except the weight classes.
    EXPECT_EQ(habilitados(t).size(), 6);
    QTest::keyClick(lookupModalidade, Qt::Key_F12);
    EXPECT_EQ(habilitados(t), QStringList{u"DblCbModalidade"_s}) << "a key typed in the modality";
    EXPECT_TRUE(lookupModalidade->vazio()) << "F12 empties it";

    struct Caso
    {
        const char* sexo;
        QStringList pesos;
    };
    const Caso casos[] = {
        {"FEMININO", {u"LEVE F"_s}},
        {"MASCULINO", {u"LEVE M"_s, u"PESADO M"_s}},
        {"TODOS", {u"LEVE F"_s, u"LEVE M"_s, u"PESADO M"_s}},
    };
    // escolhe sends the focus to the modality, which empties the look-ups. So the modality and the
    // category are filled again before the Enter that reads the weight classes for that sex.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sexo);
        modalidade(t, "JUDO");
        preenche(t, "DblCbCategoria", u"ADULTO"_s);
        escolhe(t, c.sexo);
        EXPECT_EQ(habilitados(t), QStringList{u"DblCbModalidade"_s})
            << "the choice sends the focus to the modality";
        modalidade(t, "JUDO");
        preenche(t, "DblCbCategoria", u"ADULTO"_s);
        EXPECT_EQ(enter(t, "DblCbCategoria"), QStringList{});
        EXPECT_EQ(itens(t, "DblCbPeso"), c.pesos);
        EXPECT_TRUE(filho<QWidget>(t, "DblCbPeso")->isEnabled());
    }
    // Entering the category again disables the weight look-up.
    entra(t, "DblCbCategoria");
    EXPECT_FALSE(filho<QWidget>(t, "DblCbPeso")->isEnabled())
        << "entering the category empties the weight classes";

    // F12 empties a look-up that has a value, here the class.
    preenche(t, "DblCbTurma", u"JUDO NOITE"_s);
    filho<QWidget>(t, "DblCbTurma")->setFocus();
    QTest::keyClick(filho<QWidget>(t, "DblCbTurma"), Qt::Key_F12);
    EXPECT_TRUE(filho<ui::LookupCombo>(t, "DblCbTurma")->vazio());
}

TEST_F(AlunoRelatorioDb, TheReportPrintsTheChosenGroupingAndF12BringsBackTheAllValuesText)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    // Without a modality, generating stops at the same box as Enter in the empty modality.
    EXPECT_EQ(gera(t), QStringList{u"Preencha a modalidade"_s});

    // NOITE holds only ANA, who is active, so INATIVO with that class finds no rows and gives the
    // no-data box.
    escolhe(t, "INATIVO");
    modalidade(t, "JUDO");
    preenche(t, "DblCbTurma", u"JUDO NOITE"_s);
    EXPECT_EQ(gera(t), QStringList{u"Não há dados para o agrupamento escolhido"_s});

    // Each radio choice sends the focus back to the modality, emptying the look-ups, so they are
    // filled again after it.
    escolhe(t, "TODOS");
    modalidade(t, "JUDO");
    preenche(t, "DblCbTurma", u"JUDO NOITE"_s);
    preenche(t, "DblCbCombo", u"MENSAL"_s);
    // The screen as it stood for the page below: the guide shows the two together.
    salvaCaptura(t, u"aluno_relatorio"_s);
    EXPECT_EQ(gera(t), QStringList{});
    // imprimeEmPdf returns the printed report as text, which the checks below search.
    const QString comTurma = imprimeEmPdf(t, u"aluno_agrupado_turma"_s);
    QTest::qWait(10);
    EXPECT_EQ(alunosImpressos(comTurma), QStringList{u"ANA"_s});
    // The class that was chosen is printed by name. Each look-up left empty prints its all-values
    // text.
    for (const char* texto :
         {"RELATÓRIO DE ALUNOS - AGRUPADO", "AGRUPAMENTO SELECIONADO", "SEDE PRINCIPAL", "JUDO NOITE",
          "TODAS AS CATEGORIAS", "TODAS AS GRADUAÇÕES", "TODAS AS POSIÇÕES", "TODOS OS PESOS"})
        EXPECT_TRUE(comTurma.contains(P(texto))) << texto;
    // A look-up with a value prints no all-values text.
    EXPECT_FALSE(comTurma.contains(u"TODAS AS TURMAS"_s));
    EXPECT_FALSE(comTurma.contains(u"TODOS OS COMBOS"_s));
    EXPECT_TRUE(QRegularExpression(u"MODALIDADE :\\s+JUDO"_s).match(comTurma).hasMatch())
        << comTurma.toStdString();
    EXPECT_TRUE(QRegularExpression(u"STATUS:\\s+TODOS"_s).match(comTurma).hasMatch());

    // F12 empties the class and plan look-ups, so their all-values texts come back.
    for (const char* lookup : {"DblCbTurma", "DblCbCombo"}) {
        filho<QWidget>(t, lookup)->setFocus();
        QTest::keyClick(filho<QWidget>(t, lookup), Qt::Key_F12);
    }
    EXPECT_EQ(gera(t), QStringList{});
    const QString todas = imprimeEmPdf(t, u"aluno_agrupado_todas"_s);
    QTest::qWait(10);
    EXPECT_EQ(alunosImpressos(todas), (QStringList{u"ANA"_s, u"ANA"_s, u"BRUNO"_s}));
    EXPECT_TRUE(todas.contains(u"TODAS AS TURMAS"_s));
    EXPECT_TRUE(todas.contains(u"TODOS OS COMBOS"_s));

    // Only BRUNO is inactive among the location's judo enrolments that have a plan.
    escolhe(t, "INATIVO");
    modalidade(t, "JUDO");
    EXPECT_EQ(gera(t), QStringList{});
    const QString inativos = imprimeEmPdf(t, u"aluno_agrupado_inativos"_s);
    EXPECT_EQ(alunosImpressos(inativos), QStringList{u"BRUNO"_s});
    EXPECT_TRUE(QRegularExpression(u"STATUS:\\s+INATIVO"_s).match(inativos).hasMatch());
}

} // namespace
} // namespace tervano::test
