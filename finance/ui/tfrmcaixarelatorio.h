#pragma once

#include "finance/store/caixastore.h"
#include "reports/ui/tfrmrelatorioperiodo.h"

namespace tervano::finance {

// "Relatorio de Caixa": the movements of a period of the active location, one group per
// day with its totals, and the period's entries, exits and balance.
class TFrmCaixaRelatorio : public reports::TFrmRelatorioPeriodo
{
    Q_OBJECT
public:
    explicit TFrmCaixaRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consulta(const QDate& inicial, const QDate& final) override;
    reports::Relatorio modelo() const override;
    bool recentePrimeiro() const override { return true; }

private:
    CaixaStore m_store;
};

} // namespace tervano::finance
