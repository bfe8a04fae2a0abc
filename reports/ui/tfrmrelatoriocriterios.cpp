/*
 * Builds a report's criteria screen out of what its subclass declares, and runs the checks and the
 * printing behind "Gerar". Each declare call adds a block to one vertical column between two
 * stretches and chains its controls into the Tab order ahead of the two buttons. A new row or form
 * opens whenever the kind of block changes. The buttons are placed once, at the first show,
 * because only then is the whole set of blocks known. Checks are closures kept in declaration
 * order, with the period's first; they are asked at Enter and at Gerar, and Gerar then builds the
 * print request, reads its rows and hands them to the standard preview.
 */
#include "reports/ui/tfrmrelatoriocriterios.h"

#include "core/dates.h"
#include "core/texto.h"
#include "reports/engine/dataset.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/campodata.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/rotulado.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tervano::reports {

using ui::nomeado;

namespace {

// Messages that dataDoCampo shows when a date field is left empty.
const QString kPreenchaInicial = u"Preencha a data inicial"_s;
const QString kPreenchaFinal = u"Preencha a data final"_s;

} // namespace

CamposPeriodo::CamposPeriodo(QWidget* tela, const char* nomeInicial, const char* nomeFinal)
    : m_inicial(ui::novoCampoData(tela, nomeInicial)), m_final(ui::novoCampoData(tela, nomeFinal))
{
}

std::optional<QDate> CamposPeriodo::dataInicial() const
{
    return ui::dataDoCampo(m_inicial, kPreenchaInicial);
}

std::optional<QDate> CamposPeriodo::dataFinal() const
{
    return ui::dataDoCampo(m_final, kPreenchaFinal);
}

bool CamposPeriodo::le(QDate& inicial, QDate& final) const
{
    // The initial date is read first and stops the read on failure, so two empty dates give only
    // the initial's message. Both out-parameters stay untouched unless both dates are valid.
    const std::optional<QDate> de = dataInicial();
    if (!de)
        return false;
    const std::optional<QDate> ate = dataFinal();
    if (!ate)
        return false;
    inicial = *de;
    final = *ate;
    return true;
}

void CamposPeriodo::poeEm(QBoxLayout* linha) const
{
    linha->addLayout(ui::rotuladoAcima(u"Data Inicial"_s, m_inicial));
    linha->addLayout(ui::rotuladoAcima(u"Data Final"_s, m_final));
}

