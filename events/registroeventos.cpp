/*
 * Registers the event screens with the screen registry. Each screen is registered under its class
 * name as a string, with a factory that builds it from the shared Contexto when the registry asks
 * for that name.
 */
#include "events/registroeventos.h"

#include "events/tfrmescalacaocadastro.h"
#include "events/tfrmescalacaolistagem.h"
#include "events/tfrmescalacaorelatorio.h"
#include "events/tfrmeventocadastro.h"
#include "events/tfrmeventolistagem.h"
#include "events/tfrmeventolistapassageiro.h"
#include "events/tfrmrankingrelatorio.h"
#include "ui/base/screenregistry.h"

namespace tervano::events {

namespace {

// The factory lambda captures nothing and builds a new T on each call. The class name is read as
// Latin-1.
template <typename T>
void registra(ui::ScreenRegistry& registro, const char* classe)
{
    registro.registra(QString::fromLatin1(classe), [](ui::Contexto& c) -> ui::Tela* { return new T(c); });
}

} // namespace

// Registers seven screens: event list and form, team list, form and report, passenger list and
// ranking report.
void registraEventos(ui::ScreenRegistry& registro)
{
    registra<TFrmEventoListagem>(registro, "TFrmEventoListagem");
    registra<TFrmEventoCadastro>(registro, "TFrmEventoCadastro");
    registra<TFrmEscalacaoListagem>(registro, "TFrmEscalacaoListagem");
    registra<TFrmEscalacaoCadastro>(registro, "TFrmEscalacaoCadastro");
    registra<TFrmEscalacaoRelatorio>(registro, "TFrmEscalacaoRelatorio");
    registra<TFrmEventoListaPassageiro>(registro, "TFrmEventoListaPassageiro");
    registra<TFrmRankingRelatorio>(registro, "TFrmRankingRelatorio");
}

} // namespace tervano::events
