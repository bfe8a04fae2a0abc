#pragma once

#include "registers/store/professorstore.h"
#include "ui/base/tfrmpadraolistagem.h"

namespace tervano::registers {

// "Listagem de Professores": the instructors of the active location, the inactive ones red
// and struck through.
class TFrmProfessorListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    explicit TFrmProfessorListagem(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void imprimeListagem() override;

private:
    ProfessorStore m_store;
};

} // namespace tervano::registers
