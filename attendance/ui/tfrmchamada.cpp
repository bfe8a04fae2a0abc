/*
 * Roll-call screen. A date and a class select the students through ChamadaStore. Each student
 * becomes a checkable row, and the ticks are saved as that day's presences or printed as a sheet.
 * listando switches between two states: before a search the date and class can be edited, and
 * after one they are locked while saving and printing are enabled, until limpar unlocks them.
 * pesquisar keeps the day it listed and the presences read at that moment. gravar sends the ticks
 * together with that earlier list, then reads the day again to refresh the ticks, the kept list
 * and the counters.
 */
#include "attendance/ui/tfrmchamada.h"

#include "attendance/store/diasdaturmastore.h"
#include "attendance/ui/filtroturma.h"
#include "core/dates.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/campodata.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tervano::attendance {

using ui::nomeado;

namespace {

// Tree column positions. The order must match the header labels set in the constructor. IdAluno
// and IdTurma are hidden and only carry the keys that gravar reads back.
enum Coluna
{
    Nome,
    Nascimento,
    IdAluno,
    IdTurma,
    Atestado
};

// Builds a titled box holding a bold, centred label and adds it to the bottom row. It returns the
// label, which contaPresencas and limpar later fill or empty.
QLabel* contador(QWidget* pai, QHBoxLayout* linha, const QString& titulo, const char* nome)
{
    auto* grupo = new QGroupBox(titulo, pai);
    auto* rotulo = nomeado(new QLabel(grupo), nome);
    rotulo->setAlignment(Qt::AlignCenter);
    QFont fonte = rotulo->font();
    fonte.setBold(true);
    rotulo->setFont(fonte);
    (new QVBoxLayout(grupo))->addWidget(rotulo);
    linha->addWidget(grupo);
    return rotulo;
}

} // namespace

TFrmChamada::TFrmChamada(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.sessao)
{
    setObjectName(u"TFrmChamada"_s);
    setWindowTitle(u"Chamada"_s);
    m_data = ui::novoCampoData(this, "MeDataChamada");
    // The date field starts filled with today's date.
    m_data->setText(toScreenDate(QDate::currentDate()));
    // The class combo, search and clear buttons and the tree come from the shared class filter, so
    // this constructor only configures and lays them out.
    const FiltroTurma filtro = criaFiltroTurma(this, contexto, 280);
    m_turma = filtro.turma;
    m_pesquisar = filtro.pesquisar;
    m_limpar = filtro.limpar;
    m_lista = filtro.lista;
    m_lista->setHeaderLabels(
        {u"Nome do Aluno"_s, u"Data Nascimento"_s, u"id_aluno"_s, u"id_turma"_s, u"Atestado"_s});
    m_lista->setColumnHidden(IdAluno, true);
    m_lista->setColumnHidden(IdTurma, true);
    m_lista->setColumnWidth(Nome, 330);
    m_lista->setColumnWidth(Nascimento, 120);
    m_lista->headerItem()->setTextAlignment(Nascimento, Qt::AlignCenter);
    m_lista->headerItem()->setTextAlignment(Atestado, Qt::AlignCenter);
    m_lista->setMinimumSize(560, 320);

    m_gravar = nomeado(new QPushButton(u"&Gravar"_s, this), "BtnGravar");
    m_sair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    m_imprimir = nomeado(new QPushButton(u"&Imprimir"_s, this), "BtnImprimir");

    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(u"Data"_s, this), 0, 0);
    topo->addWidget(new QLabel(u"Turma"_s, this), 0, 1);
    topo->addWidget(m_data, 1, 0);
    topo->addWidget(m_turma, 1, 1);
    topo->addWidget(m_pesquisar, 1, 2);
    topo->addWidget(m_limpar, 1, 3);
    // Only the class column stretches, so the combo takes any extra width.
    topo->setColumnStretch(1, 1);
    auto* base = new QHBoxLayout;
    m_quantidadeAlunos = contador(this, base, u"Qtde. Alunos"_s, "LblQuantidadeAlunos");
    m_quantidadePresenca = contador(this, base, u"Qtde. Presenças"_s, "LblQuantidadePresenca");
    base->addStretch();
    base->addWidget(m_gravar);
    base->addWidget(m_imprimir);
    base->addWidget(m_sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(m_lista, 1);
    layout->addLayout(base);

    connect(m_pesquisar, &QPushButton::clicked, this, &TFrmChamada::pesquisar);
    connect(m_limpar, &QPushButton::clicked, this, &TFrmChamada::limpar);
    connect(m_gravar, &QPushButton::clicked, this, &TFrmChamada::gravar);
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmChamada::imprimir);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);
    // Starts in the unlisted state, with date and class editable and Gravar and Imprimir disabled.
    listando(false);
}

void TFrmChamada::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // Each time the screen is shown, focus goes back to the date.
    m_data->setFocus();
}

void TFrmChamada::listando(bool sim)
{
    m_data->setEnabled(!sim);
    m_turma->setEnabled(!sim);
    m_pesquisar->setEnabled(!sim);
    m_gravar->setEnabled(sim);
    m_imprimir->setEnabled(sim);
}

std::optional<QDate> TFrmChamada::confereData()
{
    return ui::dataDoCampo(m_data, u"Preencha a data da chamada"_s);
}

bool TFrmChamada::confereTurma()
{
    if (!m_turma->vazio())
        return true;
    ui::Mensagem::aviso(this, u"Preencha a turma"_s);
    m_turma->setFocus();
    return false;
}

