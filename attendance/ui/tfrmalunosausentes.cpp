/*
 * Lists the active students absent from roll call over a configurable number of days, and feeds
 * the dashboard tile with their count. dias reads and bounds the setting. The constructor fills
 * the grid from AusentesStore on the screen's connection, and imprimir runs the same query again
 * for the report preview. liga registers a tile whose count runs in the background on its own
 * connection, using only values captured on the window's thread.
 */
#include "attendance/ui/tfrmalunosausentes.h"

#include "core/dates.h"
#include "core/settingsfile.h"
#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/nomeado.h"
#include "ui/base/painelresumo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tervano::attendance {

using ui::nomeado;

int TFrmAlunosAusentes::dias(const ui::Contexto& contexto)
{
    bool ok = false;
    // For example, " 30 " trims to "30" and is kept, while "abc", "0" or "400" fall back to
    // kDiasPadrao.
    const int n = contexto.ini.value(u"CHAMADA"_s, u"DIAS_AUSENCIA"_s).trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 365 ? n : AusentesStore::kDiasPadrao;
}

void TFrmAlunosAusentes::liga(ui::PainelResumo& painel)
{
    ui::BlocoPainel bloco;
    bloco.linhas = {{u"Alunos ausentes:"_s, u"BtnAlunosAusentes"_s}};
    bloco.conta = [](ui::Contexto& c) -> ui::BlocoPainel::Contagem {
        // Taken now, on the window's thread: the count runs elsewhere, with its own connection.
        return [sessao = c.sessao, n = dias(c), hoje = QDate::currentDate()](db::Database& conexao) {
            return QStringList{QString::number(AusentesStore(conexao, sessao).quantidade(n, hoje))};
        };
    };
    bloco.abre = u"TFrmAlunosAusentes"_s;
    bloco.dica = u"Abre a lista dos alunos ausentes"_s;
    bloco.ocultoSemValor = true;
    painel.registra(std::move(bloco));
}

TFrmAlunosAusentes::TFrmAlunosAusentes(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.sessao)
{
    setObjectName(u"TFrmAlunosAusentes"_s);
    setWindowTitle(u"Alunos Ausentes"_s);
    // n is read once for both the title and the grid, so they agree; imprimir reads the setting
    // again.
    const int n = dias(contexto);
    m_titulo = nomeado(
        new QLabel(u"Alunos sem presença na chamada nos últimos %1 dias, com turma que teve aula"_s.arg(n),
                   this),
        "LblTitulo");
    m_lista = nomeado(new QTreeWidget(this), "LvDados");
    m_lista->setRootIsDecorated(false);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setHeaderLabels({u"Aluno"_s, u"Turma"_s, u"Última presença"_s, u"Celular do responsável"_s});
    m_lista->setColumnWidth(0, 280);
    m_lista->setColumnWidth(1, 220);
    m_lista->setColumnWidth(2, 120);
    m_lista->setMinimumSize(820, 360);
    m_imprimir = nomeado(new QPushButton(u"&Imprimir"_s, this), "BtnImprimir");
    m_sair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_imprimir);
    botoes->addWidget(m_sair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titulo);
    layout->addWidget(m_lista, 1);
    layout->addLayout(botoes);

    ui::protege(this, [&] {
        const reports::Dataset d =
            reports::Dataset::fromConsulta(contexto.conexao, m_store.lista(n, QDate::currentDate()));
        for (int i = 0; i < d.rowCount(); ++i) {
            // A student who was never present has no last date, and the invalid QDate shows as
            // "nunca".
            const QDate ultima = d.value(i, u"ULTIMA_PRESENCA"_s).toDate();
            auto* item = new QTreeWidgetItem(m_lista, {d.value(i, u"NOME_ALUNO"_s).toString(),
                                                       d.value(i, u"TURMAS"_s).toString(),
                                                       ultima.isValid() ? toScreenDate(ultima) : u"nunca"_s,
                                                       d.value(i, u"CELULAR_RESPONSAVEL"_s).toString()});
            // Only the last-presence column is centred.
            item->setTextAlignment(2, Qt::AlignCenter);
        }
    });
    // With an empty grid printing is disabled; imprimir itself does not check for rows.
    m_imprimir->setEnabled(m_lista->topLevelItemCount() > 0);
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmAlunosAusentes::imprimir);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmAlunosAusentes::imprimir()
{
    const int n = dias(m_contexto);
    ui::protege(this, [&] {
        // The report queries again with today's date instead of reusing the grid, so it can differ
        // from the screen if the data changed or the screen stayed open past midnight.
        reports::RelatorioPadrao::mostra(
            this, m_contexto.conexao, m_contexto.sessao, reports::Relatorio::AlunosAusentes,
            reports::Dataset::fromConsulta(m_contexto.conexao, m_store.lista(n, QDate::currentDate())),
            {{u"dias"_s, QString::number(n)}});
    });
}

} // namespace tervano::attendance
