#pragma once

#include "students/store/verificaalunostore.h"
#include "ui/base/tela.h"

class QCheckBox;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::students {

class PainelLembretesAluno;
class SeletorAluno;

// "Verifica Situação do Aluno": one active student's dates, responsible person, photo and
// installments, with the bar code of one of them copied to the clipboard. It only reads.
class TFrmVerificaAluno : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmVerificaAluno(ui::Contexto& contexto, QWidget* parent = nullptr);

    void copiaCodigoBarras();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void mostraParcelas(const QString& idAluno);
    // What "Limpar" empties besides the picker's own fields.
    void limpaParcelas();

    VerificaAlunoStore m_store;
    SeletorAluno* m_seletor;
    QCheckBox* m_quitadas;
    QCheckBox* m_canceladas;
    QTreeWidget* m_lista;
    PainelLembretesAluno* m_lembretes;
    QToolButton* m_copia;
    QPushButton* m_btnSair;
};

} // namespace tervano::students
