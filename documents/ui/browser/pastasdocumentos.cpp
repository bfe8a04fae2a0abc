#include "documents/ui/browser/pastasdocumentos.h"

#include <QDir>

namespace tervano::documents {

QString pastaInicialDocumentos(const QString& pastaSistema, const QString& tipoArquivos)
{
    const QDir sistema(pastaSistema);
    if (tipoArquivos == QLatin1String("Contrato"))
        return QDir::cleanPath(sistema.filePath(QStringLiteral("documentos/contratos")));
    if (tipoArquivos == QLatin1String("Evento"))
        return QDir::cleanPath(sistema.filePath(QStringLiteral("documentos/eventos")));
    if (tipoArquivos == QLatin1String("Carne"))
        return QDir::cleanPath(sistema.filePath(QStringLiteral("documentos")));
    return {};
}

} // namespace tervano::documents
