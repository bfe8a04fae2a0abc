#include "documents/ui/capture/pedidocaptura.h"

#include <QDir>

namespace tervano::documents {

namespace {

QString prefixoDoAlvo(const QString& alvo)
{
    if (alvo == kAlvoFoto)
        return QStringLiteral("Foto");
    if (alvo == kAlvoRGFrente)
        return QStringLiteral("RGFrente");
    if (alvo == kAlvoRGVerso)
        return QStringLiteral("RGVerso");
    if (alvo == kAlvoCPF)
        return QStringLiteral("CPF");
    return {};
}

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
    return QDir(pedido.pastaImagensTemp).filePath(prefixo + pedido.chave + QStringLiteral(".jpg"));
}

} // namespace tervano::documents
