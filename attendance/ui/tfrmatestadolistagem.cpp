#include "attendance/ui/tfrmatestadolistagem.h"

#include "core/dates.h"
#include "core/texto.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/contexto.h"

#include <QTableView>

namespace tervano::attendance {

namespace {

QString dataColuna(const QVariant& v)
{
    return toScreenDate(v.toDate());
}

} // namespace

TFrmAtestadoListagem::TFrmAtestadoListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, P("TFrmAtestadoListagem"), P("Listagem de Atestados"),
                         {{P("NOME DO ALUNO"), P("nome_aluno"), {}, 400},
                          {P("DATA INICIAL"), P("data_inicial"), &dataColuna, 120, Qt::AlignCenter},
                          {P("DATA FINAL"), P("data_final"), &dataColuna, 120, Qt::AlignCenter}},
                         P("id_atestado"), P("TFrmAtestadoCadastro"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    grade()->setMinimumWidth(680);
}

db::Consulta TFrmAtestadoListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmAtestadoListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    Q_UNUSED(linha);
    m_store.exclui(chave);
}

void TFrmAtestadoListagem::imprimeListagem()
{
    ui::Contexto& c = contexto();
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, P("atestados"),
                                     reports::Dataset::fromConsulta(c.conexao, modelo()->consulta()));
}

} // namespace tervano::attendance
