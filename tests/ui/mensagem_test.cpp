// Each kind of box the screens show has its own title, icon and buttons; a box of one kind
// dressed as another (an information box with no icon, a confirmation titled otherwise) reads
// wrong at the desk.
#include "tests/support/modais.h"
#include "ui/base/mensagem.h"
#include "ui/base/ttraducao.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace tervano::test {
namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(Mensagem, EachKindHasItsTitleIconAndButtons)
{
    ui::TTraducao::ChangeValues();
    QApplication::setApplicationName(P("Sistema Tervano"));
    struct Caso
    {
        const char* nome;
        std::function<void(QWidget*)> mostra;
        QString tipo;
        QString botoes; // captions in order, the default one in brackets
    };
    const Caso casos[] = {
        {"simples", [](QWidget* w) { ui::Mensagem::aviso(w, P("Preencha o nome")); }, P("Sistema Tervano/nenhum"), P("[OK]")},
        {"informação", [](QWidget* w) { ui::Mensagem::informacao(w, P("Selecione os alunos")); }, P("Information/informação"),
         P("[OK]")},
        {"atenção", [](QWidget* w) { ui::Mensagem::atencao(w, P("A conexão caiu")); }, P("Atenção/atenção"), P("[OK]")},
        {"erro", [](QWidget* w) { ui::Mensagem::erro(w, P("Preencha com SIM ou NAO")); }, P("Erro/erro"), P("[OK]")},
        {"confirmação", [](QWidget* w) { ui::Mensagem::confirma(w, P("Confirma a baixa?")); }, P("Confirm/pergunta"),
         P("[&Sim] &Não")},
        {"exclusão", [](QWidget* w) { ui::Mensagem::pergunta(w, P("Exclusão"), P("Confirma a exclusão?"), true); },
         P("Exclusão/pergunta"), P("&Sim [&Não]")},
    };
    QWidget tela;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QString botoes;
        RespondeModais respostas([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            QStringList legendas;
            for (QAbstractButton* b : box->buttons())
                legendas << (b == box->defaultButton() ? u'[' + b->text() + u']' : b->text());
            botoes = legendas.join(u' ');
            box->defaultButton()->click();
        });
        c.mostra(&tela);
        EXPECT_EQ(respostas.tipos(), QStringList{c.tipo});
        EXPECT_EQ(botoes, c.botoes);
    }
}

} // namespace
} // namespace tervano::test
