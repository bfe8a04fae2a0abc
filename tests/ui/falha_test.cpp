// The one error boundary: every kind of failure a screen can meet becomes the system's
// Portuguese message, never the driver's text.
#include "core/fileerror.h"
#include "core/recusa.h"
#include "db/dberror.h"
#include "tests/support/modais.h"
#include "ui/base/falha.h"

#include <functional>
#include <gtest/gtest.h>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {
namespace {

// Each case throws one kind of failure inside ui::protege. protege must return false and show
// exactly one box with the expected text and kind, and the driver's text never appears.
TEST(Falha, EachKindOfFailureShowsTheSystemsMessage)
{
    // The two texts are given by position. As the cases show, the first replaces a Duplicate error
    // and the second replaces a ReferenceInUse error.
    const ui::MensagensFalha daTela{u"Esta turma já se encontra cadastrada"_s, u"A turma está em uso"_s};
    // This is the driver's own English text. Neither the "em uso" case nor the "em uso, da tela"
    // case expects it on screen, only the system's message or the screen's message.
    const QString driver = u"Cannot delete or update a parent row: a foreign key constraint fails"_s;
    struct Caso
    {
        const char* nome;
        std::function<void()> lanca;
        // Empty messages make protege use its defaults. Setting only .outra replaces every failure
        // except a Recusa and a lost connection, which keep their own messages.
        ui::MensagensFalha mensagens;
        QString esperada;
        // The expected kind is compared with the last segment of the type recorded by
        // RespondeModais. A replaced message is always "nenhum", while the defaults are "atenção"
        // for a lost connection and "erro" for the rest.
        QString icone; // the box's kind: a refusal is a plain message, a failure an error
    };
    const Caso casos[] = {
        {"recusa",
         [] { throw Recusa(RecusaTipo::SedeAtiva, u"Você não pode excluir essa sede"_s); },
         {},
         u"Você não pode excluir essa sede"_s,
         u"nenhum"_s},
        {"em uso",
         [&] { throw db::DbError(db::DbErrorKind::ReferenceInUse, driver, 1451); },
         {},
         u"O dado está sendo usado em outra tabela. Impossível excluí-lo"_s,
         u"nenhum"_s},
        {"em uso, da tela", [&] { throw db::DbError(db::DbErrorKind::ReferenceInUse, driver, 1451); }, daTela,
         u"A turma está em uso"_s, u"nenhum"_s},
        {"duplicado, da tela",
         [] { throw db::DbError(db::DbErrorKind::Duplicate, u"Duplicate entry"_s, 1062); }, daTela,
         u"Esta turma já se encontra cadastrada"_s, u"nenhum"_s},
        {"conexão",
         [] { throw db::DbError(db::DbErrorKind::ConnectionLost, u"MySQL server has gone away"_s, 2006); },
         {},
         ui::Falha::mensagemConexao(),
         u"atenção"_s},
        {"arquivo",
         [] { throw FileError(u"Não foi possível ler o arquivo X"_s, u"X"_s); },
         {},
         u"Não foi possível ler o arquivo X"_s,
         u"erro"_s},
        {"outro",
         [] { throw db::DbError(db::DbErrorKind::Other, u"You have an error in your SQL syntax"_s, 1064); },
         {},
         ui::Falha::mensagemErro(),
         u"erro"_s},
        {"qualquer", [] { throw std::runtime_error("bad_alloc"); }, {}, ui::Falha::mensagemErro(), u"erro"_s},
        // The screen's own words replace every failure but a refusal and a lost connection.
        {"outro, da tela",
         [] { throw db::DbError(db::DbErrorKind::Other, u"Table 'x' doesn't exist"_s, 1146); },
         {.outra = u"Dados não encontrados"_s},
         u"Dados não encontrados"_s,
         u"nenhum"_s},
        {"arquivo, da tela",
         [] { throw FileError(u"Não foi possível ler o arquivo X"_s, u"X"_s); },
         {.outra = u"Erro ao gerar novos carnês"_s},
         u"Erro ao gerar novos carnês"_s,
         u"nenhum"_s},
        {"recusa, da tela também",
         [] { throw Recusa(RecusaTipo::SemDados, u"Nenhum aluno"_s); },
         {.outra = u"Dados não encontrados"_s},
         u"Nenhum aluno"_s,
         u"nenhum"_s},
        {"conexão, da tela também",
         [] { throw db::DbError(db::DbErrorKind::ConnectionLost, u"MySQL server has gone away"_s, 2006); },
         {.outra = u"Dados não encontrados"_s},
         ui::Falha::mensagemConexao(),
         u"atenção"_s},
    };
    QWidget tela;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh capture for each case makes the one-message check hold per failure, without
        // messages from earlier cases.
        RespondeModais respostas;
        EXPECT_FALSE(ui::protege(&tela, c.lanca, c.mensagens));
        EXPECT_EQ(respostas.textos(), QStringList{c.esperada});
        ASSERT_EQ(respostas.tipos().size(), 1);
        // section(u'/', -1) keeps only what follows the last slash of the recorded type, so "erro"
        // is compared and not the full name.
        EXPECT_EQ(respostas.tipos().front().section(u'/', -1), c.icone);
    }
    // A body that throws nothing gives true, and no box is shown.
    RespondeModais nenhuma;
    EXPECT_TRUE(ui::protege(&tela, [] {}));
    EXPECT_EQ(nenhuma.textos(), QStringList{});
}

} // namespace
} // namespace tervano::test
