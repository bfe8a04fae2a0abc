#pragma once

#include "core/opcaolookup.h"
#include "ui/base/paineldetalhe.h"

class QLineEdit;

namespace tervano::ui {
class LookupCombo;
} // namespace tervano::ui

namespace tervano::graduations {

class RegraGraduacaoStore;

// The path of the selected modality (PnlPassos): its graduations in order with what each step
// to the next asks, edited in the entry row under the grid. Incluir puts a graduation that is
// not on the path yet at its end, Alterar changes the selected step, Excluir takes the
// graduation off the path.
class PainelPassosGraduacao : public ui::PainelDetalhe
{
    Q_OBJECT
public:
    PainelPassosGraduacao(db::Database& conexao, RegraGraduacaoStore& store, QWidget* parent);

    // Shows the path of modality `idModalidade`, its graduations read again (an import may
    // have created some); empty: no modality, everything disabled.
    void mostraModalidade(const QString& idModalidade);
    // The selected step's graduation; empty when none.
    QString graduacaoSelecionada() const;
    // Selects the step of this graduation, when it is on the path.
    void seleciona(const QString& idGraduacao);

protected:
    db::Consulta consulta(const QString& idModalidade) const override;
    void incluir() override;
    void excluiLinha(const QVariantMap& linha) override;
    QString perguntaExclusao() const override { return u"Retirar a graduação do caminho?"_s; }
    void linhaSelecionada(const QVariantMap& linha) override;
    std::function<void()> leLinha(ModoLinha modo) override;

private:
    RegraGraduacaoStore& m_store;
    // Every graduation of the modality: what a step shows and may lead to.
    OpcoesLookup m_graduacoes;
    ui::LookupCombo* m_graduacao;
    ui::LookupCombo* m_proxima;
    QLineEdit* m_meses;
    QLineEdit* m_aulas;
    QLineEdit* m_idade;
    QLineEdit* m_taxa;
};

} // namespace tervano::graduations
