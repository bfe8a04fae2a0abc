/*
 * Lists the installments of the student picked in SeletorAluno. The picker's pesquisado signal
 * fills the tree from VerificaAlunoStore::parcelas: open installments, plus paid or cancelled ones
 * as the two boxes ask. Its limpo signal empties the tree, unticks the boxes and clears the
 * reminder panel. The copy button is enabled only while the tree holds rows, and it puts the
 * selected row's bar code on the clipboard.
 */
#include "students/ui/tfrmverificaaluno.h"

#include "core/dates.h"
#include "core/texto.h"
#include "students/ui/painellembretesaluno.h"
#include "students/ui/seletoraluno.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tervano::students {

using ui::nomeado;

namespace {

// Index of the bar code in each row. It must match the third header label set in the constructor
// and the third value each row gets in mostraParcelas.
constexpr int kColunaCodigoBarras = 2;

} // namespace

TFrmVerificaAluno::TFrmVerificaAluno(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(u"TFrmVerificaAluno"_s);
    setWindowTitle(u"Verifica Situação do Aluno"_s);

    m_seletor = new students::SeletorAluno(contexto, this);
    m_seletor->defineAvisoSemAluno(u"Preencha o aluno"_s);

    m_quitadas = nomeado(new QCheckBox(u"Inclui parcelas quitadas"_s, this), "ChkParcelasQuitadas");
    m_canceladas = nomeado(new QCheckBox(u"Inclui parcelas canceladas"_s, this), "ChkParcelasCanceladas");
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(m_quitadas);
    marcas->addWidget(m_canceladas);
    marcas->addStretch();

    m_lista = nomeado(new QTreeWidget(this), "LvDados");
    m_lista->setHeaderLabels(
        {u"Data do Vencimento"_s, u"Data do Pagamento"_s, u"Codigo de Barras"_s, u"Status"_s});
    m_lista->setRootIsDecorated(false);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setColumnWidth(0, 140);
    m_lista->setColumnWidth(1, 140);
    m_lista->setColumnWidth(2, 150);
    m_lista->setMinimumSize(560, 240);

    m_lembretes = new PainelLembretesAluno(contexto.conexao, contexto.sessao, this);

    m_copia = nomeado(new QToolButton(this), "SbCopiaCodigoBarras");
    m_copia->setText(u"Copia Código de Barras"_s);
    m_btnSair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(m_copia);
    rodape->addStretch();
    rodape->addWidget(m_btnSair);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_seletor);
    layout->addLayout(marcas);
    layout->addWidget(m_lista, 1);
    layout->addWidget(m_lembretes);
    layout->addLayout(rodape);

    // Runs after m_lembretes exists, since it clears that panel, and before the connections. The
    // screen therefore opens unticked, empty, and with the list and copy button disabled.
    limpaParcelas();

    connect(m_seletor, &students::SeletorAluno::pesquisado, this, &TFrmVerificaAluno::mostraParcelas);
    connect(m_seletor, &students::SeletorAluno::limpo, this, &TFrmVerificaAluno::limpaParcelas);
    connect(m_copia, &QToolButton::clicked, this, &TFrmVerificaAluno::copiaCodigoBarras);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmVerificaAluno::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // Focus goes to the picker's lookup after the base show, so the student can be typed at once.
    m_seletor->lookup()->setFocus();
}

void TFrmVerificaAluno::mostraParcelas(const QString& idAluno)
{
    // The list and copy button are turned off before the read, so a read that protege reports as
    // failed, or an empty result, leaves them off.
    m_lista->clear();
    m_lista->setEnabled(false);
    m_copia->setEnabled(false);
    QList<ParcelaVerificada> parcelas;
    if (!ui::protege(this, [&] {
            parcelas = m_store.parcelas(idAluno, m_quitadas->isChecked(), m_canceladas->isChecked());
        }))
        return;
    // With no installment in the ticked statuses the picker is cleared as well. For example, a
    // student whose installments are all paid, with "Inclui parcelas quitadas" unticked, ends
    // here.
    if (parcelas.isEmpty()) {
        ui::Mensagem::aviso(this, u"Não há dados para esse aluno"_s);
        m_seletor->limpar();
        return;
    }
    for (const ParcelaVerificada& p : parcelas)
        new QTreeWidgetItem(
            m_lista, {toScreenDate(p.vencimento), toScreenDate(p.pagamento), p.codigoBarras, p.situacao()});
    m_lista->setEnabled(true);
    m_copia->setEnabled(true);
    // The reminder panel is filled only once rows exist for the student.
    m_lembretes->mostra(idAluno.toLongLong());
}

void TFrmVerificaAluno::limpaParcelas()
{
    // Unticking both boxes makes the next search list open installments only.
    m_quitadas->setChecked(false);
    m_canceladas->setChecked(false);
    m_lista->clear();
    m_lista->setEnabled(false);
    m_copia->setEnabled(false);
    m_lembretes->limpa();
}

void TFrmVerificaAluno::copiaCodigoBarras()
{
    const QTreeWidgetItem* item = m_lista->currentItem();
    // currentItem can still be set when nothing is selected, so both conditions are checked.
    if (!item || !item->isSelected()) {
        ui::Mensagem::aviso(this, u"Selecione a parcela que deseja copiar o código de barras"_s);
        return;
    }
    QClipboard* area = QApplication::clipboard();
    area->setText(item->text(kColunaCodigoBarras));
    // The message quotes the clipboard's text as read back after the write.
    ui::Mensagem::aviso(this, u"Código de Barras - %1 copiado com sucesso"_s.arg(area->text()));
}

} // namespace tervano::students