TFrmRelatorioCriterios::TFrmRelatorioCriterios(ui::Contexto& contexto, const QString& classe,
                                               const QString& titulo, QWidget* parent)
    : Tela(parent), m_contexto(contexto)
{
    setObjectName(classe);
    setWindowTitle(titulo);
    m_btnGerar = nomeado(new QPushButton(u"&Gerar"_s, this), "BtnGerar");
    m_btnSair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    // A window taller than its criteria keeps them whole, in its middle.
    m_coluna = new QVBoxLayout(this);
    // Every declaration inserts at count() - 1, before the bottom stretch, so the criteria land in
    // order between these two stretches.
    m_coluna->addStretch(1);
    m_coluna->addStretch(1);
    connect(m_btnGerar, &QPushButton::clicked, this, &TFrmRelatorioCriterios::gerar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

bool TFrmRelatorioCriterios::dentro(const QWidget* controle, const QWidget* caixa)
{
    // A null control is never inside anything.
    return controle && (controle == caixa || caixa->isAncestorOf(controle));
}

QBoxLayout* TFrmRelatorioCriterios::linha()
{
    // A new row opens only when the last block was not a row, because a form or block declared in
    // between clears m_linha. For example, a period, then a look-up, then a choice make three
    // blocks, not two.
    if (!m_linha) {
        m_linha = new QHBoxLayout;
        m_linha->setSpacing(12);
        m_coluna->insertLayout(m_coluna->count() - 1, m_linha);
        m_linhas.append(m_linha);
        // Clearing the form makes the next look-up open a new form below this row instead of
        // joining the earlier form.
        m_form = nullptr;
        ++m_blocos;
    }
    return m_linha;
}

void TFrmRelatorioCriterios::ordena(QWidget* controle)
{
    // Unfocusable controls stay out of the chain and never become m_ultimo.
    if (controle->focusPolicy() == Qt::NoFocus)
        return;
    if (m_ultimo)
        setTabOrder(m_ultimo, controle);
    // Each new control is linked to the buttons again, so Gerar and then Sair always close the
    // chain after the latest control.
    setTabOrder(controle, m_btnGerar);
    setTabOrder(m_btnGerar, m_btnSair);
    m_ultimo = controle;
}

void TFrmRelatorioCriterios::declaraPeriodo(DataFinal final)
{
    // The period's fields get the default object names EdtDataInicial and EdtDataFinal.
    m_periodo.emplace(this);
    m_dataFinal = final;
    m_periodo->poeEm(linha());
    ordena(m_periodo->inicial());
    ordena(m_periodo->final());
    if (!m_primeiro)
        m_primeiro = m_periodo->inicial();
}

ui::LookupCombo* TFrmRelatorioCriterios::declaraLookup(const char* nome, const QString& rotulo,
                                                       const QString& obrigatorio, int largura)
{
    auto* lookup = nomeado(new ui::LookupCombo(this), nome);
    lookup->setMinimumWidth(largura);
    lookup->permiteLimparComF12(true);
    if (!m_form) {
        m_form = new QFormLayout;
        m_coluna->insertLayout(m_coluna->count() - 1, m_form);
        m_linha = nullptr;
        ++m_blocos;
    }
    m_form->addRow(rotulo, lookup);
    // Only a look-up with a message gets a check. It has no Enter-only variant, so Enter and Gerar
    // both ask this closure, which warns and puts the focus back while the look-up is empty.
    if (!obrigatorio.isEmpty()) {
        const auto preenchido = [this, lookup, obrigatorio] {
            if (!lookup->vazio())
                return true;
            ui::Mensagem::aviso(this, obrigatorio);
            lookup->setFocus();
            return false;
        };
        m_conferencias.append({lookup, preenchido, {}});
    }
    ordena(lookup);
    if (!m_primeiro)
        m_primeiro = lookup;
    return lookup;
}

QButtonGroup* TFrmRelatorioCriterios::declaraEscolha(const char* nome, const QString& titulo,
                                                     const QStringList& opcoes, Qt::Orientation orientacao,
                                                     const QStringList& nomes)
{
    auto* caixa = nomeado(new QGroupBox(titulo, this), nome);
    auto* grupo = new QButtonGroup(this);
    QBoxLayout* dentroDaCaixa = orientacao == Qt::Horizontal
                                    ? static_cast<QBoxLayout*>(new QHBoxLayout(caixa))
                                    : new QVBoxLayout(caixa);
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* opcao = new QRadioButton(opcoes.at(i), caixa);
        // Choices beyond the length of `nomes` keep no object name.
        if (i < nomes.size())
            opcao->setObjectName(nomes.at(i));
        // The id is the choice's position, and sexo() and status() cast it straight to their
        // enums.
        grupo->addButton(opcao, i);
        dentroDaCaixa->addWidget(opcao);
        ordena(opcao);
    }
    // The first choice, id 0, starts checked, so a group always has a checked id. `opcoes` must
    // therefore hold at least one choice.
    grupo->button(0)->setChecked(true);
    linha()->addWidget(caixa, 0, Qt::AlignBottom);
    return grupo;
}

void TFrmRelatorioCriterios::declaraSexo()
{
    m_sexo = declaraEscolha("RgSexo", u"Sexo"_s, {u"TODOS"_s, u"FEMININO"_s, u"MASCULINO"_s});
}

void TFrmRelatorioCriterios::declaraStatus()
{
    m_status = declaraEscolha("RgStatus", u"Status"_s, {u"TODOS"_s, u"ATIVO"_s, u"INATIVO"_s});
}

FiltroSexo TFrmRelatorioCriterios::sexo() const
{
    return m_sexo ? static_cast<FiltroSexo>(m_sexo->checkedId()) : FiltroSexo::Todos;
}

FiltroStatus TFrmRelatorioCriterios::status() const
{
    return m_status ? static_cast<FiltroStatus>(m_status->checkedId()) : FiltroStatus::Todos;
}

void TFrmRelatorioCriterios::declaraControle(const QString& rotulo, QWidget* controle)
{
    // An empty caption places the control on its own, aligned to the bottom like the captioned
    // boxes beside it.
    if (rotulo.isEmpty())
        linha()->addWidget(controle, 0, Qt::AlignBottom);
    else
        linha()->addLayout(ui::rotuladoAcima(rotulo, controle));
    ordena(controle);
}

void TFrmRelatorioCriterios::declaraControle(const QString& rotulo, QWidget* controle,
                                             std::function<bool()> confere, std::function<bool()> noEnter)
{
    declaraControle(rotulo, controle);
    m_conferencias.append({controle, std::move(confere), std::move(noEnter)});
    // Unlike the plain overload, a checked control can become the first focus.
    if (!m_primeiro)
        m_primeiro = controle;
}

void TFrmRelatorioCriterios::declaraBloco(QWidget* bloco, const QList<QWidget*>& controles)
{
    // The block goes before the bottom stretch with stretch 1.
    m_coluna->insertWidget(m_coluna->count() - 1, bloco, 1);
    // The block, not the margins above and below the criteria, grows with the window.
    m_coluna->setStretch(0, 0);
    m_coluna->setStretch(m_coluna->count() - 1, 0);
    // Clearing both current blocks makes the next row or look-up start below the block.
    m_linha = nullptr;
    m_form = nullptr;
    ++m_blocos;
    // Only the listed controls join the Tab order, and the block never sets the first focus.
    for (QWidget* controle : controles)
        ordena(controle);
}

void TFrmRelatorioCriterios::declaraObservacaoF12()
{
    auto* nota = nomeado(new QGroupBox(u"OBSERVAÇÃO"_s, this), "PnlObservacao");
    (new QVBoxLayout(nota))->addWidget(new QLabel(u"F12 - Limpa o campo"_s, nota));
    // It is only stored here; montaBotoes places it in the footer beside the buttons.
    m_observacao = nota;
}

void TFrmRelatorioCriterios::montaBotoes()
{
    // The buttons end the row only when there is exactly one block, that block is a row, and there
    // is no note. A period alone gives this; a period plus a look-up gives two blocks and a
    // footer. In this case m_linha is still that one row.
    if (m_blocos == 1 && m_linhas.size() == 1 && !m_observacao) {
        m_linha->addWidget(m_btnGerar, 0, Qt::AlignBottom);
        m_linha->addWidget(m_btnSair, 0, Qt::AlignBottom);
        return;
    }
    // Otherwise a trailing stretch pushes each row to the left, and the buttons go in a footer
    // below every block, with the note or a stretch to their left.
    for (QBoxLayout* l : m_linhas)
        l->addStretch(1);
    auto* rodape = new QHBoxLayout;
    if (m_observacao)
        rodape->addWidget(m_observacao, 1);
    else
        rodape->addStretch(1);
    rodape->addWidget(m_btnGerar, 0, Qt::AlignBottom);
    rodape->addWidget(m_btnSair, 0, Qt::AlignBottom);
    m_coluna->insertLayout(m_coluna->count() - 1, rodape);
}

void TFrmRelatorioCriterios::showEvent(QShowEvent* event)
{
    // The buttons are placed at the first show only, after the subclass constructor has declared
    // everything. Later shows only set the focus again.
    if (!m_montada) {
        m_montada = true;
        montaBotoes();
        // A row that took the buttons leaves the window's own layout with the size it had.
        m_coluna->invalidate();
    }
    Tela::showEvent(event);
    if (m_primeiro)
        m_primeiro->setFocus();
}

QDate TFrmRelatorioCriterios::inicial() const
{
    // An unparsable or absent date gives an invalid QDate and no message; only the declared checks
    // report it.
    return m_periodo ? parseScreenDate(m_periodo->inicial()->text()).value_or(QDate()) : QDate();
}

QDate TFrmRelatorioCriterios::final() const
{
    return m_periodo ? parseScreenDate(m_periodo->final()->text()).value_or(QDate()) : QDate();
}

QString TFrmRelatorioCriterios::mensagemSemDados() const
{
    return u"Não há dados para o agrupamento escolhido"_s;
}

bool TFrmRelatorioCriterios::enterEm(QWidget* controle)
{
    // Returning true keeps Enter in the field. An initial date that fails its check keeps the
    // focus, while a valid one lets Enter move on.
    if (m_periodo && controle == m_periodo->inicial())
        return !m_periodo->dataInicial();
    // With DataFinal::PelaTela the final date is not checked here, so Enter always moves on from
    // it.
    if (m_periodo && controle == m_periodo->final())
        return m_dataFinal == DataFinal::Conferida && !m_periodo->dataFinal();
    // dentro matches a look-up's inner line edit to the look-up itself. The first failing check
    // keeps Enter in place, and the Enter-only check replaces the full one when it is given.
    for (const Conferencia& c : m_conferencias)
        if (dentro(controle, c.controle) && !(c.noEnter ? c.noEnter : c.confere)())
            return true;
    // The screen's own handling runs only after every declared check on this control has passed.
    return enterEmCriterio(controle);
}

bool TFrmRelatorioCriterios::confereDeclarados()
{
    // Gerar asks the full checks, never the Enter-only variants, and stops at the first failure so
    // the user sees a single message.
    if (m_periodo) {
        if (!m_periodo->dataInicial())
            return false;
        if (m_dataFinal == DataFinal::Conferida && !m_periodo->dataFinal())
            return false;
    }
    for (const Conferencia& c : m_conferencias)
        if (!c.confere())
            return false;
    return true;
}

bool TFrmRelatorioCriterios::criteriosConferidos()
{
    // The checks short-circuit, so confereCriterios runs only after the declared checks passed and
    // can rely on valid dates.
    return confereDeclarados() && confereCriterios();
}

TFrmRelatorioCriterios::Impressao TFrmRelatorioCriterios::impressaoComPeriodo()
{
    Impressao i = impressao();
    if (m_periodo) {
        // A value the screen already set is kept. The dates go in as the typed text, not as a
        // reformatted QDate.
        if (!i.variaveis.contains(u"data_inicial"_s))
            i.variaveis.insert(u"data_inicial"_s, m_periodo->inicial()->text());
        if (!i.variaveis.contains(u"data_final"_s))
            i.variaveis.insert(u"data_final"_s, m_periodo->final()->text());
    }
    return i;
}

bool TFrmRelatorioCriterios::imprime()
{
    Impressao i = impressaoComPeriodo();
    Dataset linhas = Dataset::fromConsulta(m_contexto.conexao, i.consulta);
    // An empty result stops before the preview unless the document prints regardless. The false
    // return makes gerar show the "no data" message.
    if (linhas.rowCount() == 0 && !i.mesmoSemLinhas)
        return false;
    RelatorioPadrao::mostra(this, m_contexto.conexao, m_contexto.sessao, i.relatorio, std::move(linhas),
                            i.variaveis);
    return true;
}

void TFrmRelatorioCriterios::gerar()
{
    // A date that is no calendar day stops here too: it would be printed as the period of a
    // report that no such period produced.
    if (!criteriosConferidos())
        return;
    // Only an imprime that ran to its end and found no row leaves this false; a failure caught by
    // protege returns before the message.
    bool mostrado = true;
    if (!ui::protege(this, [&] { mostrado = imprime(); }))
        return;
    if (!mostrado) {
        ui::Mensagem::aviso(this, mensagemSemDados());
        // focoSemDados may name a field to go back to; by default the focus stays where it was.
        if (QWidget* foco = focoSemDados())
            foco->setFocus();
    }
}

} // namespace tervano::reports
