#pragma once

#include "core/session.h"
#include "core/settingsfile.h"
#include "core/tfuncoes.h"
#include "db/database.h"

#include <functional>
#include <QString>

namespace tervano::ui {

// What every screen receives from the main window: the working connection, who is logged
// in where, the settings file. Screens hand values to each other as arguments and signals,
// never through here.
class Tela;

struct Contexto
{
    db::Database& conexao;
    Session& sessao;
    TFuncoes& funcoes;
    SettingsFile& ini;
    QString pastaSistema;

    // The kind of documents the document browser opens on (menu item of each kind).
    QString AUXTipoArquivos;
    QString AUXPastaImagensTemp;

    // Opens (or brings up) a registered screen without the access check, keeping the main
    // window's navigation disabled: the hand-over between a list and its edit screen.
    std::function<Tela*(const QString& classe)> abreTela;
    // Reloads the main window's background from the active location (after its picture changed).
    std::function<void()> carregaImagemFundo;
    // Reads the main window's dashboard figures again, in the background (after a screen
    // changed what they count, such as a roll call saved at this desk).
    std::function<void()> atualizaPainel;
};

} // namespace tervano::ui
