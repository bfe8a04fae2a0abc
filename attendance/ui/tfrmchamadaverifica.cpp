#include "attendance/ui/tfrmchamadaverifica.h"

#include "attendance/store/diasdaturmastore.h"
#include "attendance/ui/filtroturma.h"
#include "core/dates.h"
#include "core/textrules.h"
#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/rotulado.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tervano::attendance {

using ui::nomeado;

namespace {

constexpr int kDatas = ChamadaStore::kDatasVerificadas;
constexpr int kColunaId = kDatas + 1;

} // namespace

TFrmChamadaVerifica::TFrmChamadaVerifica(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.sessao),
      m_periodo(this, "MeDataInicial", "MeDataFinal")
{
    setObjectName(P("TFrmChamadaVerifica"));
    setWindowTitle(P("Verifica Chamada"));
    const FiltroTurma filtro = criaFiltroTurma(this, contexto, 260);
    m_turma = filtro.turma;
    m_pesquisar = filtro.pesquisar;
    m_limpar = filtro.limpar;
    m_lista = filtro.lista;
    m_lista->setColumnCount(kDatas + 2);
    m_lista->setColumnHidden(kColunaId, true);
    m_lista->setColumnWidth(0, 300);
    for (int c = 1; c <= kDatas; ++c) {
        m_lista->setColumnWidth(c, 88);
        m_lista->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    }
    m_lista->setMinimumSize(860, 320);
    cabecalhos({});

    m_imprimir = nomeado(new QPushButton(P("&Imprimir"), this), "BtnImprimir");
    m_sair = nomeado(new QPushButton(P("&Sair"), this), "BtnSair");
    m_imprimir->setEnabled(false);

    auto* topo = new QHBoxLayout;
    m_periodo.poeEm(topo);
    topo->addLayout(ui::rotuladoAcima(P("Turma"), m_turma), 1);
    topo->addWidget(m_pesquisar, 0, Qt::AlignBottom);
    topo->addWidget(m_limpar, 0, Qt::AlignBottom);
    auto* base = new QHBoxLayout;
    auto* grupo = new QGroupBox(P("Quantidade de Alunos"), this);
    m_quantidade = nomeado(new QLabel(grupo), "LblQuantidadeAlunos");
    m_quantidade->setAlignment(Qt::AlignCenter);
    (new QVBoxLayout(grupo))->addWidget(m_quantidade);
    base->addWidget(grupo);
    base->addStretch();
    base->addWidget(m_imprimir);
    base->addWidget(m_sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(m_lista, 1);
    layout->addLayout(base);

    connect(m_pesquisar, &QPushButton::clicked, this, &TFrmChamadaVerifica::pesquisar);
    connect(m_limpar, &QPushButton::clicked, this, &TFrmChamadaVerifica::limpar);
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmChamadaVerifica::imprimir);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmChamadaVerifica::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    m_periodo.inicial()->setFocus();
}

void TFrmChamadaVerifica::cabecalhos(const QList<QDate>& datas)
{
    QStringList titulos{P("Nome do Aluno")};
    for (int i = 0; i < kDatas; ++i)
        titulos << (i < datas.size() ? toScreenDate(datas.at(i)) : QString());
    titulos << P("id_aluno");
    m_lista->setHeaderLabels(titulos);
}

bool TFrmChamadaVerifica::enterEm(QWidget* controle)
{
    if (controle == m_periodo.inicial())
        return !m_periodo.dataInicial();
    if (controle == m_periodo.final())
        return !m_periodo.dataFinal();
    if ((controle == m_turma || m_turma->isAncestorOf(controle)) && m_turma->vazio()) {
        ui::Mensagem::aviso(this, P("Preencha a turma"));
        m_turma->setFocus();
        return true;
    }
    return false;
}

void TFrmChamadaVerifica::pesquisar()
{
    QDate inicial, final;
    if (!m_periodo.le(inicial, final))
        return;
    if (m_turma->vazio()) {
        ui::Mensagem::aviso(this, P("Preencha a turma"));
        m_turma->setFocus();
        return;
    }
    VerificacaoChamada v;
    if (!ui::protege(this, [&] { v = m_store.verifica(m_turma->chave(), inicial, final); }))
        return;
    m_lista->clear();
    cabecalhos(v.datas);
    if (v.datas.isEmpty()) {
        ui::Mensagem::aviso(this, P("Não há dados para os parâmetros informados"));
        m_periodo.inicial()->setFocus();
        return;
    }
    for (int i = 0; i < v.linhas.size(); ++i) {
        const VerificacaoChamada::Linha& l = v.linhas.at(i);
        auto* item = new QTreeWidgetItem(m_lista, QStringList{l.nome} + l.celulas + QStringList{QString::number(l.idAluno)});
        const QColor fundo = i % 2 ? QColor(230, 230, 230) : QColor(Qt::white);
        for (int c = 0; c < m_lista->columnCount(); ++c) {
            item->setBackground(c, fundo);
            if (c > 0)
                item->setTextAlignment(c, Qt::AlignCenter);
        }
    }
    m_quantidade->setText(QString::number(v.linhas.size()));
    m_imprimir->setEnabled(true);
}

void TFrmChamadaVerifica::limpar()
{
    m_lista->clear();
    cabecalhos({});
    m_periodo.inicial()->clear();
    m_periodo.final()->clear();
    m_quantidade->clear();
    m_turma->limpa();
    m_imprimir->setEnabled(false);
    m_periodo.inicial()->setFocus();
}

void TFrmChamadaVerifica::imprimir()
{
    QStringList colunas{P("nome")};
    QVariantMap variaveis{{P("data_inicial"), m_periodo.inicial()->text()},
                          {P("data_final"), m_periodo.final()->text()},
                          {P("turma"), m_turma->currentText()}};
    for (int i = 1; i <= kDatas; ++i) {
        colunas << P("data%1").arg(i);
        variaveis.insert(P("data%1").arg(i), m_lista->headerItem()->text(i));
    }
    reports::Dataset linhas(colunas);
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_lista->topLevelItem(i);
        QVector<QVariant> linha;
        for (int c = 0; c <= kDatas; ++c)
            linha << item->text(c);
        linhas.addRow(linha);
    }
    reports::RelatorioPadrao::mostra(this, m_contexto.conexao, m_contexto.sessao, P("chamadaverifica"), std::move(linhas),
                                     variaveis);
}

} // namespace tervano::attendance
