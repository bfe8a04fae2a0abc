/*
 * Lists the members of the selected line-up and adds or removes them. Its entry row has a category
 * and then a student. Adding calls incluiMembro and removing calls excluiMembro, both keyed by the
 * master record from chaveMestre. The alter button is hidden and alterar does nothing. The student
 * lookup is filled by search, and Enter in the category narrows that search to students of the
 * category.
 */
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
                    {u"PnlAlunos"_s, u"DbGrdAluno"_s, u"BtnIncluirDet"_s, u"BtnAlterarDet"_s,
                     u"BtnExcluirDet"_s, u"&Incluir"_s, QString(), u"&Excluir"_s},
                    {{u"Aluno"_s, u"nome_aluno"_s, {}, 320}, {u"Categoria"_s, u"nome_categoria"_s, {}, 200}},
                    parent),
      m_store(store)
{
    // A member is removed and added again, never changed.
    findChild<QPushButton*>(u"BtnAlterarDet"_s)->hide();
    m_categoria = nomeado(new ui::LookupCombo(this), "DblCbCategoria");
    m_aluno = nomeado(new ui::LookupCombo(this), "DblCbAluno");
    for (ui::LookupCombo* c : {m_categoria, m_aluno})
        c->setMinimumWidth(300);
    // No mode name is given for alteration, so the entry row serves inclusion only.
    criaLinhaDeEntrada({u"IncluirDet"_s,
                        QString(),
                        u"BtnGravarDet"_s,
                        u"BtnCancelarDet"_s,
                        {{u"Categoria"_s, m_categoria}, {u"Aluno"_s, m_aluno}}});

    // Only categories that have a modality are offered.
    ui::protege(this, [this] { m_categoria->carrega(m_store.categoriasComModalidade()); });
    carregaAlunos({});
    mostra({});
}

// idCategoria is captured by value, so each later search uses the category set by the latest call.
// An empty id is what incluir passes for every student.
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
    m_categoria->defineChave(linha.value(u"id_categoria"_s).toString());
    // escolhe sets the student and its name directly, because the search-filled box may not hold
    // that student.
    m_aluno->escolhe(linha.value(u"id_aluno"_s).toString(), linha.value(u"nome_aluno"_s).toString());
}

void PainelMembrosEscalacao::incluir()
{
    // Every student again, until Enter in the category narrows them.
    carregaAlunos({});
    PainelDetalhe::incluir();
}

bool PainelMembrosEscalacao::enterEm(QWidget* controle)
{
    // Enter in the category is always consumed. It warns when the category is empty, and otherwise
    // it narrows the students and moves to the student box.
    if (controle == m_categoria || m_categoria->isAncestorOf(controle)) {
        if (m_categoria->vazio()) {
            ui::Mensagem::aviso(window(), u"Preencha a categoria"_s);
            m_categoria->setFocus();
            return true;
        }
        // Enter narrows the students to those enrolled in the category.
        carregaAlunos(m_categoria->chave());
        m_aluno->setFocus();
        return true;
    }
    if ((controle == m_aluno || m_aluno->isAncestorOf(controle)) && m_aluno->vazio()) {
        ui::Mensagem::aviso(window(), u"Preencha o aluno"_s);
        m_aluno->setFocus();
        return true;
    }
    return false;
}

std::function<void()> PainelMembrosEscalacao::leLinha(ModoLinha modo)
{
    Q_UNUSED(modo);
    // The master key and both lookup keys are read now, so the store call uses these values even
    // if the fields change before it runs. modo is ignored because members are only added.
    return [this, idEscalacao = chaveMestre(), aluno = m_aluno->chave(), categoria = m_categoria->chave()] {
        m_store.incluiMembro(idEscalacao, aluno, categoria);
    };
}

QWidget* PainelMembrosEscalacao::focoAposRecusa(ModoLinha modo) const
{
    Q_UNUSED(modo);
    // Focus returns to the category when it is empty, and otherwise to the student.
    return m_categoria->vazio() ? m_categoria : m_aluno;
}

void PainelMembrosEscalacao::excluiLinha(const QVariantMap& linha)
{
    // A member is identified by the line-up's key together with the student's id.
    m_store.excluiMembro(chaveMestre(), linha.value(u"id_aluno"_s).toString());
}

} // namespace tervano::events
