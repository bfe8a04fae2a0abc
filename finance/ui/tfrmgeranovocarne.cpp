/*
 * Generates a new series of installments for chosen students. The user picks a type and searches,
 * which fills a checkable list from the store and enables the rest of the form. The ticks, an
 * installment count and a due date then feed gerar, which passes the ticked students to the store
 * with a progress callback and an ArquivoNovosCarnes. limpar returns the form to its searching
 * state; it runs at construction and after each successful generation.
 */
#include "finance/ui/tfrmgeranovocarne.h"

#include "ui/base/camposparcelas.h"

#include "core/dates.h"
#include "core/texto.h"
#include "finance/store/arquivonovoscarnes.h"
#include "ui/base/barraprogresso.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tervano::finance {

using ui::nomeado;

namespace {

// These column positions match the header labels set on the list: 0 is the name, 1 is id_combo and
// 2 is id_aluno.
constexpr int kColunaIdCombo = 1;
constexpr int kColunaIdAluno = 2;

} // namespace

TFrmGeraNovoCarne::TFrmGeraNovoCarne(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(u"TFrmGeraNovoCarne"_s);
    setWindowTitle(u"Geração de Novos Carnês"_s);

    auto* grupoTipo = nomeado(new QGroupBox(u"Tipo"_s, this), "RgTipo");
    auto* gradeTipo = new QGridLayout(grupoTipo);
    const char* const tipos[] = {"Quitados totalmente", "Com parcelas em aberto", "Todos"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(P(tipos[i]), grupoTipo);
        m_tipos.append(r);
        gradeTipo->addWidget(r, i / 2, i % 2);
    }
    // The first type is checked by default, which is also the type tipo() falls back to.
    m_tipos.first()->setChecked(true);
    m_btnPesquisar = nomeado(new QPushButton(u"Pesquisar"_s, this), "BtnPesquisar");
    m_btnLimpar = nomeado(new QPushButton(u"Limpar"_s, this), "BtnLimpar");
    auto* topo = new QHBoxLayout;
    topo->addWidget(grupoTipo, 1);
    auto* botoesTopo = new QVBoxLayout;
    botoesTopo->addWidget(m_btnPesquisar);
    botoesTopo->addWidget(m_btnLimpar);
    topo->addLayout(botoesTopo);

    m_lista = nomeado(new QTreeWidget(this), "LvDados");
    m_lista->setHeaderLabels({u"Aluno"_s, u"id_combo"_s, u"id_aluno"_s});
    m_lista->setRootIsDecorated(false);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setColumnWidth(0, 330);
    m_lista->setColumnWidth(1, 90);
    m_lista->setMinimumSize(520, 260);

    m_marcar = nomeado(new QToolButton(this), "SbMarcarTodos");
    m_marcar->setText(u"Marca todos"_s);
    m_desmarcar = nomeado(new QToolButton(this), "SbDesmarcarTodos");
    m_desmarcar->setText(u"Desmarca todos"_s);
    auto* grupoResultado = new QGroupBox(u"Resultado"_s, this);
    m_resultado = nomeado(new QLabel(grupoResultado), "LblResultado");
    (new QVBoxLayout(grupoResultado))->addWidget(m_resultado);
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(m_marcar);
    marcas->addWidget(m_desmarcar);
    marcas->addWidget(grupoResultado, 1);

    m_parcelasVencimento = new ui::CamposParcelas(this, "SpnQuantidadeParcelas", "MeDataVencimento", 12);
    m_parcelas = m_parcelasVencimento->quantidade();
    m_vencimento = m_parcelasVencimento->vencimento();
    connect(m_parcelasVencimento, &ui::CamposParcelas::quantidadeConfirmada, this,
            [this] { m_vencimento->setFocus(); });
    // The lambda reads m_btnGerar only when the signal fires, so creating the button on the next
    // line is early enough.
    connect(m_parcelasVencimento, &ui::CamposParcelas::vencimentoConfirmado, this,
            [this] { m_btnGerar->setFocus(); });
    m_btnGerar = nomeado(new QPushButton(u"&Gerar"_s, this), "BtnGerar");
    auto* geracao = new QGridLayout;
    geracao->addWidget(new QLabel(u"Quantidade Parcelas"_s, this), 0, 0);
    geracao->addWidget(new QLabel(u"Data Vencimento"_s, this), 0, 1);
    geracao->addWidget(m_parcelas, 1, 0);
    geracao->addWidget(m_vencimento, 1, 1);
    geracao->addWidget(m_btnGerar, 1, 2);

    m_progresso = ui::percentualSoEmAndamento(nomeado(new QProgressBar(this), "PbProgresso"));
    m_btnSair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_progresso, 1);
    rodape->addWidget(m_btnSair);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(m_lista, 1);
    layout->addLayout(marcas);
    layout->addLayout(geracao);
    layout->addLayout(rodape);

    // Leaves the data widgets disabled, so only the type, search and clear controls can be used
    // until a search finds students.
    limpar();

    connect(m_btnPesquisar, &QPushButton::clicked, this, &TFrmGeraNovoCarne::pesquisar);
    connect(m_btnLimpar, &QPushButton::clicked, this, &TFrmGeraNovoCarne::limpar);
    connect(m_btnGerar, &QPushButton::clicked, this, &TFrmGeraNovoCarne::gerar);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
    connect(m_marcar, &QToolButton::clicked, this, [this] { marcaTodos(true); });
    connect(m_desmarcar, &QToolButton::clicked, this, [this] { marcaTodos(false); });
}

