// The tournament's line-up sheet: candidates from the enrolments, a selection per student
// and per connection, the enabled states and the numbered print.
#include "core/recusa.h"
#include "events/store/escalacaorelatoriostore.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"

#include <QRegularExpression>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using events::EscalacaoRelatorioStore;

// The candidates and their enrolments, for the store and the screen cases alike.
class DadosEscalacaoRelatorio : public AjudasDoBanco
{
protected:
    // Data shared by the store and screen fixtures: one modality with two categories and a grade,
    // one class at location 1, and six students. Among the students are two namesakes, one
    // inactive student, one at the other location and one in the other category. The class is set
    // on one student's enrolment only, so choosing it leaves just that student.
    void insereDados()
    {
        const qint64 norte = insereOutraSede();
        judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        juvenil = insere("INSERT INTO categoria (id_modalidade, nome_categoria) VALUES (:m, 'JUVENIL')",
                         {{u":m"_s, judo}});
        adulto = insere("INSERT INTO categoria (id_modalidade, nome_categoria) VALUES (:m, 'ADULTO')",
                        {{u":m"_s, judo}});
        faixaAzul = insere("INSERT INTO graduacao (id_modalidade, nome_graduacao) VALUES (:m, 'FAIXA AZUL')",
                           {{u":m"_s, judo}});
        manha =
            insere("INSERT INTO turma (id_modalidade, id_sede, nome_turma, periodo, hora_inicio, hora_fim) "
                   "VALUES (:m, 1, 'JUDO MANHA', 'MANHA', '08:00', '09:00')",
                   {{u":m"_s, judo}});
        // Two enrolments in the category: one candidate.
        joao1 = aluno("JOAO SILVA", "SIM", 1, "1.111", {juvenil, juvenil});
        // The namesake has a different identity number, which is what tells the two apart on the
        // print.
        joao2 = aluno("JOAO SILVA", "SIM", 1, "2.222", {juvenil});
        carla = aluno("CARLA SOUZA", "SIM", 1, "3.333", {juvenil});
        // The inactive student and the one at the other location must never turn up as candidates.
        aluno("INATIVO", "NAO", 1, "4.444", {juvenil});
        aluno("DO NORTE", "SIM", norte, "5.555", {juvenil});
        aluno("ADULTA", "SIM", 1, "6.666", {adulto});
        db::Query::execute(testDb(), u"UPDATE aluno_modalidade SET id_turma = :t WHERE id_aluno = :a"_s,
                           {{u":t"_s, manha}, {u":a"_s, carla}});
    }

    // Inserts a student with a fixed birth date, then adds one enrolment per entry of categorias,
    // all in the modality and with the same grade. A repeated category gives a repeated enrolment.
    qint64 aluno(const char* nome, const char* ativo, qint64 sede, const char* rg,
                 std::initializer_list<qint64> categorias)
    {
        const qint64 id = insere(
            "INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, rg, data_nascimento) "
            "SELECT :s, id_cidade, id_estado, :n, :a, :rg, '2009-07-01' FROM cidade "
            "WHERE nome_cidade = 'SAO PAULO' LIMIT 1",
            {{u":s"_s, sede}, {u":n"_s, P(nome)}, {u":a"_s, P(ativo)}, {u":rg"_s, P(rg)}});
        for (qint64 c : categorias)
            insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_categoria, id_graduacao) "
                   "VALUES (:a, :m, :c, :g)",
                   {{u":a"_s, id}, {u":m"_s, judo}, {u":c"_s, c}, {u":g"_s, faixaAzul}});
        return id;
    }

    // judo must be set before aluno is called, since every enrolment uses it.
    qint64 judo = 0, juvenil = 0, adulto = 0, faixaAzul = 0, manha = 0, joao1 = 0, joao2 = 0, carla = 0;
};

// The store-level fixture: the shared data over StoreDb, with no screen.
class EscalacaoRelatorioStoreDb : public StoreDb, public DadosEscalacaoRelatorio
{
protected:
    void SetUp() override
    {
        StoreDb::SetUp();
        insereDados();
    }
};

class EscalacaoRelatorioDb : public RegisterDb, public DadosEscalacaoRelatorio
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        usaModelosDoFonte();
        insereDados();
    }

    // The top-level rows of a tree grid, each with its columns joined by "|".
    static QStringList linhas(QWidget* t, const char* grade)
    {
        auto* g = filho<QTreeWidget>(t, grade);
        QStringList l;
        for (int i = 0; i < g->topLevelItemCount(); ++i) {
            QStringList c;
            for (int col = 0; col < g->columnCount(); ++col)
                c << g->topLevelItem(i)->text(col);
            l << c.join(u'|');
        }
        return l;
    }

    // Enabled flags for insert one, remove one, remove all and generate, in that order; "1000"
    // means only insertion is possible.
    static QString habilitados(QWidget* t)
    {
        QString s;
        for (const char* b : {"SbInsereUnidade", "SbRetiraUnidade", "SbRetiraTotal"})
            s += filho<QWidget>(t, b)->isEnabled() ? u'1' : u'0';
        return s + (filho<QWidget>(t, "BtnGerar")->isEnabled() ? u'1' : u'0');
    }

    // Makes the given row current, which is the row the buttons act on.
    static void escolhe(QWidget* t, const char* grade, int linha)
    {
        auto* g = filho<QTreeWidget>(t, grade);
        g->setCurrentItem(g->topLevelItem(linha));
    }
};

