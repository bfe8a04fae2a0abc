/*
 * Edits one combo plan's name and observation on the standard register form. inicia fills the
 * fields, and loads the stored plan only when editing. The base checks the store's rules against
 * leTela's snapshot and then FNCValidaCampos. grava writes through the store and returns the key
 * the form goes on with.
 */
#include "finance/ui/tfrmcombocadastro.h"

#include "core/texto.h"
#include "db/dberror.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/upperlineedit.h"
#include "ui/base/uppermemo.h"

#include <QFormLayout>

namespace tervano::finance {

TFrmComboCadastro::TFrmComboCadastro(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmComboCadastro"_s, u"Cadastro de Combo"_s, u"TFrmComboListagem"_s,
                         parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    m_nome = new ui::UpperLineEdit(pnlDados());
    m_nome->setObjectName(u"DbEdtNomeCombo"_s);
    m_nome->setMaxLength(80);
    m_observacao = new ui::UpperMemo(255, pnlDados());
    m_observacao->setObjectName(u"DbMmoObservacao"_s);
    saiComEnter(m_observacao);
    auto* form = new QFormLayout(pnlDados());
    form->addRow(u"Nome do Combo"_s, m_nome);
    form->addRow(u"Observação"_s, m_observacao);
    setMinimumWidth(460);
    // The rules are checked against leTela's values, so each check sees what is on screen at that
    // moment.
    usaRegras<ComboStore::DadosCombo>(ComboStore::regras(), [this] { return leTela(); });
}

void TFrmComboCadastro::inicia(ModoEdicao modo, const QString& chave)
{
    defineModo(modo, chave);
    ComboStore::DadosCombo d;
    if (modo == ModoEdicao::Editar)
        ui::protege(this, [&] { d = m_store.carrega(chave).value_or(ComboStore::DadosCombo{}); });
    m_nome->setText(d.nome);
    m_observacao->setPlainText(d.observacao);
    m_nome->setFocus();
}

bool TFrmComboCadastro::FNCValidaCampos()
{
    // A renamed plan is not compared: only new ones.
    if (modo() == ModoEdicao::Novo) {
        bool cadastrado = false;
        // If the name lookup itself does not succeed, validation fails and the save stops, just as
        // for a name already taken.
        if (!ui::protege(this, [&] { cadastrado = m_store.nomeCadastrado(m_nome->text()); }))
            return false;
        if (cadastrado)
            return recusa(u"Este combo já se encontra cadastrada"_s, m_nome);
    }
    return true;
}

ComboStore::DadosCombo TFrmComboCadastro::leTela() const
{
    return {m_nome->text(), m_observacao->texto()};
}

QString TFrmComboCadastro::grava()
{
    const ComboStore::DadosCombo d = leTela();
    if (modo() == ModoEdicao::Novo)
        return m_store.insere(d.nome, d.observacao);
    m_store.altera(chave(), d.nome, d.observacao);
    return chave();
}

} // namespace tervano::finance
