// The graduation screens driven as the desk uses them: the path of a modality edited step by
// step and imported from a shipped preset, and a grading listed, ticked, promoted and undone.
#include "core/money.h"
#include "core/texto.h"
#include "graduations/ui/modeloelegibilidade.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/paineldetalhe.h"

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// The grading day, typed into the screen as 10032026 and shown back as 10/03/2026 in its messages
// and list.
const QDate kGraduacao(2026, 3, 10);

// Judo with two graduations and no rules, so the rule screen cases start from an empty path.
class GraduacoesDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        branca = graduacao("BRANCA");
        azul = graduacao("AZUL");
    }

    // Every graduation made here belongs to judo.
    qint64 graduacao(const char* nome)
    {
        return insere("INSERT INTO graduacao (nome_graduacao, id_modalidade) VALUES (:n, :m)",
                      {{u":n"_s, P(nome)}, {u":m"_s, judo}});
    }

    // Selects the row of `grade` whose column `coluna` reads `texto`.
    static void seleciona(QWidget* t, const char* grade, int coluna, const QString& texto)
    {
        // Selects the first matching row; ADD_FAILURE lets the case go on when none matches, so
        // the later checks still report.
        auto* g = filho<QTableView>(t, grade);
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (g->model()->index(r, coluna).data().toString() == texto) {
                g->selectRow(r);
                return;
            }
        ADD_FAILURE() << grade << " sem " << texto.toStdString();
    }

    static QStringList linhas(QWidget* t, const char* grade)
    {
        auto* g = filho<QTableView>(t, grade);
        QStringList l;
        // Each row becomes its displayed cells joined by '|', so money appears as the grid formats
        // it, such as 1234,50.
        for (int r = 0; r < g->model()->rowCount(); ++r) {
            QStringList celulas;
            for (int c = 0; c < g->model()->columnCount(); ++c)
                celulas << g->model()->index(r, c).data().toString();
            l << celulas.join(u'|');
        }
        return l;
    }

    static QString regras()
    {
        // Reads every rule row ordered by ordem, with a NULL next, age or fee shown as empty; the
        // fee comes in the database's decimal form, 1234.50, against the grid's 1234,50.
        db::Query q = db::Query::run(
            testDb(), u"SELECT g.nome_graduacao, r.ordem, COALESCE(p.nome_graduacao, ''), r.meses_minimos, "
                      "r.aulas_minimas, COALESCE(r.idade_minima, ''), COALESCE(r.valor_taxa, '') "
                      "FROM graduacao_regra r JOIN graduacao g ON g.id_graduacao = r.id_graduacao "
                      "LEFT JOIN graduacao p ON p.id_graduacao = r.id_graduacao_proxima ORDER BY r.ordem"_s);
        QStringList l;
        while (q.next()) {
            QStringList c;
            for (int i = 0; i < 7; ++i)
                c << q.value(i).toString();
            l << c.join(u'|');
        }
        return l.join(u'\n');
    }

    qint64 judo = 0;
    qint64 branca = 0;
    qint64 azul = 0;
};

