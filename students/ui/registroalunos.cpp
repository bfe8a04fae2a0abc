/*
 * Registers the six student screens with the screen registry in one call. Three are reachable only
 * by class name; the list, the student check and the grouped report also get a navigation page
 * entry and a menu item, the list with the Ctrl+F2 shortcut. The record screen is built by a
 * factory because its constructor also takes the registry, which is captured by reference, so the
 * registry must outlive every later call of that factory.
 */
#include "students/ui/registroalunos.h"

#include "students/ui/tfrmalunocadastro.h"
#include "students/ui/tfrmalunolistagem.h"
#include "students/ui/tfrmalunomodalidade.h"
#include "students/ui/tfrmalunopontuacao.h"
#include "students/ui/tfrmalunorelatorio.h"
#include "students/ui/tfrmverificaaluno.h"
#include "ui/base/screenregistry.h"

namespace tervano::students {

void registraAlunos(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    registro.registra({
        descritor<TFrmAlunoListagem>("TFrmAlunoListagem", 15, "Listagem de Alunos")
            .naPagina(Pagina::CadastrosPrincipais, 1, "Aluno", "Cadastro de Alunos")
            .noMenu(Menu::CadastrosPrincipais, "&Aluno", "Ctrl+F2"),
        descritor("TFrmAlunoCadastro",
                  [&registro](ui::Contexto& c) -> ui::Tela* { return new TFrmAlunoCadastro(c, registro); }),
        descritor<TFrmAlunoModalidade>("TFrmAlunoModalidade"),
        descritor<TFrmAlunoPontuacao>("TFrmAlunoPontuacao"),
        descritor<TFrmVerificaAluno>("TFrmVerificaAluno", 29, "Verifica Situação do Aluno")
            .naPagina(Pagina::Financeiro, 9, "Verifica Aluno", "Situação do aluno", "SbVerificaAluno")
            .noMenu(Menu::Financeiro, "&Verifica Aluno"),
        descritor<TFrmAlunoRelatorio>("TFrmAlunoRelatorio", 21, "Relatório de Alunos - Agrupado")
            .naPagina(Pagina::Relatorios, 1, "Aluno Agrupado", "Relatório de alunos agrupado", "SbRelAluno")
            .noMenu(Menu::Relatorios, "&Aluno Agrupado"),
    });
}

} // namespace tervano::students
