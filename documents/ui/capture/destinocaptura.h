#pragma once

#include <memory>
#include <QFile>
#include <QString>

namespace tervano::documents {

// The picture the capture screen hands over: which image of the caller it is, the JPEG file
// it was saved to, and a read stream already open on that file.
struct ImagemCapturada
{
    QString alvo;
    QString arquivo;
    std::unique_ptr<QFile> stream;
};

// Implemented by the screen that opens the capture (the student record). It is called only
// when a picture was saved; the caller learns that the capture closed from `Tela::fechada`.
class DestinoCaptura
{
public:
    virtual ~DestinoCaptura() = default;
    virtual void recebeImagem(ImagemCapturada imagem) = 0;
};

} // namespace tervano::documents