TEST_F(GraduacoesDb, TheRuleScreenSavesAStepAndRefusesABadOneWritingNothing)
{
    // Screen 46, the same id whose tela_acesso row the rights case changes.
    ui::Tela* t = abreLista(46, "TFrmGraduacaoRegra");
    ASSERT_NE(t, nullptr);
    seleciona(t, "DbgModalidades", 0, u"JUDO"_s);
    // Nothing on the path yet.
    EXPECT_EQ(linhas(t, "DbgGraduacoes"), QStringList{});

    clicaBotao(t, "BtnIncluirPasso");
    preenche(t, "DblCbGraduacao", u"BRANCA"_s);
    preenche(t, "DblCbProxima", u"AZUL"_s);
    preenche(t, "EdtMeses", u"6"_s);
    preenche(t, "EdtAulas", u"24"_s);
    // A fee typed as 1.234,50 is stored as 1234.50.
    preenche(t, "EdtTaxa", u"1.234,50"_s);
    {
        RespostasSemModais semMensagem;
        clicaBotao(t, "BtnGravarPasso");
    }
    // The first step gets order 1 and an empty age.
    EXPECT_EQ(regras(), u"BRANCA|1|AZUL|6|24||1234.50"_s);
    EXPECT_EQ(linhas(t, "DbgGraduacoes"), QStringList{u"1|BRANCA|AZUL|6|24||1234,50"_s});

    // A new step starts only from a graduation off the path.
    clicaBotao(t, "BtnIncluirPasso");
    auto* graduacao = filho<ui::LookupCombo>(t, "DblCbGraduacao");
    QStringList fora;
    // Blank entries are skipped; with BRANCA already on the path, only AZUL remains offered.
    for (int i = 0; i < graduacao->count(); ++i)
        if (!graduacao->itemText(i).isEmpty())
            fora << graduacao->itemText(i);
    EXPECT_EQ(fora, QStringList{u"AZUL"_s});

    struct Caso
    {
        const char* graduacao;
        const char* proxima;
        const char* idade;
        const char* taxa;
        const char* mensagem;
    };
    // The second case would close a loop, since BRANCA already leads to AZUL.
    const Caso casos[] = {
        {"", "", "", "", "Preencha a graduação"},
        {"AZUL", "BRANCA", "", "", "A próxima graduação leva de volta a AZUL: o caminho não pode voltar"},
        {"AZUL", "", "0", "", "A idade mínima deve estar entre 1 e 120"},
        {"AZUL", "", "", "0,00", "A taxa deve ser maior do que zero"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        preenche(t, "DblCbGraduacao", P(c.graduacao));
        preenche(t, "DblCbProxima", P(c.proxima));
        preenche(t, "EdtIdade", P(c.idade));
        preenche(t, "EdtTaxa", P(c.taxa));
        RespondeModais respostas;
        clicaBotao(t, "BtnGravarPasso");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{P(c.mensagem)});
        // Each refusal leaves the single saved rule as it was.
        EXPECT_EQ(regras(), u"BRANCA|1|AZUL|6|24||1234.50"_s);
        // The row stays open as typed, to be mended.
        EXPECT_EQ(filho<ui::PainelDetalhe>(t, "PnlPassos")->modo(), u"IncluirPasso"_s);
        // The typed age is still in its box after the message.
        EXPECT_EQ(filho<QLineEdit>(t, "EdtIdade")->text(), P(c.idade));
    }
    clicaBotao(t, "BtnCancelarPasso");
    EXPECT_EQ(filho<ui::PainelDetalhe>(t, "PnlPassos")->modo(), QString());
    EXPECT_EQ(linhas(t, "DbgGraduacoes"), QStringList{u"1|BRANCA|AZUL|6|24||1234,50"_s});
}

