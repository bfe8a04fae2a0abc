#pragma once

#include "core/texto.h"
#include <QString>
#include <QStringList>

namespace tervano::documents {

// The documents the folder view lists, recognised by extension alone. "odt" joins the
// word-processor formats because the template merge writes it.
inline const QStringList kExtensoesDocumentos = {u"doc"_s, u"docx"_s, u"txt"_s, u"odt"_s};

// The folder the browser starts in for "Contrato", "Certificado", "Evento" or "Carne"; empty for any other
// value, which leaves the view on its own default.
QString pastaInicialDocumentos(const QString& pastaSistema, const QString& tipoArquivos);

} // namespace tervano::documents
