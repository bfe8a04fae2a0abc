#pragma once

#include "core/texto.h"
#include <QString>

namespace tervano::documents {

// Scan targets, as the student record names its images.
inline const QString kAlvoFoto = u"ImgFoto"_s;
inline const QString kAlvoRGFrente = u"ImgRGFrente"_s;
inline const QString kAlvoRGVerso = u"ImgRGVerso"_s;
inline const QString kAlvoCPF = u"ImgCPF"_s;

// What the caller asks of one capture: the image it is for, the student's key (empty for a
// new student) and the folder the scanned files go to.
struct PedidoCaptura
{
    QString alvo;
    QString chave;
    QString pastaImagensTemp;
};

// The JPEG file a capture is saved to: folder + "Foto"/"RGFrente"/"RGVerso"/"CPF" + key +
// ".jpg". Empty when the target is unknown or the key is not a plain number, so no name
// from outside can reach another folder.
QString arquivoCaptura(const PedidoCaptura& pedido);

} // namespace tervano::documents
