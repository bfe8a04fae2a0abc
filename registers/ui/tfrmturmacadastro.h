#pragma once

#include "registers/store/turmastore.h"
#include "ui/base/tfrmpadraocadastro.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tervano::ui {
class LookupCombo;
class UpperLineEdit;
class UpperMemo;
} // namespace tervano::ui

namespace tervano::registers {

// "Cadastro de Turma": a class of the active location, its hours and weekdays.
class TFrmTurmaCadastro : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    explicit TFrmTurmaCadastro(ui::Contexto& contexto, QWidget* parent = nullptr);

    void inicia(ModoEdicao modo, const QString& chave) override;

    // A typed "hh:mm"; nullopt for an empty mask, an invalid QTime for any other text.
    static std::optional<QTime> horario(const QString& texto);

protected:
    bool aposCampo(const QString& campo) override;
    QString grava() override;
    Ilegivel ilegivel(const QString& campo) const override;

private:
    // An hour box holding digits that make no hour.
    DadosTurma leTela() const;

    TurmaStore m_store;
    ui::LookupCombo* m_modalidade;
    ui::UpperLineEdit* m_nome;
    ui::LookupCombo* m_professor;
    QComboBox* m_periodo;
    QLineEdit* m_inicio;
    QLineEdit* m_fim;
    QList<QCheckBox*> m_dias;
    ui::UpperMemo* m_observacao;
};

} // namespace tervano::registers
