#pragma once

#include "attendance/store/chamadastore.h"
#include "reports/ui/tfrmrelatoriocriterios.h"
#include "ui/base/tela.h"

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tervano::ui {
struct Contexto;
class LookupCombo;
} // namespace tervano::ui

namespace tervano::attendance {

// "Verifica Chamada": a class's students against the first six days of its roll call in a
// period, each cell "SIM", "ATESTADO" or "-", and its print.
class TFrmChamadaVerifica : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmChamadaVerifica(ui::Contexto& contexto, QWidget* parent = nullptr);

    void pesquisar();
    void limpar();
    void imprimir();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    void cabecalhos(const QList<QDate>& datas);

    ui::Contexto& m_contexto;
    ChamadaStore m_store;
    reports::CamposPeriodo m_periodo;
    ui::LookupCombo* m_turma;
    QPushButton* m_pesquisar;
    QPushButton* m_limpar;
    QTreeWidget* m_lista;
    QPushButton* m_imprimir;
    QPushButton* m_sair;
    QLabel* m_quantidade;
};

} // namespace tervano::attendance
