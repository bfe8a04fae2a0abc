#pragma once

#include <QString>
#include <QtGlobal>

namespace tervano {

// How the started program's window should appear. On Linux a program places its own
// windows, so the value is accepted for the callers' sake and has no effect.
enum class ShowMode
{
    Normal,
    Minimized,
    Maximized,
    Hidden
};

} // namespace tervano

// Keeps the user interface responsive until more than `segundos` whole seconds have passed.
void PROAguarda(int segundos);

// Asks every running process whose program file name or full path equals `nome` (case
// ignored) to end. True when the last such request succeeded; false when nothing matched.
bool FNCFinalizaProcesso(const QString& nome);

// Size in bytes; throws tervano::FileError when the file cannot be opened for reading.
qint64 FNCTamanhoArquivo(const QString& caminho);

// Deletes the files directly inside `pasta` (not its subfolders), skipping any that cannot
// be deleted. An empty folder name does nothing.
void PROApagaArquivos(const QString& pasta);

// Runs `programa` in its own folder with the arguments of `parametros` (split as a command
// line, never through a shell) and waits for it to end, however long it takes. True when
// the program could be started.
bool FNCExecutaAguarda(const QString& programa, const QString& parametros,
                       tervano::ShowMode modo = tervano::ShowMode::Normal);
