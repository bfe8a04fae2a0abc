/*
 * Lists users by name, login and phones, keyed by id_usuario. New and edit open
 * TFrmUsuarioCadastro. podeExcluir refuses the logged-in user and key "1" before the store deletes
 * with the row's name, and printing uses the rows already in the model.
 */
#include "registers/tfrmusuariolistagem.h"

#include "registers/relatorioregistro.h"
#include "ui/base/contexto.h"
#include "ui/base/mensagem.h"
#include "ui/base/tfrmpadraocadastro.h"

namespace tervano::registers {

namespace {

QString P(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace

TFrmUsuarioListagem::TFrmUsuarioListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, P("TFrmUsuarioListagem"), P("Listagem de Usuários"),
                         {{P("NOME"), P("nome"), {}, 260}, {P("LOGIN"), P("login"), {}, 120},
                          {P("TELEFONE"), P("telefone"), {}, 130}, {P("CELULAR"), P("celular"), {}, 130}},
                         P("id_usuario"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao.AUXIdUsuarioLogado)
{
}

QString TFrmUsuarioListagem::sqlListagem(Modo modo) const
{
    return UsuarioStore::sqlListagem(modo == Modo::Pesquisa);
}

void TFrmUsuarioListagem::abreCadastro(const QString& operacao, const QString& chave)
{
    // A screen that is not a TFrmPadraoCadastro makes this do nothing; otherwise inicia runs
    // before fechaEntregando.
    auto* cadastro = qobject_cast<ui::TFrmPadraoCadastro*>(contexto().abreTela(P("TFrmUsuarioCadastro")));
    if (!cadastro)
        return;
    cadastro->inicia(operacao, chave);
    fechaEntregando();
}

bool TFrmUsuarioListagem::podeExcluir(const QString& chave)
{
    // The logged-in user is checked first, so for key "1" while logged in as it, the own-user
    // message shows.
    if (chave == contexto().sessao.AUXIdUsuarioLogado) {
        ui::Mensagem::aviso(this, P("Você não pode excluir seu próprio usuário"));
        return false;
    }
    if (chave == u"1") {
        ui::Mensagem::aviso(this, P("Você não pode excluir esse usuário"));
        return false;
    }
    return true;
}

void TFrmUsuarioListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    m_store.exclui(chave, linha.value(P("nome")).toString());
}

void TFrmUsuarioListagem::imprimeListagem()
{
    // The report prints every row the model holds, so it follows the current search.
    imprimeLinhas(contexto(), P("usuarios"), modelo()->todasAsLinhas(), this);
}

} // namespace tervano::registers
