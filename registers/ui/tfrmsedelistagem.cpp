/*
 * Sets up the generic list screen for locations with a single name column. Listing, the pre-delete
 * check, deletion and printing all go to SedeStore. The screen also replaces the delete
 * confirmation text, which warns that related data goes with the location.
 */
#include "registers/ui/tfrmsedelistagem.h"

#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/mensagem.h"
#include "ui/base/tfrmpadraocadastro.h"

namespace tervano::registers {

TFrmSedeListagem::TFrmSedeListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, u"TFrmSedeListagem"_s, u"Listagem de Sedes"_s,
                         {{u"Nome da Sede"_s, u"nome"_s, {}, 420}}, u"id_sede"_s, u"TFrmSedeCadastro"_s,
                         parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
}

db::Consulta TFrmSedeListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmSedeListagem::confereExclusao(const QString& chave)
{
    // Runs the store's pre-delete check with the chosen key.
    m_store.confereExclusao(chave);
}

QString TFrmSedeListagem::perguntaExclusao() const
{
    return u"Você deseja excluir todos os dados relacionados à essa sede?\n\nEsta exclusão será irreversível !!"_s;
}

void TFrmSedeListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    // The name read from the row's nome column is sent along with the key.
    m_store.exclui(chave, linha.value(u"nome"_s).toString());
}

void TFrmSedeListagem::imprimeListagem()
{
    ui::Contexto& c = contexto();
    // relatorio() takes no search text, so the report runs the store's own statement rather than
    // using the grid's filtered rows.
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, reports::Relatorio::Sedes,
                                     reports::Dataset::fromConsulta(c.conexao, m_store.relatorio()));
}

} // namespace tervano::registers
