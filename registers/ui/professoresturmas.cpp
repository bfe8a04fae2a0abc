#include "registers/ui/professoresturmas.h"

#include "registers/ui/tfrmprofessorcadastro.h"
#include "registers/ui/tfrmprofessorlistagem.h"
#include "registers/ui/tfrmturmacadastro.h"
#include "registers/ui/tfrmturmalistagem.h"
#include "ui/base/screenregistry.h"

namespace tervano::registers {

// Registers the instructor and class list screens with their page buttons and menu items, and
// their edit screens; the instructor edit factory captures the registry by reference.
void registraProfessoresETurmas(ui::ScreenRegistry& registro)
{
    using ui::descritor;
    using Pagina = ui::PaginaNavegacao;
    using Menu = ui::MenuNavegacao;
    registro.registra({
        descritor<TFrmProfessorListagem>("TFrmProfessorListagem", 14, "Listagem de Professores")
            .naPagina(Pagina::CadastrosPrincipais, 4, "Professor", "Cadastro de Professores")
            .noMenu(Menu::CadastrosPrincipais, "P&rofessor"),
        descritor(
            "TFrmProfessorCadastro",
            [&registro](ui::Contexto& c) -> ui::Tela* { return new TFrmProfessorCadastro(c, registro); }),
        descritor<TFrmTurmaListagem>("TFrmTurmaListagem", 11, "Listagem de Turmas")
            .naPagina(Pagina::CadastrosPrincipais, 2, "Turma", "Cadastro de Turmas")
            .noMenu(Menu::CadastrosPrincipais, "&Turma"),
        descritor<TFrmTurmaCadastro>("TFrmTurmaCadastro"),
    });
}

} // namespace tervano::registers
