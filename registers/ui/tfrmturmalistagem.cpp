/*
 * Lists the classes in a grid whose start and end times are formatted by hora. Below the grid, six
 * read-only weekday boxes follow the selected row. mostraDias refreshes those boxes whenever the
 * model resets or the current row moves, reading the day columns named by TurmaStore::colunasDias.
 * Listing, deletion and printing go to TurmaStore and the report engine, and TFrmTurmaCadastro is
 * named as the edit form.
 */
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
    : TFrmPadraoListagem(contexto, u"TFrmTurmaListagem"_s, u"Listagem de Turmas"_s,
                         {{u"TURMA"_s, u"nome_turma"_s, {}, 190},
                          {u"MODALIDADE"_s, u"nome_modalidade"_s, {}, 130},
                          {u"PROFESSOR"_s, u"nome_professor"_s, {}, 170},
                          {u"PERÍODO"_s, u"periodo"_s, {}, 70},
                          {u"INÍCIO"_s, u"hora_inicio"_s, &TFrmTurmaListagem::hora, 55},
                          {u"FIM"_s, u"hora_fim"_s, &TFrmTurmaListagem::hora, 55}},
                         u"id_turma"_s, u"TFrmTurmaCadastro"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    grade()->setMinimumWidth(700);
    auto* caixa = new QGroupBox(u"DIAS DE AULA :"_s, this);
    caixa->setObjectName(u"GbDiasDeAula"_s);
    auto* linha = new QHBoxLayout(caixa);
    const char* const nomes[] = {"ChkSeg", "ChkTer", "ChkQua", "ChkQui", "ChkSex", "ChkSab"};
    const char* const legendas[] = {"SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
    for (int i = 0; i < 6; ++i) {
        auto* dia = new QCheckBox(QString::fromLatin1(legendas[i]), caixa);
        dia->setObjectName(QString::fromLatin1(nomes[i]));
        // Shows the selected class; the user changes days on the edit screen.
        dia->setAttribute(Qt::WA_TransparentForMouseEvents);
        // No focus, together with the mouse transparency above, means the keyboard cannot toggle
        // the boxes either.
        dia->setFocusPolicy(Qt::NoFocus);
        linha->addWidget(dia);
        m_dias.append(dia);
    }
    linha->addStretch();
    // The box is inserted just before the last item of the main layout, so it sits above whatever
    // the base form placed last.
    layoutPrincipal()->insertWidget(layoutPrincipal()->count() - 1, caixa);
    // Without the reset hook, the boxes would keep showing a row from before the reload; the row
    // hook covers plain navigation.
    connect(modelo(), &QAbstractItemModel::modelReset, this, &TFrmTurmaListagem::mostraDias);
    connect(grade()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmTurmaListagem::mostraDias);
}

// A null value gives an empty cell. A value that converts to a valid QTime is formatted. Any other
// value keeps the first five characters of its text, so "08:30:00" shows as "08:30".
QString TFrmTurmaListagem::hora(const QVariant& valor)
{
    if (valor.isNull())
        return {};
    const QTime t = valor.toTime();
    return t.isValid() ? t.toString(u"HH:mm"_s) : valor.toString().left(5);
}

void TFrmTurmaListagem::mostraDias()
{
    const QModelIndex atual = grade()->currentIndex();
    // With no current row the map is empty, and every box ends up unchecked.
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
    m_store.exclui(chave, linha.value(u"nome_turma"_s).toString());
}

void TFrmTurmaListagem::imprimeListagem()
{
    // Exactly the rows the list shows, its search included.
    reports::Dataset linhas({u"NOME_TURMA"_s, u"NOME_MODALIDADE"_s, u"NOME_PROFESSOR"_s, u"PERIODO"_s,
                             u"HORA_INICIO"_s, u"HORA_FIM"_s, u"SEG"_s, u"TER"_s, u"QUA"_s, u"QUI"_s,
                             u"SEX"_s, u"SAB"_s});
    for (const QVariantMap& l : modelo()->todasAsLinhas()) {
        // Each row gets six field values in the header's order and then the six day columns as
        // text, which makes twelve values for the twelve columns.
        QVector<QVariant> valores{l.value(u"nome_turma"_s),        l.value(u"nome_modalidade"_s),
                                  l.value(u"nome_professor"_s),    l.value(u"periodo"_s),
                                  hora(l.value(u"hora_inicio"_s)), hora(l.value(u"hora_fim"_s))};
        for (const QString& dia : TurmaStore::colunasDias())
            valores.append(l.value(dia).toString());
        linhas.addRow(std::move(valores));
    }
    ui::Contexto& c = contexto();
    // The dataset is moved into the report, so it is not used after this call.
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, reports::Relatorio::Turmas,
                                     std::move(linhas));
}

} // namespace tervano::registers
