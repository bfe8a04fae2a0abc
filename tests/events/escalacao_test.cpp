// Teams: the edit screen, members narrowed by category and refused twice, the team sheet,
// and the location's limits.
#include "core/recusa.h"
#include "events/store/escalacaostore.h"
#include "tests/support/captura.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"
#include "ui/base/contexto.h"
#include "ui/base/lookupcombo.h"

#include <QRegularExpression>
#include <QTableView>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

using events::EscalacaoStore;

// Fixture adding a second location, one modality with two age-bounded categories and three
// students. Two students are at location 1 in different categories and one is at the other
// location. It also adds one team, for the younger category, at location 1.
class EscalacaoDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        usaModelosDoFonte();
        norte = insereOutraSede();
        const qint64 judo = insere("INSERT INTO modalidade (nome_modalidade) VALUES ('JUDO')");
        juvenil = insere("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) "
                         "VALUES (:m, 'JUVENIL', 15, 17)",
                         {{u":m"_s, judo}});
        adulto = insere("INSERT INTO categoria (id_modalidade, nome_categoria, idade_inicial, idade_final) "
                        "VALUES (:m, 'ADULTO', 18, 29)",
                        {{u":m"_s, judo}});
        ana = aluno("ANA LUIZA", 1, judo, juvenil);
        bia = aluno("BIA SOUZA", 1, judo, adulto);
        duda = aluno("DUDA NORTE", norte, judo, juvenil);
        copa = insere("INSERT INTO escalacao (descricao, data_escalacao, id_categoria, id_sede) "
                      "VALUES ('COPA SAO PAULO', '2026-04-11', :c, 1)",
                      {{u":c"_s, juvenil}});
        // The log is emptied after the inserts, so linhasDoLog returns only the lines the test
        // itself causes.
        db::Query::execute(testDb(), u"DELETE FROM log"_s);
    }

    // Inserts an active student with a fixed birth date and identity number, taking city and state
    // from one city row with that name. The student is then enrolled in the given modality and
    // category.
    static qint64 aluno(const char* nome, qint64 sede, qint64 modalidade, qint64 categoria)
    {
        const qint64 id = insere(
            "INSERT INTO aluno (id_sede, id_cidade, id_estado, nome_aluno, ativo, data_nascimento, rg) "
            "SELECT :s, id_cidade, id_estado, :n, 'SIM', '2010-05-20', '12.345.678-9' FROM cidade "
            "WHERE nome_cidade = 'SAO PAULO' LIMIT 1",
            {{u":s"_s, sede}, {u":n"_s, P(nome)}});
        insere("INSERT INTO aluno_modalidade (id_aluno, id_modalidade, id_categoria) VALUES (:a, :m, :c)",
               {{u":a"_s, id}, {u":m"_s, modalidade}, {u":c"_s, categoria}});
        return id;
    }

    // Built from the main window's context, so the store shares its connection, functions and
    // session with the screens under test.
    EscalacaoStore store()
    {
        ui::Contexto& c = principal->contexto();
        return EscalacaoStore(c.conexao, c.funcoes, c.sessao);
    }

    // Lists a team's members as "name|category", sorted by name; the category is the one stored on
    // the membership row, not the student's enrolment.
    static QStringList membros(qint64 escalacao)
    {
        QStringList l;
        db::Query q = db::Query::run(
            testDb(),
            u"SELECT CONCAT(al.nome_aluno, '|', cat.nome_categoria) FROM escalacao_aluno ea "
            "JOIN aluno al ON al.id_aluno = ea.id_aluno JOIN categoria cat ON "
            "cat.id_categoria = ea.id_categoria WHERE ea.id_escalacao = :e ORDER BY al.nome_aluno"_s,
            {{u":e"_s, escalacao}});
        while (q.next())
            l << q.value(0).toString();
        return l;
    }

    // The texts a lookup currently offers, in item order.
    static QStringList itens(QWidget* w, const char* lookup)
    {
        auto* c = filho<ui::LookupCombo>(w, lookup);
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    }

    // Ids filled in by SetUp, zero until then.
    qint64 norte = 0, juvenil = 0, adulto = 0, ana = 0, bia = 0, duda = 0, copa = 0;
};

