/*
 * Criteria form for the roll-call-by-date report. It has a period, a class lookup and a choice
 * among three documents, which documento() reads from the button group's checked id. The blank
 * sheet needs a class and a final date. The alphabetical list of those present needs no class, and
 * the per-class list needs one. impressao builds the chosen report with its rows and variables,
 * and mensagemSemDados gives the text for an empty result.
 */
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
    : TFrmRelatorioCriterios(contexto, u"TFrmChamadaDataRelatorio"_s, u"Relatório de Chamada por Data"_s,
                             parent),
      m_store(contexto.conexao, contexto.sessao)
{
    // The final date counts for the blank sheet only; the lists are of one day.
    declaraPeriodo(DataFinal::PelaTela);
    m_turma = declaraLookup("DblCbTurma", u"Turma (F12 - Limpa o campo)"_s, {}, 300);
    // protege's result is not checked, so the form is still built when the classes cannot be
    // loaded.
    ui::protege(this,
                [&] { m_turma->carrega(DiasDaTurmaStore::turmasDaSede(contexto.conexao, contexto.sessao)); });
    m_documentos =
        declaraEscolha("RgTipoRelatorio", u"Tipo do Relatório"_s,
                       {u"Período em branco (15 dias)"_s, u"Listagem de alunos (Ordem Alfabética)"_s,
                        u"Listagem de alunos (Por Turma)"_s},
                       Qt::Vertical);
}

TFrmChamadaDataRelatorio::Documento TFrmChamadaDataRelatorio::documento() const
{
    // The enum values 0–2 follow the order of the labels given to declaraEscolha. Reordering one
    // means reordering the other.
    return static_cast<Documento>(m_documentos->checkedId());
}

bool TFrmChamadaDataRelatorio::confereTurma()
{
    // PresentesPorNome covers every class, so only that document accepts an empty class.
    if (documento() == PresentesPorNome || !m_turma->vazio())
        return true;
    ui::Mensagem::aviso(this, u"Preencha a turma"_s);
    m_turma->setFocus();
    return false;
}

bool TFrmChamadaDataRelatorio::confereCriterios()
{
    if (!confereTurma())
        return false;
    // Only the blank sheet also requires a final date.
    return documento() != PeriodoEmBranco || periodo().dataFinal();
}

bool TFrmChamadaDataRelatorio::enterEmCriterio(QWidget* controle)
{
    // true keeps Enter on the class while it is missing for a document that needs it.
    if (dentro(controle, m_turma))
        return !confereTurma();
    return false;
}

QString TFrmChamadaDataRelatorio::mensagemSemDados() const
{
    return documento() == PresentesPorTurma ? u"Não há alunos presentes nesta data para esta turma!"_s
                                            : u"Não há alunos presentes nesta data!"_s;
}

reports::TFrmRelatorioCriterios::Impressao TFrmChamadaDataRelatorio::impressao()
{
    // The location's name goes to both kinds of report.
    const QVariantMap sede{{u"sede"_s, contexto().sessao.AUXNomeSedeAtiva}};
    if (documento() == PeriodoEmBranco) {
        // The rows live in this connection's scratch table: the base reads them at once, on it.
        FolhaEmBranco folha = m_store.folhaEmBranco(m_turma->chave(), inicial(), final());
        Impressao i{reports::Relatorio::ChamadaBranco, std::move(folha.linhas), sede, true};
        i.variaveis.insert(u"turma"_s, m_turma->currentText());
        // Fills data1 to data<kDiasNaFolha>. value(n - 1) gives an empty value when the sheet has
        // fewer days: with 10 days, data11 to data15 stay blank.
        for (int n = 1; n <= ChamadaDataStore::kDiasNaFolha; ++n)
            i.variaveis.insert(u"data%1"_s.arg(n), folha.dias.value(n - 1));
        return i;
    }
    const bool porTurma = documento() == PresentesPorTurma;
    Impressao i{reports::Relatorio::ChamadaPresentes,
                m_store.presentes(inicial(), porTurma ? m_turma->chave() : QString()), sede};
    i.variaveis.insert(u"cabecalho"_s, porTurma ? u"CHAMADA - LISTAGEM DE ALUNOS PRESENTES / POR TURMA"_s
                                                : u"CHAMADA - LISTAGEM DE ALUNOS PRESENTES"_s);
    return i;
}

} // namespace tervano::attendance
