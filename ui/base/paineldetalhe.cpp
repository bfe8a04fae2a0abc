/*
 * Builds a detail panel: a LazyQueryModel grid over the rows of one master key,
 * Incluir/Alterar/Excluir buttons and, optionally, an entry row of controls with Gravar and
 * Cancelar. m_chaveMestre and m_modoLinha drive it all: mostra rereads the grid for a key and
 * closes any edit, selecao fills the entry row from the current row, abreLinha locks the grid and
 * opens the controls of a mode, and gravaLinha runs the subclass's store call through protege,
 * closing the row only on success. atualizaBotoes recomputes the buttons after each step, and
 * alterado tells the owner after each save or delete.
 */
#include "ui/base/paineldetalhe.h"

#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace tervano::ui {

PainelDetalhe::PainelDetalhe(db::Database& conexao, const Nomes& nomes, QList<ColunaGrade> colunas,
                             QWidget* parent)
    : QWidget(parent)
{
    setObjectName(nomes.painel);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);

    m_modelo = new LazyQueryModel(conexao, std::move(colunas), this);
    m_grade = new QTableView(this);
    m_grade->setObjectName(nomes.grade);
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // A width of 0 keeps the view's own.
    for (int c = 0; c < m_modelo->colunas().size(); ++c)
        if (m_modelo->colunas().at(c).largura > 0)
            m_grade->setColumnWidth(c, m_modelo->colunas().at(c).largura);
    m_grade->setMinimumHeight(140);
    m_layout->addWidget(m_grade, 1);

    auto* botoes = new QHBoxLayout;
    m_btnIncluir = botao(nomes.incluir, nomes.textoIncluir, this);
    m_btnAlterar = botao(nomes.alterar, nomes.textoAlterar, this);
    m_btnExcluir = botao(nomes.excluir, nomes.textoExcluir, this);
    for (QPushButton* b : {m_btnIncluir, m_btnAlterar, m_btnExcluir})
        botoes->addWidget(b);
    botoes->addStretch();
    m_layout->addLayout(botoes);

    connect(m_btnIncluir, &QPushButton::clicked, this, [this] {
        // Repeats the rules of atualizaBotoes, so a click with no master key or during an edit
        // does nothing.
        if (!m_chaveMestre.isEmpty() && !editando())
            incluir();
    });
    connect(m_btnAlterar, &QPushButton::clicked, this, [this] {
        const QVariantMap linha = linhaAtual();
        if (!editando() && !linha.isEmpty())
            alterar(linha);
    });
    connect(m_btnExcluir, &QPushButton::clicked, this, &PainelDetalhe::excluir);
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PainelDetalhe::selecao);
    connect(m_modelo, &LazyQueryModel::falhaLeitura, this, [this](const QString& classeErro, const QString&) {
        // An empty error class gets the generic error text, any other the connection text; the box
        // is queued so it opens after the model's current call has returned rather than inside it.
        const QString texto = classeErro.isEmpty() ? Falha::mensagemErro() : Falha::mensagemConexao();
        QMetaObject::invokeMethod(
            this, [this, texto] { Mensagem::erro(window(), texto); }, Qt::QueuedConnection);
    });
}

