// The ranking: each student's points in one modality and period, counted once however many
// enrolments the student has, narrowed by standing in that modality; the screen's checks and
// the printed grouping.
#include "events/store/rankingstore.h"
#include "reports/engine/dataset.h"
#include "reports/ui/reportpreview.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"

#include <QRadioButton>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using events::FiltroRanking;
using events::SexoRanking;
using events::StatusRanking;

// The period used by every store and screen case is the thirty-one days of January 2026. The
// screen cases type it as 01012026 and 31012026.
const QDate kInicio(2026, 1, 1);
const QDate kFim(2026, 1, 31);

// The modalities, students and awards, for the store and the screen cases alike.
class DadosRanking : public AjudasDoBanco
{
protected:
    // Seeds two modalities, judo's category, weight, graduation and position, five award kinds and
    // seven students, each case exercising one rule of the ranking. Expected judo totals for
    // location 1 are ANA 10+10+5 = 25, BRUNO 25, CAIO 10+10 = 20, EVA 10 and FABIO 1234.50. DINO
    // belongs to the second location and GIL has no judo enrolment, so neither is ever ranked
    // there.
    void insereDados()
    {
        // DINO is enrolled here. His judo awards (1234.50 + 10) would top the ranking if the
        // location were not part of the filter.
        const QString norte = QString::number(insereOutraSede());
        judo = id("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        boxe = id("INSERT INTO modalidade (nome_modalidade) VALUES ('BOXE')");
        adulto = categoria("ADULTO", judo);
        sub13 = categoria("SUB-13", judo);
        junior = categoria("JUNIOR", boxe);
        leveF =
            id("INSERT INTO peso (id_categoria, id_modalidade, descricao, sexo, peso_inicial, peso_final) "
               "VALUES (:c, :m, 'LEVE F', 'F', 0, 99)",
               {{u":c"_s, adulto}, {u":m"_s, judo}});
        preta = id("INSERT INTO graduacao (id_modalidade, nome_graduacao) VALUES (:m, 'FAIXA PRETA')",
                   {{u":m"_s, judo}});
        ataque =
            id("INSERT INTO posicao (id_modalidade, nome_posicao) VALUES (:m, 'ATAQUE')", {{u":m"_s, judo}});
        // OURO and PRATA are worth the same 10.00, so a total only tells how many of them a
        // student got, not which.
        const QString ouro = pontuacao("OURO", "10.00");
        const QString prata = pontuacao("PRATA", "10.00");
        bronze = pontuacao("BRONZE", "5.00");
        // No student is ever given this kind, which gives the case of a chosen kind with no rows
        // at all.
        nunca = pontuacao("RECORDE", "3.00");
        // A value with cents and above a thousand, so the printed report has to show both its
        // thousands dot and its decimal comma (1.234,50).
        const QString campeao = pontuacao("CAMPEAO", "1234.50");

        const QString ana = aluno("ANA", "F", "SIM", u"1"_s);
        matricula(ana, judo, adulto, leveF, preta);
        premia(ana, judo, {ouro, prata, bronze}, kInicio.addDays(10));
        // Two enrolments in the modality, both with the category: the awards still count once.
        const QString bruno = aluno("BRUNO", "M", "SIM", u"1"_s);
        matricula(bruno, judo, adulto);
        matricula(bruno, judo, adulto, {}, {}, ataque);
        premia(bruno, judo, {ouro, prata, bronze}, kInicio.addDays(3));
        // Both ends of the period count, the days beyond them do not.
        const QString caio = aluno("CAIO", "M", "NAO", u"1"_s);
        matricula(caio, judo, sub13);
        // Awards dated exactly on kInicio and kFim are inside the period. The two bronzes, one day
        // before and one day after, must drop out, leaving CAIO at 20.
        premia(caio, judo, {ouro}, kInicio);
        premia(caio, judo, {prata}, kFim);
        premia(caio, judo, {bronze}, kInicio.addDays(-1));
        premia(caio, judo, {bronze}, kFim.addDays(1));
        // Her boxing enrolment holds the junior category and the black belt, and a boxing award.
        const QString eva = aluno("EVA", "F", "SIM", u"1"_s);
        matricula(eva, judo, sub13);
        // EVA holds the black belt only in her boxing enrolment, so filtering judo by that
        // graduation must not pick her up.
        matricula(eva, boxe, junior, {}, preta);
        premia(eva, judo, {ouro}, kInicio.addDays(5));
        premia(eva, boxe, {bronze}, kInicio.addDays(5));
        const QString fabio = aluno("FABIO", "M", "SIM", u"1"_s);
        matricula(fabio, judo, adulto);
        premia(fabio, judo, {campeao}, kInicio.addDays(20));
        const QString dino = aluno("DINO", "M", "SIM", norte);
        matricula(dino, judo, adulto);
        premia(dino, judo, {campeao, ouro}, kInicio.addDays(2));
        // Awards without an enrolment in the modality (left it) are not ranked.
        const QString gil = aluno("GIL", "M", "SIM", u"1"_s);
        matricula(gil, boxe, junior);
        // The award row is for judo while GIL's only enrolment is boxing.
        premia(gil, judo, {ouro}, kInicio.addDays(2));
    }

    // Runs the insert and returns the new row's key as text, since the fixture fields and the
    // filter fields both carry keys as strings.
    QString id(const char* sql, db::Params params = {}) { return QString::number(insere(sql, params)); }

    QString categoria(const char* nome, const QString& modalidade)
    {
        return id("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) VALUES "
                  "(:m, :n, 0, 99)",
                  {{u":m"_s, modalidade}, {u":n"_s, P(nome)}});
    }

    // Every kind is attached to judo in the pontuacao table. The modality of an award comes from
    // its aluno_pontuacao row, which is how EVA's bronze counts in boxing.
    QString pontuacao(const char* nome, const char* valor)
    {
        return id("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, :n, :v)",
                  {{u":m"_s, judo}, {u":n"_s, P(nome)}, {u":v"_s, P(valor)}});
    }

    // State and city are copied from the first city named SAO PAULO. If no such city exists, the
    // SELECT yields no row and no student is inserted.
    QString aluno(const char* nome, const char* sexo, const char* ativo, const QString& sede)
    {
        return id("INSERT INTO aluno (id_sede, nome_aluno, sexo, ativo, id_estado, id_cidade) "
                  "SELECT :s, :n, :sexo, :a, id_estado, id_cidade FROM cidade WHERE nome_cidade = 'SAO "
                  "PAULO' LIMIT 1",
                  {{u":s"_s, sede}, {u":n"_s, P(nome)}, {u":sexo"_s, P(sexo)}, {u":a"_s, P(ativo)}});
    }

    // Category is always given. Weight, graduation and position default to empty and are then
    // stored as NULL.
    void matricula(const QString& aluno, const QString& modalidade, const QString& categoria,
                   const QString& peso = {}, const QString& graduacao = {}, const QString& posicao = {})
    {
        const auto chave = [](const QString& k) {
            // An empty key becomes an Int-typed QVariant holding no value, so the column receives
            // NULL rather than an empty string.
            return k.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(k);
        };
        insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_categoria, id_peso, id_graduacao, "
               "id_posicao) "
               "VALUES (:a, :m, :c, :p, :g, :po)",
               {{u":a"_s, aluno},
                {u":m"_s, modalidade},
                {u":c"_s, chave(categoria)},
                {u":p"_s, chave(peso)},
                {u":g"_s, chave(graduacao)},
                {u":po"_s, chave(posicao)}});
    }

