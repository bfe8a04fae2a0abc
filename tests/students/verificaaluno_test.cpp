// The student check: one active student of the location, its installments in the statuses
// asked for, and a bar code copied to the clipboard.
#include "tests/registers/registerfixture.h"
#include "tests/registers/sedefixture.h"
#include "tests/support/captura.h"
#include "tests/support/jpeg.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QTreeWidget>

namespace tervano::test {
namespace {

class VerificaAlunoDb : public RegisterDb
{
protected:
    void SetUp() override
    {
        RegisterDb::SetUp();
        ana = aluno("ANA SILVA", P("1"), "SIM");
        db::Query::execute(testDb(), P("UPDATE aluno SET data_cadastro = '2025-02-03', data_nascimento = '2012-12-31', "
                                       "nome_responsavel = 'MARIA SILVA' WHERE id_aluno = :a"),
                           {{P(":a"), ana}});
        // Out of due-date order on purpose, with one of each status the check leaves out.
        parcela(ana, "2026-03-10", "A", "0310000100011");
        parcela(ana, "2026-01-10", "L", "0110000100015", "2026-01-08");
        parcela(ana, "2026-02-10", "C", "0210000100013");
        parcela(ana, "2026-04-10", "A", "0410000100019");
        parcela(ana, "2026-02-10", "I", "0210000100099");
        parcela(ana, "2026-05-10", "N", "0510000100017");
    }

    static QString aluno(const char* nome, const QString& sede, const char* ativo)
    {
        return QString::number(insere("INSERT INTO aluno (id_sede, nome_aluno, sexo, ativo, id_estado, id_cidade) "
                                      "SELECT :s, :n, 'F', :a, id_estado, id_cidade FROM cidade WHERE nome_cidade = "
                                      "'SAO PAULO' LIMIT 1",
                                      {{P(":s"), sede}, {P(":n"), P(nome)}, {P(":a"), P(ativo)}}));
    }

    static void parcela(const QString& aluno, const char* vencimento, const char* status, const char* codigo,
                        const char* pagamento = nullptr, const QString& sede = P("1"))
    {
        insere("INSERT INTO contas_receber (id_sede, id_aluno, data_vencimento, valor, status, codigo_barras, "
               "data_recebimento) VALUES (:s, :a, :v, 89.90, :st, :c, :p)",
               {{P(":s"), sede}, {P(":a"), aluno}, {P(":v"), P(vencimento)}, {P(":st"), P(status)}, {P(":c"), P(codigo)},
                {P(":p"), pagamento ? QVariant(P(pagamento)) : QVariant(QMetaType(QMetaType::QString))}});
    }

    ui::Tela* abre() { return abreLista(29, "TFrmVerificaAluno"); }

