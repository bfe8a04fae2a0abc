#pragma once

#include "registers/store/sedestore.h"
#include "ui/base/tfrmpadraolistagem.h"

namespace tervano::registers {

// "Listagem de Sedes": the main location and the one in use are never deleted.
class TFrmSedeListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    explicit TFrmSedeListagem(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void confereExclusao(const QString& chave) override;
    QString perguntaExclusao() const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void imprimeListagem() override;

private:
    SedeStore m_store;
};

} // namespace tervano::registers