    // Writes one award row per listed kind, all on the same day. A kind listed twice would be
    // counted twice.
    void premia(const QString& aluno, const QString& modalidade, const QStringList& tipos, const QDate& dia)
    {
        for (const QString& tipo : tipos)
            insere("INSERT INTO aluno_pontuacao (id_aluno, id_modalidade, id_pontuacao, data_pontuacao) "
                   "VALUES (:a, :m, :p, :d)",
                   {{u":a"_s, aluno}, {u":m"_s, modalidade}, {u":p"_s, tipo}, {u":d"_s, dia}});
    }

    // Keys of the rows the cases filter by. They are filled by insereDados before any test body
    // runs.
    QString judo, boxe, adulto, sub13, junior, leveF, preta, ataque, bronze, nunca;
};

// Store cases use the test database and the shared rows, with no screen.
class RankingStoreDb : public StoreDb, public DadosRanking
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first because the fixture rows go into the database it prepares.
        StoreDb::SetUp();
        insereDados();
    }
};

class RankingDb : public RegisterDb, public DadosRanking
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        usaModelosDoFonte();
        insereDados();
    }

    ui::Tela* abre()
    {
        // Returns null when the screen does not open. Each test asserts on the result before using
        // it.
        ui::Tela* t = abreLista(43, "TFrmRankingRelatorio");
        if (t) {
            // Makes the screen the active window, so that the focus checks read the focus the
            // screen itself sets.
            QApplication::setActiveWindow(t);
            QTest::qWait(5);
        }
        return t;
    }

    static QStringList gera(QWidget* t)
    {
        // Created before the click, so every message Gerar shows is collected. An empty result
        // means the report was produced without complaint.
        RespondeModais respostas;
        clicaBotao(t, "BtnGerar");
        QTest::qWait(5);
        return respostas.textos();
    }

    static QStringList itens(QWidget* t, const char* lookup)
    {
        QStringList l;
        // Item texts are returned in the combo's own order, so the checks also cover how the
        // screen sorts and labels the look-up.
        auto* c = filho<ui::LookupCombo>(t, lookup);
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }

    // The students ranked in the order printed, each with its total as the report shows it.
    static QStringList ranqueados(const QString& texto)
    {
        QStringList l;
        // Keeps only the lines that hold a fixture name followed by a number; MultilineOption lets
        // ^ and $ bound each line of the PDF text. Dots and commas are accepted because the report
        // prints totals such as 1.234,50.
        static const QRegularExpression linha(u"^\\s*(ANA|BRUNO|CAIO|DINO|EVA|FABIO|GIL) +([0-9.,]+)\\s*$"_s,
                                              QRegularExpression::MultilineOption);
        for (auto it = linha.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            // Each entry reads "NAME total", e.g. "FABIO 1.234,50".
            l << m.captured(1) + u' ' + m.captured(2);
        }
        return l;
    }
};