ContasReceberStore::TipoNovoCarne TFrmGeraNovoCarne::tipo() const
{
    // Indexes follow the order of the tipos array. When neither the second nor the third button is
    // checked, the first type is used.
    if (m_tipos.at(1)->isChecked())
        return ContasReceberStore::TipoNovoCarne::ComParcelasEmAberto;
    if (m_tipos.at(2)->isChecked())
        return ContasReceberStore::TipoNovoCarne::Todos;
    return ContasReceberStore::TipoNovoCarne::QuitadosTotalmente;
}

void TFrmGeraNovoCarne::habilitaDados(bool habilitado)
{
    // Pesquisar, Limpar and the type buttons are not in this set, so they stay usable.
    for (QWidget* w : std::initializer_list<QWidget*>{m_lista, m_marcar, m_desmarcar, m_parcelas,
                                                      m_vencimento, m_btnGerar})
        w->setEnabled(habilitado);
}

void TFrmGeraNovoCarne::limpar()
{
    m_lista->clear();
    habilitaDados(false);
    m_resultado->clear();
    m_vencimento->clear();
    m_progresso->setValue(0);
}

void TFrmGeraNovoCarne::pesquisar()
{
    // The old rows are removed before the query runs. A failed query therefore leaves an empty
    // list, and the data widgets keep whatever state they had.
    m_lista->clear();
    QList<ContasReceberStore::AlunoNovoCarne> alunos;
    if (!ui::protege(this, [&] { alunos = m_store.alunosParaNovoCarne(tipo()); }))
        return;
    // An empty result resets the whole form, which disables anything a previous search had
    // enabled.
    if (alunos.isEmpty()) {
        ui::Mensagem::aviso(this, u"Não há carnês a serem gerados com esses dados"_s);
        limpar();
        return;
    }
    for (const ContasReceberStore::AlunoNovoCarne& a : alunos) {
        auto* item = new QTreeWidgetItem(m_lista, {a.nome, a.idCombo, a.idAluno});
        // Rows are checkable but not editable, and every row starts unticked.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    habilitaDados(true);
    // For 3 students the label reads "3 registro(s) encontrado(s)".
    m_resultado->setText(QString::number(alunos.size()) + u" registro(s) encontrado(s)"_s);
}

void TFrmGeraNovoCarne::marcaTodos(bool marcado)
{
    // An empty list gets a warning worded for the action, and no rows are touched.
    if (m_lista->topLevelItemCount() == 0) {
        ui::Mensagem::aviso(this, marcado ? u"Não há alunos para serem marcados!"_s
                                          : u"Não há alunos para serem desmarcados!"_s);
        return;
    }
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i)
        m_lista->topLevelItem(i)->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
}

void TFrmGeraNovoCarne::gerar()
{
    // No rows means no search has filled the list since it was last cleared.
    if (m_lista->topLevelItemCount() == 0) {
        ui::Mensagem::aviso(this, u"Realize a pesquisa antes de gerar os carnês"_s);
        return;
    }
    QList<ContasReceberStore::AlunoNovoCarne> marcados;
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_lista->topLevelItem(i);
        if (item->checkState(0) == Qt::Checked)
            marcados.append({item->text(kColunaIdAluno), item->text(kColunaIdCombo), item->text(0)});
    }
    if (marcados.isEmpty()) {
        ui::Mensagem::aviso(this, u"Selecione os alunos para geração dos carnês"_s);
        return;
    }
    // A count of zero is refused before the due date is checked, and focus goes to the count box.
    if (m_parcelasVencimento->quantidadeDigitada() == 0) {
        ui::Mensagem::aviso(this, u"A quantidade de parcelas tem que ser maior do que 0"_s);
        m_parcelas->setFocus();
        return;
    }
    const std::optional<QDate> vencimento = m_parcelasVencimento->confereVencimento();
    // An empty date ends generation here, without any message of this form's own.
    if (!vencimento)
        return;
    // The bar has one step per ticked student. The callback passes how many are done, so with 4
    // ticked students it ends at 4 of 4.
    m_progresso->setMaximum(int(marcados.size()));
    m_progresso->setValue(0);
    // Students before a failure keep their new booklets and are the ones the file lists.
    const bool gerou = ui::protege(
        this,
        [&] {
            // The file object is built inside the guarded call. It gets the system folder, the
            // current time and the number of ticked students.
            ArquivoNovosCarnes arquivo(m_contexto.pastaSistema, QDateTime::currentDateTime(),
                                       int(marcados.size()));
            m_store.geraNovosCarnes(marcados, *vencimento, m_parcelasVencimento->quantidadeDigitada(),
                                    arquivo, [this](int feitos) { m_progresso->setValue(feitos); });
        },
        {.outra = u"Erro ao gerar novos carnês"_s});
    // On failure the list and its ticks stay as they are and are not cleared.
    if (!gerou)
        return;
    ui::Mensagem::aviso(
        this, u"Carnês gerados com sucesso!\n\nFoi gerado também o arquivo contendo os dados dos carnês!"_s);
    // Success resets the form for the next search.
    limpar();
}

} // namespace tervano::finance
