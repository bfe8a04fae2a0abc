#pragma once

#include "core/texto.h"
#include "ui/main/tdatamodulo.h"

#include <memory>
#include <QTemporaryDir>

namespace tervano::test {

// A program folder (TERVANO_HOME) whose settings file points at this process's test database.
class PastaPrograma
{
public:
    PastaPrograma();
    ~PastaPrograma();
    QString caminho() const { return m_dir.path(); }
    // Writes Tervano.ini for the working database `nomeSimples` (without "tervano_").
    void escreveIni(const QString& nomeSimples) const;
    // The files under documentos/ (hidden ones too), sorted, leaving out the default
    // templates the start copies in.
    QStringList documentosProduzidos() const;

private:
    QTemporaryDir m_dir;
    QByteArray m_homeAnterior;
};

// The plain name of the test database, as the settings file stores it.
QString nomeSimplesDoTeste();

// A data module started against the test database, network check passing, no central base.
std::unique_ptr<ui::TDataModulo> iniciaDados(const PastaPrograma& pasta);

} // namespace tervano::test

namespace tervano::ui {
class TFrmPrincipal;
}

namespace tervano::app {
struct Montagem;
struct Programa;
} // namespace tervano::app

namespace tervano::test {

// Logs `idUsuario` into location 1 the way the login screen does once its checks pass.
void entraComo(ui::TDataModulo& dados, ui::TFrmPrincipal& principal, const QString& idUsuario = u"1"_s);

// The program built by the real start's call against the test database (`iniciaDados`), its
// main window shown and the administrator logged into location 1.
std::unique_ptr<app::Programa> iniciaPrograma(const PastaPrograma& pasta, const app::Montagem& montagem);

} // namespace tervano::test
