#pragma once

#include "events/store/rankingstore.h"
#include "reports/ui/tfrmrelatoriocriterios.h"

namespace tervano::events {

// "Relatório de Ranking": the location's students of one modality by the points they earned
// in a period, highest total first, narrowed by kind of points, standing in the modality, sex
// and status, with the chosen grouping in the page header.
class TFrmRankingRelatorio : public reports::TFrmRelatorioCriterios
{
    Q_OBJECT
public:
    explicit TFrmRankingRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    bool enterEmCriterio(QWidget* controle) override;
    Impressao impressao() override;

private:
    RankingStore m_store;
    ui::LookupCombo* m_modalidade;
    ui::LookupCombo* m_pontuacao;
    ui::LookupCombo* m_categoria;
    ui::LookupCombo* m_peso;
    ui::LookupCombo* m_graduacao;
    ui::LookupCombo* m_posicao;
};

} // namespace tervano::events
