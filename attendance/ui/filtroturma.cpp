/*
 * Builds the class filter shared by the roll-call screens, creating its widgets as children of the
 * given screen. The location's classes are loaded into the look-up once, and the grid is set to
 * whole-row, non-editable selection. Layout and signal wiring are left to the caller.
 */
#include "attendance/ui/filtroturma.h"

#include "attendance/store/diasdaturmastore.h"
#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/nomeado.h"

#include <QPushButton>
#include <QTreeWidget>

namespace tervano::attendance {

using ui::nomeado;

FiltroTurma criaFiltroTurma(QWidget* tela, ui::Contexto& contexto, int largura)
{
    FiltroTurma f;
    f.turma = nomeado(new ui::LookupCombo(tela), "DblCbTurma");
    f.turma->permiteLimparComF12(true);
    f.turma->setMinimumWidth(largura);
    ui::protege(tela,
                [&] { f.turma->carrega(DiasDaTurmaStore::turmasDaSede(contexto.conexao, contexto.sessao)); });
    f.pesquisar = nomeado(new QPushButton(u"Pesquisar"_s, tela), "BtnPesquisar");
    f.limpar = nomeado(new QPushButton(u"Limpar"_s, tela), "BtnLimpar");
    f.lista = nomeado(new QTreeWidget(tela), "LvDados");
    f.lista->setRootIsDecorated(false);
    f.lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    f.lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return f;
}

} // namespace tervano::attendance
