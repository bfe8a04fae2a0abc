#pragma once

#include "finance/store/caixastore.h"
#include "ui/base/tfrmpadraocadastro.h"

class QComboBox;
class QLineEdit;

namespace tervano::ui {
class CaixaNumerica;
class UpperLineEdit;
class UpperMemo;
} // namespace tervano::ui

namespace tervano::finance {

// "Cadastro do Caixa": one movement typed by hand, or one written by a payment or a
// reopening, which may be corrected here too. The date is kept when editing.
class TFrmCaixaCadastro : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    explicit TFrmCaixaCadastro(ui::Contexto& contexto, QWidget* parent = nullptr);

    void inicia(ModoEdicao modo, const QString& chave) override;

protected:
    QString grava() override;
    Ilegivel ilegivel(const QString& campo) const override;

private:
    DadosCaixa leTela() const;

    CaixaStore m_store;
    QLineEdit* m_data;
    QComboBox* m_tipo;
    ui::CaixaNumerica* m_valor;
    ui::UpperLineEdit* m_descricao;
    QComboBox* m_forma;
    ui::UpperMemo* m_observacao;
};

} // namespace tervano::finance
