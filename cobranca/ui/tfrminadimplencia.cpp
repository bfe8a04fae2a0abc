/*
 * Ageing screen. A reference date and Pesquisar load the overdue rows from InadimplenciaStore into
 * ModeloInadimplencia, and each load updates the totals line and the button states. Permissions
 * are read once, on the first show, and print and export stay off until the user has print rights
 * and there are rows. Enter in the date searches; Enter in the grid opens the current student's
 * record through the context's screen opener. Printing uses m_dia, the day the rows were read for,
 * not whatever the field shows now.
 */
#include "cobranca/ui/tfrminadimplencia.h"

#include "cobranca/ui/modeloinadimplencia.h"
#include "core/dates.h"
#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/campodata.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/rotulado.h"
#include "ui/base/salvarcsv.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::cobranca {

using ui::nomeado;

TFrmInadimplencia::TFrmInadimplencia(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.sessao)
{
    setObjectName(u"TFrmInadimplencia"_s);
    setWindowTitle(u"Inadimplência por Idade"_s);

    m_data = ui::novoCampoData(this, "MeDataReferencia");
    // Filled with today; nothing is read until the user searches.
    m_data->setText(toScreenDate(QDate::currentDate()));
    m_pesquisar = nomeado(new QPushButton(u"&Pesquisar"_s, this), "BtnPesquisar");

    m_modelo = new ModeloInadimplencia(this);
    m_grade = nomeado(new QTableView(this), "DbgDados");
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    // Rows of one height: a long list is laid out without measuring each row.
    m_grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // One width per Coluna, in enum order: nine widths for nine columns.
    const int larguras[] = {200, 120, 230, 80, 110, 110, 110, 130, 120};
    for (int c = 0; c < ModeloInadimplencia::Colunas; ++c)
        m_grade->setColumnWidth(c, larguras[c]);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->setMinimumSize(1280, 360);

    m_totais = nomeado(new QLabel(this), "LblTotais");
    // Selectable so the totals can be copied.
    m_totais->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont negrito = m_totais->font();
    negrito.setBold(true);
    m_totais->setFont(negrito);

    m_abrirAluno = nomeado(new QPushButton(u"&Abrir aluno"_s, this), "BtnAbrirAluno");
    m_imprimir = nomeado(new QPushButton(u"&Imprimir"_s, this), "BtnImprimir");
    m_exportar = nomeado(new QPushButton(u"Exportar CSV"_s, this), "BtnExportarCsv");
    m_sair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");

    auto* criterios = new QHBoxLayout;
    criterios->addLayout(ui::rotuladoAcima(u"Data de referência"_s, m_data));
    criterios->addWidget(m_pesquisar, 0, Qt::AlignBottom);
    criterios->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_abrirAluno);
    botoes->addWidget(m_imprimir);
    botoes->addWidget(m_exportar);
    botoes->addStretch();
    botoes->addWidget(m_sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criterios);
    layout->addWidget(m_grade, 1);
    layout->addWidget(m_totais);
    layout->addLayout(botoes);

    connect(m_pesquisar, &QPushButton::clicked, this, &TFrmInadimplencia::pesquisar);
    connect(m_grade, &QTableView::doubleClicked, this, &TFrmInadimplencia::abrirAluno);
    connect(m_abrirAluno, &QPushButton::clicked, this, &TFrmInadimplencia::abrirAluno);
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmInadimplencia::imprimir);
    connect(m_exportar, &QPushButton::clicked, this, &TFrmInadimplencia::exportarCsv);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);
    // Abrir aluno follows the current row, so the buttons are updated on every row change.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmInadimplencia::atualizaBotoes);
    // With an empty model, print and export start disabled.
    atualizaBotoes();
}

void TFrmInadimplencia::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // showEvent runs on every show; m_ativada limits the permission read and the initial focus to
    // the first one.
    if (m_ativada)
        return;
    m_ativada = true;
    // A failed read is reported and leaves m_permissoes as it was.
    ui::protege(this, [this] {
        m_permissoes = permissoesTela(m_contexto.conexao, m_contexto.sessao.AUXIdUsuarioLogado, codigoTela());
    });
    atualizaBotoes();
    m_data->setFocus();
    m_data->selectAll();
}

// true tells the caller that Enter was handled here; false leaves the key to the caller.
bool TFrmInadimplencia::enterEm(QWidget* controle)
{
    if (controle == m_data) {
        pesquisar();
        return true;
    }
    if (controle == m_grade) {
        abrirAluno();
        return true;
    }
    return false;
}

