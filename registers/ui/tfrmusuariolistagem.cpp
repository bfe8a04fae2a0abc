/*
 * Lists users by name, login and phones, keyed by id_usuario, with TFrmUsuarioCadastro as the edit
 * form. Listing, the deletion check and deletion all go to UsuarioStore.
 */
#include "registers/ui/tfrmusuariolistagem.h"

#include "core/texto.h"
#include "registers/ui/relatorioregistro.h"
#include "ui/base/contexto.h"
#include "ui/base/mensagem.h"
#include "ui/base/tfrmpadraocadastro.h"

namespace tervano::registers {

TFrmUsuarioListagem::TFrmUsuarioListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, u"TFrmUsuarioListagem"_s, u"Listagem de Usuários"_s,
                         {{u"NOME"_s, u"nome"_s, {}, 260},
                          {u"LOGIN"_s, u"login"_s, {}, 120},
                          {u"TELEFONE"_s, u"telefone"_s, {}, 130},
                          {u"CELULAR"_s, u"celular"_s, {}, 130}},
                         u"id_usuario"_s, u"TFrmUsuarioCadastro"_s, parent),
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
    // The name from the selected row goes to the store for its log line.
    m_store.exclui(chave, linha.value(u"nome"_s).toString());
}

void TFrmUsuarioListagem::imprimeListagem()
{
    // Prints every row the model currently holds, through imprimeLinhas.
    imprimeLinhas(contexto(), reports::Relatorio::Usuarios, modelo()->todasAsLinhas(), this);
}

} // namespace tervano::registers
