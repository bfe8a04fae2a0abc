/*
 * Lists locations by name, keyed by id_sede, with SQL and report text from SedeStore. New and edit
 * open TFrmSedeCadastro. Deletion is refused in podeExcluir for key "1" and for the session's
 * active location; otherwise the question warns that related data goes too, and the store deletes
 * with the row's name.
 */
#include "registers/tfrmsedelistagem.h"

#include "reports/engine/relatoriopadrao.h"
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

TFrmSedeListagem::TFrmSedeListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, P("TFrmSedeListagem"), P("Listagem de Sedes"), {{P("Nome da Sede"), P("nome"), {}, 420}},
                         P("id_sede"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao.AUXIdUsuarioLogado)
{
}

QString TFrmSedeListagem::sqlListagem(Modo modo) const
{
    return SedeStore::sqlListagem(modo == Modo::Pesquisa);
}

void TFrmSedeListagem::abreCadastro(const QString& operacao, const QString& chave)
{
    // A screen that is not a TFrmPadraoCadastro makes this do nothing; otherwise inicia runs
    // before fechaEntregando.
    auto* cadastro = qobject_cast<ui::TFrmPadraoCadastro*>(contexto().abreTela(P("TFrmSedeCadastro")));
    if (!cadastro)
        return;
    cadastro->inicia(operacao, chave);
    fechaEntregando();
}

bool TFrmSedeListagem::podeExcluir(const QString& chave)
{
    // Key "1" is never deletable from this list.
    if (chave == u"1") {
        ui::Mensagem::aviso(this, P("Você não pode excluir essa sede"));
        return false;
    }
    // The active location is compared as text with the row key, so the user must log into another
    // location first.
    if (chave == contexto().sessao.AUXIdSedeAtiva) {
        ui::Mensagem::aviso(this, P("Você não pode excluir a sede enquanto está utilizando a mesma\n\n"
                                    "Favor efetuar o login em outra sede para realizar a exclusão"));
        return false;
    }
    return true;
}

QString TFrmSedeListagem::perguntaExclusao() const
{
    return P("Você deseja excluir todos os dados relacionados à essa sede?\n\nEsta exclusão será irreversível !!");
}

void TFrmSedeListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    // The name passed to the store comes from the row's nome column.
    m_store.exclui(chave, linha.value(P("nome")).toString());
}

void TFrmSedeListagem::imprimeListagem()
{
    ui::Contexto& c = contexto();
    // The report runs its own SQL, without parameters, so it does not follow the list's search.
    reports::RelatorioPadrao::mostra(this, c.conexao, c.sessao, P("sedes"),
                                     reports::Dataset::fromSql(c.conexao, SedeStore::sqlRelatorio()));
}

} // namespace tervano::registers
