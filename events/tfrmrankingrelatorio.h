#pragma once

#include "events/rankingstore.h"
#include "ui/base/tela.h"

#include <QList>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tervano::ui {
struct Contexto;
class LookupCombo;
} // namespace tervano::ui

namespace tervano::events {

// "Relatório de Ranking": the location's students of one modality by the points they earned
// in a period, highest total first, narrowed by kind of points, standing in the modality, sex
// and status, with the chosen grouping in the page header.
class TFrmRankingRelatorio : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmRankingRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

    void gerar();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    SexoRanking sexo() const;
    StatusRanking status() const;

    ui::Contexto& m_contexto;
    RankingStore m_store;
    QLineEdit* m_dataInicial;
    QLineEdit* m_dataFinal;
    ui::LookupCombo* m_modalidade;
    ui::LookupCombo* m_pontuacao;
    ui::LookupCombo* m_categoria;
    ui::LookupCombo* m_peso;
    ui::LookupCombo* m_graduacao;
    ui::LookupCombo* m_posicao;
    QList<QRadioButton*> m_status;
    QList<QRadioButton*> m_sexos;
    QPushButton* m_btnGerar;
    QPushButton* m_btnSair;
};

} // namespace tervano::events