TEST_F(EscalacaoRelatorioDb, CandidatesAreSelectedOncePerStudentAndPrintedNumberedByName)
{
    ui::Tela* tela = abreLista(24, "TFrmEscalacaoRelatorio");
    ASSERT_NE(tela, nullptr);
    EXPECT_EQ(habilitados(tela), u"0000"_s);
    struct Caso
    {
        const char *titulo, *data, *categoria, *mensagem;
    };
    // Each row fills all three criteria and presses Pesquisar. The messages come in order: title,
    // date, calendar day, then category. The last row searches without any message.
    const Caso casos[] = {
        {"", "", "", "Preencha o título"},
        {"Copa Paulista", "", "", "Preencha a data"},
        {"Copa Paulista", "31022026", "", "Data inválida"},
        {"Copa Paulista", "14032026", "", "Preencha a categoria"},
        {"Copa Paulista", "14032026", "ADULTO", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo + std::string(" ") + c.data);
        preenche(tela, "EdtTitulo", P(c.titulo));
        preenche(tela, "EdtData", P(c.data));
        preenche(tela, "DblCbCategoria", P(c.categoria));
        RespondeModais respostas;
        clicaBotao(tela, "BtnPesquisar");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), c.mensagem ? QStringList{P(c.mensagem)} : QStringList{});
    }
    // Only the student in the other category matches the adult category.
    EXPECT_EQ(linhas(tela, "DbGrdDados"), QStringList{u"ADULTA|FAIXA AZUL"_s});

    // The class narrows the category; none matching keeps the grids closed.
    preenche(tela, "DblCbCategoria", u"JUVENIL"_s);
    preenche(tela, "DblCbTurma", u"JUDO MANHA"_s);
    clicaBotao(tela, "BtnPesquisar");
    EXPECT_EQ(linhas(tela, "DbGrdDados"), QStringList{u"CARLA SOUZA|FAIXA AZUL"_s});
    preenche(tela, "DblCbTurma", QString());
    clicaBotao(tela, "BtnPesquisar");
    // Without the class, the category gives three rows: the two namesakes stay separate, while the
    // inactive student and the one at the other location are left out.
    EXPECT_EQ(
        linhas(tela, "DbGrdDados"),
        (QStringList{u"CARLA SOUZA|FAIXA AZUL"_s, u"JOAO SILVA|FAIXA AZUL"_s, u"JOAO SILVA|FAIXA AZUL"_s}));
    // After a search with results, only insertion is enabled.
    EXPECT_EQ(habilitados(tela), u"1000"_s);

    // Two namesakes are two students; the same one twice is refused.
    for (int linha : {2, 1, 0}) {
        escolhe(tela, "DbGrdDados", linha);
        RespostasSemModais semMensagem;
        clica(tela, "SbInsereUnidade");
    }
    {
        // Row 0 was already inserted by the loop, so this second insert is refused.
        escolhe(tela, "DbGrdDados", 0);
        RespondeModais respostas;
        clica(tela, "SbInsereUnidade");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{u"O aluno já está selecionado"_s});
    }
    EXPECT_EQ(linhas(tela, "DbGrdDadosSelecionados"),
              (QStringList{u"CARLA SOUZA"_s, u"JOAO SILVA"_s, u"JOAO SILVA"_s}));
    EXPECT_EQ(habilitados(tela), u"1111"_s);
    salvaCaptura(tela, u"TFrmEscalacaoRelatorio"_s);
    {
        RespostasSemModais semMensagem;
        clicaBotao(tela, "BtnGerar");
    }
    const QString texto = imprimeEmPdf(tela, u"escalacaorelatorio"_s);
    // The print numbers the selection 1 to 3 in name order, with the namesakes told apart by
    // identity number.
    for (const char* padrao : {"ESCALAÇÃO", "COPA PAULISTA", "CATEGORIA : +JUVENIL +DATA : +14/03/2026",
                               "NOME +RG +DATA NASCIMENTO", "1 +CARLA SOUZA +3.333 +01/07/2009",
                               "2 +JOAO SILVA +1.111 +01/07/2009", "3 +JOAO SILVA +2.222 +01/07/2009"})
        EXPECT_TRUE(texto.contains(QRegularExpression(P(padrao)))) << padrao << "\n" << texto.toStdString();

    // Removing one namesake leaves the other; the last one out disables the buttons.
    escolhe(tela, "DbGrdDadosSelecionados", 1);
    clica(tela, "SbRetiraUnidade");
    EXPECT_EQ(linhas(tela, "DbGrdDadosSelecionados"), (QStringList{u"CARLA SOUZA"_s, u"JOAO SILVA"_s}));
    clica(tela, "SbRetiraTotal");
    EXPECT_EQ(linhas(tela, "DbGrdDadosSelecionados"), QStringList{});
    EXPECT_EQ(habilitados(tela), u"1000"_s);

    // Starting again keeps the class and empties the rest.
    preenche(tela, "DblCbTurma", u"JUDO MANHA"_s);
    // Limpar keeps the class choice while emptying the title, the category and the selection.
    clicaBotao(tela, "BtnLimpar");
    EXPECT_EQ(filho<QLineEdit>(tela, "EdtTitulo")->text(), QString());
    EXPECT_TRUE(filho<ui::LookupCombo>(tela, "DblCbCategoria")->vazio());
    EXPECT_EQ(filho<ui::LookupCombo>(tela, "DblCbTurma")->currentText(), u"JUDO MANHA"_s);
    EXPECT_EQ(habilitados(tela), u"0000"_s);
}

