#pragma once

#include <QString>

class QWidget;

namespace tervano::ui {

// The one way the program talks to the user in a box: modal, with the Portuguese captions.
// Tests find the active modal QMessageBox, read its text and press its button.
class Mensagem
{
public:
    // One call per kind of box; each kind has its own icon and title, and a screen uses the
    // kind its message is, never a plain box dressed up as another.
    //
    // A plain message box, as the checks of every screen show them: no icon, the program's name.
    static void aviso(QWidget* parent, const QString& texto);
    // Information, OK only: "Information" with the information icon.
    static void informacao(QWidget* parent, const QString& texto);
    // Warning, OK only: "Atenção" with the warning icon (something the desk should know that
    // is neither its mistake nor a failure, such as a dropped connection being reopened).
    static void atencao(QWidget* parent, const QString& texto);
    // An error, OK only: "Erro" with the error icon.
    static void erro(QWidget* parent, const QString& texto);
    // Confirmation, Sim/Não: "Confirm" with the question icon.
    static bool confirma(QWidget* parent, const QString& texto);
    // A Sim/Não question with a title of its own ("Exclusão"); `padraoNao` makes Não the
    // default button (deletions).
    static bool pergunta(QWidget* parent, const QString& titulo, const QString& texto,
                         bool padraoNao = false);
};

} // namespace tervano::ui
