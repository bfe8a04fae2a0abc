#pragma once

#include "students/verificaalunostore.h"
#include "ui/base/tela.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace tervano::ui {
struct Contexto;
}

namespace tervano::students {

class LookupAlunoAtivo;

// "Verifica Situação do Aluno": one active student's dates, responsible person, photo and
// installments, with the bar code of one of them copied to the clipboard. It only reads.
class TFrmVerificaAluno : public ui::Tela
{
    Q_OBJECT
public:
    explicit TFrmVerificaAluno(ui::Contexto& contexto, QWidget* parent = nullptr);

    void pesquisar();
    void limpar();
    void copiaCodigoBarras();

protected:
    bool enterEm(QWidget* controle) override;
    void showEvent(QShowEvent* event) override;

private:
    VerificaAlunoStore m_store;
    LookupAlunoAtivo* m_aluno;
    QPushButton* m_btnPesquisar;
    QPushButton* m_btnLimpar;
    QCheckBox* m_quitadas;
    QCheckBox* m_canceladas;
    QLabel* m_dataCadastro;
    QLabel* m_dataNascimento;
    QLabel* m_responsavel;
    QLabel* m_foto;
    QTreeWidget* m_lista;
    QToolButton* m_copia;
    QPushButton* m_btnSair;
};

} // namespace tervano::students
