/*
 * Gives every picture box one look. preparaQuadroFoto styles a label and starts it empty.
 * mostraImagemNoQuadro switches between the picture and the "SEM IMAGEM" text. The student-photo
 * helpers build a 120×150 box and fill it from JPEG bytes.
 */
#include "ui/base/fotoaluno.h"

#include "core/texto.h"

#include <QLabel>
#include <QPixmap>

namespace tervano::ui {

void preparaQuadroFoto(QLabel* quadro)
{
    // A style sheet of its own, so no skin turns the edge or the empty box dark.
    quadro->setFrameShape(QFrame::NoFrame);
    quadro->setAlignment(Qt::AlignCenter);
    quadro->setStyleSheet(u"QLabel { background: #e8eaed; color: #8a9099; border: 1px solid #8a9099; }"_s);
    mostraImagemNoQuadro(quadro, {});
}

void mostraImagemNoQuadro(QLabel* quadro, const QPixmap& imagem)
{
    if (imagem.isNull()) {
        quadro->clear();
        quadro->setText(u"SEM IMAGEM"_s);
    } else {
        quadro->setPixmap(imagem);
    }
}

QLabel* criaFotoAluno(QWidget* pai)
{
    auto* foto = new QLabel(pai);
    foto->setObjectName(u"ImgAluno"_s);
    foto->setFixedSize(120, 150);
    preparaQuadroFoto(foto);
    return foto;
}

void mostraFotoAluno(QLabel* foto, const QByteArray& jpeg)
{
    QPixmap imagem;
    // Scaled to the box less 2 pixels, one per side for the 1px border, so in the 120×150 box the
    // photo fits within 118×148 and keeps its proportions.
    if (!jpeg.isEmpty() && imagem.loadFromData(jpeg))
        imagem = imagem.scaled(foto->size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    else
        imagem = {};
    mostraImagemNoQuadro(foto, imagem);
}

} // namespace tervano::ui
