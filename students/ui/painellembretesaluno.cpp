/*
 * Shows one student's reminder history in a read-only grid backed by a lazily loading query model.
 * mostra opens the model on the store's history query and enables the grid; limpa closes it and
 * disables the grid, the state after construction and after a failed open. Read errors the model
 * signals later become an error message on the window.
 */
#include "students/ui/painellembretesaluno.h"

#include "core/dates.h"
#include "core/texto.h"
#include "ui/base/falha.h"
#include "ui/base/lazyquerymodel.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::students {

namespace {

// Column formatters: a null value gives an empty cell instead of being converted; others become a
// screen date, or day/month/year with hours and minutes.
QString textoData(const QVariant& v)
{
    return v.isNull() ? QString() : toScreenDate(v.toDate());
}

QString textoDataHora(const QVariant& v)
{
    return v.isNull() ? QString() : v.toDateTime().toString(u"dd/MM/yyyy HH:mm"_s);
}

} // namespace

PainelLembretesAluno::PainelLembretesAluno(db::Database& conexao, const Session& sessao, QWidget* parent)
    : QWidget(parent), m_store(conexao, sessao)
{
    setObjectName(u"PainelLembretesAluno"_s);
    // Each column gives header, field, optional formatter, width and optional alignment; the
    // widths are read back below to size the grid.
    m_modelo =
        new ui::LazyQueryModel(conexao,
                               {{u"DIA"_s, u"dia"_s, textoData, 86, Qt::AlignCenter},
                                {u"CANAL"_s, u"canal"_s, {}, 86},
                                {u"ADIADO ATÉ"_s, u"adiado_ate"_s, textoData, 96, Qt::AlignCenter},
                                {u"PARCELAS"_s, u"parcelas"_s, {}, 80, Qt::AlignRight | Qt::AlignVCenter},
                                ui::ColunaGrade::dinheiro(u"VALOR"_s, u"valor"_s, 80),
                                {u"USUÁRIO"_s, u"usuario"_s, {}, 120},
                                {u"REGISTRADO EM"_s, u"data_hora"_s, textoDataHora, 125}},
                               this);
    m_grade = ui::nomeado(new QTableView(this), "DbgLembretes");
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // Widths come from the model's own column list, so a column added there is sized here too.
    for (int c = 0; c < m_modelo->columnCount(); ++c)
        m_grade->setColumnWidth(c, m_modelo->colunas().at(c).largura);
    m_grade->setMinimumHeight(120);
    auto* titulo = new QLabel(u"Lembretes de cobrança"_s, this);
    titulo->setBuddy(m_grade);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(titulo);
    layout->addWidget(m_grade, 1);

    connect(m_modelo, &ui::LazyQueryModel::falhaLeitura, this,
            [this](const QString& classeErro, const QString&) {
                // An empty error class is treated as a general error, any other as a connection
                // fault.
                const QString texto =
                    classeErro.isEmpty() ? ui::Falha::mensagemErro() : ui::Falha::mensagemConexao();
                // The message box is queued to the event loop, so it does not open while the model
                // is still inside the read that failed.
                QMetaObject::invokeMethod(
                    this, [this, texto] { ui::Mensagem::erro(window(), texto); }, Qt::QueuedConnection);
            });
    limpa();
}

bool PainelLembretesAluno::mostra(qint64 idAluno)
{
    // On failure the grid is closed and disabled, so a previous student's rows are not left
    // showing.
    if (!ui::protege(window(), [&] { m_modelo->abre(m_store.historico(idAluno)); })) {
        limpa();
        return false;
    }
    m_grade->setEnabled(true);
    return true;
}

void PainelLembretesAluno::limpa()
{
    m_modelo->fecha();
    m_grade->setEnabled(false);
}

} // namespace tervano::students
