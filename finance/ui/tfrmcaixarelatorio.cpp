#include "finance/ui/tfrmcaixarelatorio.h"

#include "core/texto.h"
#include "ui/base/contexto.h"

namespace tervano::finance {

TFrmCaixaRelatorio::TFrmCaixaRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioPeriodo(contexto, P("TFrmCaixaRelatorio"), P("Relatorio de Caixa"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
}

db::Consulta TFrmCaixaRelatorio::consulta(const QDate& inicial, const QDate& final)
{
    return m_store.relatorioPeriodo(inicial, final);
}

QString TFrmCaixaRelatorio::modelo() const
{
    return P("caixaperiodo");
}

} // namespace tervano::finance
