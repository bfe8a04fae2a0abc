/*
 * Registers every screen factory of the registers area under its class name. Each
 * reference-register definition gets a generic listing screen and a generic edit screen. The user,
 * location, access, parameter, skin and about screens follow, each with its own class.
 */
#include "registers/registros.h"

#include "registers/tfrmacessocadastro.h"
#include "registers/tfrmalteraskin.h"
#include "registers/tfrmparametrocadastro.h"
#include "registers/tfrmregistrocadastro.h"
#include "registers/tfrmregistrolistagem.h"
#include "registers/tfrmsedecadastro.h"
#include "registers/tfrmsedelistagem.h"
#include "registers/tfrmusuariocadastro.h"
#include "registers/tfrmusuariolistagem.h"
#include "ui/base/contexto.h"
#include "ui/base/screenregistry.h"

namespace tervano::registers {

void registraRegistros(ui::ScreenRegistry& registro)
{
    // Each definition supplies two names, its listing class and its edit class. The lambdas
    // capture the definition by reference, which stays valid because definicoesRegistros returns a
    // function-static list that lives for the whole run.
    for (const DefinicaoRegistro& definicao : definicoesRegistros()) {
        registro.registra(definicao.classeListagem,
                          [&definicao](ui::Contexto& c) -> ui::Tela* { return new TFrmRegistroListagem(c, definicao); });
        registro.registra(definicao.classeCadastro,
                          [&definicao](ui::Contexto& c) -> ui::Tela* { return new TFrmRegistroCadastro(c, definicao); });
    }
    // Adding a screen needs one entry here. The name must match the class name the registry is
    // asked for.
    registro.registra(QStringLiteral("TFrmUsuarioListagem"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmUsuarioListagem(c); });
    registro.registra(QStringLiteral("TFrmUsuarioCadastro"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmUsuarioCadastro(c); });
    registro.registra(QStringLiteral("TFrmSedeListagem"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmSedeListagem(c); });
    // Like the teacher edit screen, the location edit screen also gets the registry, captured by
    // reference.
    registro.registra(QStringLiteral("TFrmSedeCadastro"),
                      [&registro](ui::Contexto& c) -> ui::Tela* { return new TFrmSedeCadastro(c, registro); });
    registro.registra(QStringLiteral("TFrmAcessoCadastro"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmAcessoCadastro(c); });
    registro.registra(QStringLiteral("TFrmParametroCadastro"),
                      [](ui::Contexto& c) -> ui::Tela* { return new TFrmParametroCadastro(c); });
    registro.registra(QStringLiteral("TFrmAlteraSkin"), [](ui::Contexto& c) -> ui::Tela* { return new TFrmAlteraSkin(c); });
    // The about screen is built without the context, which the lambda takes but ignores.
    registro.registra(QStringLiteral("TFrmSobre"), [](ui::Contexto&) -> ui::Tela* { return new TFrmSobre; });
}

} // namespace tervano::registers
