#pragma once

#include "reports/ui/tfrmrelatoriocriterios.h"

namespace tervano::reports {

// The criteria screen of the period reports: "Data Inicial" and "Data Final" first, any
// controls a report declares after them. A long period shows its first pages at once and
// lays the rest out meanwhile (RelatorioProgressivo); a report's rows are therefore ordered
// by the date its period filters, first. No row gives "Não há dados para as datas
// selecionadas" and the focus goes back to the first date.
class TFrmRelatorioPeriodo : public TFrmRelatorioCriterios
{
    Q_OBJECT
public:
    TFrmRelatorioPeriodo(ui::Contexto& contexto, const QString& classe, const QString& titulo,
                         QWidget* parent = nullptr);

protected:
    // The rows of the period, from the report's store.
    virtual db::Consulta consulta(const QDate& inicial, const QDate& final) = 0;
    // The template previewed, and what it prints besides the two dates.
    virtual Relatorio modelo() const = 0;
    virtual QVariantMap variaveis() const { return {}; }
    // Whether the rows come newest day first (the period is then read from its end).
    virtual bool recentePrimeiro() const { return false; }

    QString mensagemSemDados() const override;
    QWidget* focoSemDados() const override { return dataInicial(); }

private:
    Impressao impressao() final;
    bool imprime() final;
};

} // namespace tervano::reports
