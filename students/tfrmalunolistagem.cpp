/*
 * Fits the standard listing screen to students: the constructor gives its columns, the key column
 * and the record screen to open, while the listing query and the deletion go to AlunoStore and
 * printing goes to the shared row printer.
 */
#include "students/tfrmalunolistagem.h"

#include "core/dates.h"
#include "core/texto.h"
#include "registers/relatorioregistro.h"
#include "ui/base/contexto.h"


namespace tervano::students {

TFrmAlunoListagem::TFrmAlunoListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, P("TFrmAlunoListagem"), P("Listagem de Alunos"),
                         {{P("NOME"), P("nome_aluno"), {}, 320},
                          {P("NASCIMENTO"), P("data_nascimento"), [](const QVariant& v) { return toScreenDate(v.toDate()); }, 100},
                          {P("TELEFONE"), P("telefone1"), {}, 120},
                          {P("CELULAR"), P("celular"), {}, 120},
                          {P("RESPONSÁVEL"), P("nome_responsavel"), {}, 240}},
                         P("id_aluno"), P("TFrmAlunoCadastro"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    // Row style is taken from the ativo column of each row.
    modelo()->estilo = ui::LazyQueryModel::estiloInativos(P("ativo"));
}

db::Consulta TFrmAlunoListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmAlunoListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    // The student's name from the chosen row goes along with the key to the store's deletion.
    m_store.exclui(chave, linha.value(P("nome_aluno")).toString());
}

void TFrmAlunoListagem::imprimeListagem()
{
    // Prints the model's rows under the report name "alunos".
    registers::imprimeLinhas(contexto(), P("alunos"), modelo()->todasAsLinhas(), this);
}

} // namespace tervano::students
