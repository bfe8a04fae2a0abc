#pragma once

#include "finance/store/carnestore.h"
#include "ui/base/tela.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::students {
class SeletorAluno;
}

namespace tervano::finance {

// "Reimpressão de Carnê de Pagamento": coupons of the open installments the user ticks,
// with the cover on request.
class TFrmReimpressaoCarne : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmReimpressaoCarne(ui::Contexto& contexto, QWidget* parent = nullptr);

    void imprimir();
    void limpar();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listaParcelas(const QString& idAluno);
    void esvaziaLista();

    ui::Contexto& m_contexto;
    CarneStore m_store;
    students::SeletorAluno* m_seletor;
    QCheckBox* m_capa;
    QTreeWidget* m_lista;
    QPushButton* m_btnImprimir;
    QPushButton* m_btnSair;
};

} // namespace tervano::finance
