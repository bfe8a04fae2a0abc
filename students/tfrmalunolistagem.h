#pragma once

#include "students/alunostore.h"
#include "ui/base/tfrmpadraolistagem.h"

namespace tervano::students {

// "Listagem de Alunos": the students of the active location, searched by name, handing over
// to the student record.
class TFrmAlunoListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    explicit TFrmAlunoListagem(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void imprimeListagem() override;

private:
    AlunoStore m_store;
};

} // namespace tervano::students
