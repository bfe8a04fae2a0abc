/*
 * Prints attendance by date as one of three documents chosen by radio button: a blank sheet for a
 * class over a period, or the students present on the initial date, either for all classes or for
 * one. gerar checks the initial date and, unless the alphabetical list is chosen, the class, then
 * dispatches; only the blank sheet also reads the final date. Both paths fetch from
 * ChamadaDataStore and hand a dataset and report variables to the standard report preview.
 */
#include "attendance/tfrmchamadadatarelatorio.h"

#include "attendance/diasdaturma.h"
#include "core/texto.h"
#include "reports/engine/relatoriopadrao.h"
#include "ui/base/campodata.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/rotulado.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tervano::attendance {

using ui::nomeado;

TFrmChamadaDataRelatorio::TFrmChamadaDataRelatorio(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.sessao)
{
    setObjectName(P("TFrmChamadaDataRelatorio"));
    setWindowTitle(P("Relatório de Chamada por Data"));
    m_dataInicial = ui::novoCampoData(this, "EdtDataInicial");
    m_dataFinal = ui::novoCampoData(this, "EdtDataFinal");
    m_turma = nomeado(new ui::LookupCombo(this), "DblCbTurma");
    m_turma->permiteLimparComF12(true);
    m_turma->setMinimumWidth(300);
    // The class list is loaded only here, at construction, so a class added while the screen is
    // open does not appear.
    ui::protege(this, [&] { m_turma->carrega(DiasDaTurma::turmasDaSede(contexto.conexao, contexto.sessao)); });

    m_tipo = nomeado(new QGroupBox(P("Tipo do Relatório"), this), "RgTipoRelatorio");
    m_documentos = new QButtonGroup(this);
    auto* opcoes = new QVBoxLayout(m_tipo);
    const QString textos[] = {P("Período em branco (15 dias)"), P("Listagem de alunos (Ordem Alfabética)"),
                              P("Listagem de alunos (Por Turma)")};
    for (int i = 0; i < 3; ++i) {
        auto* opcao = new QRadioButton(textos[i], m_tipo);
        // Each button's id is its index, matching Documento's 0, 1 and 2, which documento() casts
        // back, so textos must follow the enum's order.
        m_documentos->addButton(opcao, i);
        opcoes->addWidget(opcao);
    }
    // One option is checked from the start and the group is exclusive, so checkedId never gives -1
    // and documento() always yields an enum value.
    m_documentos->button(PeriodoEmBranco)->setChecked(true);

    m_gerar = nomeado(new QPushButton(P("&Gerar"), this), "BtnGerar");
    m_sair = nomeado(new QPushButton(P("&Sair"), this), "BtnSair");

    auto* datas = new QHBoxLayout;
    datas->addLayout(ui::rotuladoAcima(P("Data Inicial"), m_dataInicial));
    datas->addLayout(ui::rotuladoAcima(P("Data Final"), m_dataFinal));
    datas->addStretch(1);
    auto* grade = new QVBoxLayout;
    grade->addLayout(datas);
    grade->addLayout(ui::rotuladoAcima(P("Turma (F12 - Limpa o campo)"), m_turma));
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_gerar);
    botoes->addWidget(m_sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grade);
    layout->addWidget(m_tipo);
    layout->addLayout(botoes);

    setTabOrder(m_dataInicial, m_dataFinal);
    setTabOrder(m_dataFinal, m_turma);
    // Only the first option joins the tab chain.
    setTabOrder(m_turma, m_documentos->button(PeriodoEmBranco));
    setTabOrder(m_documentos->button(PeriodoEmBranco), m_gerar);
    setTabOrder(m_gerar, m_sair);

    connect(m_gerar, &QPushButton::clicked, this, &TFrmChamadaDataRelatorio::gerar);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmChamadaDataRelatorio::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    m_dataInicial->setFocus();
}

TFrmChamadaDataRelatorio::Documento TFrmChamadaDataRelatorio::documento() const
{
    return static_cast<Documento>(m_documentos->checkedId());
}

