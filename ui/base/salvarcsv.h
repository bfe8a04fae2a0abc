#pragma once

#include "core/texto.h"
#include "ui/base/exportacaocsv.h"

#include <functional>

class QWidget;

namespace tervano::ui {

// "Exportar CSV" of the list screens and the report preview: asks where to save, proposing
// the screen's caption and today's date, writes the table and tells the user.
class SalvarCsv
{
public:
    // Chooses the file, given the proposed path; empty when the user gave up. Tests answer
    // here instead of a real dialog; unset, the system's save dialog asks.
    using Escolha = std::function<QString(QWidget* tela, const QString& sugerido)>;
    static Escolha escolhaArquivo;

    // Reads the table from `monta` only once a file was chosen (a long list is read whole),
    // inside the error boundary. True when the file was written.
    static bool executa(QWidget* tela, const QString& titulo, const std::function<TabelaCsv()>& monta);

    static QString mensagemSucesso() { return u"Arquivo exportado com sucesso"_s; }
};

} // namespace tervano::ui
