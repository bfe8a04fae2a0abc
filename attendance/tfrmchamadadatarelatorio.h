#pragma once

#include "attendance/chamadadatastore.h"
#include "ui/base/tela.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace tervano::ui {
struct Contexto;
class LookupCombo;
} // namespace tervano::ui

namespace tervano::attendance {

// "Relatório de Chamada por Data": the blank sheet of a class over a period, or the students
// present on a date in every class or in one.
class TFrmChamadaDataRelatorio : public ui::Tela
{
    Q_OBJECT
public:
    enum Documento { PeriodoEmBranco = 0, PresentesPorNome = 1, PresentesPorTurma = 2 };

    explicit TFrmChamadaDataRelatorio(ui::Contexto& contexto, QWidget* parent = nullptr);

    void gerar();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    Documento documento() const;
    bool confereTurma();
    void folhaEmBranco(const QDate& inicial);
    void presentes(const QDate& dia);

    ui::Contexto& m_contexto;
    ChamadaDataStore m_store;
    QLineEdit* m_dataInicial;
    QLineEdit* m_dataFinal;
    ui::LookupCombo* m_turma;
    QGroupBox* m_tipo;
    QButtonGroup* m_documentos;
    QPushButton* m_gerar;
    QPushButton* m_sair;
};

} // namespace tervano::attendance
