#include "registers/ui/tfrmusuariolistagem.h"

#include "core/texto.h"
#include "registers/ui/relatorioregistro.h"
#include "ui/base/contexto.h"
#include "ui/base/mensagem.h"
#include "ui/base/tfrmpadraocadastro.h"

namespace tervano::registers {

TFrmUsuarioListagem::TFrmUsuarioListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, P("TFrmUsuarioListagem"), P("Listagem de Usuários"),
                         {{P("NOME"), P("nome"), {}, 260}, {P("LOGIN"), P("login"), {}, 120},
                          {P("TELEFONE"), P("telefone"), {}, 130}, {P("CELULAR"), P("celular"), {}, 130}},
                         P("id_usuario"), P("TFrmUsuarioCadastro"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao.AUXIdUsuarioLogado)
{
}

db::Consulta TFrmUsuarioListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

void TFrmUsuarioListagem::confereExclusao(const QString& chave)
{
    m_store.confereExclusao(chave);
}

void TFrmUsuarioListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    m_store.exclui(chave, linha.value(P("nome")).toString());
}

void TFrmUsuarioListagem::imprimeListagem()
{
    imprimeLinhas(contexto(), P("usuarios"), modelo()->todasAsLinhas(), this);
}

} // namespace tervano::registers
