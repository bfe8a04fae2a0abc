#pragma once

#include <QString>
#include <QStringList>

namespace tervano::documents {

// The file operations of the folder view. Each one does what it can and returns the
// complete error texts of what it could not do (empty when everything was done); a name
// already taken is reported, never renamed automatically.
class OperacoesArquivos
{
public:
    // Sends files and folders to the desktop's trash.
    static QStringList paraLixeira(const QStringList& caminhos);
    // Gives `caminho` the plain name `novoNome` in the same folder.
    static QString renomeia(const QString& caminho, const QString& novoNome);
    // Moves files and folders into `pastaDestino`.
    static QStringList move(const QStringList& caminhos, const QString& pastaDestino);
};

} // namespace tervano::documents
