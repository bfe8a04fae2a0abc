// The student check: one active student of the location, its installments in the statuses
// asked for, and a bar code copied to the clipboard.
#include "tests/support/captura.h"
#include "tests/support/jpeg.h"
#include "tests/support/registerfixture.h"
#include "tests/support/sedefixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// Fixture on top of RegisterDb: once the program has started and logged in, SetUp gives location 1
// the active student Ana with six installments. The tests keep her id in `ana`.
class VerificaAlunoDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        ana = aluno("ANA SILVA", u"1"_s, "SIM");
        // These three fields come back on the screen after a search. The second test expects
        // LblDataCadastro 03/02/2025, LblDataNascimento 31/12/2012 and LblResponsavel MARIA SILVA,
        // with the dates turned from yyyy-MM-dd into dd/MM/yyyy.
        db::Query::execute(testDb(),
                           u"UPDATE aluno SET data_cadastro = '2025-02-03', data_nascimento = '2012-12-31', "
                           "nome_responsavel = 'MARIA SILVA' WHERE id_aluno = :a"_s,
                           {{u":a"_s, ana}});
        // Out of due-date order on purpose, with one of each status the check leaves out.
        parcela(ana, "2026-03-10", "A", "0310000100011");
        // The only installment with a payment date; it shows as 08/01/2026 in the second column
        // when paid ones are asked for.
        parcela(ana, "2026-01-10", "L", "0110000100015", "2026-01-08");
        parcela(ana, "2026-02-10", "C", "0210000100013");
        parcela(ana, "2026-04-10", "A", "0410000100019");
        // Shares its due date with the cancelled one above, yet no expected list in any test holds
        // its bar code, whatever the boxes say.
        parcela(ana, "2026-02-10", "I", "0210000100099");
        parcela(ana, "2026-05-10", "N", "0510000100017");
    }

    // Inserts a student, taking state and city from the first city row named SAO PAULO, and
    // returns what insere gives back as decimal text, the form the other statements bind as the
    // student id.
    static QString aluno(const char* nome, const QString& sede, const char* ativo)
    {
        return QString::number(
            insere("INSERT INTO aluno (id_sede, nome_aluno, sexo, ativo, id_estado, id_cidade) "
                   "SELECT :s, :n, 'F', :a, id_estado, id_cidade FROM cidade WHERE nome_cidade = "
                   "'SAO PAULO' LIMIT 1",
                   {{u":s"_s, sede}, {u":n"_s, P(nome)}, {u":a"_s, P(ativo)}}));
    }

    // One receivable of 89.90. Without `pagamento`, a null typed as QString is bound, so
    // data_recebimento stays NULL and the row's payment column shows empty. `sede` defaults to
    // location 1.
    static void parcela(const QString& aluno, const char* vencimento, const char* status, const char* codigo,
                        const char* pagamento = nullptr, const QString& sede = u"1"_s)
    {
        insere(
            "INSERT INTO contas_receber (id_sede, id_aluno, data_vencimento, valor, status, codigo_barras, "
            "data_recebimento) VALUES (:s, :a, :v, 89.90, :st, :c, :p)",
            {{u":s"_s, sede},
             {u":a"_s, aluno},
             {u":v"_s, P(vencimento)},
             {u":st"_s, P(status)},
             {u":c"_s, P(codigo)},
             {u":p"_s, pagamento ? QVariant(P(pagamento)) : QVariant(QMetaType(QMetaType::QString))}});
    }

    // Opens screen code 29 as the main window does, failing the test if a box appears on the way,
    // and returns the open TFrmVerificaAluno.
    ui::Tela* abre() { return abreLista(29, "TFrmVerificaAluno"); }

    // Each row of LvDados as "due date|payment date|bar code|status".
    static QStringList linhas(QWidget* t)
    {
        QStringList l;
        auto* lista = filho<QTreeWidget>(t, "LvDados");
        // Reads the rows in the tree's order, so the expected lists also check the sort; a missing
        // payment date gives two bars in a row.
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = lista->topLevelItem(i);
            l << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(u'|');
        }
        return l;
    }

    // Clicks Pesquisar while answering any box with its default button and returns the boxes'
    // texts, so an empty list means the search showed none.
    static QStringList pesquisa(QWidget* t)
    {
        RespondeModais respostas;
        clicaBotao(t, "BtnPesquisar");
        return respostas.textos();
    }

    QString ana;
};

