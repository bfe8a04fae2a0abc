/*
 * Builds the student check screen and drives it: the look-up lists active students through the
 * store, "Pesquisar" reads the chosen student's data and installments in one guarded step and
 * fills the labels, photo and list, "Limpar" returns everything to an empty, disabled state, and
 * the tool button copies the selected row's bar code. The list and the copy button are enabled
 * only by a search that found installments. The check boxes are read at search time, so changing
 * them affects only the next "Pesquisar".
 */
#include "students/tfrmverificaaluno.h"

#include "core/dates.h"
#include "core/texto.h"
#include "students/lookupalunoativo.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/fotoaluno.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tervano::students {

using ui::nomeado;

namespace {

// Index of the "Codigo de Barras" header (0 due date, 1 payment, 2 bar code, 3 status); it must
// match setHeaderLabels and the item column order in pesquisar.
constexpr int kColunaCodigoBarras = 2;

} // namespace

TFrmVerificaAluno::TFrmVerificaAluno(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(P("TFrmVerificaAluno"));
    setWindowTitle(P("Verifica Situação do Aluno"));

    // The look-up asks the store for matches with the typed text and a limit, so students are
    // searched as the user types instead of all being loaded up front.
    m_aluno = nomeado(new LookupAlunoAtivo(
                          [this](const QString& digitado, int limite) { return m_store.alunosAtivos(digitado, limite); }, this),
                      "DblCbAluno");
    m_aluno->setMinimumWidth(360);
    m_btnPesquisar = nomeado(new QPushButton(P("Pesquisar"), this), "BtnPesquisar");
    m_btnLimpar = nomeado(new QPushButton(P("Limpar"), this), "BtnLimpar");
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(P("Aluno"), this));
    topo->addWidget(m_aluno, 1);
    topo->addWidget(m_btnPesquisar);
    topo->addWidget(m_btnLimpar);

    m_quitadas = nomeado(new QCheckBox(P("Inclui parcelas quitadas"), this), "ChkParcelasQuitadas");
    m_canceladas = nomeado(new QCheckBox(P("Inclui parcelas canceladas"), this), "ChkParcelasCanceladas");
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(m_quitadas);
    marcas->addWidget(m_canceladas);
    marcas->addStretch();

    m_dataCadastro = nomeado(new QLabel(this), "LblDataCadastro");
    m_dataNascimento = nomeado(new QLabel(this), "LblDataNascimento");
    m_responsavel = nomeado(new QLabel(this), "LblResponsavel");
    auto* dados = new QFormLayout;
    dados->addRow(P("Data do Cadastro :"), m_dataCadastro);
    dados->addRow(P("Data de Nascimento :"), m_dataNascimento);
    dados->addRow(P("Responsável :"), m_responsavel);
    m_foto = ui::criaFotoAluno(this);
    auto* meio = new QHBoxLayout;
    meio->addLayout(dados, 1);
    meio->addWidget(m_foto);

    m_lista = nomeado(new QTreeWidget(this), "LvDados");
    m_lista->setHeaderLabels({P("Data do Vencimento"), P("Data do Pagamento"), P("Codigo de Barras"), P("Status")});
    m_lista->setRootIsDecorated(false);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setColumnWidth(0, 140);
    m_lista->setColumnWidth(1, 140);
    m_lista->setColumnWidth(2, 150);
    m_lista->setMinimumSize(560, 240);

    m_copia = nomeado(new QToolButton(this), "SbCopiaCodigoBarras");
    m_copia->setText(P("Copia Código de Barras"));
    m_btnSair = nomeado(new QPushButton(P("&Sair"), this), "BtnSair");
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_copia);
    rodape->addStretch();
    rodape->addWidget(m_btnSair);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addLayout(marcas);
    layout->addLayout(meio);
    layout->addWidget(m_lista, 1);
    layout->addLayout(rodape);

    // Runs before the connections so the screen opens in the same state "Limpar" leaves: list and
    // copy button disabled, both check boxes unchecked.
    limpar();

    connect(m_btnPesquisar, &QPushButton::clicked, this, &TFrmVerificaAluno::pesquisar);
    connect(m_btnLimpar, &QPushButton::clicked, this, &TFrmVerificaAluno::limpar);
    connect(m_copia, &QToolButton::clicked, this, &TFrmVerificaAluno::copiaCodigoBarras);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmVerificaAluno::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    m_aluno->setFocus();
}

