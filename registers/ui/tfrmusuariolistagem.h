#pragma once

#include "registers/store/usuariostore.h"
#include "ui/base/tfrmpadraolistagem.h"

namespace tervano::registers {

// "Listagem de Usuários": nobody deletes himself or user 1; a deleted user takes his log
// lines and permissions with him.
class TFrmUsuarioListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    explicit TFrmUsuarioListagem(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void confereExclusao(const QString& chave) override;
    void imprimeListagem() override;

private:
    UsuarioStore m_store;
};

} // namespace tervano::registers
