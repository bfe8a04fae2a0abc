#pragma once

#include "finance/store/recebimentostore.h"
#include "ui/base/tela.h"

#include <optional>

class QLabel;
class QPushButton;

namespace tervano::ui {
struct Contexto;
class UpperLineEdit;
} // namespace tervano::ui

namespace tervano::finance {

// "Reabertura de Parcela Paga": a payment taken by mistake is undone. The installment the
// search found opens again and the cash book gets the exit that offsets what came in.
class TFrmReaberturaParcela : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmReaberturaParcela(ui::Contexto& contexto, QWidget* parent = nullptr);

    void pesquisar();
    void gravar();
    void limpar();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    void esqueceParcela();

    RecebimentoStore m_store;
    std::optional<ParcelaDoCodigo> m_parcela;
    ui::UpperLineEdit* m_codigo;
    QPushButton* m_btnPesquisar;
    QPushButton* m_btnLimpar;
    QLabel* m_foto;
    QLabel* m_aluno;
    QLabel* m_dataRecebimento;
    QLabel* m_valor;
    QLabel* m_desconto;
    QPushButton* m_btnGravar;
    QPushButton* m_btnSair;
};

} // namespace tervano::finance
