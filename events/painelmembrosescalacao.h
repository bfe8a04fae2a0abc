#pragma once

#include "ui/base/paineldetalhe.h"

class QPushButton;

namespace tervano::ui {
class LookupCombo;
struct Contexto;
} // namespace tervano::ui

namespace tervano::events {

class EscalacaoStore;

// The members of the selected team (group "Alunos") and the entry row of the mode
// "IncluirDet": a category, then a student, narrowed to that category by Enter. A member is
// never changed: it is removed and added again.
class PainelMembrosEscalacao : public ui::PainelDetalhe
{
    Q_OBJECT
public:
    PainelMembrosEscalacao(ui::Contexto& contexto, EscalacaoStore& store, QWidget* parent);

    void mostraEscalacao(const QString& idEscalacao);
    bool enterEm(QWidget* controle);

    static inline const QString kIncluir = QStringLiteral("IncluirDet");

protected:
    db::Consulta consulta(const QString& idEscalacao) const override;
    void incluir() override;
    void alterar(const QVariantMap& linha) override { Q_UNUSED(linha); }
    void excluiLinha(const QVariantMap& linha) override;
    void linhaSelecionada(const QVariantMap& linha) override;

private:
    void carregaAlunos(const QString& idCategoria);
    void habilitaEditor(bool habilitado);
    void limpaEditor();
    void gravar();
    void encerra();

    EscalacaoStore& m_store;
    ui::LookupCombo* m_categoria;
    ui::LookupCombo* m_aluno;
    QPushButton* m_gravar;
    QPushButton* m_cancelar;
};

} // namespace tervano::events