TEST_F(GraduacoesDb, TheRuleScreenChangesMovesAndTakesOffStepsOfThePath)
{
    // Two rules written directly: BRANCA to AZUL in 6 months with a fee of 80, then AZUL as the
    // last step with 12 months; classes are not given and the grid shows 0.
    db::Query::execute(
        testDb(),
        u"INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima, meses_minimos, "
        "valor_taxa) VALUES (:b, 1, :a, 6, 80), (:a, 2, NULL, 12, NULL)"_s,
        {{u":b"_s, branca}, {u":a"_s, azul}});
    ui::Tela* t = abreLista(46, "TFrmGraduacaoRegra");
    ASSERT_NE(t, nullptr);
    seleciona(t, "DbgModalidades", 0, u"JUDO"_s);
    // Columns are order, graduation, next, months, classes, age and fee; an absent fee is empty
    // and 80 reads 80,00.
    EXPECT_EQ(linhas(t, "DbgGraduacoes"), (QStringList{u"1|BRANCA|AZUL|6|0||80,00"_s, u"2|AZUL||12|0||"_s}));

    // Altered: the graduation stays, and an emptied fee box is no fee rather than a fee of zero.
    seleciona(t, "DbgGraduacoes", 1, u"BRANCA"_s);
    // Selected by column 1, the graduation name; column 0 holds the order.
    clicaBotao(t, "BtnAlterarPasso");
    // The graduation of a step being altered can't be changed, only its rule.
    EXPECT_FALSE(filho<QWidget>(t, "DblCbGraduacao")->isEnabled());
    EXPECT_EQ(filho<ui::LookupCombo>(t, "DblCbGraduacao")->currentText(), u"BRANCA"_s);
    // While the step is edited, the modalities and the screen's own buttons wait.
    for (const char* nome : {"DbgModalidades", "SbSubir", "SbDescer", "SbImportarModelo", "SbSair"})
        EXPECT_FALSE(filho<QWidget>(t, nome)->isEnabled()) << nome;
    // The screenshot is taken with the age typed and the fee still filled.
    preenche(t, "EdtIdade", u"16"_s);
    salvaCaptura(t, u"TFrmGraduacaoRegra"_s);
    preenche(t, "EdtTaxa", QString());
    {
        RespostasSemModais semMensagem;
        clicaBotao(t, "BtnGravarPasso");
    }
    // The emptied fee left valor_taxa NULL, the empty last field, and the age 16 was saved.
    EXPECT_EQ(regras(), u"BRANCA|1|AZUL|6|0|16|\nAZUL|2||12|0||"_s);
    // Saving gives the modalities back.
    EXPECT_TRUE(filho<QWidget>(t, "DbgModalidades")->isEnabled());

    // Moved down, the step keeps the selection, now last of the path.
    seleciona(t, "DbgGraduacoes", 1, u"BRANCA"_s);
    // BRANCA is first, at order 1, so it can't move up.
    EXPECT_FALSE(filho<QToolButton>(t, "SbSubir")->isEnabled());
    clica(t, "SbDescer");
    // Moving down swaps the orders only: BRANCA still leads to AZUL, now from order 2.
    EXPECT_EQ(regras(), u"AZUL|1||12|0||\nBRANCA|2|AZUL|6|0|16|"_s);
    auto* grade = filho<QTableView>(t, "DbgGraduacoes");
    EXPECT_EQ(grade->currentIndex().siblingAtColumn(1).data().toString(), u"BRANCA"_s);
    // The selection followed BRANCA to the last row, where it can't move down.
    EXPECT_FALSE(filho<QToolButton>(t, "SbDescer")->isEnabled());
    clica(t, "SbSubir");
    EXPECT_EQ(regras(), u"BRANCA|1|AZUL|6|0|16|\nAZUL|2||12|0||"_s);
    EXPECT_EQ(grade->currentIndex().siblingAtColumn(1).data().toString(), u"BRANCA"_s);

    // Taken off: the step that led to it becomes the last.
    seleciona(t, "DbgGraduacoes", 1, u"AZUL"_s);
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clicaBotao(t, "BtnExcluirPasso");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{u"Retirar a graduação do caminho?"_s});
    }
    // Only BRANCA's rule is left, with its next cleared so it ends the path.
    EXPECT_EQ(regras(), u"BRANCA|1||6|0|16|"_s);
    EXPECT_EQ(linhas(t, "DbgGraduacoes"), QStringList{u"1|BRANCA||6|0|16|"_s});
}

