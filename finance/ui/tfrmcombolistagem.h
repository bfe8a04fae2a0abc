#pragma once

#include "finance/store/combostore.h"
#include "ui/base/tfrmpadraolistagem.h"

namespace tervano::finance {

class PainelItensCombo;

// "Listagem de Combos": the plans of the active location with their totals, and below them
// the items of the selected plan with their editor.
class TFrmComboListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    explicit TFrmComboListagem(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void imprimeListagem() override;
    bool enterEm(QWidget* controle) override;

private:
    void selecaoCombo();

    ComboStore m_store;
    PainelItensCombo* m_itens;
};

} // namespace tervano::finance
