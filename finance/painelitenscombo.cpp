#include "finance/painelitenscombo.h"

#include "core/money.h"
#include "db/dberror.h"
#include "finance/combostore.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/lazyquerymodel.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::finance {

namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

QString valor(const QVariant& v)
{
    return v.isNull() ? QString() : Money::fromVariant(v).format(P("##0.00"));
}

} // namespace

PainelItensCombo::PainelItensCombo(ui::Contexto& contexto, ComboStore& store, QWidget* parent)
    : QWidget(parent), m_contexto(contexto), m_store(store)
{
    setObjectName(P("PnlComboSelecionado"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    m_itens = new ui::LazyQueryModel(contexto.conexao,
                                     {{P("ID"), P("id_modalidade"), {}, 60},
                                      {P("Combo DET"), P("id_combo_detalhe"), {}, 80},
                                      {P("NOME DA MODALIDADE"), P("nome_modalidade"), {}, 280},
                                      {P("VALOR"), P("valor"), &valor, 100}},
                                     this);
    m_dbGrdComboDet = new QTableView(this);
    m_dbGrdComboDet->setObjectName(P("DbGrdComboDet"));
    m_dbGrdComboDet->setModel(m_itens);
    m_dbGrdComboDet->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_dbGrdComboDet->setSelectionMode(QAbstractItemView::SingleSelection);
    m_dbGrdComboDet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dbGrdComboDet->verticalHeader()->hide();
    m_dbGrdComboDet->horizontalHeader()->setStretchLastSection(true);
    for (int c = 0; c < m_itens->colunas().size(); ++c)
        m_dbGrdComboDet->setColumnWidth(c, m_itens->colunas().at(c).largura);
    m_dbGrdComboDet->setMinimumHeight(140);
    layout->addWidget(m_dbGrdComboDet, 1);

    auto* botoes = new QHBoxLayout;
    m_btnIncluirDet = botao("BtnIncluirDet", "Incluir");
    m_btnAlterarDet = botao("BtnAlterarDet", "Alterar");
    m_btnExcluirDet = botao("BtnExcluirDet", "Excluir");
    for (QPushButton* b : {m_btnIncluirDet, m_btnAlterarDet, m_btnExcluirDet})
        botoes->addWidget(b);
    botoes->addStretch();
    layout->addLayout(botoes);

    m_pnlDados = new QWidget(this);
    m_pnlDados->setObjectName(P("PnlDados"));
    auto* editor = new QHBoxLayout(m_pnlDados);
    editor->setContentsMargins(0, 0, 0, 0);
    auto* campos = new QFormLayout;
    m_modalidade = new ui::LookupCombo(m_pnlDados);
    m_modalidade->setObjectName(P("DblCbModalidade"));
    m_modalidade->setMinimumWidth(260);
    // Sixteen digits and dots before the comma, two decimals after it.
    m_valor = new ui::CaixaNumerica(19, 2, m_pnlDados, true);
    m_valor->setObjectName(P("EdtValor"));
    m_valor->setAlignment(Qt::AlignRight);
    campos->addRow(P("Modalidade"), m_modalidade);
    campos->addRow(P("Valor"), m_valor);
    editor->addLayout(campos, 1);
    m_btnGravarDet = botao("BtnGravarDet", "Gravar");
    m_btnCancelarDet = botao("BtnCancelarDet", "Cancelar");
    m_btnGravarDet->setParent(m_pnlDados);
    m_btnCancelarDet->setParent(m_pnlDados);
    editor->addWidget(m_btnGravarDet);
    editor->addWidget(m_btnCancelarDet);
    layout->addWidget(m_pnlDados);

    connect(m_btnIncluirDet, &QPushButton::clicked, this, [this] { inicia(kIncluir); });
    connect(m_btnAlterarDet, &QPushButton::clicked, this, [this] { inicia(kAlterar); });
    connect(m_btnExcluirDet, &QPushButton::clicked, this, &PainelItensCombo::excluir);
    connect(m_btnGravarDet, &QPushButton::clicked, this, &PainelItensCombo::gravar);
    connect(m_btnCancelarDet, &QPushButton::clicked, this, &PainelItensCombo::cancelar);
    connect(m_dbGrdComboDet->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &PainelItensCombo::selecaoItem);

    try {
        m_modalidade->carrega(m_store.modalidades());
    } catch (const db::DbError& e) {
        ui::Mensagem::erro(this, e.message());
    }
    mostraCombo({});
}

QPushButton* PainelItensCombo::botao(const char* nome, const char* texto)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

void PainelItensCombo::limpaEditor()
{
    m_modalidade->limpa();
    m_valor->clear();
}

void PainelItensCombo::mostraCombo(const QString& idCombo)
{
    m_idCombo = idCombo;
    m_modo.clear();
    for (QWidget* w : std::initializer_list<QWidget*>{m_modalidade, m_valor, m_btnGravarDet, m_btnCancelarDet})
        w->setEnabled(false);
    if (idCombo.isEmpty()) {
        m_itens->fecha();
        m_pnlDados->setEnabled(false);
        for (QPushButton* b : {m_btnIncluirDet, m_btnAlterarDet, m_btnExcluirDet})
            b->setEnabled(false);
        limpaEditor();
        return;
    }
    try {
        m_itens->abre(ComboStore::sqlItens(), {{P("id_combo"), idCombo}, {P("id_sede"), m_contexto.sessao.AUXIdSedeAtiva}});
    } catch (const db::DbError& e) {
        ui::Mensagem::erro(this, e.message());
    }
    m_pnlDados->setEnabled(true);
    m_btnIncluirDet->setEnabled(true);
    const bool temItens = m_itens->rowCount() > 0;
    m_btnAlterarDet->setEnabled(temItens);
    m_btnExcluirDet->setEnabled(temItens);
    if (temItens)
        m_dbGrdComboDet->selectRow(0);
    selecaoItem();
}

void PainelItensCombo::selecaoItem()
{
    if (editando())
        return;
    const QModelIndex atual = m_dbGrdComboDet->currentIndex();
    if (m_itens->rowCount() == 0 || !atual.isValid()) {
        m_btnAlterarDet->setEnabled(false);
        m_btnExcluirDet->setEnabled(false);
        m_btnIncluirDet->setEnabled(!m_idCombo.isEmpty());
        limpaEditor();
        return;
    }
    const QVariantMap linha = m_itens->linha(atual.row());
    m_modalidade->defineChave(linha.value(P("id_modalidade")).toString());
    m_valor->setText(valor(linha.value(P("valor"))));
}

void PainelItensCombo::inicia(const QString& modo)
{
    if (m_idCombo.isEmpty() || (modo == kAlterar && !m_dbGrdComboDet->currentIndex().isValid()))
        return;
    m_modo = modo;
    m_contexto.AUXQuemChamou = modo;
    for (QPushButton* b : {m_btnIncluirDet, m_btnAlterarDet, m_btnExcluirDet})
        b->setEnabled(false);
    m_dbGrdComboDet->setEnabled(false);
    m_modalidade->setEnabled(modo == kIncluir);
    m_valor->setEnabled(true);
    m_btnGravarDet->setEnabled(true);
    m_btnCancelarDet->setEnabled(true);
    emit edicaoIniciada();
    if (modo == kIncluir) {
        limpaEditor();
        m_modalidade->setFocus();
    } else {
        m_valor->setFocus();
        m_valor->selectAll();
    }
}

void PainelItensCombo::encerra()
{
    m_modo.clear();
    m_contexto.AUXQuemChamou.clear();
    m_dbGrdComboDet->setEnabled(true);
    // The list reads the plans again, which shows this plan's items afresh.
    emit itensAlterados();
}

bool PainelItensCombo::enterEm(QWidget* controle)
{
    if (controle != m_modalidade || !m_modalidade->vazio())
        return false;
    ui::Mensagem::aviso(window(), P("Preencha a modalidade"));
    m_modalidade->setFocus();
    return true;
}

void PainelItensCombo::gravar()
{
    if (!editando())
        return;
    const QString idModalidade = m_modalidade->chave();
    if (idModalidade.isEmpty()) {
        ui::Mensagem::aviso(window(), P("Preencha a modalidade"));
        m_modalidade->setFocus();
        return;
    }
    // The price box works like a currency edit: left empty it means zero.
    const QString texto = m_valor->text().trimmed();
    const std::optional<Money> preco = texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
    if (!preco) {
        ui::Mensagem::aviso(window(), P("Valor inválido"));
        m_valor->setFocus();
        m_valor->selectAll();
        return;
    }
    try {
        if (m_modo == kIncluir) {
            if (m_store.modalidadeNoCombo(m_idCombo, idModalidade)) {
                ui::Mensagem::aviso(window(), P("A modalidade já se encontra inserida"));
                m_modalidade->setFocus();
                return;
            }
            m_store.insereItem(m_idCombo, idModalidade, *preco);
        } else {
            m_store.alteraValorItem(m_idCombo, idModalidade, *preco);
        }
    } catch (const db::DbError& e) {
        ui::Mensagem::erro(window(), e.message());
        return;
    }
    encerra();
}

void PainelItensCombo::cancelar()
{
    if (editando())
        encerra();
}

void PainelItensCombo::excluir()
{
    const QModelIndex atual = m_dbGrdComboDet->currentIndex();
    if (editando() || !atual.isValid())
        return;
    if (!ui::Mensagem::pergunta(window(), P("Exclusão"), P("Confirma a Exclusão do Registro?"), true))
        return;
    try {
        m_store.excluiItem(m_itens->valor(atual.row(), P("id_combo_detalhe")).toString(), m_modalidade->currentText());
    } catch (const db::DbError& e) {
        ui::Mensagem::erro(window(), e.message());
        return;
    }
    emit itensAlterados();
}

} // namespace tervano::finance
