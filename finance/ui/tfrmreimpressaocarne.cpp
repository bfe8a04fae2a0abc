/*
 * Reprints payment coupons for one student. When SeletorAluno reports a search, the student's open
 * installments are listed as unticked rows, each carrying its id. imprimir gathers the ticked ids
 * and passes them, with the cover choice, to ImpressaoCarne. The selector's signals keep the list
 * tied to the searched student: pesquisado fills it, pesquisaDesfeita and limpo empty it, and
 * limpo also unticks the cover. Imprimir is enabled only while rows are listed.
 */
#include "finance/ui/tfrmreimpressaocarne.h"

#include "core/dates.h"
#include "core/texto.h"
#include "finance/ui/impressaocarne.h"
#include "students/ui/seletoraluno.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tervano::finance {

using ui::nomeado;

namespace {

// Column indexes of the amount and the bar code, both right-aligned.
constexpr int kColunaValor = 2;
constexpr int kColunaCodigo = 3;
// Data role in column 0 that holds each row's installment id.
constexpr int kChave = Qt::UserRole;

} // namespace

TFrmReimpressaoCarne::TFrmReimpressaoCarne(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(u"TFrmReimpressaoCarne"_s);
    setWindowTitle(u"Reimpressão de Carnê de Pagamento"_s);

    m_seletor = new students::SeletorAluno(contexto, this);
    m_capa = nomeado(new QCheckBox(u"Incluir Capa no Carnê"_s, this), "ChkIncluirCapaCarne");

    auto* grupo = new QGroupBox(this);
    m_lista = nomeado(new QTreeWidget(grupo), "LvDados");
    m_lista->setHeaderLabels(
        {u"Data de Emissão"_s, u"Data de Vencimento"_s, u"Valor"_s, u"Código de Barras"_s});
    m_lista->setRootIsDecorated(false);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int coluna : {kColunaValor, kColunaCodigo})
        m_lista->headerItem()->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
    m_lista->setColumnWidth(0, 130);
    m_lista->setColumnWidth(1, 140);
    m_lista->setColumnWidth(kColunaValor, 100);
    m_lista->setMinimumSize(520, 240);
    (new QVBoxLayout(grupo))->addWidget(m_lista);

    m_btnImprimir = nomeado(new QPushButton(u"&Imprimir"_s, this), "BtnImprimir");
    m_btnSair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_capa);
    rodape->addStretch();
    rodape->addWidget(m_btnImprimir);
    rodape->addWidget(m_btnSair);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_seletor);
    layout->addWidget(grupo, 1);
    layout->addLayout(rodape);

    // Disabled until listaParcelas fills the list.
    m_btnImprimir->setEnabled(false);

    connect(m_seletor, &students::SeletorAluno::pesquisado, this, &TFrmReimpressaoCarne::listaParcelas);
    // The list is the searched student's: choosing another one in the look-up empties it, so
    // one student's coupons never print under another's name.
    connect(m_seletor, &students::SeletorAluno::pesquisaDesfeita, this, &TFrmReimpressaoCarne::esvaziaLista);
    // A cleared selector also resets the cover option, so the next student starts without a cover.
    connect(m_seletor, &students::SeletorAluno::limpo, this, [this] {
        m_capa->setChecked(false);
        esvaziaLista();
    });
    connect(m_btnImprimir, &QPushButton::clicked, this, &TFrmReimpressaoCarne::imprimir);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmReimpressaoCarne::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    m_seletor->lookup()->setFocus();
}

// Limpar acts on the selector only.
void TFrmReimpressaoCarne::limpar()
{
    m_seletor->limpar();
}

void TFrmReimpressaoCarne::esvaziaLista()
{
    m_lista->clear();
    m_btnImprimir->setEnabled(false);
}

// The list is emptied first, so a failed lookup leaves no old rows and Imprimir stays disabled.
// With no open installment the user is told and the selector is cleared.
void TFrmReimpressaoCarne::listaParcelas(const QString& idAluno)
{
    esvaziaLista();
    QList<ParcelaCarne> parcelas;
    if (!ui::protege(this, [&] { parcelas = m_store.parcelasAbertas(idAluno); }))
        return;
    if (parcelas.isEmpty()) {
        ui::Mensagem::aviso(this, u"O aluno não possui parcelas em aberto"_s);
        limpar();
        return;
    }
    for (const ParcelaCarne& p : parcelas) {
        auto* item = new QTreeWidgetItem(m_lista, {toScreenDate(p.emissao), toScreenDate(p.vencimento),
                                                   p.valor.format(u"##0.00"_s), p.codigoBarras});
        // Rows are tickable and start unticked, so only what the user ticks is printed.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
        item->setData(0, kChave, p.id);
        for (int coluna : {kColunaValor, kColunaCodigo})
            item->setTextAlignment(coluna, Qt::AlignRight | Qt::AlignVCenter);
    }
    m_btnImprimir->setEnabled(true);
}

// Collects the ids of the ticked rows in list order; with none ticked it only informs the user.
// The coupons come from the store for the searched student, without the student's name on each
// coupon.
void TFrmReimpressaoCarne::imprimir()
{
    QStringList marcadas;
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_lista->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            marcadas << item->data(0, kChave).toString();
    }
    if (marcadas.isEmpty()) {
        ui::Mensagem::informacao(this, u"Selecione as parcelas a serem incluídas no carnê!"_s);
        return;
    }
    ui::protege(this, [&] {
        ImpressaoCarne::mostra(this, m_contexto, m_store.reimpressao(m_seletor->idPesquisado(), marcadas),
                               {.capa = m_capa->isChecked(), .alunoNoCupom = false});
    });
}

} // namespace tervano::finance
