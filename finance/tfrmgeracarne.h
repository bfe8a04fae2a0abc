#pragma once

#include "finance/carnestore.h"
#include "ui/base/tela.h"

class QPushButton;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::finance {

class SeletorAluno;

// "Geração de Carnê": the booklet of every open installment of a student, with its cover.
class TFrmGeraCarne : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmGeraCarne(ui::Contexto& contexto, QWidget* parent = nullptr);

    void gerar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    ui::Contexto& m_contexto;
    CarneStore m_store;
    SeletorAluno* m_seletor;
    QPushButton* m_btnGerar;
    QPushButton* m_btnSair;
};

} // namespace tervano::finance