// Returning true keeps Enter on the date or class even when its check fails, so focus stays there.
// Focus moves on only after a valid value. Any other control is left to the base.
bool TFrmChamada::enterEm(QWidget* controle)
{
    if (controle == m_data) {
        if (confereData())
            m_turma->setFocus();
        return true;
    }
    // Enter pressed in a child widget of the combo, such as its editor, counts as Enter on the
    // class.
    if (controle == m_turma || m_turma->isAncestorOf(controle)) {
        if (confereTurma())
            m_pesquisar->setFocus();
        return true;
    }
    return false;
}

void TFrmChamada::pesquisar()
{
    const std::optional<QDate> dia = confereData();
    if (!dia || !confereTurma())
        return;
    QList<AlunoChamada> alunos;
    // If protege reports a failure, the previous list and state stay as they were.
    if (!ui::protege(this, [&] { alunos = m_store.alunos(m_turma->chave(), *dia); }))
        return;
    // The grid is cleared before the empty check. An empty result therefore leaves no rows, and
    // the screen stays unlocked.
    m_lista->clear();
    if (alunos.isEmpty()) {
        ui::Mensagem::aviso(this, u"Não há dados para a pesquisa realizada"_s);
        m_data->setFocus();
        return;
    }
    // The day is kept only after a non-empty read, so gravar saves under the day that was actually
    // listed.
    m_dia = *dia;
    // A snapshot of who was already present when the list was read. gravar sends it with the new
    // ticks.
    m_presentesAoAbrir.clear();
    for (const AlunoChamada& a : std::as_const(alunos))
        if (a.presente)
            m_presentesAoAbrir.append(a.idAluno);
    for (int i = 0; i < alunos.size(); ++i) {
        const AlunoChamada& a = alunos.at(i);
        auto* item =
            new QTreeWidgetItem(m_lista, {a.nome, toScreenDate(a.nascimento), QString::number(a.idAluno),
                                          m_turma->chave(), a.atestado ? u"ATESTADO"_s : u"-"_s});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Nome, a.presente ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(Nascimento, Qt::AlignCenter);
        item->setTextAlignment(Atestado, Qt::AlignCenter);
        // Stripes alternate by row index: row 0 is white, row 1 is grey 230, row 2 is white again.
        const QColor fundo = i % 2 ? QColor(230, 230, 230) : QColor(Qt::white);
        for (int c = 0; c < m_lista->columnCount(); ++c)
            item->setBackground(c, fundo);
    }
    contaPresencas();
    listando(true);
}

void TFrmChamada::contaPresencas()
{
    int presentes = 0;
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i)
        if (m_lista->topLevelItem(i)->checkState(Nome) == Qt::Checked)
            ++presentes;
    m_quantidadeAlunos->setText(QString::number(m_lista->topLevelItemCount()));
    m_quantidadePresenca->setText(QString::number(presentes));
}

void TFrmChamada::limpar()
{
    listando(false);
    m_quantidadeAlunos->clear();
    m_quantidadePresenca->clear();
    m_turma->limpa();
    m_lista->clear();
    m_data->setFocus();
}

void TFrmChamada::gravar()
{
    // Ids come from the hidden IdAluno column of each ticked row.
    QList<qint64> presentes;
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_lista->topLevelItem(i);
        if (item->checkState(Nome) == Qt::Checked)
            presentes.append(item->text(IdAluno).toLongLong());
    }
    // Presences marked at the door since the list was read stay; the list shows them after.
    QList<AlunoChamada> alunos;
    if (!ui::protege(this, [&] {
            // Saving and reading again share one protege call. If either fails, the ticks and the
            // snapshot keep their previous values.
            m_store.grava(m_turma->chave(), m_dia, presentes, m_presentesAoAbrir);
            alunos = m_store.alunos(m_turma->chave(), m_dia);
        }))
        return;
    // The snapshot is rebuilt from what the store now reports as present. The next save is then
    // compared against the saved state.
    m_presentesAoAbrir.clear();
    for (const AlunoChamada& a : std::as_const(alunos))
        if (a.presente)
            m_presentesAoAbrir.append(a.idAluno);
    // This only adds ticks, for students the read reports present. For example, a presence
    // recorded elsewhere after the list was read becomes ticked. No tick is ever removed here.
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_lista->topLevelItem(i);
        if (m_presentesAoAbrir.contains(item->text(IdAluno).toLongLong()))
            item->setCheckState(Nome, Qt::Checked);
    }
    // The panel callback is optional and is called only when set.
    if (m_contexto.atualizaPainel)
        m_contexto.atualizaPainel();
    contaPresencas();
    // An empty tick list is still saved. The message comes after the save.
    if (presentes.isEmpty())
        ui::Mensagem::informacao(this, u"Selecione os alunos para realizar a chamada"_s);
}

void TFrmChamada::imprimir()
{
    if (m_lista->topLevelItemCount() == 0) {
        ui::Mensagem::informacao(this, u"Não há dados a serem impressos!"_s);
        return;
    }
    // The ticks as they stand on the screen, saved or not.
    reports::Dataset linhas({u"data"_s, u"turma"_s, u"aluno"_s, u"presente"_s, u"atestado"_s});
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_lista->topLevelItem(i);
        // Date and class come from the screen fields. "X" marks a present student, and "SIM" marks
        // a row showing "ATESTADO".
        linhas.addRow({m_data->text(), m_turma->currentText(), item->text(Nome),
                       item->checkState(Nome) == Qt::Checked ? u"X"_s : QString(),
                       item->text(Atestado) == u"ATESTADO" ? u"SIM"_s : QString()});
    }
    reports::RelatorioPadrao::mostra(this, m_contexto.conexao, m_contexto.sessao, reports::Relatorio::Chamada,
                                     std::move(linhas));
}

} // namespace tervano::attendance
