/*
 * Wires the cash report to the period-report base. The base asks consulta for the chosen dates,
 * which the store's period query fills, and prints with the CaixaPeriodo model.
 */
#include "finance/ui/tfrmcaixarelatorio.h"

#include "core/texto.h"
#include "ui/base/contexto.h"

namespace tervano::finance {

TFrmCaixaRelatorio::TFrmCaixaRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioPeriodo(contexto, u"TFrmCaixaRelatorio"_s, u"Relatorio de Caixa"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
}

db::Consulta TFrmCaixaRelatorio::consulta(const QDate& inicial, const QDate& final)
{
    return m_store.relatorioPeriodo(inicial, final);
}

reports::Relatorio TFrmCaixaRelatorio::modelo() const
{
    return reports::Relatorio::CaixaPeriodo;
}

} // namespace tervano::finance
