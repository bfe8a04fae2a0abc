#pragma once

#include "finance/store/recebimentostore.h"
#include "finance/ui/recibo.h"
#include "ui/base/tela.h"

class QPushButton;
class QTreeWidget;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::students {
class SeletorAluno;
}

namespace tervano::finance {

// "Reimpressão de Recibo de Pagamento": the receipt of any paid installment of a student,
// again on the roll printer, with what was actually received.
class TFrmReimpressaoRecibo : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmReimpressaoRecibo(ui::Contexto& contexto, QWidget* parent = nullptr);

    void imprimir();
    Recibo& recibo() { return m_recibo; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listaParcelas(const QString& idAluno);

    ui::Contexto& m_contexto;
    RecebimentoStore m_store;
    Recibo m_recibo;
    QList<ParcelaPaga> m_parcelas;
    students::SeletorAluno* m_seletor;
    QTreeWidget* m_lista;
    QPushButton* m_btnImprimir;
    QPushButton* m_btnSair;
};

} // namespace tervano::finance
