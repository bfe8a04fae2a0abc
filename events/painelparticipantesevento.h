#pragma once

#include "finance/seletoralunostore.h"
#include "ui/base/paineldetalhe.h"

class QComboBox;
class QLineEdit;
class QPushButton;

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

    void mostraEvento(const QString& idEvento);
    const QString& modo() const { return m_modo; }
    // Enter in the student or paid box: true when it refused (the focus stays there).
    bool enterEm(QWidget* controle);

    static inline const QString kIncluir = QStringLiteral("IncluirAluno");
    static inline const QString kAlterar = QStringLiteral("AlterarAluno");

protected:
    db::Consulta consulta(const QString& idEvento) const override;
    void incluir() override { inicia(kIncluir); }
    void alterar(const QVariantMap& linha) override;
    void excluiLinha(const QVariantMap& linha) override;
    void linhaSelecionada(const QVariantMap& linha) override;

private:
    void limpaEditor();
    void habilitaEditor(bool habilitado);
    void inicia(const QString& modo);
    void gravar();
    void encerra();

    EventoStore& m_store;
    finance::SeletorAlunoStore m_alunos;
    QString m_modo;
    QVariantMap m_linha; // the selected participant
    ui::LookupCombo* m_aluno;
    QLineEdit* m_valor;
    QComboBox* m_pago;
    QPushButton* m_gravar;
    QPushButton* m_cancelar;
};

} // namespace tervano::events