QPushButton* PainelDetalhe::botao(const QString& nome, const QString& texto, QWidget* pai)
{
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

void PainelDetalhe::definePermissoes(bool incluir, bool alterar, bool excluir)
{
    m_podeIncluir = incluir;
    m_podeAlterar = alterar;
    m_podeExcluir = excluir;
    atualizaBotoes();
}

void PainelDetalhe::criaLinhaDeEntrada(const LinhaDeEntrada& linha)
{
    m_linha = linha;
    m_quadroLinha = new QWidget(this);
    m_quadroLinha->setObjectName(linha.quadro);
    auto* editor = new QHBoxLayout(m_quadroLinha);
    editor->setContentsMargins(0, 0, 0, 0);
    auto* campos = new QFormLayout;
    for (const ControleLinha& c : linha.controles)
        campos->addRow(c.rotulo, c.controle);
    editor->addLayout(campos, 1);
    m_btnGravar = botao(linha.gravar, u"Gravar"_s, m_quadroLinha);
    m_btnCancelar = botao(linha.cancelar, u"Cancelar"_s, m_quadroLinha);
    editor->addWidget(m_btnGravar);
    editor->addWidget(m_btnCancelar);
    m_layout->addWidget(m_quadroLinha);

    connect(m_btnGravar, &QPushButton::clicked, this, &PainelDetalhe::gravaLinha);
    connect(m_btnCancelar, &QPushButton::clicked, this, [this] {
        if (editando())
            fechaLinha();
    });
    // The controls and Gravar/Cancelar stay closed until a mode opens.
    habilitaLinha(false);
}

QString PainelDetalhe::modo() const
{
    switch (m_modoLinha) {
    case ModoLinha::Incluindo:
        return m_linha.modoIncluindo;
    case ModoLinha::Alterando:
        return m_linha.modoAlterando;
    case ModoLinha::Nenhum:
        break;
    }
    return {};
}

void PainelDetalhe::mostra(const QString& chaveMestre)
{
    m_chaveMestre = chaveMestre;
    // The mode is reset before habilitaLinha, which reads it to decide which controls open.
    m_modoLinha = ModoLinha::Nenhum;
    habilitaLinha(false);
    m_grade->setEnabled(true);
    if (chaveMestre.isEmpty())
        m_modelo->fecha();
    else
        protege(window(), [&] { m_modelo->abre(consulta(chaveMestre)); });
    // selectRow may emit currentRowChanged, but with no rows, or the same row already current,
    // nothing fires, so selecao is called directly as well.
    if (m_modelo->rowCount() > 0)
        m_grade->selectRow(0);
    selecao();
}

QVariantMap PainelDetalhe::linhaAtual() const
{
    const QModelIndex atual = m_grade->currentIndex();
    return atual.isValid() ? m_modelo->linha(atual.row()) : QVariantMap();
}

void PainelDetalhe::atualizaBotoes()
{
    const bool mestre = !m_chaveMestre.isEmpty() && !editando();
    const bool linha = mestre && m_modelo->rowCount() > 0 && m_grade->currentIndex().isValid();
    m_btnIncluir->setEnabled(mestre && m_podeIncluir);
    m_btnAlterar->setEnabled(linha && m_podeAlterar);
    m_btnExcluir->setEnabled(linha && m_podeExcluir);
}

void PainelDetalhe::selecao()
{
    // While a row is edited its controls are not overwritten by a selection change.
    if (editando())
        return;
    atualizaBotoes();
    const QVariantMap linha = linhaAtual();
    if (linha.isEmpty())
        limpaLinha(false);
    else
        linhaSelecionada(linha);
}

void PainelDetalhe::alterar(const QVariantMap& linha)
{
    m_linhaEmAlteracao = linha;
    abreLinha(ModoLinha::Alterando);
}

void PainelDetalhe::abreLinha(ModoLinha modo)
{
    // Order matters: the mode is set first so atualizaBotoes locks the buttons and habilitaLinha
    // opens soAoIncluir controls only when including; limpaLinha(true) then clears all but the
    // mantidoAoIncluir controls.
    m_modoLinha = modo;
    m_grade->setEnabled(false);
    atualizaBotoes();
    emit edicaoIniciada();
    habilitaLinha(true);
    if (modo == ModoLinha::Incluindo)
        limpaLinha(true);
    if (QWidget* primeiro = primeiroControle(modo)) {
        primeiro->setFocus();
        // An amount being altered is typed over.
        if (auto* caixa = qobject_cast<QLineEdit*>(primeiro); caixa && modo == ModoLinha::Alterando)
            caixa->selectAll();
    }
}

QWidget* PainelDetalhe::focoAposRecusa(ModoLinha modo) const
{
    return primeiroControle(modo);
}

QWidget* PainelDetalhe::primeiroControle(ModoLinha modo) const
{
    // The first control open in the mode, in list order: when altering, a leading soAoIncluir
    // control is skipped for the next one.
    for (const ControleLinha& c : m_linha.controles)
        if (!c.soAoIncluir || modo == ModoLinha::Incluindo)
            return c.controle;
    return nullptr;
}

void PainelDetalhe::habilitaLinha(bool habilitada)
{
    for (const ControleLinha& c : m_linha.controles)
        c.controle->setEnabled(habilitada && (!c.soAoIncluir || m_modoLinha == ModoLinha::Incluindo));
    // Gravar and Cancelar are null when criaLinhaDeEntrada was never called.
    for (QPushButton* b : {m_btnGravar, m_btnCancelar})
        if (b)
            b->setEnabled(habilitada);
}

void PainelDetalhe::limpaLinha(bool aoIncluir)
{
    for (const ControleLinha& c : m_linha.controles) {
        if (aoIncluir && c.mantidoAoIncluir)
            continue;
        // LookupCombo is tested before QComboBox since it is one; its limpa also rereads a
        // searched list from empty text.
        if (auto* lookup = qobject_cast<LookupCombo*>(c.controle))
            lookup->limpa();
        else if (auto* combo = qobject_cast<QComboBox*>(c.controle))
            combo->setEditText(QString());
        else if (auto* caixa = qobject_cast<QLineEdit*>(c.controle))
            caixa->clear();
    }
}

void PainelDetalhe::gravaLinha()
{
    if (!editando())
        return;
    const std::function<void()> grava = leLinha(m_modoLinha);
    // An empty function means leLinha refused and already said why; the row stays open.
    if (!grava)
        return;
    if (!protege(window(), grava)) {
        // A refusal keeps the entry row open; the focus goes where the fix is.
        if (QWidget* foco = focoAposRecusa(m_modoLinha))
            foco->setFocus();
        return;
    }
    fechaLinha();
}

void PainelDetalhe::fechaLinha()
{
    // mostra resets the mode, closes the controls and rereads the rows.
    mostra(m_chaveMestre);
    emit alterado();
}

void PainelDetalhe::excluir()
{
    const QVariantMap linha = linhaAtual();
    // The enabled check brings in both the rights and the row rules of atualizaBotoes.
    if (editando() || linha.isEmpty() || !m_btnExcluir->isEnabled())
        return;
    if (!Mensagem::pergunta(window(), u"Exclusão"_s, perguntaExclusao(), true))
        return;
    if (!protege(window(), [&] { excluiLinha(linha); }))
        return;
    mostra(m_chaveMestre);
    emit alterado();
}

std::optional<Money> PainelDetalhe::valorDaLinha(QLineEdit* caixa)
{
    const QString texto = caixa->text().trimmed();
    // Empty text counts as a default Money, zero; anything Money::parse rejects gives nothing.
    const std::optional<Money> valor = texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
    if (!valor) {
        Mensagem::aviso(window(), u"Valor inválido"_s);
        caixa->setFocus();
        caixa->selectAll();
    }
    return valor;
}

} // namespace tervano::ui
