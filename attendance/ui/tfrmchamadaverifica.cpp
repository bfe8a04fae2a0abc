/*
 * Roll-call check screen. ChamadaStore::verifica, given a class and a period, returns the dates it
 * found and one row per student with a cell for each date. The tree shows a name column, kDatas
 * date columns and a hidden id column. The date headers are rebuilt from the returned dates on
 * each search and blanked by limpar. imprimir reads the headers and cells back exactly as the tree
 * shows them.
 */
#include "attendance/ui/tfrmchamadaverifica.h"

#include "attendance/store/diasdaturmastore.h"
#include "attendance/ui/filtroturma.h"
#include "core/dates.h"
#include "core/texto.h"
#include "core/textrules.h"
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

// Column 0 holds the name, columns 1 to kDatas hold the dates, and the hidden id comes last. With
// 6 dates, the id sits in column 7 of 8.
constexpr int kDatas = ChamadaStore::kDatasVerificadas;
constexpr int kColunaId = kDatas + 1;

} // namespace

TFrmChamadaVerifica::TFrmChamadaVerifica(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.sessao),
      m_periodo(this, "MeDataInicial", "MeDataFinal")
{
    setObjectName(u"TFrmChamadaVerifica"_s);
    setWindowTitle(u"Verifica Chamada"_s);
    const FiltroTurma filtro = criaFiltroTurma(this, contexto, 260);
    m_turma = filtro.turma;
    m_pesquisar = filtro.pesquisar;
    m_limpar = filtro.limpar;
    m_lista = filtro.lista;
    // One name column, kDatas date columns and one id column.
    m_lista->setColumnCount(kDatas + 2);
    m_lista->setColumnHidden(kColunaId, true);
    m_lista->setColumnWidth(0, 300);
    for (int c = 1; c <= kDatas; ++c) {
        m_lista->setColumnWidth(c, 88);
        m_lista->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    }
    m_lista->setMinimumSize(860, 320);
    // Until a search returns dates, the date headers are blank.
    cabecalhos({});

    m_imprimir = nomeado(new QPushButton(u"&Imprimir"_s, this), "BtnImprimir");
    m_sair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    // Printing is disabled until a search finds dates.
    m_imprimir->setEnabled(false);

    auto* topo = new QHBoxLayout;
    m_periodo.poeEm(topo);
    topo->addLayout(ui::rotuladoAcima(u"Turma"_s, m_turma), 1);
    topo->addWidget(m_pesquisar, 0, Qt::AlignBottom);
    topo->addWidget(m_limpar, 0, Qt::AlignBottom);
    auto* base = new QHBoxLayout;
    auto* grupo = new QGroupBox(u"Quantidade de Alunos"_s, this);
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
    QStringList titulos{u"Nome do Aluno"_s};
    for (int i = 0; i < kDatas; ++i)
        titulos << (i < datas.size() ? toScreenDate(datas.at(i)) : QString());
    titulos << u"id_aluno"_s;
    m_lista->setHeaderLabels(titulos);
}

bool TFrmChamadaVerifica::enterEm(QWidget* controle)
{
    // true keeps Enter on a date field whose date cannot be read.
    if (controle == m_periodo.inicial())
        return !m_periodo.dataInicial();
    if (controle == m_periodo.final())
        return !m_periodo.dataFinal();
    // Enter on the class is held only while the class is empty. Otherwise the base handles it.
    if ((controle == m_turma || m_turma->isAncestorOf(controle)) && m_turma->vazio()) {
        ui::Mensagem::aviso(this, u"Preencha a turma"_s);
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
        ui::Mensagem::aviso(this, u"Preencha a turma"_s);
        m_turma->setFocus();
        return;
    }
    VerificacaoChamada v;
    // If the read fails, the previous list, headers and count are left as they were.
    if (!ui::protege(this, [&] { v = m_store.verifica(m_turma->chave(), inicial, final); }))
        return;
    m_lista->clear();
    // Headers are set before the empty check. An empty period shows blank headers and no rows.
    cabecalhos(v.datas);
    if (v.datas.isEmpty()) {
        ui::Mensagem::aviso(this, u"Não há dados para os parâmetros informados"_s);
        m_periodo.inicial()->setFocus();
        return;
    }
    for (int i = 0; i < v.linhas.size(); ++i) {
        const VerificacaoChamada::Linha& l = v.linhas.at(i);
        // Each row is the name, then the cells in date order, then the student id.
        auto* item = new QTreeWidgetItem(m_lista, QStringList{l.nome} + l.celulas +
                                                      QStringList{QString::number(l.idAluno)});
        // Same striping as the roll call: even rows white, odd rows grey 230.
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
    QStringList colunas{u"nome"_s};
    // The period and class are the text on the screen at printing time.
    QVariantMap variaveis{{u"data_inicial"_s, m_periodo.inicial()->text()},
                          {u"data_final"_s, m_periodo.final()->text()},
                          {u"turma"_s, m_turma->currentText()}};
    for (int i = 1; i <= kDatas; ++i) {
        colunas << u"data%1"_s.arg(i);
        // Each date variable takes the header text shown for its column, which is blank when the
        // period had fewer dates.
        variaveis.insert(u"data%1"_s.arg(i), m_lista->headerItem()->text(i));
    }
    reports::Dataset linhas(colunas);
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_lista->topLevelItem(i);
        QVector<QVariant> linha;
        // Reads columns 0 to kDatas, the name and the dates. The hidden id column is left out.
        for (int c = 0; c <= kDatas; ++c)
            linha << item->text(c);
        linhas.addRow(linha);
    }
    reports::RelatorioPadrao::mostra(this, m_contexto.conexao, m_contexto.sessao,
                                     reports::Relatorio::ChamadaVerifica, std::move(linhas), variaveis);
}

} // namespace tervano::attendance
