#pragma once

#include "finance/store/caixastore.h"
#include "ui/base/tfrmpadraolistagem.h"

class QLabel;

namespace tervano::finance {

// "Listagem do Caixa": the movements of the active location, newest day first, and below
// them the entries, exits and balance of the selected movement's day with each payment
// method's balance (the drawer's is the cash). "Imprimir" prints that day.
class TFrmCaixaListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    explicit TFrmCaixaListagem(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void imprimeListagem() override;
    QString mensagemSemDados() const override;

private:
    QDate diaSelecionado() const;
    void mostraSaldo();

    CaixaStore m_store;
    QLabel* m_dia;
    QLabel* m_entradas;
    QLabel* m_saidas;
    QLabel* m_saldo;
    QLabel* m_dinheiro;
    QLabel* m_pix;
    QLabel* m_cartao;
    QLabel* m_cheque;
};

} // namespace tervano::finance
