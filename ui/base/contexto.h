#pragma once

#include "core/session.h"
#include "core/settingsfile.h"
#include "core/tfuncoes.h"
#include "db/database.h"

#include <QString>

namespace tervano::ui {

// What every screen receives from the main window: the working connection, who is logged
// in where, the settings file, and the values screens hand over to each other.
struct Contexto
{
    db::Database& conexao;
    Session& sessao;
    TFuncoes& funcoes;
    SettingsFile& ini;
    QString pastaSistema;

    // Hand-over between screens.
    int AUXCodigoTela = 0;
    QString AUXOperacao;   // "Novo" or "Editar"
    QString AUXIdRegistro;
    QString AUXQuemChamou;
    QString AUXTipoArquivos;
    QString AUXPastaImagensTemp;
};

} // namespace tervano::ui