TEST_F(VerificaAlunoDb, OnlyTheActiveStudentsOfTheLocationAreOfferedAndOnlyItsInstallmentsListed)
{
    // Bruno is active in the same location, Carla is inactive and Daniel belongs to another
    // location, so only Ana and Bruno should be offered.
    aluno("BRUNO SILVA", u"1"_s, "SIM");
    aluno("CARLA SILVA", u"1"_s, "NAO");
    const QString norte = QString::number(insereOutraSede());
    aluno("DANIEL SILVA", norte, "SIM");
    // An installment of the student kept by another location is not this location's.
    parcela(ana, "2026-03-01", "A", "0301000100018", nullptr, norte);
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    auto* lookup = filho<ui::LookupCombo>(t, "DblCbAluno");
    QStringList nomes;
    for (int i = 0; i < lookup->count(); ++i)
        nomes << lookup->itemText(i);
    EXPECT_EQ(nomes, (QStringList{u"ANA SILVA"_s, u"BRUNO SILVA"_s}));
    // The lookup picks the first item starting with ANA.
    preenche(t, "DblCbAluno", u"ANA"_s);
    EXPECT_EQ(pesquisa(t), QStringList{});
    // With both boxes clear only the A rows are listed, 10/03 before 10/04 though they were
    // inserted the other way round. The 2026-03-01 installment of the other location is absent.
    EXPECT_EQ(linhas(t),
              (QStringList{u"10/03/2026||0310000100011|ABERTA"_s, u"10/04/2026||0410000100019|ABERTA"_s}));
}

TEST_F(VerificaAlunoDb, EachCombinationOfTheTwoBoxesListsItsStatusesByDueDate)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    // Before any search the list and the copy button are disabled.
    for (const char* nome : {"LvDados", "SbCopiaCodigoBarras"})
        EXPECT_FALSE(filho<QWidget>(t, nome)->isEnabled()) << nome;
    const QString aberta1 = u"10/03/2026||0310000100011|ABERTA"_s;
    const QString aberta2 = u"10/04/2026||0410000100019|ABERTA"_s;
    const QString liquidada = u"10/01/2026|08/01/2026|0110000100015|LIQUIDADA"_s;
    const QString cancelada = u"10/02/2026||0210000100013|CANCELADA"_s;
    struct Caso
    {
        bool quitadas;
        bool canceladas;
        QStringList esperadas;
    };
    // Each case adds its statuses to the open ones. Rows stay in due-date order, so a paid 10/01
    // and a cancelled 10/02 come before the open ones.
    const Caso casos[] = {
        {false, false, {aberta1, aberta2}},
        {true, false, {liquidada, aberta1, aberta2}},
        {false, true, {cancelada, aberta1, aberta2}},
        {true, true, {liquidada, cancelada, aberta1, aberta2}},
    };
    for (const Caso& c : casos) {
        // Puts the two flags of the failing case into any failure message.
        SCOPED_TRACE(testing::Message() << c.quitadas << c.canceladas);
        preenche(t, "DblCbAluno", u"ANA"_s);
        filho<QCheckBox>(t, "ChkParcelasQuitadas")->setChecked(c.quitadas);
        filho<QCheckBox>(t, "ChkParcelasCanceladas")->setChecked(c.canceladas);
        EXPECT_EQ(pesquisa(t), QStringList{});
        EXPECT_EQ(linhas(t), c.esperadas);
        EXPECT_TRUE(filho<QWidget>(t, "LvDados")->isEnabled());
        EXPECT_TRUE(filho<QWidget>(t, "SbCopiaCodigoBarras")->isEnabled());
    }
    // After the last case the labels still hold Ana's data from SetUp.
    EXPECT_EQ(filho<QLabel>(t, "LblDataCadastro")->text(), u"03/02/2025"_s);
    EXPECT_EQ(filho<QLabel>(t, "LblDataNascimento")->text(), u"31/12/2012"_s);
    EXPECT_EQ(filho<QLabel>(t, "LblResponsavel")->text(), u"MARIA SILVA"_s);
    // Writes a picture only when TERVANO_CAPTURAS is set.
    salvaCaptura(t, u"verifica_aluno"_s);
}