TEST_F(RankingStoreDb, EachStudentsAwardsInTheModalityAndPeriodAddUpOnceHighestFirst)
{
    // The session is at location 1, which leaves out DINO of the other location in every case.
    const Session sessao = sessaoNaSede(u"1"_s);
    events::RankingStore store(testDb(), sessao);
    // Each case starts from January 2026 and judo, and its lambda changes only the field that case
    // is about.
    const auto filtro = [this](auto&& muda) {
        FiltroRanking f;
        f.dataInicial = kInicio;
        f.dataFinal = kFim;
        f.idModalidade = judo;
        muda(f);
        return f;
    };
    struct Caso
    {
        const char* descricao;
        FiltroRanking filtro;
        QStringList esperados;
    };
    // In the default case, ANA and BRUNO tie at 25 and come out ordered by name. Total descending
    // is the first key.
    const Caso casos[] = {
        {"every student of the location enrolled in the modality; equal totals by name",
         filtro([](auto&) {}),
         {u"FABIO 1234.50"_s, u"ANA 25.00"_s, u"BRUNO 25.00"_s, u"CAIO 20.00"_s, u"EVA 10.00"_s}},
        {"female", filtro([](auto& f) { f.sexo = SexoRanking::Feminino; }), {u"ANA 25.00"_s, u"EVA 10.00"_s}},
        {"male",
         filtro([](auto& f) { f.sexo = SexoRanking::Masculino; }),
         {u"FABIO 1234.50"_s, u"BRUNO 25.00"_s, u"CAIO 20.00"_s}},
        {"inactive", filtro([](auto& f) { f.status = StatusRanking::Inativo; }), {u"CAIO 20.00"_s}},
        {"active",
         filtro([](auto& f) { f.status = StatusRanking::Ativo; }),
         {u"FABIO 1234.50"_s, u"ANA 25.00"_s, u"BRUNO 25.00"_s, u"EVA 10.00"_s}},
        {"one kind: the days beyond the period left out",
         filtro([&](auto& f) { f.idPontuacao = bronze; }),
         {u"ANA 5.00"_s, u"BRUNO 5.00"_s}},
        {"a kind nobody earned", filtro([&](auto& f) { f.idPontuacao = nunca; }), {}},
        {"the first day alone", filtro([](auto& f) { f.dataFinal = kInicio; }), {u"CAIO 10.00"_s}},
        {"category", filtro([&](auto& f) { f.idCategoria = sub13; }), {u"CAIO 20.00"_s, u"EVA 10.00"_s}},
        {"a category held only in another modality", filtro([&](auto& f) { f.idCategoria = junior; }), {}},
        {"a graduation held also in another modality",
         filtro([&](auto& f) { f.idGraduacao = preta; }),
         {u"ANA 25.00"_s}},
        {"weight class", filtro([&](auto& f) { f.idPeso = leveF; }), {u"ANA 25.00"_s}},
        {"position of one of two enrolments",
         filtro([&](auto& f) { f.idPosicao = ataque; }),
         {u"BRUNO 25.00"_s}},
        {"another modality", filtro([&](auto& f) { f.idModalidade = boxe; }), {u"EVA 5.00"_s}},
    };
    // Worked cases follow. With bronze alone, only ANA 5 and BRUNO 5 remain, because CAIO's
    // bronzes lie outside January and EVA's is a boxing award. With position ATAQUE, held by only
    // one of BRUNO's two enrolments, BRUNO still gets 25 and not 50. With boxing, only EVA's 5
    // counts; GIL's award is a judo one.
    for (const Caso& c : casos) {
        // The total is read as a double and printed with two decimals, so the numeric type the
        // query returns does not change the compared strings.
        const reports::Dataset linhas = reports::Dataset::fromConsulta(testDb(), store.ranking(c.filtro));
        QStringList obtidos;
        for (int i = 0; i < linhas.rowCount(); ++i)
            obtidos << linhas.value(i, u"nome_aluno"_s).toString() + u' ' +
                           QString::number(linhas.value(i, u"total"_s).toDouble(), 'f', 2);
        EXPECT_EQ(obtidos, c.esperados) << c.descricao;
    }
}

