#pragma once

#include <QByteArray>

class QLabel;
class QPixmap;
class QWidget;

namespace tervano::ui {

// Every picture box looks the same: a light grey box with a thin grey edge that reads
// "SEM IMAGEM" while it holds no picture, the picture itself once there is one. The desk
// screens' photo beside the student's name and the edit screens' picture frames
// (QuadroImagem) are both drawn here, so an empty box never reads differently on two screens.
void preparaQuadroFoto(QLabel* quadro);
// A null pixmap brings the empty look back.
void mostraImagemNoQuadro(QLabel* quadro, const QPixmap& imagem);

// The student's photo as the desk screens show it beside the student's name: the box
// `ImgAluno`; a picture that cannot be read leaves the box empty.
QLabel* criaFotoAluno(QWidget* pai);
void mostraFotoAluno(QLabel* foto, const QByteArray& jpeg);

} // namespace tervano::ui
