#include "ui/base/paineldetalhe.h"

#include "ui/base/falha.h"
#include "ui/base/mensagem.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::ui {

PainelDetalhe::PainelDetalhe(db::Database& conexao, const Nomes& nomes, QList<ColunaGrade> colunas, QWidget* parent)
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
    for (int c = 0; c < m_modelo->colunas().size(); ++c)
        if (m_modelo->colunas().at(c).largura > 0)
            m_grade->setColumnWidth(c, m_modelo->colunas().at(c).largura);
    m_grade->setMinimumHeight(140);
    m_layout->addWidget(m_grade, 1);

    auto* botoes = new QHBoxLayout;
    m_btnIncluir = botao(nomes.incluir, nomes.textoIncluir);
    m_btnAlterar = botao(nomes.alterar, nomes.textoAlterar);
    m_btnExcluir = botao(nomes.excluir, nomes.textoExcluir);
    for (QPushButton* b : {m_btnIncluir, m_btnAlterar, m_btnExcluir})
        botoes->addWidget(b);
    botoes->addStretch();
    m_layout->addLayout(botoes);

    connect(m_btnIncluir, &QPushButton::clicked, this, [this] {
        if (!m_chaveMestre.isEmpty() && !m_editando)
            incluir();
    });
    connect(m_btnAlterar, &QPushButton::clicked, this, [this] {
        const QVariantMap linha = linhaAtual();
        if (!m_editando && !linha.isEmpty())
            alterar(linha);
    });
    connect(m_btnExcluir, &QPushButton::clicked, this, &PainelDetalhe::excluir);
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &PainelDetalhe::selecao);
    connect(m_modelo, &LazyQueryModel::falhaLeitura, this, [this](const QString& classeErro, const QString&) {
        const QString texto = classeErro.isEmpty() ? Falha::mensagemErro() : Falha::mensagemConexao();
        QMetaObject::invokeMethod(this, [this, texto] { Mensagem::erro(window(), texto); }, Qt::QueuedConnection);
    });
}

QPushButton* PainelDetalhe::botao(const QString& nome, const QString& texto)
{
    auto* b = new QPushButton(texto, this);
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

void PainelDetalhe::mostra(const QString& chaveMestre)
{
    m_chaveMestre = chaveMestre;
    m_editando = false;
    m_grade->setEnabled(true);
    if (chaveMestre.isEmpty())
        m_modelo->fecha();
    else
        protege(window(), [&] { m_modelo->abre(consulta(chaveMestre)); });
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
    const bool mestre = !m_chaveMestre.isEmpty() && !m_editando;
    const bool linha = mestre && m_modelo->rowCount() > 0 && m_grade->currentIndex().isValid();
    m_btnIncluir->setEnabled(mestre && m_podeIncluir);
    m_btnAlterar->setEnabled(linha && m_podeAlterar);
    m_btnExcluir->setEnabled(linha && m_podeExcluir);
}

void PainelDetalhe::selecao()
{
    if (m_editando)
        return;
    atualizaBotoes();
    linhaSelecionada(linhaAtual());
}

void PainelDetalhe::iniciaEdicao()
{
    m_editando = true;
    m_grade->setEnabled(false);
    atualizaBotoes();
    emit edicaoIniciada();
}

void PainelDetalhe::encerraEdicao()
{
    m_editando = false;
    mostra(m_chaveMestre);
    emit alterado();
}

void PainelDetalhe::excluir()
{
    const QVariantMap linha = linhaAtual();
    if (m_editando || linha.isEmpty() || !m_btnExcluir->isEnabled())
        return;
    if (!Mensagem::pergunta(window(), QStringLiteral("Exclusão"), perguntaExclusao(), true))
        return;
    if (!protege(window(), [&] { excluiLinha(linha); }))
        return;
    mostra(m_chaveMestre);
    emit alterado();
}

std::optional<Money> PainelDetalhe::valorDaLinha(QLineEdit* caixa)
{
    const QString texto = caixa->text().trimmed();
    const std::optional<Money> valor = texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
    if (!valor) {
        Mensagem::aviso(window(), QStringLiteral("Valor inválido"));
        caixa->setFocus();
        caixa->selectAll();
    }
    return valor;
}

} // namespace tervano::ui
