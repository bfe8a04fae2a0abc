#pragma once

#include "finance/store/contaspagarstore.h"
#include "ui/base/tfrmpadraocadastro.h"

class QCheckBox;
class QLineEdit;

namespace tervano::ui {
class CaixaNumerica;
class UpperLineEdit;
class UpperMemo;
} // namespace tervano::ui

namespace tervano::finance {

// "Cadastro de Contas a Pagar": one bill. "Paga" counts only when editing: a new bill is
// stored unpaid.
class TFrmContasPagarCadastro : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    explicit TFrmContasPagarCadastro(ui::Contexto& contexto, QWidget* parent = nullptr);

    void inicia(ModoEdicao modo, const QString& chave) override;

protected:
    QString grava() override;
    Ilegivel ilegivel(const QString& campo) const override;

private:
    DadosContaPagar leTela() const;

    ContasPagarStore m_store;
    ui::UpperLineEdit* m_descricao;
    QLineEdit* m_vencimento;
    ui::CaixaNumerica* m_valor;
    QCheckBox* m_paga;
    ui::UpperMemo* m_observacao;
};

} // namespace tervano::finance
