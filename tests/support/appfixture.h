#pragma once

#include "app/tdatamodulo.h"

#include <QTemporaryDir>
#include <memory>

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
std::unique_ptr<app::TDataModulo> iniciaDados(const PastaPrograma& pasta);

} // namespace tervano::test

namespace tervano::ui {
class TFrmPrincipal;
}

namespace tervano::test {

// Logs `idUsuario` into location 1 the way the login screen does once its checks pass.
void entraComo(app::TDataModulo& dados, ui::TFrmPrincipal& principal, const QString& idUsuario = QStringLiteral("1"));

} // namespace tervano::test
