#pragma once

#include "events/store/escalacaostore.h"
#include "ui/base/tfrmpadraocadastro.h"

class QLineEdit;

namespace tervano::ui {
class LookupCombo;
class UpperLineEdit;
} // namespace tervano::ui

namespace tervano::events {

// "Cadastro de Escalação da Equipe": a team's title, date and age category.
class TFrmEscalacaoCadastro : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    explicit TFrmEscalacaoCadastro(ui::Contexto& contexto, QWidget* parent = nullptr);

    void inicia(ModoEdicao modo, const QString& chave) override;

protected:
    QString grava() override;
    Ilegivel ilegivel(const QString& campo) const override;

private:
    DadosEscalacao leTela() const;

    EscalacaoStore m_store;
    ui::UpperLineEdit* m_descricao;
    QLineEdit* m_data;
    ui::LookupCombo* m_categoria;
};

} // namespace tervano::events
