#include "attendance/ui/tfrmalunosausentes.h"

#include "core/dates.h"
#include "core/settingsfile.h"
#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/nomeado.h"
#include "ui/main/tfrmprincipal.h"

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
    const int n = contexto.ini.value(P("CHAMADA"), P("DIAS_AUSENCIA")).trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 365 ? n : AusentesStore::kDiasPadrao;
}

void TFrmAlunosAusentes::liga(ui::TFrmPrincipal& principal)
{
    principal.contaAlunosAusentes = [](ui::TFrmPrincipal& p) -> ui::TFrmPrincipal::ContagemAusentes {
        ui::Contexto& c = p.contexto();
        // Taken now, on the window's thread: the count runs elsewhere, with its own connection.
        return [sessao = c.sessao, n = dias(c), hoje = QDate::currentDate()](db::Database& conexao) {
            return AusentesStore(conexao, sessao).quantidade(n, hoje);
        };
    };
}

TFrmAlunosAusentes::TFrmAlunosAusentes(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.sessao)
{
    setObjectName(P("TFrmAlunosAusentes"));
    setWindowTitle(P("Alunos Ausentes"));
    const int n = dias(contexto);
    m_titulo = nomeado(new QLabel(P("Alunos sem presença na chamada nos últimos %1 dias, com turma que teve aula").arg(n),
                                  this),
                       "LblTitulo");
    m_lista = nomeado(new QTreeWidget(this), "LvDados");
    m_lista->setRootIsDecorated(false);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setHeaderLabels({P("Aluno"), P("Turma"), P("Última presença"), P("Celular do responsável")});
    m_lista->setColumnWidth(0, 280);
    m_lista->setColumnWidth(1, 220);
    m_lista->setColumnWidth(2, 120);
    m_lista->setMinimumSize(820, 360);
    m_imprimir = nomeado(new QPushButton(P("&Imprimir"), this), "BtnImprimir");
    m_sair = nomeado(new QPushButton(P("&Sair"), this), "BtnSair");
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
            const QDate ultima = d.value(i, P("ULTIMA_PRESENCA")).toDate();
            auto* item = new QTreeWidgetItem(m_lista, {d.value(i, P("NOME_ALUNO")).toString(), d.value(i, P("TURMAS")).toString(),
                                                       ultima.isValid() ? toScreenDate(ultima) : P("nunca"),
                                                       d.value(i, P("CELULAR_RESPONSAVEL")).toString()});
            item->setTextAlignment(2, Qt::AlignCenter);
        }
    });
    m_imprimir->setEnabled(m_lista->topLevelItemCount() > 0);
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmAlunosAusentes::imprimir);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmAlunosAusentes::imprimir()
{
    const int n = dias(m_contexto);
    ui::protege(this, [&] {
        reports::RelatorioPadrao::mostra(
            this, m_contexto.conexao, m_contexto.sessao, P("alunosausentes"),
            reports::Dataset::fromConsulta(m_contexto.conexao, m_store.lista(n, QDate::currentDate())),
            {{P("dias"), QString::number(n)}});
    });
}

} // namespace tervano::attendance
