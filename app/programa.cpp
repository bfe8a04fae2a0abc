#include "app/programa.h"

#include "app/tdatamodulo.h"
#include "core/processos.h"
#include "ui/base/ttraducao.h"
#include "ui/base/screenregistry.h"
#include "app/telasregistradas.h"
#include "students/atualizacaocategorias.h"
#include "ui/main/tfrmprincipal.h"
#include "attendance/tfrmalunosausentes.h"
#include "ui/main/tfrmsplashscreen.h"

#include <QApplication>

namespace tervano::app {

int runTervano(int argc, char** argv)
{
    QApplication aplicacao(argc, argv);
    ui::TTraducao::ChangeValues();
    QApplication::setApplicationName(QStringLiteral("Sistema Tervano"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sistema Tervano"));

    TDataModulo dados;
    if (dados.DataModuleCreate() == TDataModulo::Resultado::Encerrar)
        return 1;

    ui::ScreenRegistry registro;
    registraTelas(registro);
    ui::TFrmPrincipal principal(dados, registro);
    students::AtualizacaoCategorias::liga(principal);
    attendance::TFrmAlunosAusentes::liga(principal);

    {
        ui::TFrmSplashScreen splash(dados.AUXVersaoSistema);
        splash.show();
        splash.repaint();
        PROAguarda(2);
    }
    principal.showMaximized();
    return QApplication::exec();
}

} // namespace tervano::app
