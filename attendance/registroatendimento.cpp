/*
 * Registers the six attendance screens under their class names. Each gets a factory that builds
 * the screen straight from the shared Contexto.
 */
#include "attendance/registroatendimento.h"

#include "attendance/tfrmalunosausentes.h"
#include "attendance/tfrmatestadocadastro.h"
#include "attendance/tfrmatestadolistagem.h"
#include "attendance/tfrmchamada.h"
#include "attendance/tfrmchamadadatarelatorio.h"
#include "attendance/tfrmchamadaverifica.h"
#include "ui/base/screenregistry.h"

namespace tervano::attendance {

namespace {

// The name string and T are passed separately, so each call must give T's own class name. The
// factory captures nothing and only does new T(c).
template <typename T>
void registra(ui::ScreenRegistry& registro, const char* classe)
{
    registro.registra(QString::fromLatin1(classe), [](ui::Contexto& c) -> ui::Tela* { return new T(c); });
}

} // namespace

void registraAtendimento(ui::ScreenRegistry& registro)
{
    registra<TFrmChamada>(registro, "TFrmChamada");
    registra<TFrmChamadaVerifica>(registro, "TFrmChamadaVerifica");
    registra<TFrmChamadaDataRelatorio>(registro, "TFrmChamadaDataRelatorio");
    registra<TFrmAtestadoListagem>(registro, "TFrmAtestadoListagem");
    registra<TFrmAtestadoCadastro>(registro, "TFrmAtestadoCadastro");
    registra<TFrmAlunosAusentes>(registro, "TFrmAlunosAusentes");
}

} // namespace tervano::attendance