TEST_F(GraduacoesDb, TheRuleScreensRightsDecideItsButtons)
{
    db::Query::execute(testDb(),
                       u"INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima) "
                       "VALUES (:b, 1, :a), (:a, 2, NULL)"_s,
                       {{u":b"_s, branca}, {u":a"_s, azul}});
    // The three rights written to tela_acesso for user 1 and screen 46, and the enabled state
    // expected of five buttons.
    struct Caso
    {
        const char* novo;
        const char* alterar;
        const char* excluir;
        QList<bool> habilitados; // Incluir, Alterar, Excluir, Descer, Importar
    };
    // Without novo, Incluir and Importar turn off; without alterar, Alterar and Descer do; without
    // excluir, only Excluir does.
    const Caso casos[] = {
        {"S", "S", "S", {true, true, true, true, true}},
        {"N", "S", "S", {false, true, true, true, false}},
        {"S", "N", "S", {true, false, true, false, true}},
        {"S", "S", "N", {true, true, false, true, true}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.novo) + c.alterar + c.excluir);
        db::Query::execute(testDb(),
                           u"UPDATE tela_acesso SET novo = :n, alterar = :a, excluir = :e "
                           "WHERE id_usuario = 1 AND id_tela = 46"_s,
                           {{u":n"_s, P(c.novo)}, {u":a"_s, P(c.alterar)}, {u":e"_s, P(c.excluir)}});
        ui::Tela* t = abreLista(46, "TFrmGraduacaoRegra");
        ASSERT_NE(t, nullptr);
        seleciona(t, "DbgModalidades", 0, u"JUDO"_s);
        seleciona(t, "DbgGraduacoes", 1, u"BRANCA"_s);
        QList<bool> habilitados;
        for (const char* nome :
             {"BtnIncluirPasso", "BtnAlterarPasso", "BtnExcluirPasso", "SbDescer", "SbImportarModelo"})
            habilitados << filho<QWidget>(t, nome)->isEnabled();
        EXPECT_EQ(habilitados, c.habilitados);
        // Closed before the next case opens the screen again with the new rights.
        t->close();
        QTest::qWait(5);
    }
}

TEST_F(GraduacoesDb, ImportingAPresetCreatesTheMissingGraduationsAndReplacesTheirRules)
{
    ui::Tela* t = abreLista(46, "TFrmGraduacaoRegra");
    ASSERT_NE(t, nullptr);
    seleciona(t, "DbgModalidades", 0, u"JUDO"_s);
    QStringList modelos;
    // The preset picker is the dialog that is not a QMessageBox: the handler records each item's
    // first line, selects FAIXAS COLORIDAS and accepts; every other modal is answered Sim.
    RespondeModais respostas([&modelos](QWidget* w) {
        if (auto* dialogo = qobject_cast<QDialog*>(w); dialogo && !qobject_cast<QMessageBox*>(w)) {
            auto* lista = dialogo->findChild<QListWidget*>(u"LstModelos"_s);
            for (int i = 0; i < lista->count(); ++i) {
                modelos << lista->item(i)->text().section(u'\n', 0, 0);
                if (modelos.last() == u"FAIXAS COLORIDAS"_s)
                    lista->setCurrentRow(i);
            }
            dialogo->accept();
            return;
        }
        RespondeModais::pressiona(u"&Sim"_s)(w);
    });
    clica(t, "SbImportarModelo");
    QTest::qWait(5);
    EXPECT_EQ(modelos, (QStringList{u"JIU-JITSU"_s, u"FAIXAS COLORIDAS"_s}));
    // A confirmation that mentions the graduations to be created, then the count of rules written.
    ASSERT_EQ(respostas.textos().size(), 2);
    EXPECT_TRUE(respostas.textos().at(0).contains(u"criadas"_s)) << respostas.textos().at(0).toStdString();
    EXPECT_EQ(respostas.textos().at(1), u"Modelo importado: 8 regras gravadas."_s);
    // The two graduations the modality had are reused by name; six more are created.
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM graduacao WHERE id_modalidade = :m", {{u":m"_s, judo}}).toInt(),
              8);
    const QStringList grade = linhas(t, "DbgGraduacoes");
    ASSERT_EQ(grade.size(), 8);
    // BRANCA leads to AMARELA in 3 months and 24 classes, AZUL to ROXA at order 5 in 12 months and
    // 80 classes, and PRETA ends the path.
    EXPECT_EQ(grade.first(), u"1|BRANCA|AMARELA|3|24||"_s);
    EXPECT_EQ(grade.at(4), u"5|AZUL|ROXA|12|80||"_s);
    EXPECT_EQ(grade.last(), u"8|PRETA||0|0||"_s);
}

