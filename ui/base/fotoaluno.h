#pragma once

#include <QByteArray>

class QLabel;
class QWidget;

namespace tervano::ui {

// The student's photo as the desk screens show it beside the student's name: a framed
// box `ImgAluno`; a picture that cannot be read leaves the box empty.
QLabel* criaFotoAluno(QWidget* pai);
void mostraFotoAluno(QLabel* foto, const QByteArray& jpeg);

} // namespace tervano::ui
