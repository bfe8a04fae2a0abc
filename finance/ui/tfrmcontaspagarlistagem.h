#pragma once

#include "finance/store/contaspagarstore.h"
#include "ui/base/tfrmpadraolistagem.h"

namespace tervano::finance {

// "Listagem de Contas a Pagar": the bills of the active location by due date. "Imprimir"
// prints the rows the list shows, one group per due date.
class TFrmContasPagarListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    explicit TFrmContasPagarListagem(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void imprimeListagem() override;

private:
    ContasPagarStore m_store;
};

} // namespace tervano::finance
