/*
 * Builds the grouped students report screen: two radio groups for sex and status and seven
 * look-ups, of which the modality drives the rest. Choosing or entering a modality reloads the
 * category, position, class, combo and graduation lists; choosing a category loads weight classes
 * for that category, modality and the sex chosen at that moment. Entering or typing into the
 * modality empties every dependent list, and entering the category empties the weights, so no
 * choice outlives what it was read for. gerar turns the choices into a FiltroAlunoRelatorio, reads
 * the rows and shows them through the alunoagrupado template, with report variables naming each
 * choice.
 */
#include "students/tfrmalunorelatorio.h"

#include "core/texto.h"
#include "reports/engine/cabecalhorelatorio.h"
#include "reports/engine/report.h"
#include "reports/engine/reporterror.h"
#include "reports/engine/reportpreview.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tervano::students {

using ui::nomeado;

namespace {

// Buttons go in one row and are appended to `botoes` in item order, so index 0 is the first item
// and sexo() and status() read indices 1 and 2; `itens` must not be empty, as the first button is
// checked at the end.
QGroupBox* grupoRadios(QWidget* pai, const char* nome, const char* titulo, const QStringList& itens,
                       QList<QRadioButton*>& botoes)
{
    auto* grupo = nomeado(new QGroupBox(P(titulo), pai), nome);
    auto* grade = new QGridLayout(grupo);
    for (int i = 0; i < itens.size(); ++i) {
        auto* r = new QRadioButton(itens.at(i), grupo);
        botoes.append(r);
        grade->addWidget(r, 0, i);
    }
    botoes.first()->setChecked(true);
    return grupo;
}

// The selection is cleared after loading so nothing is preselected, and an empty option list
// leaves the control disabled.
void carregaLookup(ui::LookupCombo* lookup, const OpcoesLookup& opcoes)
{
    lookup->carrega(opcoes);
    lookup->limpa();
    lookup->setEnabled(!opcoes.isEmpty());
}

// The control is entered by the user or by the screen, not merely given back its focus when a
// list or another window closes.
bool entrando(QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
    // A FocusIn given back by a closing popup or by the window becoming active does not count as
    // entering.
    return motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason;
}

// Any key press except Return and Enter counts as typing; those two are left to enterEm.
bool teclaDigitada(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    return tecla != Qt::Key_Return && tecla != Qt::Key_Enter;
}

// The focused widget may be a child of the look-up, such as its edit field, so a descendant counts
// as inside; a null control never does.
bool dentro(const QWidget* controle, const QWidget* lookup)
{
    return controle && (controle == lookup || lookup->isAncestorOf(controle));
}

// The text shown is what the report prints for a choice; an empty look-up gives an empty string.
QString escolhido(const ui::LookupCombo* lookup)
{
    return lookup->vazio() ? QString() : lookup->currentText();
}

} // namespace

