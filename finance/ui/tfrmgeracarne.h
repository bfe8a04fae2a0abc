#pragma once

#include "finance/store/carnestore.h"
#include "ui/base/tela.h"

class QPushButton;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::students {
class SeletorAluno;
}

namespace tervano::finance {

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
    students::SeletorAluno* m_seletor;
    QPushButton* m_btnGerar;
    QPushButton* m_btnSair;
};

} // namespace tervano::finance