void TFrmInadimplencia::pesquisar()
{
    const std::optional<QDate> dia = ui::dataDoCampo(m_data, u"Preencha a data de referência"_s);
    if (!dia)
        return;
    QList<LinhaInadimplencia> linhas;
    // On a failed read the previous list, totals and m_dia stay as they were.
    if (!ui::protege(this, [&] { linhas = m_store.linhas(*dia); }))
        return;
    // m_dia changes only with a successful read, so the printed date always belongs to the rows
    // shown.
    m_dia = *dia;
    m_modelo->define(std::move(linhas));
    mostraTotais();
    atualizaBotoes();
    // An empty result still replaces the old list before the warning, so no rows from an earlier
    // day stay on screen.
    if (m_modelo->rowCount() == 0) {
        ui::Mensagem::aviso(this, u"Não há parcelas vencidas em %1"_s.arg(toScreenDate(m_dia)));
        m_data->setFocus();
        return;
    }
    // Selecting the first row moves the current row, which enables Abrir aluno.
    m_grade->selectRow(0);
    m_grade->setFocus();
}

void TFrmInadimplencia::mostraTotais()
{
    if (m_modelo->rowCount() == 0) {
        m_totais->clear();
        return;
    }
    // Totals are computed from the rows kept in the model, without reading the server again.
    const TotaisInadimplencia t = InadimplenciaStore::totais(m_modelo->linhas());
    QStringList partes{u"Responsáveis: %1"_s.arg(t.responsaveis), u"Parcelas: %1"_s.arg(t.parcelas)};
    for (int f = 0; f < kFaixas; ++f)
        partes << u"%1: %2"_s.arg(InadimplenciaStore::tituloFaixa(f), t.faixas.at(f).toReais());
    partes << u"Total: %1"_s.arg(t.total.toReais());
    m_totais->setText(partes.join(u"    "_s));
}

void TFrmInadimplencia::atualizaBotoes()
{
    const bool temLinhas = m_modelo->rowCount() > 0;
    // Abrir aluno depends only on there being a current row, not on any permission.
    m_abrirAluno->setEnabled(m_grade->currentIndex().isValid());
    // Print and export share the print permission.
    m_imprimir->setEnabled(temLinhas && m_permissoes.imprimir);
    m_exportar->setEnabled(temLinhas && m_permissoes.imprimir);
}

void TFrmInadimplencia::abrirAluno()
{
    const QModelIndex atual = m_grade->currentIndex();
    // Without a screen opener in the context the action does nothing.
    if (!atual.isValid() || !m_contexto.abreTela)
        return;
    const QString idAluno = QString::number(m_modelo->linha(atual.row()).idAluno);
    // Opened by its class name: the student record belongs to a screen library this one
    // does not link, and the registry knows it. This list waits hidden until it closes.
    auto* ficha = qobject_cast<ui::TFrmPadraoCadastro*>(m_contexto.abreTela(u"TFrmAlunoCadastro"_s));
    // A null result, or a screen that is not a TFrmPadraoCadastro, stops here.
    if (!ficha)
        return;
    // Set as the record's caller before inicia loads the row's student in edit mode.
    ficha->defineChamador(this, objectName());
    ficha->inicia(ui::ModoEdicao::Editar, idAluno);
}

void TFrmInadimplencia::imprimir()
{
    // Repeats the button's own conditions, since the method is public and can be called directly.
    if (m_modelo->rowCount() == 0 || !m_imprimir->isEnabled())
        return;
    ui::protege(this, [this] {
        // The report receives the model's dataset plus m_dia, formatted for the screen, as
        // data_referencia.
        reports::RelatorioPadrao::mostra(this, m_contexto.conexao, m_contexto.sessao,
                                         reports::Relatorio::Inadimplencia, m_modelo->dataset(),
                                         {{u"data_referencia"_s, toScreenDate(m_dia)}});
    });
}

void TFrmInadimplencia::exportarCsv()
{
    if (m_modelo->rowCount() == 0 || !m_exportar->isEnabled())
        return;
    // The rows go to SalvarCsv as a callback that returns the model's CSV table, with the screen
    // title passed along.
    ui::SalvarCsv::executa(this, windowTitle(), [this] { return m_modelo->tabela(); });
}

} // namespace tervano::cobranca
