#pragma once

#include "finance/combostore.h"
#include "finance/contasreceberstore.h"
#include "ui/base/tela.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tervano::ui {
struct Contexto;
class LookupCombo;
} // namespace tervano::ui

namespace tervano::finance {

class CamposParcelas;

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
    void mostraValorComboNovo();
    // After a save: everything but the photo, which stays until Limpar.
    void reiniciaDados();

    ui::Contexto& m_contexto;
    ContasReceberStore m_store;
    ComboStore m_combos;
    ui::LookupCombo* m_aluno;
    QPushButton* m_btnPesquisar;
    QPushButton* m_btnLimpar;
    QLabel* m_dataCadastro;
    QLabel* m_dataNascimento;
    QLabel* m_comboAtual;
    QLabel* m_valorCombo;
    QLabel* m_foto;
    QGroupBox* m_grupo;
    ui::LookupCombo* m_combo;
    CamposParcelas* m_parcelasVencimento;
    QSpinBox* m_parcelas;
    QLineEdit* m_valorComboNovo;
    QLineEdit* m_vencimento;
    QPushButton* m_btnGravar;
    QPushButton* m_btnSair;
};

} // namespace tervano::finance
