/*
 * Shows every user message through one QMessageBox built in show: application-modal, kept on top,
 * its captions passed through TTraducao::apply, returning the button pressed. The public calls
 * differ only in icon, title and buttons; pergunta and confirma return true only for Yes.
 */
#include "ui/base/mensagem.h"

#include "ui/base/ttraducao.h"

#include <QApplication>
#include <QMessageBox>

namespace tervano::ui {

namespace {

int show(QWidget* parent, QMessageBox::Icon icon, const QString& titulo, const QString& texto,
         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)
{
    QMessageBox box(icon, titulo, texto, buttons, parent);
    box.setDefaultButton(defaultButton);
    // Application-modal blocks every window, not only the parent, and the on-top flag keeps the
    // box from hiding behind another window.
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    TTraducao::apply(box);
    return box.exec();
}

} // namespace

void Mensagem::aviso(QWidget* parent, const QString& texto)
{
    show(parent, QMessageBox::NoIcon, QApplication::applicationName(), texto, QMessageBox::Ok,
         QMessageBox::Ok);
}

void Mensagem::informacao(QWidget* parent, const QString& texto)
{
    show(parent, QMessageBox::Information, TTraducao::tituloInformacao(), texto, QMessageBox::Ok,
         QMessageBox::Ok);
}

void Mensagem::atencao(QWidget* parent, const QString& texto)
{
    show(parent, QMessageBox::Warning, TTraducao::tituloAtencao(), texto, QMessageBox::Ok, QMessageBox::Ok);
}

void Mensagem::erro(QWidget* parent, const QString& texto)
{
    show(parent, QMessageBox::Critical, TTraducao::tituloErro(), texto, QMessageBox::Ok, QMessageBox::Ok);
}

bool Mensagem::pergunta(QWidget* parent, const QString& titulo, const QString& texto, bool padraoNao)
{
    return show(parent, QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No,
                padraoNao ? QMessageBox::No : QMessageBox::Yes) == QMessageBox::Yes;
}

bool Mensagem::confirma(QWidget* parent, const QString& texto)
{
    return pergunta(parent, TTraducao::tituloConfirmacao(), texto);
}

} // namespace tervano::ui
