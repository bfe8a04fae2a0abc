#pragma once

#include "attendance/store/chamadadatastore.h"
#include "reports/ui/tfrmrelatoriocriterios.h"

class QButtonGroup;

namespace tervano::attendance {

// "Relatório de Chamada por Data": the blank sheet of a class over a period, or the students
// present on a date in every class or in one.
class TFrmChamadaDataRelatorio : public reports::TFrmRelatorioCriterios
{
    Q_OBJECT
public:
    enum Documento
    {
        PeriodoEmBranco = 0,
        PresentesPorNome = 1,
        PresentesPorTurma = 2
    };

    explicit TFrmChamadaDataRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

protected:
    bool confereCriterios() override;
    bool enterEmCriterio(QWidget* controle) override;
    Impressao impressao() override;
    QString mensagemSemDados() const override;

private:
    Documento documento() const;
    bool confereTurma();

    ChamadaDataStore m_store;
    ui::LookupCombo* m_turma;
    QButtonGroup* m_documentos;
};

} // namespace tervano::attendance
