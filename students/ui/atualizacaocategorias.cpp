/*
 * Wires the category update into the background job service and runs it. liga creates the instance
 * as a child of the service and registers the window action and, optionally, the after-login
 * check. Both entry points read the year of the last update on the main connection; only the check
 * passes it through perguntaAoEntrar first. After confirmation, AUXFuncaoCategorias is set from
 * that year and executa hands the service a task whose body builds its own store on the connection
 * it receives.
 */
#include "students/ui/atualizacaocategorias.h"

#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/tarefasemfundo.h"

namespace tervano::students {

AtualizacaoCategorias* AtualizacaoCategorias::liga(ui::Contexto& contexto, ui::TarefasEmFundo& tarefas,
                                                   const QString& acao, bool perguntaAoEntrar)
{
    auto* atualizacao = new AtualizacaoCategorias(contexto, tarefas);
    // The lambdas hold a raw pointer; the instance is parented to the service, so it is deleted
    // together with the service that stores them.
    tarefas.defineAcao(acao, [atualizacao] { atualizacao->atualizaAgora(); });
    if (perguntaAoEntrar)
        tarefas.aposEntrar([atualizacao] { atualizacao->verificaAoEntrar(); });
    return atualizacao;
}

AtualizacaoCategorias::AtualizacaoCategorias(ui::Contexto& contexto, ui::TarefasEmFundo& tarefas)
    : QObject(&tarefas), m_tarefas(tarefas), m_store(contexto.conexao)
{
    setObjectName(u"AtualizacaoCategorias"_s);
}

void AtualizacaoCategorias::verificaAoEntrar()
{
    std::optional<QString> ultimoAno;
    // A failed read is reported and the check ends without asking.
    if (!ui::protege(m_tarefas.janela(), [&] { ultimoAno = m_store.anoDaUltimaAtualizacao(); }))
        return;
    if (AtualizacaoCategoriasStore::perguntaAoEntrar(ultimoAno, QDate::currentDate()))
        perguntaEExecuta(ultimoAno);
}

void AtualizacaoCategorias::atualizaAgora()
{
    std::optional<QString> ultimoAno;
    if (ui::protege(m_tarefas.janela(), [&] { ultimoAno = m_store.anoDaUltimaAtualizacao(); }))
        perguntaEExecuta(ultimoAno);
}

void AtualizacaoCategorias::perguntaEExecuta(const std::optional<QString>& ultimoAno)
{
    if (!ui::Mensagem::confirma(m_tarefas.janela(), u"Deseja atualizar as categorias dos alunos?\n"
                                                    "O procedimento levará algum tempo para ser concluído"_s))
        return;
    // Set only after the user confirms, from the year just read, so a refused question leaves the
    // previous value.
    AUXFuncaoCategorias = AtualizacaoCategoriasStore::funcao(ultimoAno);
    executa();
}

void AtualizacaoCategorias::executa()
{
    ui::TarefaEmFundo tarefa;
    tarefa.status = u"Atualizando categorias..."_s;
    // The task copies what it needs at launch (the function choice, today's date and the slice
    // size), so its body touches neither this object nor its store.
    tarefa.executa = [funcao = AUXFuncaoCategorias, hoje = QDate::currentDate(),
                      porPasso = m_store.alunosPorPasso](db::Database& conexao,
                                                         const ui::TarefaEmFundo::Andamento& andamento) {
        AtualizacaoCategoriasStore store(conexao);
        store.alunosPorPasso = porPasso;
        store.executa(funcao, hoje, andamento);
    };
    // After a failure the whole run is undone and the parameter row untouched: the service
    // shows why, the panel goes and the question comes back at the next login.
    tarefa.concluida = [this] {
        ui::Mensagem::aviso(m_tarefas.janela(), u"Categorias atualizadas com sucesso!"_s);
    };
    m_tarefas.inicia(std::move(tarefa));
}

} // namespace tervano::students
