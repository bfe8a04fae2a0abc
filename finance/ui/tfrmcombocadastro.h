#pragma once

#include "finance/store/combostore.h"
#include "ui/base/tfrmpadraocadastro.h"

namespace tervano::ui {
class UpperLineEdit;
class UpperMemo;
} // namespace tervano::ui

namespace tervano::finance {

// "Cadastro de Combo": a plan's name and observation; its items are priced on the list.
class TFrmComboCadastro : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    explicit TFrmComboCadastro(ui::Contexto& contexto, QWidget* parent = nullptr);

    void inicia(ModoEdicao modo, const QString& chave) override;

protected:
    bool FNCValidaCampos() override;
    QString grava() override;

private:
    ComboStore::DadosCombo leTela() const;

    ComboStore m_store;
    ui::UpperLineEdit* m_nome;
    ui::UpperMemo* m_observacao;
};

} // namespace tervano::finance
