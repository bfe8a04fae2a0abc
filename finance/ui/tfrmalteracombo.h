#pragma once

#include "finance/store/combostore.h"
#include "finance/store/contasreceberstore.h"
#include "ui/base/tela.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tervano::ui {
class CamposParcelas;
struct Contexto;
class LookupCombo;
} // namespace tervano::ui

namespace tervano::students {
class SeletorAluno;
}

namespace tervano::finance {

// "Alteração de Combo": moves a student to another plan, with a new series of installments.
class TFrmAlteraCombo : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmAlteraCombo(ui::Contexto& contexto, QWidget* parent = nullptr);

    void pesquisar();
    void gravar();
    void limpar();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    void mostraComboAtual(const QString& idAluno);
    void mostraValorComboNovo();
    // The current and the new plan emptied, the group closed.
    void reiniciaCombo();
    // After a save: everything but the photo, which stays until Limpar.
    void reiniciaDados();

    ui::Contexto& m_contexto;
    ContasReceberStore m_store;
    ComboStore m_combos;
    students::SeletorAluno* m_seletor;
    ui::LookupCombo* m_aluno;
    QLabel* m_comboAtual;
    QLabel* m_valorCombo;
    QGroupBox* m_grupo;
    ui::LookupCombo* m_combo;
    ui::CamposParcelas* m_parcelasVencimento;
    QSpinBox* m_parcelas;
    QLineEdit* m_valorComboNovo;
    QLineEdit* m_vencimento;
    QPushButton* m_btnGravar;
    QPushButton* m_btnSair;
};

} // namespace tervano::finance