TEST_F(VerificaAlunoDb, AStudentWithNothingToShowClearsTheScreenAndCopyingNeedsASelectedRow)
{
    // Bia has a single, cancelled installment and a 3000-byte JPEG photo, so a shown photo can be
    // told from a cleared one.
    const QString bia = aluno("BIA", u"1"_s, "SIM");
    parcela(bia, "2026-01-10", "C", "0110000200014");
    db::Query::execute(testDb(),
                       u"UPDATE aluno SET img_foto = :f, nome_responsavel = 'JOSE' WHERE id_aluno = :a"_s,
                       {{u":f"_s, jpegDeTamanho(3000)}, {u":a"_s, bia}});
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    // With no student chosen, Enter in the lookup and the search each answer with their own
    // message.
    EXPECT_EQ(enter(t, "DblCbAluno"), QStringList{u"Preencha o aluno"_s});
    EXPECT_EQ(pesquisa(t), QStringList{u"Preencha o nome do aluno"_s});

    preenche(t, "DblCbAluno", u"BIA"_s);
    // Asking only for paid ones leaves nothing for Bia, so the search reports no data and resets
    // the screen: lookup, guardian, box, photo and copy button.
    filho<QCheckBox>(t, "ChkParcelasQuitadas")->setChecked(true);
    EXPECT_EQ(pesquisa(t), QStringList{u"Não há dados para esse aluno"_s})
        << "only a cancelled one, not asked for";
    EXPECT_TRUE(filho<ui::LookupCombo>(t, "DblCbAluno")->vazio());
    EXPECT_EQ(filho<QLabel>(t, "LblResponsavel")->text(), QString());
    EXPECT_FALSE(filho<QCheckBox>(t, "ChkParcelasQuitadas")->isChecked());
    EXPECT_TRUE(filho<QLabel>(t, "ImgAluno")->pixmap().isNull());
    EXPECT_FALSE(filho<QWidget>(t, "SbCopiaCodigoBarras")->isEnabled());

    // The failed search emptied the lookup, so Bia is chosen again.
    preenche(t, "DblCbAluno", u"BIA"_s);
    filho<QCheckBox>(t, "ChkParcelasCanceladas")->setChecked(true);
    EXPECT_EQ(pesquisa(t), QStringList{});
    EXPECT_FALSE(filho<QLabel>(t, "ImgAluno")->pixmap().isNull()) << "the photo shows";
    // A marker text that proves copying with no row selected leaves the clipboard untouched.
    QApplication::clipboard()->setText(u"ANTES"_s);
    {
        RespondeModais respostas;
        clica(t, "SbCopiaCodigoBarras");
        EXPECT_EQ(respostas.textos(),
                  QStringList{u"Selecione a parcela que deseja copiar o código de barras"_s});
    }
    EXPECT_EQ(QApplication::clipboard()->text(), u"ANTES"_s);
    auto* lista = filho<QTreeWidget>(t, "LvDados");
    // Selecting the only row, Bia's cancelled installment, lets the copy put its bar code on the
    // clipboard.
    lista->setCurrentItem(lista->topLevelItem(0));
    {
        RespondeModais respostas;
        clica(t, "SbCopiaCodigoBarras");
        EXPECT_EQ(respostas.textos(), QStringList{u"Código de Barras - 0110000200014 copiado com sucesso"_s});
    }
    EXPECT_EQ(QApplication::clipboard()->text(), u"0110000200014"_s);

    // Limpar resets what the empty search did and also empties the list.
    clicaBotao(t, "BtnLimpar");
    EXPECT_TRUE(filho<ui::LookupCombo>(t, "DblCbAluno")->vazio());
    EXPECT_EQ(filho<QTreeWidget>(t, "LvDados")->topLevelItemCount(), 0);
    EXPECT_FALSE(filho<QCheckBox>(t, "ChkParcelasCanceladas")->isChecked());
    EXPECT_TRUE(filho<QLabel>(t, "ImgAluno")->pixmap().isNull());
    EXPECT_FALSE(filho<QWidget>(t, "SbCopiaCodigoBarras")->isEnabled());
}

} // namespace
} // namespace tervano::test
