#pragma once

#include <QDateTime>
#include <QFile>
#include <QString>

namespace tervano::finance {

// The text file that lists the students of a new-booklet run, for the person who prints the
// booklets afterwards: a header, then one name a line as each student is done, so after a
// failure it lists exactly the students whose booklets exist.
class ArquivoNovosCarnes
{
public:
    // Creates `pastaSistema`/documentos when missing and the file named for `momento`, with
    // its header for `quantidadeMarcada` students. Throws FileError when it cannot be written.
    ArquivoNovosCarnes(const QString& pastaSistema, const QDateTime& momento, int quantidadeMarcada);

    // "Carnê dd-mm-yyyy-HM.txt", hour and minute without leading zeros, one after the other.
    static QString nomeArquivo(const QDateTime& momento);

    // Written through at once: a failure later in the run must not lose the names before it.
    void adicionaAluno(const QString& nome);
    QString caminho() const { return m_arquivo.fileName(); }

private:
    void escreve(const QString& linha);
    QFile m_arquivo;
};

} // namespace tervano::finance
