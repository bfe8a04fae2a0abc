// The one error boundary: every kind of failure a screen can meet becomes the system's
// Portuguese message, never the driver's text.
#include "core/fileerror.h"
#include "core/recusa.h"
#include "db/dberror.h"
#include "tests/support/modais.h"
#include "ui/base/falha.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <functional>

namespace tervano::test {
namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

TEST(Falha, EachKindOfFailureShowsTheSystemsMessage)
{
    const ui::MensagensFalha daTela{P("Esta turma já se encontra cadastrada"), P("A turma está em uso")};
    const QString driver = P("Cannot delete or update a parent row: a foreign key constraint fails");
    struct Caso
    {
        const char* nome;
        std::function<void()> lanca;
        ui::MensagensFalha mensagens;
        QString esperada;
        QString icone; // the box's kind: a refusal is a plain message, a failure an error
    };
    const Caso casos[] = {
        {"recusa", [] { throw Recusa(RecusaTipo::SedeAtiva, P("Você não pode excluir essa sede")); }, {},
         P("Você não pode excluir essa sede"), P("nenhum")},
        {"em uso", [&] { throw db::DbError(db::DbErrorKind::ReferenceInUse, driver, 1451); }, {},
         P("O dado está sendo usado em outra tabela. Impossível excluí-lo"), P("nenhum")},
        {"em uso, da tela", [&] { throw db::DbError(db::DbErrorKind::ReferenceInUse, driver, 1451); }, daTela,
         P("A turma está em uso"), P("nenhum")},
        {"duplicado, da tela", [] { throw db::DbError(db::DbErrorKind::Duplicate, P("Duplicate entry"), 1062); }, daTela,
         P("Esta turma já se encontra cadastrada"), P("nenhum")},
        {"conexão", [] { throw db::DbError(db::DbErrorKind::ConnectionLost, P("MySQL server has gone away"), 2006); },
         {}, ui::Falha::mensagemConexao(), P("atenção")},
        {"arquivo", [] { throw FileError(P("Não foi possível ler o arquivo X"), P("X")); }, {},
         P("Não foi possível ler o arquivo X"), P("erro")},
        {"outro", [] { throw db::DbError(db::DbErrorKind::Other, P("You have an error in your SQL syntax"), 1064); }, {},
         ui::Falha::mensagemErro(), P("erro")},
        {"qualquer", [] { throw std::runtime_error("bad_alloc"); }, {}, ui::Falha::mensagemErro(), P("erro")},
        // The screen's own words replace every failure but a refusal and a lost connection.
        {"outro, da tela", [] { throw db::DbError(db::DbErrorKind::Other, P("Table 'x' doesn't exist"), 1146); },
         {.outra = P("Dados não encontrados")}, P("Dados não encontrados"), P("nenhum")},
        {"arquivo, da tela", [] { throw FileError(P("Não foi possível ler o arquivo X"), P("X")); },
         {.outra = P("Erro ao gerar novos carnês")}, P("Erro ao gerar novos carnês"), P("nenhum")},
        {"recusa, da tela também", [] { throw Recusa(RecusaTipo::SemDados, P("Nenhum aluno")); },
         {.outra = P("Dados não encontrados")}, P("Nenhum aluno"), P("nenhum")},
        {"conexão, da tela também",
         [] { throw db::DbError(db::DbErrorKind::ConnectionLost, P("MySQL server has gone away"), 2006); },
         {.outra = P("Dados não encontrados")}, ui::Falha::mensagemConexao(), P("atenção")},
    };
    QWidget tela;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        RespondeModais respostas;
        EXPECT_FALSE(ui::protege(&tela, c.lanca, c.mensagens));
        EXPECT_EQ(respostas.textos(), QStringList{c.esperada});
        ASSERT_EQ(respostas.tipos().size(), 1);
        EXPECT_EQ(respostas.tipos().front().section(u'/', -1), c.icone);
    }
    RespondeModais nenhuma;
    EXPECT_TRUE(ui::protege(&tela, [] {}));
    EXPECT_EQ(nenhuma.textos(), QStringList{});
}

} // namespace
} // namespace tervano::test