class PromocaoDb : public GraduacoesDb
{
protected:
    void SetUp() override
    {
        GraduacoesDb::SetUp();
        // The path BRANCA to AZUL (6 months, 2 classes, fee 80), AZUL to ROXA (12 months) and ROXA
        // last, for judo only.
        db::Query::execute(
            testDb(),
            u"INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima, meses_minimos, "
            "aulas_minimas, valor_taxa) VALUES (:b, 1, :a, 6, 2, 80)"_s,
            {{u":b"_s, branca}, {u":a"_s, azul}});
        const qint64 roxa = graduacao("ROXA");
        db::Query::execute(
            testDb(),
            u"INSERT INTO graduacao_regra (id_graduacao, ordem, id_graduacao_proxima, meses_minimos) "
            "VALUES (:a, 2, :r, 12)"_s,
            {{u":a"_s, azul}, {u":r"_s, roxa}});
        db::Query::execute(testDb(), u"INSERT INTO graduacao_regra (id_graduacao, ordem) VALUES (:r, 3)"_s,
                           {{u":r"_s, roxa}});
        // The class at location 1 where both students are enrolled and ANA's roll calls are taken.
        turma =
            insere("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim, "
                   "ter, qui) VALUES (:m, 1, 'JUDO MANHA', 'MANHA', '08:00', '09:00', 'S', 'S')",
                   {{u":m"_s, judo}});
        // ANA has had the white belt for over a year and three classes lately; BIA got it a
        // month ago and has none.
        const qint64 ana = aluno("ANA LUIZA");
        const qint64 bia = aluno("BIA SOUZA");
        matriculaAna = matricula(ana, "2025-01-10");
        matricula(bia, "2026-02-10");
        // ANA's three presences fall between her last graduation, 10/01/2025, and the grading day,
        // 10/03/2026, so all of them count.
        for (const char* dia : {"2026-02-17", "2026-02-19", "2026-03-03"})
            insere("INSERT INTO chamada (data_chamada, id_aluno, id_turma) VALUES (:d, :a, :t)",
                   {{u":d"_s, P(dia)}, {u":a"_s, ana}, {u":t"_s, turma}});
    }

    // Every student is active at location 1, born on 2000-05-20, in the first city row.
    qint64 aluno(const char* nome)
    {
        return insere("INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento) "
                      "SELECT 1, id_cidade, id_estado, :n, 'SIM', '2000-05-20' FROM cidade LIMIT 1",
                      {{u":n"_s, P(nome)}});
    }

    // Always a judo enrolment at BRANCA in this fixture's class, with `desde` as an ISO date
    // string.
    qint64 matricula(qint64 aluno, const char* desde)
    {
        return insere(
            "INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_turma, id_graduacao, "
            "data_ultima_graduacao, ter, qui) VALUES (:a, :m, :t, :g, :d, 'S', 'S')",
            {{u":a"_s, aluno}, {u":m"_s, judo}, {u":t"_s, turma}, {u":g"_s, branca}, {u":d"_s, P(desde)}});
    }

    // Opens screen 47, chooses JUDO, types the grading day and searches; it returns nullptr when
    // the screen does not open, so callers assert on the result.
    ui::Tela* pesquisa()
    {
        ui::Tela* t = abreLista(47, "TFrmPromocao");
        if (!t)
            return nullptr;
        preenche(t, "DblCbModalidade", u"JUDO"_s);
        EXPECT_EQ(enter(t, "DblCbModalidade"), QStringList{});
        preenche(t, "MeDataGraduacao", kGraduacao.toString(u"ddMMyyyy"_s));
        RespostasSemModais semMensagem;
        clicaBotao(t, "BtnPesquisar");
        return t;
    }

    // Returns the graduation name and last graduation date of one enrolment, keyed by column name.
    static QVariantMap estadoDaMatricula(qint64 matricula)
    {
        db::Query q =
            db::Query::run(testDb(),
                           u"SELECT g.nome_graduacao, am.data_ultima_graduacao FROM aluno_modalidade am "
                           "JOIN graduacao g ON g.id_graduacao = am.id_graduacao "
                           "WHERE am.id_aluno_modalidade = :m"_s,
                           {{u":m"_s, matricula}});
        q.next();
        return q.linha();
    }

