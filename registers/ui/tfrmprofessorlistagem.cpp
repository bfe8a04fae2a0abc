#include "registers/ui/tfrmprofessorlistagem.h"

#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/tfrmpadraocadastro.h"


namespace tervano::registers {

TFrmProfessorListagem::TFrmProfessorListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, P("TFrmProfessorListagem"), P("Listagem de Professores"),
                         {{P("NOME"), P("nome_professor"), {}, 340},
                          {P("TELEFONE"), P("telefone1"), {}, 130},
                          {P("CELULAR"), P("celular"), {}, 130}},
                         P("id_professor"), P("TFrmProfessorCadastro"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    modelo()->estilo = ui::LazyQueryModel::estiloInativos(P("ativo"));
}

db::Consulta TFrmProfessorListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmProfessorListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    m_store.exclui(chave, linha.value(P("nome_professor")).toString());
}

void TFrmProfessorListagem::imprimeListagem()
{
    ui::Contexto& c = contexto();
    reports::RelatorioPadrao::mostra(
        this, c.conexao, c.sessao, P("professores"),
        reports::Dataset::fromConsulta(c.conexao, m_store.relatorio()));
}

} // namespace tervano::registers
