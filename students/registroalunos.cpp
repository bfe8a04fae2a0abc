/*
 * Registers the six student screens in the screen registry under their class names. Each one gets
 * a factory that builds the screen from the context it is given.
 */
#include "students/registroalunos.h"

#include "students/tfrmalunocadastro.h"
#include "students/tfrmalunolistagem.h"
#include "students/tfrmalunomodalidade.h"
#include "students/tfrmalunopontuacao.h"
#include "students/tfrmalunorelatorio.h"
#include "students/tfrmverificaaluno.h"
#include "ui/base/screenregistry.h"

namespace tervano::students {

void registraAlunos(ui::ScreenRegistry& registro)
{
    registro.registra(QStringLiteral("TFrmAlunoListagem"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmAlunoListagem(c); });
    registro.registra(QStringLiteral("TFrmAlunoCadastro"),
                      [&registro](ui::Contexto& c) -> ui::Tela* { return new TFrmAlunoCadastro(c, registro); });
    registro.registra(QStringLiteral("TFrmAlunoModalidade"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmAlunoModalidade(c); });
    registro.registra(QStringLiteral("TFrmAlunoPontuacao"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmAlunoPontuacao(c); });
    registro.registra(QStringLiteral("TFrmVerificaAluno"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmVerificaAluno(c); });
    registro.registra(QStringLiteral("TFrmAlunoRelatorio"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmAlunoRelatorio(c); });
}

} // namespace tervano::students