bool TFrmChamadaDataRelatorio::confereTurma()
{
    // The alphabetical list covers every class, so only the blank sheet and the per-class list
    // demand one; PresentesPorNome with an empty look-up passes.
    if (documento() == PresentesPorNome || !m_turma->vazio())
        return true;
    ui::Mensagem::aviso(this, P("Preencha a turma"));
    m_turma->setFocus();
    return false;
}

bool TFrmChamadaDataRelatorio::enterEm(QWidget* controle)
{
    // The final date and the document choice move on unchecked.
    if (controle == m_dataInicial)
        return !ui::dataDoCampo(m_dataInicial, P("Preencha a data inicial"));
    // Focus can sit in the look-up's inner editor, so its descendants count as the look-up.
    if (controle == m_turma || m_turma->isAncestorOf(controle))
        return !confereTurma();
    return false;
}

void TFrmChamadaDataRelatorio::gerar()
{
    const std::optional<QDate> inicial = ui::dataDoCampo(m_dataInicial, P("Preencha a data inicial"));
    // The initial date is checked first, so an empty date is reported before a missing class.
    if (!inicial || !confereTurma())
        return;
    if (documento() == PeriodoEmBranco)
        folhaEmBranco(*inicial);
    else
        presentes(*inicial);
}

void TFrmChamadaDataRelatorio::folhaEmBranco(const QDate& inicial)
{
    // Only the blank sheet needs the final date; the presence lists use the initial date alone.
    const std::optional<QDate> final = ui::dataDoCampo(m_dataFinal, P("Preencha a data final"));
    if (!final)
        return;
    ui::protege(this, [&] {
        // confereTurma has already made sure a class is chosen for this document.
        const FolhaEmBranco folha = m_store.folhaEmBranco(m_turma->chave(), inicial, *final);
        QVariantMap variaveis{{P("data_inicial"), m_dataInicial->text()},
                              {P("data_final"), m_dataFinal->text()},
                              {P("turma"), m_turma->currentText()},
                              {P("sede"), m_contexto.sessao.AUXNomeSedeAtiva}};
        // Slots data1 to dataN take the matching day; value(n - 1) gives an empty QVariant for any
        // slot beyond the days returned.
        for (int n = 1; n <= ChamadaDataStore::kDiasNaFolha; ++n)
            variaveis.insert(P("data%1").arg(n), folha.dias.value(n - 1));
        // The rows live in this connection's scratch table: read them now, on it.
        reports::RelatorioPadrao::mostra(this, m_contexto.conexao, m_contexto.sessao, P("chamadabranco"),
                                         reports::Dataset::fromConsulta(m_contexto.conexao, folha.linhas), variaveis);
    });
}

void TFrmChamadaDataRelatorio::presentes(const QDate& dia)
{
    const bool porTurma = documento() == PresentesPorTurma;
    ui::protege(this, [&] {
        // The alphabetical list passes an empty key in place of a class.
        reports::Dataset linhas = reports::Dataset::fromConsulta(
            m_contexto.conexao, m_store.presentes(dia, porTurma ? m_turma->chave() : QString()));
        // An empty result ends with a warning before any report is opened.
        if (linhas.rowCount() == 0) {
            ui::Mensagem::aviso(this, porTurma ? P("Não há alunos presentes nesta data para esta turma!")
                                               : P("Não há alunos presentes nesta data!"));
            return;
        }
        const QVariantMap variaveis{
            {P("data_inicial"), m_dataInicial->text()},
            {P("sede"), m_contexto.sessao.AUXNomeSedeAtiva},
            {P("cabecalho"), porTurma ? P("CHAMADA - LISTAGEM DE ALUNOS PRESENTES / POR TURMA")
                                      : P("CHAMADA - LISTAGEM DE ALUNOS PRESENTES")}};
        // linhas is moved into the preview, since it is not used again.
        reports::RelatorioPadrao::mostra(this, m_contexto.conexao, m_contexto.sessao, P("chamadapresentes"),
                                         std::move(linhas), variaveis);
    });
}

} // namespace tervano::attendance
