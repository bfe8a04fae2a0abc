#pragma once

#include <QString>

class QWidget;

namespace tervano::ui {

// The one way the program talks to the user in a box: modal, with the Portuguese captions.
// Tests find the active modal QMessageBox, read its text and press its button.
class Mensagem
{
public:
    // A plain message box, as the checks of every screen show them.
    static void aviso(QWidget* parent, const QString& texto);
    // A database or system error the screen could not handle itself.
    static void erro(QWidget* parent, const QString& texto);
    // A Sim/Não question; `padraoNao` makes Não the default button (deletions).
    static bool pergunta(QWidget* parent, const QString& titulo, const QString& texto, bool padraoNao = false);
    // Sim/Não question titled "Confirm".
    static bool confirma(QWidget* parent, const QString& texto);
};

} // namespace tervano::ui