    qint64 turma = 0;
    qint64 matriculaAna = 0;
};

TEST_F(PromocaoDb, TheGradingListsTheStudentsAndPromotesTheTickedOnesUntilUndone)
{
    ui::Tela* t = pesquisa();
    ASSERT_NE(t, nullptr);
    const QStringList lista = linhas(t, "DbgDados");
    ASSERT_EQ(lista.size(), 2);
    // ANA has 14 months from 10/01/2025 to 10/03/2026 and 3 classes, over the 6 months and 2
    // classes BRANCA asks, so APTO; BIA has 1 month and no classes.
    EXPECT_EQ(lista.at(0), u"|ANA LUIZA|JUDO MANHA|BRANCA|AZUL|10/01/2025|14|3|APTO"_s);
    EXPECT_TRUE(lista.at(1).startsWith(u"|BIA SOUZA|JUDO MANHA|BRANCA|AZUL|10/02/2026|1|0|"_s))
        << lista.at(1).toStdString();
    EXPECT_NE(lista.at(1).section(u'|', 8), u"APTO"_s);
    auto* grade = filho<QTableView>(t, "DbgDados");
    EXPECT_TRUE(grade->model()->index(0, 8).data(Qt::FontRole).value<QFont>().bold()) << "APTO stands out";

    // "Marcar aptos" ticks ANA alone; BIA ticked by hand is warned about before promoting.
    auto* promover = filho<QPushButton>(t, "BtnPromover");
    // No row is ticked yet.
    EXPECT_FALSE(promover->isEnabled());
    clicaBotao(t, "BtnMarcarAptos");
    EXPECT_EQ(grade->model()->index(0, 0).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_EQ(grade->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    grade->model()->setData(grade->model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(filho<QLabel>(t, "LblMarcados")->text(), u"Marcados: 2 de 2"_s);
    salvaCaptura(t, u"TFrmPromocao"_s);
    {
        // Answered "Não" at the warning: nothing happens.
        RespondeModais respostas(RespondeModais::pressiona(u"&Não"_s));
        promover->click();
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(),
                  QStringList{u"1 dos alunos marcados ainda não está apto em 10/03/2026.\n"
                              "Deseja promovê-lo mesmo assim?"_s});
    }
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM promocao").toInt(), 0);

    // BIA unticked, so only ANA is promoted, and the four messages are the confirmation, the
    // result with one fee installment, the certificate question and its result.
    grade->model()->setData(grade->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        promover->click();
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(),
                  (QStringList{u"Confirma a promoção de 1 aluno(s) em 10/03/2026?"_s,
                               u"1 aluno(s) promovido(s).\n1 parcela(s) de taxa gerada(s)."_s,
                               u"Deseja gerar os certificados dos alunos promovidos?"_s,
                               u"1 certificado(s) gerado(s) na pasta de certificados da sede."_s}));
    }
    // The certificate lands under the location's folder, named after the student and the new
    // graduation.
    EXPECT_EQ(
        pasta.documentosProduzidos(),
        QStringList{pasta.caminho() + u"/documentos/certificados/SEDE PRINCIPAL/ANA LUIZA - AZUL.docx"_s});
    // The grading's printed list, and the eligibility list as it stands now.
    {
        RespondeModais nenhuma;
        clicaBotao(t, "BtnImprimirPromovidos");
        EXPECT_EQ(nenhuma.textos(), QStringList{});
    }
    const QString promovidos = imprimeEmPdf(t, u"promocao_promovidos"_s);
    EXPECT_TRUE(promovidos.contains(u"ANA LUIZA"_s) && promovidos.contains(u"R$ 80,00"_s))
        << promovidos.toStdString();
    EXPECT_FALSE(promovidos.contains(u"BIA SOUZA"_s));
    qDeleteAll(t->findChildren<reports::ReportPreview*>()); // closed, so the next one is found
    {
        RespondeModais nenhuma;
        clicaBotao(t, "BtnImprimir");
        EXPECT_EQ(nenhuma.textos(), QStringList{});
    }
    const QString elegiveis = imprimeEmPdf(t, u"promocao_lista"_s);
    EXPECT_TRUE(elegiveis.contains(u"ALUNOS PARA GRADUAÇÃO"_s) && elegiveis.contains(u"BIA SOUZA"_s) &&
                elegiveis.contains(u"Situação em 10/03/2026"_s))
        << elegiveis.toStdString();
    // ANA moved to AZUL, dated on the grading day, with one promotion row not undone.
    EXPECT_EQ(estadoDaMatricula(matriculaAna).value(u"nome_graduacao"_s).toString(), u"AZUL"_s);
    EXPECT_EQ(estadoDaMatricula(matriculaAna).value(u"data_ultima_graduacao"_s).toDate(), kGraduacao);
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM promocao WHERE id_aluno_modalidade = :m AND data_promocao = "
                      "'2026-03-10' AND data_desfeita IS NULL",
                      {{u":m"_s, matriculaAna}})
                  .toInt(),
              1);
    // The fee installment is 8000 cents, the 80 of BRANCA's rule.
    EXPECT_EQ(Money::fromVariant(escalar("SELECT valor FROM contas_receber WHERE id_contas_receber = "
                                         "(SELECT id_contas_receber FROM promocao)"))
                  .cents(),
              8000);
    // Read again: ANA now stands at the blue belt, a year short of the next.
    EXPECT_TRUE(linhas(t, "DbgDados").at(0).startsWith(u"|ANA LUIZA|JUDO MANHA|AZUL|ROXA|10/03/2026|0|0|"_s))
        << linhas(t, "DbgDados").at(0).toStdString();

    // Undone: the white belt and its date come back, the history row stays marked, the fee
    // installment is no longer open.
    seleciona(t, "DbgDados", 1, u"ANA LUIZA"_s);
    {
        // Sim answers both the undo question and the result message.
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clicaBotao(t, "BtnDesfazer");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), (QStringList{u"Desfazer a última promoção de ANA LUIZA?"_s,
                                                   u"Promoção desfeita: ANA LUIZA volta para BRANCA."_s}));
    }
    EXPECT_EQ(estadoDaMatricula(matriculaAna).value(u"nome_graduacao"_s).toString(), u"BRANCA"_s);
    EXPECT_EQ(estadoDaMatricula(matriculaAna).value(u"data_ultima_graduacao"_s).toDate(), QDate(2025, 1, 10));
    EXPECT_EQ(escalar("SELECT COUNT(*) FROM promocao WHERE data_desfeita IS NOT NULL").toInt(), 1);
    // The reread row matches the first search exactly, APTO again.
    EXPECT_EQ(linhas(t, "DbgDados").at(0), u"|ANA LUIZA|JUDO MANHA|BRANCA|AZUL|10/01/2025|14|3|APTO"_s);
}

TEST(ModeloElegibilidade, AStudentAtTheLastGraduationCannotBeTicked)
{
    // azul has a next id and an eligibility date before the grading day; preta has neither, only
    // the last-graduation situation.
    graduations::LinhaElegibilidade azul, preta;
    azul.idProxima = u"7"_s;
    azul.situacao = u"APTO"_s;
    azul.dataApto = QDate(2026, 3, 1);
    preta.situacao = u"ÚLTIMA GRADUAÇÃO"_s;
    graduations::ModeloElegibilidade modelo;
    modelo.define({azul, preta}, QDate(2026, 3, 10));
    const QModelIndex ultima = modelo.index(1, graduations::ModeloElegibilidade::Marca);
    // The last-graduation row offers no check box and refuses a tick, while azul's row accepts
    // one.
    EXPECT_FALSE(modelo.flags(ultima) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(modelo.setData(ultima, Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(modelo.setData(modelo.index(0, graduations::ModeloElegibilidade::Marca), Qt::Checked,
                               Qt::CheckStateRole));
    // marcadas lists the ticked row indexes: only row 0.
    EXPECT_EQ(modelo.marcadas(), QList<int>{0});
}

} // namespace
} // namespace tervano::test