// m_store serves categories, weights and the report, m_matriculas modalities, positions, classes
// and graduations, and m_combos the combos.
TFrmAlunoRelatorio::TFrmAlunoRelatorio(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_matriculas(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_combos(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(P("TFrmAlunoRelatorio"));
    setWindowTitle(P("Relatório de Alunos - Agrupado"));

    m_rgSexo = grupoRadios(this, "RgSexo", "Sexo", {P("TODOS"), P("FEMININO"), P("MASCULINO")}, m_sexos);
    m_rgStatus = grupoRadios(this, "RgStatus", "Status", {P("TODOS"), P("ATIVO"), P("INATIVO")}, m_status);
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_rgSexo);
    radios->addWidget(m_rgStatus);

    m_modalidade = nomeado(new ui::LookupCombo(this), "DblCbModalidade");
    m_categoria = nomeado(new ui::LookupCombo(this), "DblCbCategoria");
    m_posicao = nomeado(new ui::LookupCombo(this), "DblCbPosicao");
    m_turma = nomeado(new ui::LookupCombo(this), "DblCbTurma");
    m_combo = nomeado(new ui::LookupCombo(this), "DblCbCombo");
    m_peso = nomeado(new ui::LookupCombo(this), "DblCbPeso");
    m_graduacao = nomeado(new ui::LookupCombo(this), "DblCbGraduacao");
    auto* form = new QFormLayout;
    const std::pair<const char*, ui::LookupCombo*> campos[] = {
        {"Modalidade", m_modalidade}, {"Categoria", m_categoria}, {"Posição", m_posicao},
        {"Turma", m_turma},           {"Combo", m_combo},         {"Tabela de Peso", m_peso},
        {"Graduação", m_graduacao},
    };
    for (const auto& [rotulo, lookup] : campos) {
        lookup->setMinimumWidth(360);
        lookup->permiteLimparComF12(true);
        form->addRow(P(rotulo), lookup);
    }

    auto* nota = nomeado(new QGroupBox(P("OBSERVAÇÃO"), this), "PnlObservacao");
    (new QVBoxLayout(nota))->addWidget(new QLabel(P("F12 - Limpa o campo"), nota));
    m_btnGerar = nomeado(new QPushButton(P("&Gerar"), this), "BtnGerar");
    m_btnSair = nomeado(new QPushButton(P("&Sair"), this), "BtnSair");
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(nota, 1);
    rodape->addWidget(m_btnGerar, 0, Qt::AlignBottom);
    rodape->addWidget(m_btnSair, 0, Qt::AlignBottom);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(radios);
    layout->addLayout(form);
    layout->addLayout(rodape);

    // Every store read of this screen runs inside ui::protege; then no modality starts chosen and
    // every dependent list starts empty and disabled.
    ui::protege(this, [this] { m_modalidade->carrega(m_matriculas.modalidades()); });
    m_modalidade->limpa();
    limpaDependentesDaModalidade();

    // Clicking a radio moves focus to the modality; that focus passes the event filter as
    // entering, so the dependent lists are emptied and the weights are read again for the new sex.
    for (QRadioButton* r : m_sexos + m_status)
        connect(r, &QRadioButton::clicked, this, [this] { m_modalidade->setFocus(); });
    // Only these two look-ups are filtered; the others reach the base filter unchanged.
    m_modalidade->installEventFilter(this);
    m_categoria->installEventFilter(this);
    // A choice made with the mouse reads what depends on it, as Enter does.
    connect(m_modalidade, &QComboBox::activated, this, [this] {
        limpaDependentesDaModalidade();
        if (!m_modalidade->vazio())
            carregaListasDaModalidade();
    });
    // A category chosen with the mouse reloads the weights, as Enter on it does.
    connect(m_categoria, &QComboBox::activated, this, [this] { carregaPesos(); });
    connect(m_btnGerar, &QPushButton::clicked, this, &TFrmAlunoRelatorio::gerar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmAlunoRelatorio::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // This focus also passes the event filter, which empties the dependent lists on every show.
    m_modalidade->setFocus();
}

SexoRelatorio TFrmAlunoRelatorio::sexo() const
{
    if (m_sexos.at(1)->isChecked())
        return SexoRelatorio::Feminino;
    if (m_sexos.at(2)->isChecked())
        return SexoRelatorio::Masculino;
    return SexoRelatorio::Todos;
}

StatusRelatorio TFrmAlunoRelatorio::status() const
{
    if (m_status.at(1)->isChecked())
        return StatusRelatorio::Ativo;
    if (m_status.at(2)->isChecked())
        return StatusRelatorio::Inativo;
    return StatusRelatorio::Todos;
}

void TFrmAlunoRelatorio::limpaDependentesDaModalidade()
{
    // The weights are emptied too, since they depend on the category.
    for (ui::LookupCombo* c : {m_categoria, m_posicao, m_turma, m_combo, m_peso, m_graduacao}) {
        c->carrega({});
        c->setEnabled(false);
    }
}

void TFrmAlunoRelatorio::carregaListasDaModalidade()
{
    // The combo list does not depend on the modality but is reloaded with the others each time.
    const QString modalidade = m_modalidade->chave();
    ui::protege(this, [&] {
        carregaLookup(m_categoria, m_store.categorias(modalidade));
        carregaLookup(m_posicao, m_matriculas.posicoes(modalidade));
        carregaLookup(m_turma, m_matriculas.turmas(modalidade));
        carregaLookup(m_combo, m_combos.combos());
        carregaLookup(m_graduacao, m_matriculas.graduacoes(modalidade));
    });
}

void TFrmAlunoRelatorio::limpaPesos()
{
    m_peso->carrega({});
    m_peso->setEnabled(false);
}

void TFrmAlunoRelatorio::carregaPesos()
{
    // The sex chosen now decides the list; changing it later does not read it again.
    const QString categoria = m_categoria->chave();
    const QString modalidade = m_modalidade->chave();
    const SexoRelatorio s = sexo();
    ui::protege(this, [&] {
        // An empty category gives an empty list without reading the store, leaving the weight
        // look-up disabled.
        carregaLookup(m_peso, categoria.isEmpty() ? OpcoesLookup() : m_store.pesos(categoria, modalidade, s));
    });
}

bool TFrmAlunoRelatorio::eventFilter(QObject* watched, QEvent* event)
{
    // E.g. typing a letter into the modality empties category, position, class, combo, weight and
    // graduation; Enter does not, so enterEm can then reload them.
    if (watched == m_modalidade && (entrando(event) || teclaDigitada(event)))
        limpaDependentesDaModalidade();
    else if (watched == m_categoria && entrando(event))
        limpaPesos();
    // Enter goes on to the screen's own checks; the base's filter would only move on.
    if (watched == m_modalidade || watched == m_categoria)
        return false;
    return Tela::eventFilter(watched, event);
}

bool TFrmAlunoRelatorio::enterEm(QWidget* controle)
{
    // An empty modality is warned about and answered with true; a chosen one reloads its lists and
    // answers false.
    if (dentro(controle, m_modalidade)) {
        if (m_modalidade->vazio()) {
            ui::Mensagem::aviso(this, P("Preencha a modalidade"));
            return true;
        }
        carregaListasDaModalidade();
        return false;
    }
    // Enter on the category reloads the weights and, like any other control, answers false.
    if (dentro(controle, m_categoria))
        carregaPesos();
    return false;
}

void TFrmAlunoRelatorio::gerar()
{
    // The modality is the only required choice; every other key may stay empty in the filter.
    if (m_modalidade->vazio()) {
        ui::Mensagem::aviso(this, P("Preencha a modalidade"));
        m_modalidade->setFocus();
        return;
    }
    FiltroAlunoRelatorio filtro;
    filtro.idModalidade = m_modalidade->chave();
    filtro.idCategoria = m_categoria->chave();
    filtro.idPosicao = m_posicao->chave();
    filtro.idTurma = m_turma->chave();
    filtro.idCombo = m_combo->chave();
    filtro.idPeso = m_peso->chave();
    filtro.idGraduacao = m_graduacao->chave();
    filtro.sexo = sexo();
    filtro.status = status();
    reports::Dataset linhas;
    // When the read fails, ui::protege returns false and nothing more is done.
    if (!ui::protege(this, [&] { linhas = reports::Dataset::fromConsulta(m_contexto.conexao, m_store.relatorio(filtro)); }))
        return;
    if (linhas.rowCount() == 0) {
        ui::Mensagem::aviso(this, P("Não há dados para o agrupamento escolhido"));
        return;
    }
    // Initialised in the field order of AgrupamentoEscolhido: the texts of the seven look-ups,
    // then sex and status.
    const AgrupamentoEscolhido escolha{escolhido(m_modalidade), escolhido(m_categoria), escolhido(m_graduacao),
                                       escolhido(m_posicao),    escolhido(m_turma),     escolhido(m_combo),
                                       escolhido(m_peso),       filtro.sexo,            filtro.status};
    ui::protege(this, [&] {
        // A template error is shown here as an error message naming it; any other exception is
        // left to ui::protege.
        try {
            auto report = reports::Report::load(P("alunoagrupado"));
            // The rows are moved into the report; linhas is not used again after this.
            report->setDataset(P("frxDBDataset1"), std::move(linhas));
            for (const auto& [nome, valor] : AlunoRelatorioStore::variaveis(escolha))
                report->setVariable(nome, valor);
            reports::CabecalhoRelatorio::preenche(*report, m_contexto.conexao, m_contexto.sessao);
            reports::ReportPreview::mostra(report->prepare(), this);
        } catch (const reports::ReportError& e) {
            // The template's own fault, named for whoever adjusts it.
            ui::Mensagem::erro(this, e.message());
        }
    });
}

} // namespace tervano::students
