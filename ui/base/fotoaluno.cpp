#include "ui/base/fotoaluno.h"

#include <QLabel>
#include <QPixmap>

namespace tervano::ui {

QLabel* criaFotoAluno(QWidget* pai)
{
    auto* foto = new QLabel(pai);
    foto->setObjectName(QStringLiteral("ImgAluno"));
    foto->setFixedSize(120, 150);
    foto->setFrameShape(QFrame::Box);
    foto->setAlignment(Qt::AlignCenter);
    return foto;
}

void mostraFotoAluno(QLabel* foto, const QByteArray& jpeg)
{
    QPixmap imagem;
    if (!jpeg.isEmpty() && imagem.loadFromData(jpeg))
        foto->setPixmap(imagem.scaled(foto->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        foto->clear();
}

} // namespace tervano::ui
