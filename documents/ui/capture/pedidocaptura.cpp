/*
 * Builds the path a capture is saved to, from the target's fixed prefix and the student's key.
 */
#include "documents/ui/capture/pedidocaptura.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

namespace {

QString prefixoDoAlvo(const QString& alvo)
{
    if (alvo == kAlvoFoto)
        return u"Foto"_s;
    if (alvo == kAlvoRGFrente)
        return u"RGFrente"_s;
    if (alvo == kAlvoRGVerso)
        return u"RGVerso"_s;
    if (alvo == kAlvoCPF)
        return u"CPF"_s;
    return {};
}

// Only ASCII digits pass, so no separator or dot can get into the name; an empty key passes too,
// giving for example "Foto.jpg".
bool chaveValida(const QString& chave)
{
    for (QChar c : chave)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString arquivoCaptura(const PedidoCaptura& pedido)
{
    const QString prefixo = prefixoDoAlvo(pedido.alvo);
    if (prefixo.isEmpty() || pedido.pastaImagensTemp.isEmpty() || !chaveValida(pedido.chave))
        return {};
    // Example: target kAlvoRGVerso and key "123" give the folder's RGVerso123.jpg.
    return QDir(pedido.pastaImagensTemp).filePath(prefixo + pedido.chave + u".jpg"_s);
}

} // namespace tervano::documents
