#pragma once

#include "attendance/store/atestadostore.h"
#include "ui/base/tfrmpadraolistagem.h"

namespace tervano::attendance {

// "Listagem de Atestados": the location's medical certificates by last day; the search
// finds them by the student's name.
class TFrmAtestadoListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    explicit TFrmAtestadoListagem(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void imprimeListagem() override;

private:
    AtestadoStore m_store;
};

} // namespace tervano::attendance