bool TFrmVerificaAluno::enterEm(QWidget* controle)
{
    // Enter in the look-up, or in a child widget of it, with no student chosen is consumed:
    // returning true keeps the base screen from moving focus on. Every other case returns false
    // and the base handles it.
    if (controle && (controle == m_aluno || m_aluno->isAncestorOf(controle)) && m_aluno->vazio()) {
        ui::Mensagem::aviso(this, P("Preencha o aluno"));
        m_aluno->setFocus();
        return true;
    }
    return false;
}

void TFrmVerificaAluno::pesquisar()
{
    if (m_aluno->vazio()) {
        ui::Mensagem::aviso(this, P("Preencha o nome do aluno"));
        m_aluno->setFocus();
        return;
    }
    const QString aluno = m_aluno->chave();
    AlunoVerificado dados;
    QList<ParcelaVerificada> parcelas;
    // Both reads share one guarded call; if either fails, protege returns false and the screen
    // keeps what it showed before.
    if (!ui::protege(this, [&] {
            dados = m_store.aluno(aluno);
            parcelas = m_store.parcelas(aluno, m_quitadas->isChecked(), m_canceladas->isChecked());
        }))
        return;
    // The student's data are filled in before the installment check, so they are visible during
    // the no-data warning; limpar then wipes them.
    m_dataCadastro->setText(toScreenDate(dados.dataCadastro));
    m_dataNascimento->setText(toScreenDate(dados.dataNascimento));
    m_responsavel->setText(dados.nomeResponsavel);
    ui::mostraFotoAluno(m_foto, dados.foto);
    // With no installments for the chosen check boxes, the whole screen is reset, including the
    // look-up and the check boxes themselves.
    if (parcelas.isEmpty()) {
        ui::Mensagem::aviso(this, P("Não há dados para esse aluno"));
        limpar();
        return;
    }
    // Each item is owned by the tree through its parent argument, so the bare new is released by
    // clear or by the tree's destruction.
    m_lista->clear();
    for (const ParcelaVerificada& p : parcelas)
        new QTreeWidgetItem(m_lista, {toScreenDate(p.vencimento), toScreenDate(p.pagamento), p.codigoBarras, p.situacao()});
    m_lista->setEnabled(true);
    m_copia->setEnabled(true);
}

void TFrmVerificaAluno::limpar()
{
    m_foto->clear();
    m_aluno->recomeca();
    m_dataCadastro->clear();
    m_dataNascimento->clear();
    m_responsavel->clear();
    m_quitadas->setChecked(false);
    m_canceladas->setChecked(false);
    m_lista->clear();
    m_lista->setEnabled(false);
    m_copia->setEnabled(false);
    m_aluno->setFocus();
}

void TFrmVerificaAluno::copiaCodigoBarras()
{
    // A current item may exist without being selected, so both are checked before copying.
    const QTreeWidgetItem* item = m_lista->currentItem();
    if (!item || !item->isSelected()) {
        ui::Mensagem::aviso(this, P("Selecione a parcela que deseja copiar o código de barras"));
        return;
    }
    QClipboard* area = QApplication::clipboard();
    area->setText(item->text(kColunaCodigoBarras));
    // The confirmation reads the text back from the clipboard, showing what was actually placed
    // there.
    ui::Mensagem::aviso(this, P("Código de Barras - %1 copiado com sucesso").arg(area->text()));
}

} // namespace tervano::students
