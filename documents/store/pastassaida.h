#pragma once

#include <QString>

namespace tervano::documents {

// Where merged documents go, under the program folder's "documentos/". Names of locations,
// events and students become folder and file names: characters that file systems refuse
// are replaced, so a name can neither fail the save nor lead outside its folder.
class PastasSaida
{
public:
    // pastaSistema + "documentos/contratos/" + the location's name + "/".
    static QString pastaContratos(const QString& pastaSistema, const QString& nomeSede);
    // pastaSistema + "documentos/eventos/" + the event's name + "/".
    static QString pastaEvento(const QString& pastaSistema, const QString& nomeEvento);

    // `nome` as one file or folder name: / \ : * ? " < > | and control characters become
    // "-", trailing dots and spaces go (Windows shares refuse them). Throws MergeError
    // when nothing usable remains or the name is too long for the file system.
    static QString nomeSeguro(const QString& nome);
};

} // namespace tervano::documents
