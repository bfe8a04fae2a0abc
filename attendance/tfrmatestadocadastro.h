/*
 * Declares the certificate edit form, which owns a certificate store and a student-search store
 * built from the context, plus the look-up and the two date fields it creates in its data panel;
 * its overrides hook into the standard registration frame.
 */
#pragma once

#include "attendance/atestadostore.h"
#include "finance/seletoralunostore.h"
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

    void inicia(const QString& operacao, const QString& chave) override;

protected:
    bool FNCValidaCampos() override;
    QString grava() override;
    bool enterEm(QWidget* controle) override;

private:
    bool confereAluno();
    bool confereData(QLineEdit* campo, const QString& vazio);

    AtestadoStore m_store;
    finance::SeletorAlunoStore m_alunos;
    ui::LookupCombo* m_aluno;
    QLineEdit* m_dataInicial;
    QLineEdit* m_dataFinal;
};

} // namespace tervano::attendance
