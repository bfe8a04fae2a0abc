#pragma once

#include "finance/store/recebimentostore.h"
#include "finance/ui/recibo.h"
#include "ui/base/tela.h"

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tervano::ui {
struct Contexto;
class CaixaNumerica;
class UpperLineEdit;
} // namespace tervano::ui

namespace tervano::finance {

// "Recebimento de Valores": the clerk types or scans a coupon's bar code, sees what is due
// with interest and fine for the payment day, gives a discount, settles it and the receipt
// comes out of the roll printer. Gravar acts only on the installment the last search
// showed, so any change of code or date asks for a new search first; afterwards the status
// line says what was taken in, how, and whether no receipt came out.
class TFrmRecebimento : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmRecebimento(ui::Contexto& contexto, QWidget* parent = nullptr);

    void pesquisar();
    void gravar();
    void limpar();
    Recibo& recibo() { return m_recibo; }
    // The PIX code shown beside the amount to receive; empty when none.
    const QString& codigoPix() const { return m_pixTexto; }

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    // The fine and the daily interest as the settings file holds them now; none (after
    // telling the user) when either is not an amount.
    bool leEncargos(Money& multa, Money& porDia);
    std::optional<Money> desconto();
    bool confereDesconto();
    // Shows the PIX code of `valor` for the installment found, when the location has a key.
    void mostraPix(Money valor);
    void invalidaPesquisa();

    ui::Contexto& m_contexto;
    RecebimentoStore m_store;
    Recibo m_recibo;
    std::optional<ParcelaDoCodigo> m_parcela;
    Atraso m_atraso;

    ui::UpperLineEdit* m_codigo;
    QLineEdit* m_dataPagamento;
    QPushButton* m_btnPesquisar;
    QLabel* m_aluno;
    QLabel* m_foto;
    QLabel* m_vencimento;
    QLabel* m_valor;
    QLabel* m_juros;
    QLabel* m_multa;
    QLabel* m_atrasoDias;
    QLabel* m_total;
    ui::CaixaNumerica* m_desconto;
    QLabel* m_totalReceber;
    QPushButton* m_btnGravar;
    QPushButton* m_btnSair;
    QPushButton* m_btnLimpar;
    QCheckBox* m_imprimeRecibo;
    QComboBox* m_forma;
    QLabel* m_status; // what the last Gravar did; emptied by the next search or Limpar
    QLabel* m_pix;
    QString m_pixTexto; // the code shown, empty when none
};

} // namespace tervano::finance
