#pragma once

#include "core/texto.h"
#include <QMessageBox>
#include <QString>

class QDialogButtonBox;

namespace tervano::ui {

// Portuguese captions of the standard dialog buttons and titles. Qt's own translations word
// them differently, so every box the program shows gets these captions from here.
class TTraducao
{
public:
    // Installed once at program entry: from then on every dialog of the helper uses them.
    static void ChangeValues();
    static bool installed();

    static QString caption(QMessageBox::StandardButton button);
    static QString tituloAtencao() { return u"Atenção"_s; }
    static QString tituloErro() { return u"Erro"_s; }
    static QString tituloInformacao() { return u"Information"_s; }
    static QString tituloConfirmacao() { return u"Confirm"_s; }

    static void apply(QMessageBox& box);
    static void apply(QDialogButtonBox& buttons);
};

} // namespace tervano::ui