TEST_F(EscalacaoDb, TheEditScreenChecksInOrderAndStoresTheTitleWithoutAccents)
{
    ui::Tela* lista = abreLista(35, "TFrmEscalacaoListagem");
    ASSERT_NE(lista, nullptr);
    clica(lista, "SbNovo");
    QTest::qWait(5);
    ui::Tela* cadastro = tela("TFrmEscalacaoCadastro");
    ASSERT_NE(cadastro, nullptr);
    // The rows walk the fields in screen order, first empty and then filled, so each message names
    // the next field still missing. A date that is no calendar day gets its own message before the
    // category is asked for. The query counts the teams other than the oldest, which is the
    // fixture's.
    confereCampos(
        cadastro,
        {
            {"DbEdtDescricao", "", "Preencha a descrição", "Preencha a descrição"},
            {"DbEdtDescricao", "Copa São Paulo", "", "Preencha a data da escalação"},
            {"DbEdtDataEscalacao", "", "Preencha a data da escalação", "Preencha a data da escalação"},
            {"DbEdtDataEscalacao", "31042026", "", "'31/04/2026' não é uma data válida"},
            {"DbEdtDataEscalacao", "30042026", "", "Preencha a categoria"},
            {"DblCbCategoria", "", "Preencha a categoria", "Preencha a categoria"},
            {"DblCbCategoria", "ADULTO", "", ""},
        },
        "SELECT COUNT(*) FROM escalacao WHERE id_escalacao <> (SELECT MIN(id_escalacao) FROM escalacao)");
    {
        RespostasSemModais semMensagem;
        clica(cadastro, "SbGravar");
        QTest::qWait(5);
    }
    // The same title as the older team: the key is this insert's own.
    const qint64 chave = escalar("SELECT MAX(id_escalacao) FROM escalacao").toLongLong();
    EXPECT_NE(chave, copa);
    // The title is stored without accents and the date as typed. The category comparison yields 1
    // for the adult category. The location is 1, the one the row is expected to take.
    EXPECT_EQ(
        escalar("SELECT CONCAT_WS('|', descricao, data_escalacao, id_categoria = :c, id_sede) FROM escalacao "
                "WHERE id_escalacao = :k",
                {{u":c"_s, adulto}, {u":k"_s, chave}})
            .toString(),
        u"COPA SAO PAULO|2026-04-30|1|1"_s);
    // The log line keeps the accents as typed, while the row stores them stripped.
    EXPECT_EQ(linhasDoLog(), QStringList{u"INCLUSÃO DO ESCALAÇÃO %1 - COPA SÃO PAULO"_s.arg(chave)});

    // Found with or without the accents.
    lista = tela("TFrmEscalacaoListagem");
    ASSERT_NE(lista, nullptr);
    // Both spellings must return the fixture team and the new one.
    for (const char* busca : {"São Paulo", "SAO PAULO"}) {
        preenche(lista, "EdtPesquisa", P(busca));
        RespostasSemModais semMensagem;
        clicaBotao(lista, "BtnPesquisar");
        EXPECT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 2) << busca;
    }

    // Nothing found: every team of the location comes back by title; Limpar lists them by date.
    insere("INSERT INTO escalacao (descricao, data_escalacao, id_categoria, id_sede) "
           "VALUES ('ABERTO DE JUDO', '2026-05-20', :c, 1)",
           {{u":c"_s, juvenil}});
    // Collects the column headed Título, matched ignoring case, from every row in display order.
    const auto titulos = [lista] {
        QAbstractItemModel* m = filho<QTableView>(lista, "DbgDados")->model();
        QStringList l;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if (m->headerData(c, Qt::Horizontal).toString().compare(u"Título"_s, Qt::CaseInsensitive) ==
                    0)
                    l << m->index(r, c).data().toString();
        return l;
    };
    preenche(lista, "EdtPesquisa", u"BRASILEIRO"_s);
    RespondeModais respostas;
    clicaBotao(lista, "BtnPesquisar");
    QTest::qWait(5);
    EXPECT_EQ(respostas.textos(), QStringList{u"Não há dados cadastrados com essa descrição"_s});
    // A search with no match shows the message, then falls back to every team of the location
    // sorted by title, so the two equal titles sit together after the new team.
    EXPECT_EQ(titulos(), (QStringList{u"ABERTO DE JUDO"_s, u"COPA SAO PAULO"_s, u"COPA SAO PAULO"_s}));
    clicaBotao(lista, "BtnLimpar");
    // Limpar sorts by date instead, which moves the later team to the end.
    EXPECT_EQ(titulos(), (QStringList{u"COPA SAO PAULO"_s, u"COPA SAO PAULO"_s, u"ABERTO DE JUDO"_s}));
}

