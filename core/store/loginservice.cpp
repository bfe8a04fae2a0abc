/*
 * LoginService::entra runs the login checks in a fixed order, and each refusal is thrown as
 * RecusaLogin naming the box at fault. Once every check passes, the writes run inside one
 * transaction, and the Session is returned only after the commit.
 */
#include "core/store/loginservice.h"

#include "core/texto.h"
#include "core/tfuncoes.h"
#include "db/transaction.h"

namespace tervano {

namespace {

// Marking the function noreturn lets each check simply call it, with no else branch after it.
[[noreturn]] void recusa(CampoLogin campo, const char* mensagem)
{
    throw RecusaLogin(campo, P(mensagem));
}

} // namespace

LoginService::LoginService(db::Database& db, TFuncoes& funcoes) : m_db(db), m_funcoes(funcoes), m_store(db) {}

Session LoginService::entra(const QString& login, const QString& senha, const QString& idSede)
{
    // The login is trimmed before the lookup. The password is only tested for blankness when
    // trimmed and is checked as typed.
    const QString nome = login.trimmed();
    if (nome.isEmpty())
        recusa(CampoLogin::Login, "Preencha o Login");
    // The user is looked up before the password is tested, so an unknown login is reported ahead
    // of an empty password.
    const std::optional<LoginStore::Usuario> usuario = m_store.usuarioPorLogin(nome);
    if (!usuario)
        recusa(CampoLogin::Login, "Login não encontrado no banco de dados");
    if (senha.trimmed().isEmpty())
        recusa(CampoLogin::Senha, "Preencha a Senha");
    if (idSede.isEmpty())
        recusa(CampoLogin::Sede, "Preencha a Sede");
    bool precisaHash = false;
    if (!LoginStore::senhaConfere(senha, usuario->senha, &precisaHash))
        recusa(CampoLogin::Login, "Acesso não permitido.");
    // Only the exact text "NÃO" blocks access; any other value counts as active.
    if (usuario->ativo == u"NÃO"_s)
        recusa(CampoLogin::Login, "Login inativo no sistema\n\nFavor contatar o administrador");
    if (!m_store.temAcessoNaSede(usuario->id, idSede))
        recusa(CampoLogin::Login, "Acesso não permitido para esse usuário nessa sede");

    Session sessao;
    sessao.AUXIdUsuarioLogado = usuario->id;
    sessao.AUXNomeUsuarioLogado = usuario->nome;
    sessao.AUXLoginUsuarioLogado = usuario->login;
    sessao.AUXIdSedeAtiva = idSede;
    // Every write from here on shares this transaction. A throw before the commit returns no
    // session.
    db::Transaction transacao(m_db);
    if (precisaHash)
        m_store.gravaHashSenha(usuario->id, senha);
    m_store.registraUltimoAcesso(usuario->id);
    // The line is written before anyone is let in: an access the log cannot record is no access.
    m_funcoes.PROGravaLog(nullptr, u"ACESSOU O SISTEMA"_s, usuario->id, true);
    m_store.carregaDadosSede(sessao);
    transacao.commit();
    return sessao;
}

} // namespace tervano
