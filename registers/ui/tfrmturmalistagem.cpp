#include "registers/ui/tfrmturmalistagem.h"

#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/tfrmpadraocadastro.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTableView>
#include <QTime>
#include <QVBoxLayout>

namespace tervano::registers {

TFrmTurmaListagem::TFrmTurmaListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, P("TFrmTurmaListagem"), P("Listagem de Turmas"),
                         {{P("TURMA"), P("nome_turma"), {}, 190},
                          {P("MODALIDADE"), P("nome_modalidade"), {}, 130},
                          {P("PROFESSOR"), P("nome_professor"), {}, 170},
                          {P("PERÍODO"), P("periodo"), {}, 70},
                          {P("INÍCIO"), P("hora_inicio"), &TFrmTurmaListagem::hora, 55},
                          {P("FIM"), P("hora_fim"), &TFrmTurmaListagem::hora, 55}},
                         P("id_turma"), P("TFrmTurmaCadastro"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    grade()->setMinimumWidth(700);
    auto* caixa = new QGroupBox(P("DIAS DE AULA :"), this);
    caixa->setObjectName(P("GbDiasDeAula"));
    auto* linha = new QHBoxLayout(caixa);
    const char* const nomes[] = {"ChkSeg", "ChkTer", "ChkQua", "ChkQui", "ChkSex", "ChkSab"};
    const char* const legendas[] = {"SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
    for (int i = 0; i < 6; ++i) {
        auto* dia = new QCheckBox(QString::fromLatin1(legendas[i]), caixa);
        dia->setObjectName(QString::fromLatin1(nomes[i]));
        // Shows the selected class; the user changes days on the edit screen.
        dia->setAttribute(Qt::WA_TransparentForMouseEvents);
        dia->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(dia);
        m_dias.append(dia);
    }
    linha->addStretch();
    layoutPrincipal()->insertWidget(layoutPrincipal()->count() - 1, caixa);
    connect(modelo(), &QAbstractItemModel::modelReset, this, &TFrmTurmaListagem::mostraDias);
    connect(grade()->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmTurmaListagem::mostraDias);
}

QString TFrmTurmaListagem::hora(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    const QTime t = valor.toTime();
    return t.isValid() ? t.toString(P("HH:mm")) : valor.toString().left(5);
}

void TFrmTurmaListagem::mostraDias()
{
    const QModelIndex atual = grade()->currentIndex();
    const QVariantMap linha = atual.isValid() ? modelo()->linha(atual.row()) : QVariantMap();
    for (int i = 0; i < 6; ++i)
        m_dias.at(i)->setChecked(!linha.value(TurmaStore::colunasDias().at(i)).toString().isEmpty());
}

db::Consulta TFrmTurmaListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmTurmaListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    m_store.exclui(chave, linha.value(P("nome_turma")).toString());
}

void TFrmTurmaListagem::imprimeListagem()
{
    // Exactly the rows the list shows, its search included.
    reports::Dataset linhas({P("NOME_TURMA"), P("NOME_MODALIDADE"), P("NOME_PROFESSOR"), P("PERIODO"), P("HORA_INICIO"),
                             P("HORA_FIM"), P("SEG"), P("TER"), P("QUA"), P("QUI"), P("SEX"), P("SAB")});
    for (const QVariantMap& l : modelo()->todasAsLinhas()) {
        QVector<QVariant> valores{l.value(P("nome_turma")), l.value(P("nome_modalidade")), l.value(P("nome_professor")),
                                  l.value(P("periodo")),   hora(l.value(P("hora_inicio"))), hora(l.value(P("hora_fim")))};
        for (const QString& dia : TurmaStore::colunasDias())
            valores.append(l.value(dia).toString());
        linhas.addRow(std::move(valores));
    }
    ui::Contexto& c = contexto();
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, P("turmas"), std::move(linhas));
}

} // namespace tervano::registers
