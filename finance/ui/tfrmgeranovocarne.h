#pragma once

#include "finance/store/contasreceberstore.h"
#include "ui/base/tela.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class QTreeWidget;

namespace tervano::ui {
class CamposParcelas;
struct Contexto;
} // namespace tervano::ui

namespace tervano::finance {

// "Geração de Novos Carnês": a fresh series of installments on their current plan for the
// students ticked, with a text file listing them.
class TFrmGeraNovoCarne : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmGeraNovoCarne(ui::Contexto& contexto, QWidget* parent = nullptr);

    void pesquisar();
    void gerar();
    void limpar();
    void marcaTodos(bool marcado);

private:
    ContasReceberStore::TipoNovoCarne tipo() const;
    void habilitaDados(bool habilitado);

    ui::Contexto& m_contexto;
    ContasReceberStore m_store;
    QList<QRadioButton*> m_tipos;
    QPushButton* m_btnPesquisar;
    QPushButton* m_btnLimpar;
    QTreeWidget* m_lista;
    QToolButton* m_marcar;
    QToolButton* m_desmarcar;
    QLabel* m_resultado;
    ui::CamposParcelas* m_parcelasVencimento;
    QSpinBox* m_parcelas;
    QLineEdit* m_vencimento;
    QPushButton* m_btnGerar;
    QProgressBar* m_progresso;
    QPushButton* m_btnSair;
};

} // namespace tervano::finance
