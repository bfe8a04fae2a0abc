// The ranking: each student's points in one modality and period, counted once however many
// enrolments the student has, narrowed by standing in that modality; the screen's checks and
// the printed grouping.
#include "events/store/rankingstore.h"
#include "reports/engine/dataset.h"
#include "reports/ui/reportpreview.h"
#include "tests/registers/registerfixture.h"
#include "tests/registers/sedefixture.h"
#include "tests/support/captura.h"

#include <QRadioButton>
#include <QRegularExpression>

namespace tervano::test {
namespace {

using events::FiltroRanking;
using events::SexoRanking;
using events::StatusRanking;

const QDate kInicio(2026, 1, 1);
const QDate kFim(2026, 1, 31);

class RankingDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        usaModelosDoFonte();
        const QString norte = QString::number(insereOutraSede());
        judo = id("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        boxe = id("INSERT INTO modalidade (nome_modalidade) VALUES ('BOXE')");
        adulto = categoria("ADULTO", judo);
        sub13 = categoria("SUB-13", judo);
        junior = categoria("JUNIOR", boxe);
        leveF =
            id("INSERT INTO peso (id_categoria, id_modalidade, descricao, sexo, peso_inicial, peso_final) "
               "VALUES (:c, :m, 'LEVE F', 'F', 0, 99)",
               {{P(":c"), adulto}, {P(":m"), judo}});
        preta = id("INSERT INTO graduacao (id_modalidade, nome_graduacao) VALUES (:m, 'FAIXA PRETA')",
                   {{P(":m"), judo}});
        ataque =
            id("INSERT INTO posicao (id_modalidade, nome_posicao) VALUES (:m, 'ATAQUE')", {{P(":m"), judo}});
        const QString ouro = pontuacao("OURO", "10.00");
        const QString prata = pontuacao("PRATA", "10.00");
        bronze = pontuacao("BRONZE", "5.00");
        nunca = pontuacao("RECORDE", "3.00");
        const QString campeao = pontuacao("CAMPEAO", "1234.50");

        const QString ana = aluno("ANA", "F", "SIM", P("1"));
        matricula(ana, judo, adulto, leveF, preta);
        premia(ana, judo, {ouro, prata, bronze}, kInicio.addDays(10));
        // Two enrolments in the modality, both with the category: the awards still count once.
        const QString bruno = aluno("BRUNO", "M", "SIM", P("1"));
        matricula(bruno, judo, adulto);
        matricula(bruno, judo, adulto, {}, {}, ataque);
        premia(bruno, judo, {ouro, prata, bronze}, kInicio.addDays(3));
        // Both ends of the period count, the days beyond them do not.
        const QString caio = aluno("CAIO", "M", "NAO", P("1"));
        matricula(caio, judo, sub13);
        premia(caio, judo, {ouro}, kInicio);
        premia(caio, judo, {prata}, kFim);
        premia(caio, judo, {bronze}, kInicio.addDays(-1));
        premia(caio, judo, {bronze}, kFim.addDays(1));
        // Her boxing enrolment holds the junior category and the black belt, and a boxing award.
        const QString eva = aluno("EVA", "F", "SIM", P("1"));
        matricula(eva, judo, sub13);
        matricula(eva, boxe, junior, {}, preta);
        premia(eva, judo, {ouro}, kInicio.addDays(5));
        premia(eva, boxe, {bronze}, kInicio.addDays(5));
        const QString fabio = aluno("FABIO", "M", "SIM", P("1"));
        matricula(fabio, judo, adulto);
        premia(fabio, judo, {campeao}, kInicio.addDays(20));
        const QString dino = aluno("DINO", "M", "SIM", norte);
        matricula(dino, judo, adulto);
        premia(dino, judo, {campeao, ouro}, kInicio.addDays(2));
        // Awards without an enrolment in the modality (left it) are not ranked.
        const QString gil = aluno("GIL", "M", "SIM", P("1"));
        matricula(gil, boxe, junior);
        premia(gil, judo, {ouro}, kInicio.addDays(2));
    }

