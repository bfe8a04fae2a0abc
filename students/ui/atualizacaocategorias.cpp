#include "students/ui/atualizacaocategorias.h"

#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/main/tfrmprincipal.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace tervano::students {

namespace {

// The main window keeps painting and its clock ticking; what the user clicks meanwhile waits
// for the run to end.
void atualizaJanela()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void aguardaUmSegundo()
{
    QEventLoop espera;
    QTimer::singleShot(1000, &espera, &QEventLoop::quit);
    espera.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

AtualizacaoCategorias* AtualizacaoCategorias::liga(ui::TFrmPrincipal& principal)
{
    auto* atualizacao = new AtualizacaoCategorias(principal);
    principal.verificaCategorias = [atualizacao](ui::TFrmPrincipal&) { atualizacao->verificaAoEntrar(); };
    principal.atualizaCategoriasAgora = [atualizacao](ui::TFrmPrincipal&) { atualizacao->atualizaAgora(); };
    return atualizacao;
}

AtualizacaoCategorias::AtualizacaoCategorias(ui::TFrmPrincipal& principal)
    : QObject(&principal), m_principal(principal), m_store(principal.contexto().conexao)
{
    setObjectName(P("AtualizacaoCategorias"));
}

void AtualizacaoCategorias::verificaAoEntrar()
{
    std::optional<QString> ultimoAno;
    if (!ui::protege(&m_principal, [&] { ultimoAno = m_store.anoDaUltimaAtualizacao(); }))
        return;
    if (AtualizacaoCategoriasStore::perguntaAoEntrar(ultimoAno, QDate::currentDate()))
        perguntaEExecuta(ultimoAno);
}

void AtualizacaoCategorias::atualizaAgora()
{
    std::optional<QString> ultimoAno;
    if (ui::protege(&m_principal, [&] { ultimoAno = m_store.anoDaUltimaAtualizacao(); }))
        perguntaEExecuta(ultimoAno);
}

void AtualizacaoCategorias::perguntaEExecuta(const std::optional<QString>& ultimoAno)
{
    if (!ui::Mensagem::confirma(&m_principal, P("Deseja atualizar as categorias dos alunos?\n"
                                                "O procedimento levará algum tempo para ser concluído")))
        return;
    m_principal.AUXFuncaoCategorias = AtualizacaoCategoriasStore::funcao(ultimoAno);
    executa();
}

void AtualizacaoCategorias::executa()
{
    QWidget* painel = m_principal.PnlAtualizacao();
    QProgressBar* barra = m_principal.PbAtualizacao();
    m_principal.LblStatus()->setText(P("Atualizando categorias..."));
    barra->setRange(0, 1);
    barra->setValue(0);
    painel->show();
    painel->repaint();
    m_principal.seguraNavegacao(true);
    const bool concluida = ui::protege(&m_principal, [&] {
        m_store.executa(m_principal.AUXFuncaoCategorias, QDate::currentDate(), [&](int feitos, int total) {
            barra->setRange(0, total);
            barra->setValue(feitos);
            atualizaJanela();
        });
    });
    // After a failure the whole run is undone and the parameter row untouched: the panel goes
    // and the question comes back at the next login.
    if (concluida) {
        barra->setValue(0);
        aguardaUmSegundo();
    }
    painel->hide();
    m_principal.seguraNavegacao(false);
    if (concluida)
        ui::Mensagem::aviso(&m_principal, P("Categorias atualizadas com sucesso!"));
}

} // namespace tervano::students
