/*
 * Maps a document type to the folder under the program folder that holds its files, and returns
 * empty for any type it does not know.
 */
#include "documents/ui/browser/pastasdocumentos.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

namespace tervano::documents {

QString pastaInicialDocumentos(const QString& pastaSistema, const QString& tipoArquivos)
{
    const QDir sistema(pastaSistema);
    if (tipoArquivos == QLatin1String("Contrato"))
        return QDir::cleanPath(sistema.filePath(u"documentos/contratos"_s));
    if (tipoArquivos == QLatin1String("Certificado"))
        return QDir::cleanPath(sistema.filePath(u"documentos/certificados"_s));
    if (tipoArquivos == QLatin1String("Evento"))
        return QDir::cleanPath(sistema.filePath(u"documentos/eventos"_s));
    // "Carne" opens the documentos folder itself, not a sub-folder; cleanPath gives the joined
    // path in one normal form.
    if (tipoArquivos == QLatin1String("Carne"))
        return QDir::cleanPath(sistema.filePath(u"documentos"_s));
    return {};
}

} // namespace tervano::documents