TEST_F(EscalacaoDb, MembersAreNarrowedByCategoryOnEnterAndRefusedTwice)
{
    ui::Tela* lista = abreLista(35, "TFrmEscalacaoListagem");
    ASSERT_NE(lista, nullptr);
    // The member delete button starts disabled because the team has no member yet.
    EXPECT_FALSE(filho<QPushButton>(lista, "BtnExcluirDet")->isEnabled()) << "no member yet";
    clicaBotao(lista, "BtnIncluirDet");
    // While a member entry row is open, these buttons stay disabled; they come back once the row
    // is saved or cancelled.
    for (const char* travado : {"SbNovo", "SbSair", "BtnPesquisar", "BtnIncluirDet", "BtnExcluirDet"})
        EXPECT_FALSE(filho<QWidget>(lista, travado)->isEnabled()) << travado;
    // Chosen with the mouse only: every active student of the location; Enter narrows them.
    preenche(lista, "DblCbCategoria", u"JUVENIL - JUDO"_s);
    // With the category only picked, both students of location 1 are offered whatever their
    // category, and the student at the other location is not.
    EXPECT_EQ(itens(lista, "DblCbAluno"), (QStringList{u"ANA LUIZA"_s, u"BIA SOUZA"_s}));
    // Enter on the category shows no message and narrows the student lookup to that category's
    // enrolments.
    EXPECT_EQ(enter(lista, "DblCbCategoria"), QStringList{});
    EXPECT_EQ(itens(lista, "DblCbAluno"), QStringList{u"ANA LUIZA"_s});
    EXPECT_EQ(enter(lista, "DblCbAluno"), QStringList{u"Preencha o aluno"_s});
    preenche(lista, "DblCbAluno", u"ANA LUIZA"_s);
    {
        RespostasSemModais semMensagem;
        clicaBotao(lista, "BtnGravarDet");
    }
    EXPECT_TRUE(filho<QWidget>(lista, "SbSair")->isEnabled());
    EXPECT_EQ(membros(copa), QStringList{u"ANA LUIZA|JUVENIL"_s});
    // The insertion log line carries the team id.
    EXPECT_EQ(linhasDoLog(), QStringList{u"INSERÇÃO DETALHES ESCALAÇÃO %1 - ALUNO = ANA LUIZA"_s.arg(copa)});

    // Twice in one team: refused, the entry row stays open.
    clicaBotao(lista, "BtnIncluirDet");
    preenche(lista, "DblCbCategoria", u"ADULTO - JUDO"_s);
    // The same student under another category is still refused: the check is made per student
    // within the team.
    preenche(lista, "DblCbAluno", u"ANA LUIZA"_s);
    {
        RespondeModais respostas;
        clicaBotao(lista, "BtnGravarDet");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{u"O aluno já se encontra inserido"_s});
    }
    // After the refusal the save button is still enabled, showing the entry row stays open until
    // it is cancelled.
    EXPECT_TRUE(filho<QWidget>(lista, "BtnGravarDet")->isEnabled());
    clicaBotao(lista, "BtnCancelarDet");
    EXPECT_EQ(membros(copa), QStringList{u"ANA LUIZA|JUVENIL"_s});

    // In another team the same student is welcome; another location's student never.
    EscalacaoStore s = store();
    const QString outra = s.insere({u"COPA BRASIL"_s, QDate(2026, 5, 1), QString::number(adulto)});
    s.incluiMembro(outra, QString::number(ana), QString::number(adulto));
    // A student of another location is refused with Recusa even when the category matches.
    EXPECT_THROW(s.incluiMembro(outra, QString::number(duda), QString::number(juvenil)), Recusa);
    EXPECT_EQ(membros(outra.toLongLong()), QStringList{u"ANA LUIZA|ADULTO"_s});

    // Removing: the log line goes first, the member only from this team.
    filho<QTableView>(lista, "DbgDados")->selectRow(0);
    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clicaBotao(lista, "BtnExcluirDet");
        QTest::qWait(5);
        EXPECT_EQ(respostas.textos(), QStringList{u"Confirma a Exclusão do Registro?"_s});
    }
    EXPECT_EQ(membros(copa), QStringList{});
    EXPECT_EQ(membros(outra.toLongLong()), QStringList{u"ANA LUIZA|ADULTO"_s});
    // The removal log line carries the student's id, whereas the insertion line carried the
    // team's.
    EXPECT_EQ(linhasDoLog().last(), u"EXCLUSÃO DE DETALHES ESCALAÇÃO %1 - ALUNO = ANA LUIZA"_s.arg(ana));
}

