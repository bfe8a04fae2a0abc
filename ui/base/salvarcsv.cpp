/*
 * Runs the CSV export for a screen. It proposes the folder of the last export plus a suggested
 * name, and gets a path from the test hook or the save dialog. It then builds and writes the table
 * under the error boundary with a wait cursor. Only a successful write remembers the folder and
 * shows the success message.
 */
#include "ui/base/salvarcsv.h"

#include "core/texto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"

#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>

namespace tervano::ui {

SalvarCsv::Escolha SalvarCsv::escolhaArquivo;

namespace {

// The folder of the last export, proposed again for the next one while the program runs.
QString& ultimaPasta()
{
    // Starts at the user's Documents folder the first time it is asked, and lives for the whole
    // run.
    static QString pasta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return pasta;
}

QString dialogo(QWidget* tela, const QString& sugerido)
{
    return QFileDialog::getSaveFileName(tela, u"Exportar CSV"_s, sugerido, u"Arquivos CSV (*.csv)"_s);
}

struct CursorEspera
{
    // Restores the cursor in its destructor, so it also comes back when the build or write throws.
    CursorEspera() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

bool SalvarCsv::executa(QWidget* tela, const QString& titulo, const std::function<TabelaCsv()>& monta)
{
    const QString sugerido =
        QDir(ultimaPasta()).filePath(ExportacaoCsv::nomeSugerido(titulo, QDate::currentDate()));
    QString caminho = escolhaArquivo ? escolhaArquivo(tela, sugerido) : dialogo(tela, sugerido);
    if (caminho.isEmpty())
        return false;
    // A name typed without the extension gets one: "notas" becomes "notas.csv", while "notas.CSV"
    // is kept as typed.
    if (!caminho.endsWith(u".csv"_s, Qt::CaseInsensitive))
        caminho += u".csv"_s;
    // The cursor is back before a failure is shown.
    if (!protege(tela, [&] {
            CursorEspera espera;
            ExportacaoCsv::grava(caminho, monta());
        }))
        return false;
    // Updated only after the write succeeded, so a cancelled or failed export keeps proposing the
    // previous folder.
    ultimaPasta() = QFileInfo(caminho).absolutePath();
    Mensagem::aviso(tela, mensagemSucesso());
    return true;
}

} // namespace tervano::ui
