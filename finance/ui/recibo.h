#pragma once

#include "core/money.h"
#include "reports/engine/pagemodel.h"

#include <functional>
#include <QDate>
#include <QString>

namespace tervano {
struct Session;
class SettingsFile;
} // namespace tervano

namespace tervano::finance {

// What a payment receipt prints.
struct DadosRecibo
{
    QString nomeAluno;
    QDate vencimento;
    QDate pagamento;
    Money valor;
    Money juros;
    Money multa;
    Money desconto;
    Money total;
};

// The payment receipt on the desk's roll printer, printed straight to the printer the
// settings name, with no dialog and no preview.
class Recibo
{
public:
    // Where a prepared receipt goes; the printer unless a test replaces it.
    using Saida = std::function<void(const reports::PreparedReport&)>;

    // Reads the printer keys of the settings file (once, when a screen opens).
    explicit Recibo(const SettingsFile& ini);

    // False when the width key is neither "0" (58 mm) nor "1" (80 mm): no receipt at all.
    bool imprime() const { return !m_modelo.isEmpty(); }
    // Prepares and sends the receipt; does nothing when there is no width. Throws
    // ReportError when it cannot be printed.
    void imprime(const DadosRecibo& dados, const Session& sessao) const;
    void defineSaida(Saida saida) { m_saida = std::move(saida); }

    static reports::PreparedReport prepara(const QString& modelo, const DadosRecibo& dados,
                                           const Session& sessao);
    // "recibo58" or "recibo80" for the width key, empty otherwise.
    static QString modelo(const QString& indiceTamanho);

private:
    QString m_modelo;
    Saida m_saida;
};

} // namespace tervano::finance
