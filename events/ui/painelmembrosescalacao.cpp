#include "events/ui/painelmembrosescalacao.h"

#include "core/texto.h"
#include "events/store/escalacaostore.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QPushButton>

namespace tervano::events {

using ui::nomeado;

PainelMembrosEscalacao::PainelMembrosEscalacao(ui::Contexto& contexto, EscalacaoStore& store, QWidget* parent)
    : PainelDetalhe(contexto.conexao,
                    {P("PnlAlunos"), P("DbGrdAluno"), P("BtnIncluirDet"), P("BtnAlterarDet"), P("BtnExcluirDet"),
                     P("&Incluir"), QString(), P("&Excluir")},
                    {{P("Aluno"), P("nome_aluno"), {}, 320}, {P("Categoria"), P("nome_categoria"), {}, 200}}, parent),
      m_store(store)
{
    // A member is removed and added again, never changed.
    findChild<QPushButton*>(P("BtnAlterarDet"))->hide();
    m_categoria = nomeado(new ui::LookupCombo(this), "DblCbCategoria");
    m_aluno = nomeado(new ui::LookupCombo(this), "DblCbAluno");
    for (ui::LookupCombo* c : {m_categoria, m_aluno})
        c->setMinimumWidth(300);
    criaLinhaDeEntrada({P("IncluirDet"), QString(), P("BtnGravarDet"), P("BtnCancelarDet"),
                        {{P("Categoria"), m_categoria}, {P("Aluno"), m_aluno}}});

    ui::protege(this, [this] { m_categoria->carrega(m_store.categoriasComModalidade()); });
    carregaAlunos({});
    mostra({});
}

void PainelMembrosEscalacao::carregaAlunos(const QString& idCategoria)
{
    // The location's students can be 100,000: the box holds those whose name matches.
    m_aluno->carregaPorPesquisa([this, idCategoria](const QString& digitado, int limite) {
        return m_store.alunos(idCategoria, digitado, limite);
    });
}

db::Consulta PainelMembrosEscalacao::consulta(const QString& idEscalacao) const
{
    return m_store.membros(idEscalacao);
}

void PainelMembrosEscalacao::linhaSelecionada(const QVariantMap& linha)
{
    m_categoria->defineChave(linha.value(P("id_categoria")).toString());
    m_aluno->escolhe(linha.value(P("id_aluno")).toString(), linha.value(P("nome_aluno")).toString());
}

void PainelMembrosEscalacao::incluir()
{
    // Every student again, until Enter in the category narrows them.
    carregaAlunos({});
    PainelDetalhe::incluir();
}

bool PainelMembrosEscalacao::enterEm(QWidget* controle)
{
    if (controle == m_categoria || m_categoria->isAncestorOf(controle)) {
        if (m_categoria->vazio()) {
            ui::Mensagem::aviso(window(), P("Preencha a categoria"));
            m_categoria->setFocus();
            return true;
        }
        // Enter narrows the students to those enrolled in the category.
        carregaAlunos(m_categoria->chave());
        m_aluno->setFocus();
        return true;
    }
    if ((controle == m_aluno || m_aluno->isAncestorOf(controle)) && m_aluno->vazio()) {
        ui::Mensagem::aviso(window(), P("Preencha o aluno"));
        m_aluno->setFocus();
        return true;
    }
    return false;
}

std::function<void()> PainelMembrosEscalacao::leLinha(ModoLinha modo)
{
    Q_UNUSED(modo);
    return [this, idEscalacao = chaveMestre(), aluno = m_aluno->chave(), categoria = m_categoria->chave()] {
        m_store.incluiMembro(idEscalacao, aluno, categoria);
    };
}

QWidget* PainelMembrosEscalacao::focoAposRecusa(ModoLinha modo) const
{
    Q_UNUSED(modo);
    return m_categoria->vazio() ? m_categoria : m_aluno;
}

void PainelMembrosEscalacao::excluiLinha(const QVariantMap& linha)
{
    m_store.excluiMembro(chaveMestre(), linha.value(P("id_aluno")).toString());
}

} // namespace tervano::events
