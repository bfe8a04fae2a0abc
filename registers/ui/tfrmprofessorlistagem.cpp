/*
 * Sets up the generic list screen for instructors and connects ProfessorStore to its three hooks.
 * The base asks consultaListagem for the statement to show, passes the chosen row's key and values
 * to excluiRegistro, and calls imprimeListagem for the report.
 */
#include "registers/ui/tfrmprofessorlistagem.h"

#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"
#include "ui/base/tfrmpadraocadastro.h"

namespace tervano::registers {

// Each column is a title, the row field it shows, an empty formatter and a pixel width.
// id_professor is the row key, and TFrmProfessorCadastro names the edit screen the list belongs
// to.
TFrmProfessorListagem::TFrmProfessorListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, u"TFrmProfessorListagem"_s, u"Listagem de Professores"_s,
                         {{u"NOME"_s, u"nome_professor"_s, {}, 340},
                          {u"TELEFONE"_s, u"telefone1"_s, {}, 130},
                          {u"CELULAR"_s, u"celular"_s, {}, 130}},
                         u"id_professor"_s, u"TFrmProfessorCadastro"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    // The grid styles each row by its ativo column.
    modelo()->estilo = ui::LazyQueryModel::estiloInativos(u"ativo"_s);
}

db::Consulta TFrmProfessorListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmProfessorListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    // The name is sent along with the key and comes from the picked row. If the row has no
    // nome_professor, the name is an empty string.
    m_store.exclui(chave, linha.value(u"nome_professor"_s).toString());
}

void TFrmProfessorListagem::imprimeListagem()
{
    ui::Contexto& c = contexto();
    // relatorio() takes no search text, so the printed report comes from the store's own statement
    // and does not follow the grid's filter.
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, reports::Relatorio::Professores,
                                     reports::Dataset::fromConsulta(c.conexao, m_store.relatorio()));
}

} // namespace tervano::registers