TEST_F(RankingDb, TheScreenChecksInOrderAndReadsNothingUntilTheyPass)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    // Category items read "name - modality" for both modalities, ordered by name. The weight item
    // adds the sex in words and its category.
    EXPECT_EQ(itens(t, "DblCbCategoria"),
              (QStringList{u"ADULTO - JUDO"_s, u"JUNIOR - BOXE"_s, u"SUB-13 - JUDO"_s}));
    EXPECT_EQ(itens(t, "DblCbPeso"), QStringList{u"LEVE F - FEMININO - ADULTO"_s});
    // The screen opens with focus on the first date.
    EXPECT_EQ(t->focusWidget(), filho<QWidget>(t, "EdtDataInicial"));

    struct Caso
    {
        const char *inicial, *final, *modalidade, *pontuacao;
        const char* mensagem;
        const char* foco;
    };
    // The rows follow the order of the checks: each fills every earlier field validly and breaks
    // the next one, so the message and the focus show which check ran. 31022026 and 32012026 are
    // well formed but impossible dates. The last two rows pass every check and find no award
    // (RECORDE, then March).
    const Caso casos[] = {
        {"", "", "JUDO", "", "Preencha a data inicial", "EdtDataInicial"},
        {"31022026", "31012026", "JUDO", "", "Data inválida", "EdtDataInicial"},
        {"01012026", "", "JUDO", "", "Preencha a data final", "EdtDataFinal"},
        {"01012026", "32012026", "JUDO", "", "Data inválida", "EdtDataFinal"},
        {"01012026", "31012026", "", "", "Preencha a modalidade", "DblCbModalidade"},
        {"01012026", "31012026", "JUDO", "RECORDE", "Não há dados para o agrupamento escolhido", "BtnGerar"},
        {"01032026", "31032026", "JUDO", "", "Não há dados para o agrupamento escolhido", "BtnGerar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.inicial) + " " + c.final + " " + c.modalidade + " " + c.pontuacao);
        preenche(t, "EdtDataInicial", P(c.inicial));
        preenche(t, "EdtDataFinal", P(c.final));
        preenche(t, "DblCbModalidade", P(c.modalidade));
        preenche(t, "DblCbNomePontuacao", P(c.pontuacao));
        // Focus is moved to Gerar first, so the focus check proves that the screen moved it back
        // to the failing field.
        filho<QWidget>(t, "BtnGerar")->setFocus();
        EXPECT_EQ(gera(t), QStringList{P(c.mensagem)});
        // No preview is created while any check fails or when there is nothing to print.
        EXPECT_EQ(t->findChild<reports::ReportPreview*>(), nullptr);
        QWidget* foco = t->focusWidget();
        // A look-up may hand focus to an inner editor, so the parent of the focused widget is
        // accepted as well.
        EXPECT_TRUE(foco &&
                    (foco->objectName() == P(c.foco) || foco->parentWidget()->objectName() == P(c.foco)))
            << (foco ? foco->objectName().toStdString() : "no focus");
    }

    // Enter: the empty fields refuse it, the position goes on to Gerar.
    preenche(t, "EdtDataInicial", {});
    // Enter on an empty required field shows the same message as Gerar.
    EXPECT_EQ(enter(t, "EdtDataInicial"), QStringList{u"Preencha a data inicial"_s});
    preenche(t, "EdtDataFinal", {});
    EXPECT_EQ(enter(t, "EdtDataFinal"), QStringList{u"Preencha a data final"_s});
    preenche(t, "DblCbModalidade", {});
    EXPECT_EQ(enter(t, "DblCbModalidade"), QStringList{u"Preencha a modalidade"_s});
    // The position look-up is optional. Enter on it, empty, shows nothing and moves focus on to
    // Gerar.
    EXPECT_EQ(enter(t, "DblCbPosicao"), QStringList{});
    EXPECT_EQ(t->focusWidget(), filho<QWidget>(t, "BtnGerar"));

    // F12 empties a look-up.
    preenche(t, "DblCbNomePontuacao", u"OURO"_s);
    filho<QWidget>(t, "DblCbNomePontuacao")->setFocus();
    // F12 is sent to the look-up that holds a chosen kind.
    QTest::keyClick(filho<QWidget>(t, "DblCbNomePontuacao"), Qt::Key_F12);
    EXPECT_TRUE(filho<ui::LookupCombo>(t, "DblCbNomePontuacao")->vazio());
    salvaCaptura(t, u"TFrmRankingRelatorio"_s);
}