    QString id(const char* sql, db::Params params = {}) { return QString::number(insere(sql, params)); }

    QString categoria(const char* nome, const QString& modalidade)
    {
        return id("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) VALUES "
                  "(:m, :n, 0, 99)",
                  {{P(":m"), modalidade}, {P(":n"), P(nome)}});
    }

    QString pontuacao(const char* nome, const char* valor)
    {
        return id("INSERT INTO pontuacao (id_modalidade, nome_pontuacao, valor) VALUES (:m, :n, :v)",
                  {{P(":m"), judo}, {P(":n"), P(nome)}, {P(":v"), P(valor)}});
    }

    QString aluno(const char* nome, const char* sexo, const char* ativo, const QString& sede)
    {
        return id("INSERT INTO aluno (id_sede, nome_aluno, sexo, ativo, id_estado, id_cidade) "
                  "SELECT :s, :n, :sexo, :a, id_estado, id_cidade FROM cidade WHERE nome_cidade = 'SAO "
                  "PAULO' LIMIT 1",
                  {{P(":s"), sede}, {P(":n"), P(nome)}, {P(":sexo"), P(sexo)}, {P(":a"), P(ativo)}});
    }

    void matricula(const QString& aluno, const QString& modalidade, const QString& categoria,
                   const QString& peso = {}, const QString& graduacao = {}, const QString& posicao = {})
    {
        const auto chave = [](const QString& k) {
            return k.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(k);
        };
        insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_categoria, id_peso, id_graduacao, "
               "id_posicao) "
               "VALUES (:a, :m, :c, :p, :g, :po)",
               {{P(":a"), aluno},
                {P(":m"), modalidade},
                {P(":c"), chave(categoria)},
                {P(":p"), chave(peso)},
                {P(":g"), chave(graduacao)},
                {P(":po"), chave(posicao)}});
    }

    void premia(const QString& aluno, const QString& modalidade, const QStringList& tipos, const QDate& dia)
    {
        for (const QString& tipo : tipos)
            insere("INSERT INTO aluno_pontuacao (id_aluno, id_modalidade, id_pontuacao, data_pontuacao) "
                   "VALUES (:a, :m, :p, :d)",
                   {{P(":a"), aluno}, {P(":m"), modalidade}, {P(":p"), tipo}, {P(":d"), dia}});
    }

    ui::Tela* abre()
    {
        ui::Tela* t = abreLista(43, "TFrmRankingRelatorio");
        if (t) {
            QApplication::setActiveWindow(t);
            QTest::qWait(5);
        }
        return t;
    }

    static QStringList gera(QWidget* t)
    {
        RespondeModais respostas;
        clicaBotao(t, "BtnGerar");
        QTest::qWait(5);
        return respostas.textos();
    }

    static QStringList itens(QWidget* t, const char* lookup)
    {
        QStringList l;
        auto* c = filho<ui::LookupCombo>(t, lookup);
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }

    // The students ranked in the order printed, each with its total as the report shows it.
    static QStringList ranqueados(const QString& texto)
    {
        QStringList l;
        static const QRegularExpression linha(P("^\\s*(ANA|BRUNO|CAIO|DINO|EVA|FABIO|GIL) +([0-9.,]+)\\s*$"),
                                              QRegularExpression::MultilineOption);
        for (auto it = linha.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            l << m.captured(1) + u' ' + m.captured(2);
        }
        return l;
    }

    QString judo, boxe, adulto, sub13, junior, leveF, preta, ataque, bronze, nunca;
};

