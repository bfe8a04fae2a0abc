/*
 * Shows a team's members in a grid and runs a one-mode entry row for adding a member. A category
 * is picked first, and Enter on it reloads the student box with that category's students.
 * PainelDetalhe calls the overrides: incluir opens the row, and linhaSelecionada mirrors the
 * selected member into the boxes. excluiLinha removes a member. Each save or removal goes to
 * EscalacaoStore with the team key from chaveMestre().
 */
#include "events/painelmembrosescalacao.h"

#include "core/texto.h"
#include "events/escalacaostore.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace tervano::events {

using ui::nomeado;

// The third button caption is empty because the change button is hidden below. Each column spec
// gives a header, a query field and a width.
PainelMembrosEscalacao::PainelMembrosEscalacao(ui::Contexto& contexto, EscalacaoStore& store, QWidget* parent)
    : PainelDetalhe(contexto.conexao,
                    {P("PnlAlunos"), P("DbGrdAluno"), P("BtnIncluirDet"), P("BtnAlterarDet"), P("BtnExcluirDet"),
                     P("&Incluir"), QString(), P("&Excluir")},
                    {{P("Aluno"), P("nome_aluno"), {}, 320}, {P("Categoria"), P("nome_categoria"), {}, 200}}, parent),
      m_store(store)
{
    // A member is removed and added again, never changed.
    findChild<QPushButton*>(P("BtnAlterarDet"))->hide();
    auto* editor = new QHBoxLayout;
    auto* campos = new QFormLayout;
    m_categoria = nomeado(new ui::LookupCombo(this), "DblCbCategoria");
    m_aluno = nomeado(new ui::LookupCombo(this), "DblCbAluno");
    for (ui::LookupCombo* c : {m_categoria, m_aluno})
        c->setMinimumWidth(300);
    campos->addRow(P("Categoria"), m_categoria);
    campos->addRow(P("Aluno"), m_aluno);
    editor->addLayout(campos, 1);
    m_gravar = nomeado(new QPushButton(P("Gravar"), this), "BtnGravarDet");
    m_cancelar = nomeado(new QPushButton(P("Cancelar"), this), "BtnCancelarDet");
    editor->addWidget(m_gravar);
    editor->addWidget(m_cancelar);
    layoutPainel()->addLayout(editor);

    // Categories are loaded once, here; later only the student box is reloaded, by carregaAlunos.
    ui::protege(this, [this] { m_categoria->carrega(m_store.categoriasComModalidade()); });
    // The first load passes an empty category id. enterEm later passes the chosen category's key.
    carregaAlunos({});
    connect(m_gravar, &QPushButton::clicked, this, &PainelMembrosEscalacao::gravar);
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        if (editando())
            encerra();
    });
    // Starts with no team, so the grid is empty and the editor disabled and cleared.
    mostraEscalacao({});
}

// The lambda captures the category id by value. Every search the box runs afterwards uses that
// category until the next call replaces the loader.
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

void PainelMembrosEscalacao::limpaEditor()
{
    m_categoria->limpa();
    m_aluno->limpa();
}

void PainelMembrosEscalacao::habilitaEditor(bool habilitado)
{
    for (QWidget* w : std::initializer_list<QWidget*>{m_categoria, m_aluno, m_gravar, m_cancelar})
        w->setEnabled(habilitado);
}

// Disables the editor before reloading. With no rows, nothing would replace the previous team's
// member shown in the boxes, so they are cleared.
void PainelMembrosEscalacao::mostraEscalacao(const QString& idEscalacao)
{
    habilitaEditor(false);
    mostra(idEscalacao);
    if (modelo()->rowCount() == 0)
        limpaEditor();
}

// Ignored while editing, so moving in the grid never overwrites what is being typed. The student
// is set by key and name because the box loads by search and may not hold that row.
void PainelMembrosEscalacao::linhaSelecionada(const QVariantMap& linha)
{
    if (editando() || linha.isEmpty())
        return;
    m_categoria->defineChave(linha.value(P("id_categoria")).toString());
    m_aluno->escolhe(linha.value(P("id_aluno")).toString(), linha.value(P("nome_aluno")).toString());
}

// Reloads students without a category, undoing any narrowing left by an earlier Enter. Focus
// starts on the category, the order enterEm expects.
void PainelMembrosEscalacao::incluir()
{
    iniciaEdicao();
    habilitaEditor(true);
    carregaAlunos({});
    limpaEditor();
    m_categoria->setFocus();
}

void PainelMembrosEscalacao::encerra()
{
    habilitaEditor(false);
    encerraEdicao();
}

// Returns true when it handled the key: it either refused an empty box or moved the focus on. The
// isAncestorOf checks also catch Enter pressed in a child widget of a combo.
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

// Clicks outside editing do nothing. On a refusal the row stays open, and focus goes to the
// category if it is empty, otherwise to the student.
void PainelMembrosEscalacao::gravar()
{
    if (!editando())
        return;
    const bool gravou = ui::protege(window(), [&] {
        m_store.incluiMembro(chaveMestre(), m_aluno->chave(), m_categoria->chave());
    });
    if (!gravou) {
        (m_categoria->vazio() ? m_categoria : m_aluno)->setFocus();
        return;
    }
    encerra();
}

// A member is identified by the team key plus the student id.
void PainelMembrosEscalacao::excluiLinha(const QVariantMap& linha)
{
    m_store.excluiMembro(chaveMestre(), linha.value(P("id_aluno")).toString());
}

} // namespace tervano::events
