/*
 * Keeps the query and delete callbacks beside the base panel's state; the header's overrides
 * forward the base hooks to them.
 */
#include "students/ui/paineldetalhealuno.h"

namespace tervano::students {

PainelDetalheAluno::PainelDetalheAluno(db::Database& conexao, const Nomes& nomes,
                                       QList<ui::ColunaGrade> colunas, Consulta consulta, Exclui exclui,
                                       QWidget* parent)
    : PainelDetalhe(conexao, nomes, std::move(colunas), parent), m_consulta(std::move(consulta)),
      m_exclui(std::move(exclui))
{
}

} // namespace tervano::students