TEST_F(RankingDb, EachStudentsAwardsInTheModalityAndPeriodAddUpOnceHighestFirst)
{
    const Session sessao = sessaoNaSede(P("1"));
    events::RankingStore store(testDb(), sessao);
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
    const Caso casos[] = {
        {"every student of the location enrolled in the modality; equal totals by name",
         filtro([](auto&) {}),
         {P("FABIO 1234.50"), P("ANA 25.00"), P("BRUNO 25.00"), P("CAIO 20.00"), P("EVA 10.00")}},
        {"female", filtro([](auto& f) { f.sexo = SexoRanking::Feminino; }), {P("ANA 25.00"), P("EVA 10.00")}},
        {"male",
         filtro([](auto& f) { f.sexo = SexoRanking::Masculino; }),
         {P("FABIO 1234.50"), P("BRUNO 25.00"), P("CAIO 20.00")}},
        {"inactive", filtro([](auto& f) { f.status = StatusRanking::Inativo; }), {P("CAIO 20.00")}},
        {"active",
         filtro([](auto& f) { f.status = StatusRanking::Ativo; }),
         {P("FABIO 1234.50"), P("ANA 25.00"), P("BRUNO 25.00"), P("EVA 10.00")}},
        {"one kind: the days beyond the period left out",
         filtro([&](auto& f) { f.idPontuacao = bronze; }),
         {P("ANA 5.00"), P("BRUNO 5.00")}},
        {"a kind nobody earned", filtro([&](auto& f) { f.idPontuacao = nunca; }), {}},
        {"the first day alone", filtro([](auto& f) { f.dataFinal = kInicio; }), {P("CAIO 10.00")}},
        {"category", filtro([&](auto& f) { f.idCategoria = sub13; }), {P("CAIO 20.00"), P("EVA 10.00")}},
        {"a category held only in another modality", filtro([&](auto& f) { f.idCategoria = junior; }), {}},
        {"a graduation held also in another modality",
         filtro([&](auto& f) { f.idGraduacao = preta; }),
         {P("ANA 25.00")}},
        {"weight class", filtro([&](auto& f) { f.idPeso = leveF; }), {P("ANA 25.00")}},
        {"position of one of two enrolments",
         filtro([&](auto& f) { f.idPosicao = ataque; }),
         {P("BRUNO 25.00")}},
        {"another modality", filtro([&](auto& f) { f.idModalidade = boxe; }), {P("EVA 5.00")}},
    };
    for (const Caso& c : casos) {
        const reports::Dataset linhas = reports::Dataset::fromConsulta(testDb(), store.ranking(c.filtro));
        QStringList obtidos;
        for (int i = 0; i < linhas.rowCount(); ++i)
            obtidos << linhas.value(i, P("nome_aluno")).toString() + u' ' +
                           QString::number(linhas.value(i, P("total")).toDouble(), 'f', 2);
        EXPECT_EQ(obtidos, c.esperados) << c.descricao;
    }
}

TEST_F(RankingDb, TheScreenChecksInOrderAndReadsNothingUntilTheyPass)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    EXPECT_EQ(itens(t, "DblCbCategoria"),
              (QStringList{P("ADULTO - JUDO"), P("JUNIOR - BOXE"), P("SUB-13 - JUDO")}));
    EXPECT_EQ(itens(t, "DblCbPeso"), QStringList{P("LEVE F - FEMININO - ADULTO")});
    EXPECT_EQ(t->focusWidget(), filho<QWidget>(t, "EdtDataInicial"));

    struct Caso
    {
        const char *inicial, *final, *modalidade, *pontuacao;
        const char* mensagem;
        const char* foco;
    };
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
        filho<QWidget>(t, "BtnGerar")->setFocus();
        EXPECT_EQ(gera(t), QStringList{P(c.mensagem)});
        EXPECT_EQ(t->findChild<reports::ReportPreview*>(), nullptr);
        QWidget* foco = t->focusWidget();
        EXPECT_TRUE(foco &&
                    (foco->objectName() == P(c.foco) || foco->parentWidget()->objectName() == P(c.foco)))
            << (foco ? foco->objectName().toStdString() : "no focus");
    }

    // Enter: the empty fields refuse it, the position goes on to Gerar.
    preenche(t, "EdtDataInicial", {});
    EXPECT_EQ(enter(t, "EdtDataInicial"), QStringList{P("Preencha a data inicial")});
    preenche(t, "EdtDataFinal", {});
    EXPECT_EQ(enter(t, "EdtDataFinal"), QStringList{P("Preencha a data final")});
    preenche(t, "DblCbModalidade", {});
    EXPECT_EQ(enter(t, "DblCbModalidade"), QStringList{P("Preencha a modalidade")});
    EXPECT_EQ(enter(t, "DblCbPosicao"), QStringList{});
    EXPECT_EQ(t->focusWidget(), filho<QWidget>(t, "BtnGerar"));

    // F12 empties a look-up.
    preenche(t, "DblCbNomePontuacao", P("OURO"));
    filho<QWidget>(t, "DblCbNomePontuacao")->setFocus();
    QTest::keyClick(filho<QWidget>(t, "DblCbNomePontuacao"), Qt::Key_F12);
    EXPECT_TRUE(filho<ui::LookupCombo>(t, "DblCbNomePontuacao")->vazio());
    salvaCaptura(t, P("TFrmRankingRelatorio"));
}

