#pragma once

#include "ui/base/paineldetalhe.h"

class QLineEdit;

namespace tervano::ui {
class LookupCombo;
struct Contexto;
} // namespace tervano::ui

namespace tervano::finance {

class ComboStore;

// The items of the selected plan (PnlComboSelecionado): their grid and the item editor
// (PnlDados) with its two modes, "IncluirDet" (a new modality and its price) and
// "AlterarDet" (the price of the selected item only). While a mode lasts the list around it
// stays locked.
class PainelItensCombo : public ui::PainelDetalhe
{
    Q_OBJECT
public:
    PainelItensCombo(ui::Contexto& contexto, ComboStore& store, QWidget* parent);

    // Shows the items of plan `idCombo`; empty: there is no plan, everything is disabled.
    void mostraCombo(const QString& idCombo);
    // Enter in the modality box: true when it refused (the focus stays there).
    bool enterEm(QWidget* controle);

protected:
    db::Consulta consulta(const QString& idCombo) const override;
    void excluiLinha(const QVariantMap& linha) override;
    void linhaSelecionada(const QVariantMap& linha) override;
    std::function<void()> leLinha(ModoLinha modo) override;

private:
    ComboStore& m_store;
    ui::LookupCombo* m_modalidade;
    QLineEdit* m_valor;
};

} // namespace tervano::finance
