#pragma once

#include "students/store/seletoralunostore.h"
#include "ui/base/paineldetalhe.h"

class QComboBox;
class QLineEdit;

namespace tervano::ui {
class LookupCombo;
struct Contexto;
} // namespace tervano::ui

namespace tervano::events {

class EventoStore;

// The participants of the selected event (group "Alunos") and their entry row with its two
// modes: "IncluirAluno" (a student, the amount and whether it is paid) and "AlterarAluno"
// (the amount and the paid state; the student stays).
class PainelParticipantesEvento : public ui::PainelDetalhe
{
    Q_OBJECT
public:
    PainelParticipantesEvento(ui::Contexto& contexto, EventoStore& store, QWidget* parent);

    // Enter in the student or paid box: true when it refused (the focus stays there).
    bool enterEm(QWidget* controle);

protected:
    db::Consulta consulta(const QString& idEvento) const override;
    void excluiLinha(const QVariantMap& linha) override;
    void linhaSelecionada(const QVariantMap& linha) override;
    std::function<void()> leLinha(ModoLinha modo) override;

private:
    EventoStore& m_store;
    students::SeletorAlunoStore m_alunos;
    ui::LookupCombo* m_aluno;
    QLineEdit* m_valor;
    QComboBox* m_pago;
};

} // namespace tervano::events