TEST_F(RankingDb, TheReportPrintsTheRankingAndTheChosenGrouping)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    preenche(t, "EdtDataInicial", P("01012026"));
    preenche(t, "EdtDataFinal", P("31012026"));
    preenche(t, "DblCbModalidade", P("JUDO"));
    EXPECT_EQ(gera(t), QStringList{});
    const QString todos = imprimeEmPdf(t, P("ranking"));
    EXPECT_EQ(ranqueados(todos), (QStringList{P("FABIO 1.234,50"), P("ANA 25,00"), P("BRUNO 25,00"),
                                              P("CAIO 20,00"), P("EVA 10,00")}))
        << todos.toStdString();
    for (const char* texto :
         {"RELATÓRIO DE RANKING", "AGRUPAMENTO SELECIONADO", "SEDE PRINCIPAL", "TODAS AS PONTUAÇÕES",
          "TODAS AS CATEGORIAS", "TODAS AS GRADUAÇÕES", "TODOS OS PESOS", "TODAS AS POSIÇÕES"})
        EXPECT_TRUE(todos.contains(P(texto))) << texto;
    for (const char* padrao :
         {"MODALIDADE :\\s+JUDO", "SEXO:\\s+TODOS", "STATUS:\\s+TODOS", "DATA INICIAL :\\s+01/01/2026",
          "DATA FINAL :\\s+31/01/2026", "ALUNO\\s+PONTUAÇÃO",
          "Data: "
          "\\d\\d/\\d\\d/\\d{4}"})
        EXPECT_TRUE(QRegularExpression(P(padrao)).match(todos).hasMatch()) << padrao;

    // The header prints the names of the choices, not the texts of the look-ups.
    preenche(t, "DblCbCategoria", P("ADULTO"));
    preenche(t, "DblCbPeso", P("LEVE F"));
    preenche(t, "DblCbGraduacao", P("FAIXA PRETA"));
    for (QRadioButton* r : t->findChildren<QRadioButton*>())
        if (r->text() == P("FEMININO") || r->text() == P("ATIVO"))
            r->setChecked(true);
    EXPECT_EQ(gera(t), QStringList{});
    const QString escolhidos = imprimeEmPdf(t, P("ranking_escolhido"));
    EXPECT_EQ(ranqueados(escolhidos), QStringList{P("ANA 25,00")}) << escolhidos.toStdString();
    for (const char* padrao :
         {"CATEGORIA :\\s+ADULTO\\s", "TABELA DE PESO:\\s+LEVE F\\s", "GRADUAÇÃO:\\s+FAIXA PRETA",
          "SEXO:\\s+FEMININO", "STATUS:\\s+ATIVO", "TODAS AS PONTUAÇÕES", "TODAS AS POSIÇÕES"})
        EXPECT_TRUE(QRegularExpression(P(padrao)).match(escolhidos).hasMatch()) << padrao;
    EXPECT_FALSE(escolhidos.contains(P("ADULTO - JUDO")));
    EXPECT_FALSE(escolhidos.contains(P("FEMININO - ADULTO")));
}

} // namespace
} // namespace tervano::test
