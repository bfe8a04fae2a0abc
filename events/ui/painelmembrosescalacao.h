#pragma once

#include "ui/base/paineldetalhe.h"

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

    bool enterEm(QWidget* controle);

protected:
    db::Consulta consulta(const QString& idEscalacao) const override;
    void incluir() override;
    void alterar(const QVariantMap& linha) override { Q_UNUSED(linha); }
    void excluiLinha(const QVariantMap& linha) override;
    void linhaSelecionada(const QVariantMap& linha) override;
    std::function<void()> leLinha(ModoLinha modo) override;
    QWidget* focoAposRecusa(ModoLinha modo) const override;

private:
    void carregaAlunos(const QString& idCategoria);

    EscalacaoStore& m_store;
    ui::LookupCombo* m_categoria;
    ui::LookupCombo* m_aluno;
};

} // namespace tervano::events
