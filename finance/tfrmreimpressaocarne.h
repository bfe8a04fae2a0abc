#pragma once

#include "finance/carnestore.h"
#include "ui/base/tela.h"

class QCheckBox;
class QPushButton;
class QTreeWidget;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::finance {

class SeletorAluno;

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

    ui::Contexto& m_contexto;
    CarneStore m_store;
    SeletorAluno* m_seletor;
    QCheckBox* m_capa;
    QTreeWidget* m_lista;
    QPushButton* m_btnImprimir;
    QPushButton* m_btnSair;
    // The student the list belongs to: changing the look-up afterwards does not mix another
    // student's name into these coupons.
    QString m_idAluno;
};

} // namespace tervano::finance
