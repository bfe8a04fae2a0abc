// Each kind of box the screens show has its own title, icon and buttons; a box of one kind
// dressed as another (an information box with no icon, a confirmation titled otherwise) reads
// wrong at the desk.
#include "tests/support/modais.h"
#include "ui/base/mensagem.h"
#include "ui/base/ttraducao.h"

#include <functional>
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

TEST(Mensagem, EachKindHasItsTitleIconAndButtons)
{
    ui::TTraducao::ChangeValues();
    QApplication::setApplicationName(u"Sistema Tervano"_s);
    struct Caso
    {
        const char* nome;
        std::function<void(QWidget*)> mostra;
        QString tipo;
        QString botoes; // captions in order, the default one in brackets
    };
    const Caso casos[] = {
        {"simples", [](QWidget* w) { ui::Mensagem::aviso(w, u"Preencha o nome"_s); },
         u"Sistema Tervano/nenhum"_s, u"[OK]"_s},
        {"informação", [](QWidget* w) { ui::Mensagem::informacao(w, u"Selecione os alunos"_s); },
         u"Information/informação"_s, u"[OK]"_s},
        {"atenção", [](QWidget* w) { ui::Mensagem::atencao(w, u"A conexão caiu"_s); }, u"Atenção/atenção"_s,
         u"[OK]"_s},
        {"erro", [](QWidget* w) { ui::Mensagem::erro(w, u"Preencha com SIM ou NAO"_s); }, u"Erro/erro"_s,
         u"[OK]"_s},
        {"confirmação", [](QWidget* w) { ui::Mensagem::confirma(w, u"Confirma a baixa?"_s); },
         u"Confirm/pergunta"_s, u"[&Sim] &Não"_s},
        {"exclusão",
         [](QWidget* w) { ui::Mensagem::pergunta(w, u"Exclusão"_s, u"Confirma a exclusão?"_s, true); },
         u"Exclusão/pergunta"_s, u"&Sim [&Não]"_s},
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
