#pragma once

#include "finance/caixastore.h"
#include "ui/base/tela.h"

class QLineEdit;
class QPushButton;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::finance {

// "Relatorio de Caixa": the movements of a period of the active location, one group per
// day with its totals, and the period's entries, exits and balance.
class TFrmCaixaRelatorio : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmCaixaRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

    void gerar();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    // The typed date, or the message of the first thing wrong with it (focus back on it).
    std::optional<QDate> confere(QLineEdit* campo, const QString& vazio);

    ui::Contexto& m_contexto;
    CaixaStore m_store;
    QLineEdit* m_dataInicial;
    QLineEdit* m_dataFinal;
    QPushButton* m_btnGerar;
    QPushButton* m_btnSair;
};

} // namespace tervano::finance