// Enter asks each criterion only what it can tell alone: the date's digits are read at
// Pesquisar, so a date that is no calendar day moves on here. The title starts empty and focused.
TEST_F(EscalacaoRelatorioDb, EnterChecksEachCriterionAndMovesOn)
{
    ui::Tela* tela = abreLista(24, "TFrmEscalacaoRelatorio");
    ASSERT_NE(tela, nullptr);
    // The screen opens with the focus on the title.
    EXPECT_EQ(tela->focusWidget(), filho<QWidget>(tela, "EdtTitulo"));
    EXPECT_EQ(filho<QLineEdit>(tela, "EdtTitulo")->text(), QString());
    struct Caso
    {
        const char *controle, *valor, *mensagem, *foco;
    };
    // Each row fills one control, presses Enter and gives the expected message and the control
    // that must hold the focus afterwards.
    const Caso casos[] = {
        {"EdtTitulo", "", "Preencha o título", "EdtTitulo"},
        {"EdtTitulo", "Copa Paulista", nullptr, "EdtData"},
        {"EdtData", "", "Preencha a data", "EdtData"},
        {"EdtData", "31022026", nullptr, "DblCbCategoria"},
        {"DblCbCategoria", "", "Preencha a categoria", "DblCbCategoria"},
        {"DblCbCategoria", "ADULTO", nullptr, "DblCbTurma"},
        {"DblCbTurma", "", nullptr, "BtnPesquisar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.controle) + " " + c.valor);
        preenche(tela, c.controle, P(c.valor));
        EXPECT_EQ(enter(tela, c.controle), c.mensagem ? QStringList{P(c.mensagem)} : QStringList{});
        const QWidget* foco = tela->focusWidget();
        // The parent's name is also accepted, for lookups whose focus lands on an inner editor.
        EXPECT_TRUE(foco &&
                    (foco->objectName() == P(c.foco) || foco->parentWidget()->objectName() == P(c.foco)))
            << (foco ? foco->objectName().toStdString() : "no focus");
    }
    RespondeModais respostas;
    clicaBotao(tela, "BtnPesquisar");
    QTest::qWait(5);
    // The impossible day that Enter let through is reported only here.
    EXPECT_EQ(respostas.textos(), QStringList{u"Data inválida"_s});
}

// Two connections with one session: each store keeps its own selection, so starting, adding to or
// emptying one leaves the other's count as it was, even when both hold the same student.
TEST_F(EscalacaoRelatorioStoreDb, TwoDesksKeepTheirOwnSelections)
{
    const Session sessao = sessaoNaSede(u"1"_s);
    db::Database conexaoB;
    conexaoB.open(testDbSettings());
    EscalacaoRelatorioStore mesaA(testDb(), sessao);
    EscalacaoRelatorioStore mesaB(conexaoB, sessao);
    mesaA.iniciaSelecao();
    mesaA.seleciona(carla);
    mesaB.iniciaSelecao(); // B starting never empties A's selection
    mesaB.seleciona(joao1);
    mesaB.seleciona(carla);
    EXPECT_EQ(mesaA.selecao().size(), 1);
    EXPECT_EQ(mesaB.selecao().size(), 2);
    mesaA.retiraTodos();
    EXPECT_EQ(mesaB.selecao().size(), 2);
    // Only the location's students can be selected.
    const qint64 doNorte = escalar("SELECT id_aluno FROM aluno WHERE nome_aluno = 'DO NORTE'").toLongLong();
    // Selecting a student of the other location is refused with Recusa.
    EXPECT_THROW(mesaA.seleciona(doNorte), Recusa);
}

} // namespace
} // namespace tervano::test
