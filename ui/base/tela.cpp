/*
 * Base screen behaviour. It sets the window flags and delete-on-close, sizes and centres the
 * screen on its first show, and reports the close through fechada. It also routes Enter: a focused
 * button is clicked; otherwise the subclass's enterEm check runs, and focus moves on unless that
 * check handled the key. Controls passed to saiComEnter get the same move through the event
 * filter. recusa is the shared failure path that shows the message and puts the focus back on the
 * field.
 */
#include "ui/base/tela.h"

#include "ui/base/colunas.h"
#include "ui/base/mensagem.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>

namespace tervano::ui {

Tela::Tela(QWidget* parent) : QWidget(parent)
{
    // Customize plus title hint only leaves a title bar with no close, minimize or maximize
    // buttons.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setAttribute(Qt::WA_DeleteOnClose);
}

void Tela::proximoControle()
{
    focusNextPrevChild(true);
}

void Tela::saiComEnter(QWidget* controle)
{
    controle->installEventFilter(this);
}

bool Tela::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed here, so a memo never gets the newline, and enterEm is not consulted
        // for these controls.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            proximoControle();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool Tela::recusa(const QString& mensagem, QWidget* controle, bool erro)
{
    if (erro)
        Mensagem::erro(this, mensagem);
    else
        Mensagem::aviso(this, mensagem);
    // A field on another page of a tab widget is shown first, so the desk sees what to fix.
    for (QWidget* pagina = controle; pagina && pagina != this; pagina = pagina->parentWidget())
        if (auto* pilha = qobject_cast<QStackedWidget*>(pagina->parentWidget()))
            if (auto* abas = qobject_cast<QTabWidget*>(pilha->parentWidget()))
                abas->setCurrentWidget(pagina);
    // Focus goes to the control only after any tab holding it was made current, because a widget
    // on a hidden page cannot show the focus.
    controle->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(controle))
        edit->selectAll();
    else if (auto* combo = qobject_cast<QComboBox*>(controle); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
    return false;
}

bool Tela::enterEm(QWidget* controle)
{
    Q_UNUSED(controle);
    return false;
}

void Tela::fechaEntregando()
{
    m_entregando = true;
    close();
}

void Tela::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_centrada)
        return;
    // Set before sizing, so showing the screen again after a hide keeps its size and position.
    m_centrada = true;
    alargaColunas(this);
    // Fixed to the larger of the size hint and the current size, so a screen is never shrunk below
    // what it already had.
    setFixedSize(sizeHint().expandedTo(size()));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void Tela::closeEvent(QCloseEvent* event)
{
    // The base handler accepts the event; fechada is emitted only when a subclass has not ignored
    // it.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit fechada(m_entregando);
}

void Tela::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* controle = focusWidget();
        // A focused button takes Enter as a click, and no field check runs for it.
        if (auto* botao = qobject_cast<QAbstractButton*>(controle)) {
            botao->click();
            return;
        }
        // A check that failed returns true and keeps the focus on its field; otherwise focus moves
        // to the next control.
        if (!enterEm(controle))
            proximoControle();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tervano::ui
