#pragma once

#include "registers/store/registrostore.h"
#include "ui/base/tfrmpadraolistagem.h"

namespace tervano::registers {

// The list screen of a reference register (TFrmEstadoListagem, TFrmCidadeListagem, ...):
// the base list with the register's statements, columns, delete and report.
class TFrmRegistroListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    TFrmRegistroListagem(ui::Contexto& contexto, const DefinicaoRegistro& definicao,
                         QWidget* parent = nullptr);

    // The grid and report text of a column value.
    static QString formata(const QVariant& valor, Formato formato);

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void imprimeListagem() override;

private:
    const DefinicaoRegistro& m_definicao;
    RegistroStore m_store;
};

} // namespace tervano::registers
