#pragma once

#include "core/texto.h"
#include "students/store/alunostore.h"
#include "students/store/matriculastore.h"
#include "students/store/pontuacaoalunostore.h"
#include "ui/base/tfrmpadraolistagem.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace tervano::students {

class PainelDetalheAluno;

// "Listagem de Alunos": the students of the active location, searched by name, handing over
// to the student record; under the grid the selected student's enrolments and points with
// their own edit screens, the student sheet and the contract.
class TFrmAlunoListagem : public ui::TFrmPadraoListagem
{
    Q_OBJECT
public:
    explicit TFrmAlunoListagem(ui::Contexto& contexto, QWidget* parent = nullptr);

    // Reads the students again and selects `idAluno` (after an enrolment or points screen).
    void releAlunos(const QString& idAluno);
    void geraContrato();
    // "Carteirinhas": the cards of the selected students, or of a class's active students.
    void imprimeCarteirinhas();

protected:
    db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const override;
    void excluiRegistro(const QString& chave, const QVariantMap& linha) override;
    void imprimeListagem() override;
    QString mensagemPesquisaVazia() const override
    {
        return u"Insira o nome ou parte do nome a ser pesquisado"_s;
    }

private:
    void atualizaDetalhes();
    // Opens an enrolment or points screen over this list, which stays hidden until it closes.
    void abreDetalhe(const QString& classe, ui::ModoEdicao modo, const QString& chave);

    AlunoStore m_store;
    MatriculaStore m_matriculaStore;
    PontuacaoAlunoStore m_pontuacaoStore;
    QTabWidget* m_pgcDetalheAluno;
    PainelDetalheAluno* m_matriculas;
    PainelDetalheAluno* m_pontuacoes;
    QPushButton* m_btnContrato;
    QToolButton* m_sbCarteirinhas;
    QLabel* m_lblGerandoContrato;
};

} // namespace tervano::students