TEST_F(EscalacaoDb, TheSheetListsTheMembersAndDeletingTheTeamTakesThem)
{
    EscalacaoStore s = store();
    s.incluiMembro(QString::number(copa), QString::number(bia), QString::number(adulto));
    s.incluiMembro(QString::number(copa), QString::number(ana), QString::number(juvenil));
    const qint64 doNorte = insere("INSERT INTO escalacao (descricao, data_escalacao, id_categoria, id_sede) "
                                  "VALUES ('COPA NORTE', '2026-04-11', :c, :s)",
                                  {{u":c"_s, juvenil}, {u":s"_s, norte}});
    // A team of the other location cannot be loaded, deleted or given members through a store
    // whose session is at location 1.
    EXPECT_FALSE(s.carrega(QString::number(doNorte)));
    EXPECT_THROW(s.exclui(QString::number(doNorte)), Recusa);
    EXPECT_THROW(s.incluiMembro(QString::number(doNorte), QString::number(ana), QString::number(juvenil)),
                 Recusa);

    ui::Tela* lista = abreLista(35, "TFrmEscalacaoListagem");
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(filho<QTableView>(lista, "DbgDados")->model()->rowCount(), 1) << "this location's teams only";
    salvaCaptura(lista, u"TFrmEscalacaoListagem"_s);
    {
        RespostasSemModais semMensagem;
        clica(lista, "SbImprimir");
    }
    const QString texto = imprimeEmPdf(lista, u"escalacao"_s);
    // Each pattern is a regular expression where " +" allows any run of spaces between printed
    // columns.
    for (const char* padrao :
         {"ESCALAÇÃO", "DATA : +11/04/2026", "COPA SAO PAULO", "NOME +RG +DATA NASCIMENTO",
          "ANA LUIZA +12.345.678-9 +20/05/2010", "BIA SOUZA +12.345.678-9 +20/05/2010"})
        EXPECT_TRUE(texto.contains(QRegularExpression(P(padrao)))) << padrao << "\n" << texto.toStdString();

    {
        RespondeModais respostas(RespondeModais::pressiona(u"&Sim"_s));
        clica(lista, "SbExcluir");
        QTest::qWait(5);
    }
    // Deleting the team takes its membership rows with it; the log line uses the stored title,
    // without accents.
    EXPECT_EQ(
        escalar("SELECT COUNT(*) FROM escalacao_aluno WHERE id_escalacao = :e", {{u":e"_s, copa}}).toInt(),
        0);
    EXPECT_EQ(linhasDoLog().last(), u"EXCLUSÃO DA ESCALAÇÃO %1 - COPA SAO PAULO"_s.arg(copa));
}

} // namespace
} // namespace tervano::test
