#pragma once

#include "students/store/pontuacaoalunostore.h"
#include "ui/base/tfrmpadraocadastro.h"

class QLineEdit;

namespace tervano::ui {
class LookupCombo;
}

namespace tervano::students {

// "Cadastro de Pontuação por Aluno": one row of points of the student chosen in the student
// list, in one of the modalities the student is enrolled in.
class TFrmAlunoPontuacao : public ui::TFrmPadraoCadastro
{
    Q_OBJECT
public:
    explicit TFrmAlunoPontuacao(ui::Contexto& contexto, QWidget* parent = nullptr);

    void defineAluno(const QString& idAluno) { m_idAluno = idAluno; }
    // "Novo" (no key) or "Editar" with the points row's key.
    void inicia(ModoEdicao modo, const QString& chave) override;

protected:
    QString grava() override;
    void gravacaoFalhou(std::optional<RecusaTipo> recusa) override;
    Ilegivel ilegivel(const QString& campo) const override;
    bool enterNoCampo(QWidget* controle) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DadosPontuacao leTela() const;
    void limpaTipoEData(bool habilita);
    // The kinds of points of the chosen modality; false when it has none.
    bool carregaTipos();

    PontuacaoAlunoStore m_store;
    QString m_idAluno;
    ui::LookupCombo* m_modalidade;
    ui::LookupCombo* m_tipo;
    QLineEdit* m_data;
};

} // namespace tervano::students
