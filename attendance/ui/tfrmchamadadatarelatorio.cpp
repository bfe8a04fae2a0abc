#include "attendance/ui/tfrmchamadadatarelatorio.h"

#include "attendance/store/diasdaturmastore.h"
#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>

namespace tervano::attendance {

TFrmChamadaDataRelatorio::TFrmChamadaDataRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioCriterios(contexto, P("TFrmChamadaDataRelatorio"), P("Relatório de Chamada por Data"), parent),
      m_store(contexto.conexao, contexto.sessao)
{
    // The final date counts for the blank sheet only; the lists are of one day.
    declaraPeriodo(DataFinal::PelaTela);
    m_turma = declaraLookup("DblCbTurma", P("Turma (F12 - Limpa o campo)"), {}, 300);
    ui::protege(this, [&] { m_turma->carrega(DiasDaTurmaStore::turmasDaSede(contexto.conexao, contexto.sessao)); });
    m_documentos = declaraEscolha("RgTipoRelatorio", P("Tipo do Relatório"),
                                  {P("Período em branco (15 dias)"), P("Listagem de alunos (Ordem Alfabética)"),
                                   P("Listagem de alunos (Por Turma)")},
                                  Qt::Vertical);
}

TFrmChamadaDataRelatorio::Documento TFrmChamadaDataRelatorio::documento() const
{
    return static_cast<Documento>(m_documentos->checkedId());
}

bool TFrmChamadaDataRelatorio::confereTurma()
{
    if (documento() == PresentesPorNome || !m_turma->vazio())
        return true;
    ui::Mensagem::aviso(this, P("Preencha a turma"));
    m_turma->setFocus();
    return false;
}

bool TFrmChamadaDataRelatorio::confereCriterios()
{
    if (!confereTurma())
        return false;
    return documento() != PeriodoEmBranco || periodo().dataFinal();
}

bool TFrmChamadaDataRelatorio::enterEmCriterio(QWidget* controle)
{
    if (dentro(controle, m_turma))
        return !confereTurma();
    return false;
}

QString TFrmChamadaDataRelatorio::mensagemSemDados() const
{
    return documento() == PresentesPorTurma ? P("Não há alunos presentes nesta data para esta turma!")
                                            : P("Não há alunos presentes nesta data!");
}

reports::TFrmRelatorioCriterios::Impressao TFrmChamadaDataRelatorio::impressao()
{
    const QVariantMap sede{{P("sede"), contexto().sessao.AUXNomeSedeAtiva}};
    if (documento() == PeriodoEmBranco) {
        // The rows live in this connection's scratch table: the base reads them at once, on it.
        FolhaEmBranco folha = m_store.folhaEmBranco(m_turma->chave(), inicial(), final());
        Impressao i{P("chamadabranco"), std::move(folha.linhas), sede, true};
        i.variaveis.insert(P("turma"), m_turma->currentText());
        for (int n = 1; n <= ChamadaDataStore::kDiasNaFolha; ++n)
            i.variaveis.insert(P("data%1").arg(n), folha.dias.value(n - 1));
        return i;
    }
    const bool porTurma = documento() == PresentesPorTurma;
    Impressao i{P("chamadapresentes"), m_store.presentes(inicial(), porTurma ? m_turma->chave() : QString()), sede};
    i.variaveis.insert(P("cabecalho"), porTurma ? P("CHAMADA - LISTAGEM DE ALUNOS PRESENTES / POR TURMA")
                                                : P("CHAMADA - LISTAGEM DE ALUNOS PRESENTES"));
    return i;
}

} // namespace tervano::attendance
