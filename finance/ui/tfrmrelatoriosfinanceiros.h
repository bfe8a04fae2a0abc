#pragma once

#include "finance/store/relatoriosfinanceirosstore.h"
#include "reports/ui/tfrmrelatorioperiodo.h"

class QComboBox;
class QButtonGroup;

namespace tervano::finance {

// The period reports of the active location's money, each on the period frame: what it
// adds is its store call, its template and its own controls.

// "Relatório de Contas a Receber": open installments of active students by due date.
class TFrmContasReceberRelatorio : public reports::TFrmRelatorioPeriodo
{
    Q_OBJECT
public:
    explicit TFrmContasReceberRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consulta(const QDate& inicial, const QDate& final) override;
    reports::Relatorio modelo() const override;

private:
    RelatoriosFinanceirosStore m_store;
};

// "Relatório de Contas a Pagar": the bills paid or unpaid ("Paga") by due date.
class TFrmContasPagarRelatorio : public reports::TFrmRelatorioPeriodo
{
    Q_OBJECT
public:
    explicit TFrmContasPagarRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    bool confereCriterios() override;
    bool enterEmCriterio(QWidget* controle) override;
    db::Consulta consulta(const QDate& inicial, const QDate& final) override;
    reports::Relatorio modelo() const override;
    QVariantMap variaveis() const override;

private:
    RelatoriosFinanceirosStore m_store;
    QComboBox* m_status;
};

// "Relatório de Pagar x Receber": open installments against unpaid bills, day by day, with
// each day's balance.
class TFrmContasPagarReceberRelatorio : public reports::TFrmRelatorioPeriodo
{
    Q_OBJECT
public:
    explicit TFrmContasPagarReceberRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consulta(const QDate& inicial, const QDate& final) override;
    reports::Relatorio modelo() const override;
    QString mensagemSemDados() const override;

private:
    RelatoriosFinanceirosStore m_store;
};

// "Relatório de Contas Recebidas": what was received, grouped by receipt date or by due
// date ("Data").
class TFrmContasRecebidasRelatorio : public reports::TFrmRelatorioPeriodo
{
    Q_OBJECT
public:
    explicit TFrmContasRecebidasRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consulta(const QDate& inicial, const QDate& final) override;
    reports::Relatorio modelo() const override;
    QVariantMap variaveis() const override;

private:
    bool porRecebimento() const;

    RelatoriosFinanceirosStore m_store;
    QButtonGroup* m_data;
};

} // namespace tervano::finance
