#include "app/programa.h"

#include "app/telasregistradas.h"
#include "attendance/ui/tfrmalunosausentes.h"
#include "core/processos.h"
#include "students/ui/atualizacaocategorias.h"
#include "ui/base/screenregistry.h"
#include "ui/base/ttraducao.h"
#include "ui/main/navegacao.h"
#include "ui/main/tdatamodulo.h"
#include "ui/main/tfrmprincipal.h"
#include "ui/main/tfrmsplashscreen.h"

#include "core/settingsfile.h"
#include "ui/main/tfrmverificasenha.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTextStream>
#include <QTimer>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace tervano::app {

namespace {

// "--verificar": the installation check of a desk. The program starts as usual against the
// server of its settings file, up to its login window, says so and ends; every message goes
// to the error output, so nobody needs to be at the screen.
int verificaInstalacao(ui::TFrmPrincipal& principal)
{
    principal.show();
    QTimer::singleShot(0, &principal, [&] {
        int resultado = 1;
        if (auto* login = principal.findChild<QToolButton*>(u"SbLogin"_s))
            login->click();
        const auto* janela = principal.findChild<ui::TFrmVerificaSenha*>();
        if (janela && janela->isVisible()) {
            QTextStream(stdout) << "Janela de login aberta." << Qt::endl;
            resultado = 0;
        } else {
            QTextStream(stderr) << "A janela de login não abriu." << Qt::endl;
        }
        // Not quit(): that asks every window to close, and the main window asks first.
        QApplication::exit(resultado);
    });
    return QApplication::exec();
}

// Nobody is at the screen during the check: a message box is written to the error output
// and answered with its negative button (Não, or OK when it has only that).
void respondeMensagensNaSaida(QObject* dono)
{
    auto* timer = new QTimer(dono);
    QObject::connect(timer, &QTimer::timeout, timer, [] {
        auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        QTextStream(stderr) << caixa->windowTitle() << ": " << caixa->text() << Qt::endl;
        QAbstractButton* botao = caixa->button(QMessageBox::No);
        if (!botao)
            botao = caixa->button(QMessageBox::Ok);
        if (botao)
            botao->click();
        else
            caixa->reject();
    });
    timer->start(50);
}

} // namespace

Programa::~Programa() = default;

std::unique_ptr<Programa> montaPrograma(std::unique_ptr<ui::TDataModulo> dados, const Montagem& montagem)
{
    auto programa = std::make_unique<Programa>();
    programa->dados = std::move(dados);
    registraTelas(programa->registro);
    // The dashboard's tiles, in the order they show.
    programa->painel.registra(ui::TFrmVerificaSenha::blocoTotais());
    attendance::TFrmAlunosAusentes::liga(programa->painel);
    programa->principal = std::make_unique<ui::TFrmPrincipal>(*programa->dados, programa->registro,
                                                              programa->painel, programa->tarefas);
    programa->atualizacaoCategorias = students::AtualizacaoCategorias::liga(
        programa->principal->contexto(), programa->tarefas, ui::kAcaoAtualizaCategoria,
        montagem.verificaCategoriasAoEntrar);
    return programa;
}

int runTervano(int argc, char** argv)
{
    QApplication aplicacao(argc, argv);
    ui::TTraducao::ChangeValues();
    QApplication::setApplicationName(u"Sistema Tervano"_s);
    QApplication::setApplicationDisplayName(u"Sistema Tervano"_s);

    const bool verificar = QApplication::arguments().contains(u"--verificar"_s);
    if (verificar) {
        respondeMensagensNaSaida(&aplicacao);
        const QString ini = ui::TDataModulo::pastaSistema() + SettingsFile::fileName();
        if (!QFileInfo::exists(ini)) {
            QTextStream(stderr) << "Arquivo de configuração não encontrado: " << ini << Qt::endl;
            return 2;
        }
    }

    auto dados = std::make_unique<ui::TDataModulo>();
    if (dados->DataModuleCreate() == ui::TDataModulo::Resultado::Encerrar)
        return 1;
    const std::unique_ptr<Programa> programa = montaPrograma(std::move(dados));

    {
        ui::TFrmSplashScreen splash(programa->dados->AUXVersaoSistema);
        splash.show();
        splash.repaint();
        PROAguarda(2);
    }
    if (verificar)
        return verificaInstalacao(*programa->principal);
    programa->principal->showMaximized();
    return QApplication::exec();
}

} // namespace tervano::app