TEST_F(RankingDb, TheReportPrintsTheRankingAndTheChosenGrouping)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    preenche(t, "EdtDataInicial", u"01012026"_s);
    preenche(t, "EdtDataFinal", u"31012026"_s);
    preenche(t, "DblCbModalidade", u"JUDO"_s);
    // All checks pass here, so no message appears and the report is ready to print.
    EXPECT_EQ(gera(t), QStringList{});
    const QString todos = imprimeEmPdf(t, u"ranking"_s);
    // The PDF prints totals in Brazilian format, with a thousands dot and a decimal comma, unlike
    // the store test's 1234.50.
    EXPECT_EQ(ranqueados(todos), (QStringList{u"FABIO 1.234,50"_s, u"ANA 25,00"_s, u"BRUNO 25,00"_s,
                                              u"CAIO 20,00"_s, u"EVA 10,00"_s}))
        << todos.toStdString();
    // With no optional filter chosen, each grouping field prints its "all" wording, and the header
    // names the active location.
    for (const char* texto :
         {"RELATÓRIO DE RANKING", "AGRUPAMENTO SELECIONADO", "SEDE PRINCIPAL", "TODAS AS PONTUAÇÕES",
          "TODAS AS CATEGORIAS", "TODAS AS GRADUAÇÕES", "TODOS OS PESOS", "TODAS AS POSIÇÕES"})
        EXPECT_TRUE(todos.contains(P(texto))) << texto;
    // Each pattern allows any spacing between a label and its value. The last one checks that some
    // printed date appears.
    for (const char* padrao :
         {"MODALIDADE :\\s+JUDO", "SEXO:\\s+TODOS", "STATUS:\\s+TODOS", "DATA INICIAL :\\s+01/01/2026",
          "DATA FINAL :\\s+31/01/2026", "ALUNO\\s+PONTUAÇÃO",
          "Data: "
          "\\d\\d/\\d\\d/\\d{4}"})
        EXPECT_TRUE(QRegularExpression(P(padrao)).match(todos).hasMatch()) << padrao;

    // The header prints the names of the choices, not the texts of the look-ups.
    preenche(t, "DblCbCategoria", u"ADULTO"_s);
    preenche(t, "DblCbPeso", u"LEVE F"_s);
    preenche(t, "DblCbGraduacao", u"FAIXA PRETA"_s);
    // Ticks the radio buttons labelled FEMININO and ATIVO. Checking one of them unticks its
    // siblings in the same group.
    for (QRadioButton* r : t->findChildren<QRadioButton*>())
        if (r->text() == u"FEMININO"_s || r->text() == u"ATIVO"_s)
            r->setChecked(true);
    EXPECT_EQ(gera(t), QStringList{});
    const QString escolhidos = imprimeEmPdf(t, u"ranking_escolhido"_s);
    // Only ANA matches ADULTO, LEVE F, the black belt in judo, sex F and active standing together.
    EXPECT_EQ(ranqueados(escolhidos), QStringList{u"ANA 25,00"_s}) << escolhidos.toStdString();
    for (const char* padrao :
         {"CATEGORIA :\\s+ADULTO\\s", "TABELA DE PESO:\\s+LEVE F\\s", "GRADUAÇÃO:\\s+FAIXA PRETA",
          "SEXO:\\s+FEMININO", "STATUS:\\s+ATIVO", "TODAS AS PONTUAÇÕES", "TODAS AS POSIÇÕES"})
        EXPECT_TRUE(QRegularExpression(P(padrao)).match(escolhidos).hasMatch()) << padrao;
    // The look-up texts such as "ADULTO - JUDO" and "LEVE F - FEMININO - ADULTO" must not reach
    // the header; only the bare names are printed.
    EXPECT_FALSE(escolhidos.contains(u"ADULTO - JUDO"_s));
    EXPECT_FALSE(escolhidos.contains(u"FEMININO - ADULTO"_s));
}

} // namespace
} // namespace tervano::test
