#pragma once

#include "attendance/store/atestadostore.h"
#include "students/store/seletoralunostore.h"
#include "ui/base/tfrmpadraocadastro.h"

class QLineEdit;

namespace tervano::ui {
class LookupCombo;
}

namespace tervano::attendance {

// "Cadastro de Atestado": a student and the two days the certificate covers.
class TFrmAtestadoCadastro : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    explicit TFrmAtestadoCadastro(ui::Contexto& contexto, QWidget* parent = nullptr);

    void inicia(ModoEdicao modo, const QString& chave) override;

protected:
    QString grava() override;
    Ilegivel ilegivel(const QString& campo) const override;

private:
    // A date box holding digits that make no date.
    DadosAtestado leTela() const;

    AtestadoStore m_store;
    students::SeletorAlunoStore m_alunos;
    ui::LookupCombo* m_aluno;
    QLineEdit* m_dataInicial;
    QLineEdit* m_dataFinal;
};

} // namespace tervano::attendance
