#include "registers/ui/tfrmsedelistagem.h"

#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/mensagem.h"
#include "ui/base/tfrmpadraocadastro.h"

namespace tervano::registers {

TFrmSedeListagem::TFrmSedeListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, P("TFrmSedeListagem"), P("Listagem de Sedes"), {{P("Nome da Sede"), P("nome"), {}, 420}},
                         P("id_sede"), P("TFrmSedeCadastro"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
}

db::Consulta TFrmSedeListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmSedeListagem::confereExclusao(const QString& chave)
{
    m_store.confereExclusao(chave);
}

QString TFrmSedeListagem::perguntaExclusao() const
{
    return P("Você deseja excluir todos os dados relacionados à essa sede?\n\nEsta exclusão será irreversível !!");
}

void TFrmSedeListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    m_store.exclui(chave, linha.value(P("nome")).toString());
}

void TFrmSedeListagem::imprimeListagem()
{
    ui::Contexto& c = contexto();
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, P("sedes"),
                                     reports::Dataset::fromConsulta(c.conexao, m_store.relatorio()));
}

} // namespace tervano::registers
