/*
 * Manages one edit screen's JPEG picture. A stored picture comes in through inicia, and a
 * replacement comes through escolhe (a file) or recebe (scanner bytes). The user clears it with
 * limpa. Every path ends in mostra, which draws the bytes into the preview label. m_escolhida
 * tells the save what to write: unset keeps the stored picture, bytes replace it, and empty bytes
 * clear it.
 */
#include "ui/base/quadroimagem.h"

#include "core/processos.h"
#include "core/texto.h"
#include "ui/base/falha.h"
#include "ui/base/fotoaluno.h"
#include "ui/base/mensagem.h"

#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>

namespace tervano::ui {

QString QuadroImagem::escolhePorDialogo(QWidget* parent, const QString& pasta)
{
    return QFileDialog::getOpenFileName(parent, u"Abrir"_s, pasta,
                                        u"JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"_s);
}

QuadroImagem::QuadroImagem(QLabel* preview, qint64 limiteBytes, QString mensagemTamanho, bool proporcional)
    : m_preview(preview), m_limite(limiteBytes), m_mensagemTamanho(std::move(mensagemTamanho)),
      m_proporcional(proporcional)
{
    preparaQuadroFoto(m_preview);
    // A proportional frame scales the pixmap itself in mostra; otherwise the label stretches the
    // picture to fill the box.
    m_preview->setScaledContents(!m_proporcional);
}

void QuadroImagem::inicia(const QByteArray& jpeg)
{
    m_escolhida.reset();
    mostra(jpeg);
}

void QuadroImagem::mostra(const QByteArray& jpeg)
{
    QPixmap pixmap;
    // Empty or undecodable bytes both fall to a null pixmap, so the box shows empty instead of the
    // previous picture.
    if (jpeg.isEmpty() || !pixmap.loadFromData(jpeg, "JPEG"))
        pixmap = {};
    else if (m_proporcional)
        pixmap = pixmap.scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    mostraImagemNoQuadro(m_preview, pixmap);
}

bool QuadroImagem::escolhe(QWidget* tela, const QString& caminho)
{
    if (caminho.isEmpty())
        return false;
    // A refused file changes nothing: the picture shown (stored or chosen before) is kept.
    qint64 tamanho = 0;
    if (!protege(tela, [&] { tamanho = FNCTamanhoArquivo(caminho); }))
        return false;
    if (tamanho > m_limite) {
        Mensagem::aviso(tela, m_mensagemTamanho);
        return false;
    }
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly)) {
        Mensagem::erro(tela, u"Não foi possível abrir o arquivo %1"_s.arg(caminho));
        return false;
    }
    // The bytes are taken now, so what is saved is the file as it was accepted.
    const QByteArray bytes = arquivo.read(m_limite + 1);
    if (bytes.size() > m_limite) {
        Mensagem::aviso(tela, m_mensagemTamanho);
        return false;
    }
    // The picture is decoded only to test that it is a JPEG; the raw bytes, not the decoded image,
    // are what is kept.
    if (QImage::fromData(bytes, "JPEG").isNull()) {
        Mensagem::aviso(tela, u"O arquivo escolhido não é uma imagem JPEG válida"_s);
        return false;
    }
    recebe(bytes);
    return true;
}

void QuadroImagem::recebe(const QByteArray& jpeg)
{
    m_escolhida = jpeg;
    mostra(jpeg);
}

void QuadroImagem::limpa()
{
    // Empty but set, unlike the reset in inicia, so the save clears the stored picture instead of
    // keeping it.
    m_escolhida = QByteArray("");
    mostra({});
}

} // namespace tervano::ui
