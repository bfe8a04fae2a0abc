/*
 * Starts the program. It creates the application, runs the data module's startup checks, registers
 * the screens and builds the main window. It then shows a splash for a short wait and runs the
 * event loop.
 */
#include "ui/main/programa.h"

#include "app/tdatamodulo.h"
#include "core/processos.h"
#include "ui/base/ttraducao.h"
#include "ui/base/screenregistry.h"
#include "ui/main/telasregistradas.h"
#include "ui/main/tfrmprincipal.h"
#include "ui/main/tfrmsplashscreen.h"

#include <QApplication>

namespace tervano::ui {

int runTervano(int argc, char** argv)
{
    QApplication aplicacao(argc, argv);
    TTraducao::ChangeValues();
    QApplication::setApplicationName(QStringLiteral("Sistema Tervano"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sistema Tervano"));

    app::TDataModulo dados;
    // `Encerrar` ends with exit code 1 before any window is built.
    if (dados.DataModuleCreate() == app::TDataModulo::Resultado::Encerrar)
        return 1;

    ScreenRegistry registro;
    registraTelas(registro);
    TFrmPrincipal principal(dados, registro);

    {
        TFrmSplashScreen splash(dados.AUXVersaoSistema);
        splash.show();
        // `repaint` draws the splash at once, since the event loop is not yet running during the
        // wait.
        splash.repaint();
        PROAguarda(2);
    }
    principal.showMaximized();
    return QApplication::exec();
}

} // namespace tervano::ui
