/*
 * Builds the payment receipt and sends it to the roll printer named in the settings. The
 * constructor turns the width key into a report model and keeps the printer name inside m_saida.
 * imprime returns at once when there is no model. Otherwise prepara loads the catalogue report,
 * fills its header and variables, and the prepared report goes to m_saida, which defineSaida can
 * replace.
 */
#include "finance/ui/recibo.h"

#include "core/dates.h"
#include "core/session.h"
#include "core/settingsfile.h"
#include "core/texto.h"
#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/report.h"
#include "reports/ui/catalogorelatorios.h"
#include "reports/ui/reportoutput.h"

namespace tervano::finance {

Recibo::Recibo(const SettingsFile& ini) : m_modelo(modelo(ini.value(u"IMPRESSORA_TAMANHO"_s, u"INDICE"_s)))
{
    const QString impressora = ini.value(u"IMPRESSORA_RECIBO"_s, u"NOME"_s);
    // The printer name is captured by value, so the output keeps the name read when the screen
    // opened.
    m_saida = [impressora](const reports::PreparedReport& r) {
        reports::ReportOutput::printTo(r, impressora);
    };
}

QString Recibo::modelo(const QString& indiceTamanho)
{
    const QString indice = indiceTamanho.trimmed();
    // The key is trimmed first, so " 1" still picks the 80 mm model. Any other value returns an
    // empty model, and that disables printing altogether.
    if (indice == u"0")
        return reports::CatalogoRelatorios::entrada(reports::Relatorio::Recibo58).modelo;
    if (indice == u"1")
        return reports::CatalogoRelatorios::entrada(reports::Relatorio::Recibo80).modelo;
    return {};
}

reports::PreparedReport Recibo::prepara(const QString& modelo, const DadosRecibo& d, const Session& sessao)
{
    auto report =
        reports::CatalogoRelatorios::carrega(reports::CatalogoRelatorios::doModelo(modelo).relatorio);
    // The receipt carries no logo: a roll printer prints text.
    reports::CabecalhoRelatorio::preenche(*report, sessao, QByteArray());
    // Dates go in as screen dates and every amount as its toReais text, all under fixed variable
    // names that the report model has to use.
    const std::pair<const char*, QString> variaveis[] = {
        {"nome_aluno", d.nomeAluno},
        {"data_vencimento", toScreenDate(d.vencimento)},
        {"data_pagamento", toScreenDate(d.pagamento)},
        {"valor", d.valor.toReais()},
        {"juros", d.juros.toReais()},
        {"multa", d.multa.toReais()},
        {"desconto", d.desconto.toReais()},
        {"total", d.total.toReais()},
    };
    for (const auto& [nome, valor] : variaveis)
        report->setVariable(QString::fromLatin1(nome), valor);
    return report->prepare();
}

void Recibo::imprime(const DadosRecibo& dados, const Session& sessao) const
{
    // No width key means no receipt: the call is silently skipped.
    if (m_modelo.isEmpty())
        return;
    m_saida(prepara(m_modelo, dados, sessao));
}

} // namespace tervano::finance