    // Each row of LvDados as "due date|payment date|bar code|status".
    static QStringList linhas(QWidget* t)
    {
        QStringList l;
        auto* lista = filho<QTreeWidget>(t, "LvDados");
        for (int i = 0; i < lista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = lista->topLevelItem(i);
            l << QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join(u'|');
        }
        return l;
    }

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
    aluno("BRUNO SILVA", P("1"), "SIM");
    aluno("CARLA SILVA", P("1"), "NAO");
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
    EXPECT_EQ(nomes, (QStringList{P("ANA SILVA"), P("BRUNO SILVA")}));
    preenche(t, "DblCbAluno", P("ANA"));
    EXPECT_EQ(pesquisa(t), QStringList{});
    EXPECT_EQ(linhas(t), (QStringList{P("10/03/2026||0310000100011|ABERTA"), P("10/04/2026||0410000100019|ABERTA")}));
}

TEST_F(VerificaAlunoDb, EachCombinationOfTheTwoBoxesListsItsStatusesByDueDate)
{
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    for (const char* nome : {"LvDados", "SbCopiaCodigoBarras"})
        EXPECT_FALSE(filho<QWidget>(t, nome)->isEnabled()) << nome;
    const QString aberta1 = P("10/03/2026||0310000100011|ABERTA");
    const QString aberta2 = P("10/04/2026||0410000100019|ABERTA");
    const QString liquidada = P("10/01/2026|08/01/2026|0110000100015|LIQUIDADA");
    const QString cancelada = P("10/02/2026||0210000100013|CANCELADA");
    struct Caso
    {
        bool quitadas;
        bool canceladas;
        QStringList esperadas;
    };
    const Caso casos[] = {
        {false, false, {aberta1, aberta2}},
        {true, false, {liquidada, aberta1, aberta2}},
        {false, true, {cancelada, aberta1, aberta2}},
        {true, true, {liquidada, cancelada, aberta1, aberta2}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.quitadas << c.canceladas);
        preenche(t, "DblCbAluno", P("ANA"));
        filho<QCheckBox>(t, "ChkParcelasQuitadas")->setChecked(c.quitadas);
        filho<QCheckBox>(t, "ChkParcelasCanceladas")->setChecked(c.canceladas);
        EXPECT_EQ(pesquisa(t), QStringList{});
        EXPECT_EQ(linhas(t), c.esperadas);
        EXPECT_TRUE(filho<QWidget>(t, "LvDados")->isEnabled());
        EXPECT_TRUE(filho<QWidget>(t, "SbCopiaCodigoBarras")->isEnabled());
    }
    EXPECT_EQ(filho<QLabel>(t, "LblDataCadastro")->text(), P("03/02/2025"));
    EXPECT_EQ(filho<QLabel>(t, "LblDataNascimento")->text(), P("31/12/2012"));
    EXPECT_EQ(filho<QLabel>(t, "LblResponsavel")->text(), P("MARIA SILVA"));
    salvaCaptura(t, P("verifica_aluno"));
}

TEST_F(VerificaAlunoDb, AStudentWithNothingToShowClearsTheScreenAndCopyingNeedsASelectedRow)
{
    const QString bia = aluno("BIA", P("1"), "SIM");
    parcela(bia, "2026-01-10", "C", "0110000200014");
    db::Query::execute(testDb(), P("UPDATE aluno SET img_foto = :f, nome_responsavel = 'JOSE' WHERE id_aluno = :a"),
                       {{P(":f"), jpegDeTamanho(3000)}, {P(":a"), bia}});
    ui::Tela* t = abre();
    ASSERT_TRUE(t);
    EXPECT_EQ(enter(t, "DblCbAluno"), QStringList{P("Preencha o aluno")});
    EXPECT_EQ(pesquisa(t), QStringList{P("Preencha o nome do aluno")});

    preenche(t, "DblCbAluno", P("BIA"));
    filho<QCheckBox>(t, "ChkParcelasQuitadas")->setChecked(true);
    EXPECT_EQ(pesquisa(t), QStringList{P("Não há dados para esse aluno")}) << "only a cancelled one, not asked for";
    EXPECT_TRUE(filho<ui::LookupCombo>(t, "DblCbAluno")->vazio());
    EXPECT_EQ(filho<QLabel>(t, "LblResponsavel")->text(), QString());
    EXPECT_FALSE(filho<QCheckBox>(t, "ChkParcelasQuitadas")->isChecked());
    EXPECT_TRUE(filho<QLabel>(t, "ImgAluno")->pixmap().isNull());
    EXPECT_FALSE(filho<QWidget>(t, "SbCopiaCodigoBarras")->isEnabled());

    preenche(t, "DblCbAluno", P("BIA"));
    filho<QCheckBox>(t, "ChkParcelasCanceladas")->setChecked(true);
    EXPECT_EQ(pesquisa(t), QStringList{});
    EXPECT_FALSE(filho<QLabel>(t, "ImgAluno")->pixmap().isNull()) << "the photo shows";
    QApplication::clipboard()->setText(P("ANTES"));
    {
        RespondeModais respostas;
        clica(t, "SbCopiaCodigoBarras");
        EXPECT_EQ(respostas.textos(), QStringList{P("Selecione a parcela que deseja copiar o código de barras")});
    }
    EXPECT_EQ(QApplication::clipboard()->text(), P("ANTES"));
    auto* lista = filho<QTreeWidget>(t, "LvDados");
    lista->setCurrentItem(lista->topLevelItem(0));
    {
        RespondeModais respostas;
        clica(t, "SbCopiaCodigoBarras");
        EXPECT_EQ(respostas.textos(), QStringList{P("Código de Barras - 0110000200014 copiado com sucesso")});
    }
    EXPECT_EQ(QApplication::clipboard()->text(), P("0110000200014"));

    clicaBotao(t, "BtnLimpar");
    EXPECT_TRUE(filho<ui::LookupCombo>(t, "DblCbAluno")->vazio());
    EXPECT_EQ(filho<QTreeWidget>(t, "LvDados")->topLevelItemCount(), 0);
    EXPECT_FALSE(filho<QCheckBox>(t, "ChkParcelasCanceladas")->isChecked());
    EXPECT_TRUE(filho<QLabel>(t, "ImgAluno")->pixmap().isNull());
    EXPECT_FALSE(filho<QWidget>(t, "SbCopiaCodigoBarras")->isEnabled());
}

} // namespace
} // namespace tervano::test
