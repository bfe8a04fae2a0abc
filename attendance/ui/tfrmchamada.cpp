#include "attendance/ui/tfrmchamada.h"

#include "attendance/store/diasdaturmastore.h"
#include "attendance/ui/filtroturma.h"
#include "core/dates.h"
#include "core/textrules.h"
#include "core/texto.h"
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

enum Coluna { Nome, Nascimento, IdAluno, IdTurma, Atestado };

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
    setObjectName(P("TFrmChamada"));
    setWindowTitle(P("Chamada"));
    m_data = ui::novoCampoData(this, "MeDataChamada");
    m_data->setText(toScreenDate(QDate::currentDate()));
    const FiltroTurma filtro = criaFiltroTurma(this, contexto, 280);
    m_turma = filtro.turma;
    m_pesquisar = filtro.pesquisar;
    m_limpar = filtro.limpar;
    m_lista = filtro.lista;
    m_lista->setHeaderLabels({P("Nome do Aluno"), P("Data Nascimento"), P("id_aluno"), P("id_turma"), P("Atestado")});
    m_lista->setColumnHidden(IdAluno, true);
    m_lista->setColumnHidden(IdTurma, true);
    m_lista->setColumnWidth(Nome, 330);
    m_lista->setColumnWidth(Nascimento, 120);
    m_lista->headerItem()->setTextAlignment(Nascimento, Qt::AlignCenter);
    m_lista->headerItem()->setTextAlignment(Atestado, Qt::AlignCenter);
    m_lista->setMinimumSize(560, 320);

    m_gravar = nomeado(new QPushButton(P("&Gravar"), this), "BtnGravar");
    m_sair = nomeado(new QPushButton(P("&Sair"), this), "BtnSair");
    m_imprimir = nomeado(new QPushButton(P("&Imprimir"), this), "BtnImprimir");

    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(P("Data"), this), 0, 0);
    topo->addWidget(new QLabel(P("Turma"), this), 0, 1);
    topo->addWidget(m_data, 1, 0);
    topo->addWidget(m_turma, 1, 1);
    topo->addWidget(m_pesquisar, 1, 2);
    topo->addWidget(m_limpar, 1, 3);
    topo->setColumnStretch(1, 1);
    auto* base = new QHBoxLayout;
    m_quantidadeAlunos = contador(this, base, P("Qtde. Alunos"), "LblQuantidadeAlunos");
    m_quantidadePresenca = contador(this, base, P("Qtde. Presenças"), "LblQuantidadePresenca");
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
    listando(false);
}

void TFrmChamada::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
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
    return ui::dataDoCampo(m_data, P("Preencha a data da chamada"));
}

bool TFrmChamada::confereTurma()
{
    if (!m_turma->vazio())
        return true;
    ui::Mensagem::aviso(this, P("Preencha a turma"));
    m_turma->setFocus();
    return false;
}

bool TFrmChamada::enterEm(QWidget* controle)
{
    if (controle == m_data) {
        if (confereData())
            m_turma->setFocus();
        return true;
    }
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
    if (!ui::protege(this, [&] { alunos = m_store.alunos(m_turma->chave(), *dia); }))
        return;
    m_lista->clear();
    if (alunos.isEmpty()) {
        ui::Mensagem::aviso(this, P("Não há dados para a pesquisa realizada"));
        m_data->setFocus();
        return;
    }
    m_dia = *dia;
    for (int i = 0; i < alunos.size(); ++i) {
        const AlunoChamada& a = alunos.at(i);
        auto* item = new QTreeWidgetItem(m_lista, {a.nome, toScreenDate(a.nascimento), QString::number(a.idAluno),
                                                   m_turma->chave(), a.atestado ? P("ATESTADO") : P("-")});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Nome, a.presente ? Qt::Checked : Qt::Unchecked);
        item->setTextAlignment(Nascimento, Qt::AlignCenter);
        item->setTextAlignment(Atestado, Qt::AlignCenter);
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
    QList<qint64> presentes;
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_lista->topLevelItem(i);
        if (item->checkState(Nome) == Qt::Checked)
            presentes.append(item->text(IdAluno).toLongLong());
    }
    if (!ui::protege(this, [&] { m_store.grava(m_turma->chave(), m_dia, presentes); }))
        return;
    if (m_contexto.atualizaPainel)
        m_contexto.atualizaPainel();
    contaPresencas();
    if (presentes.isEmpty())
        ui::Mensagem::informacao(this, P("Selecione os alunos para realizar a chamada"));
}

void TFrmChamada::imprimir()
{
    if (m_lista->topLevelItemCount() == 0) {
        ui::Mensagem::informacao(this, P("Não há dados a serem impressos!"));
        return;
    }
    // The ticks as they stand on the screen, saved or not.
    reports::Dataset linhas({P("data"), P("turma"), P("aluno"), P("presente"), P("atestado")});
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_lista->topLevelItem(i);
        linhas.addRow({m_data->text(), m_turma->currentText(), item->text(Nome),
                       item->checkState(Nome) == Qt::Checked ? P("X") : QString(),
                       item->text(Atestado) == u"ATESTADO" ? P("SIM") : QString()});
    }
    reports::RelatorioPadrao::mostra(this, m_contexto.conexao, m_contexto.sessao, P("chamada"), std::move(linhas));
}

} // namespace tervano::attendance
