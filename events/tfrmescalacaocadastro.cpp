/*
 * Edits one team line-up record: its title, date and category. inicia loads the category list and,
 * when editing, the stored record into the three fields. enterEm checks a field when Enter is
 * pressed in it, and FNCValidaCampos checks all of them before saving. grava builds a
 * DadosEscalacao from the fields and passes it to m_store. grava does not check the date itself: a
 * date that does not parse becomes a null QDate.
 */
#include "events/tfrmescalacaocadastro.h"

#include "core/dates.h"
#include "core/textrules.h"
#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QFormLayout>
#include <QLineEdit>

namespace tervano::events {

using ui::nomeado;

TFrmEscalacaoCadastro::TFrmEscalacaoCadastro(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, P("TFrmEscalacaoCadastro"), P("Cadastro de Escalação da Equipe"),
                         P("TFrmEscalacaoListagem"), parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    m_descricao = nomeado(new ui::UpperLineEdit(pnlDados()), "DbEdtDescricao");
    m_descricao->setMaxLength(255);
    m_data = nomeado(new QLineEdit(pnlDados()), "DbEdtDataEscalacao");
    // The mask keeps its slashes when nothing is typed, so emptiness is tested with temDigito
    // rather than isEmpty.
    m_data->setInputMask(P("99/99/9999; "));
    m_data->setMaximumWidth(110);
    m_categoria = nomeado(new ui::LookupCombo(pnlDados()), "DblCbCategoria");
    auto* form = new QFormLayout(pnlDados());
    form->addRow(P("Título"), m_descricao);
    form->addRow(P("Data da Escalação"), m_data);
    form->addRow(P("Categoria"), m_categoria);
    setMinimumWidth(560);
}

void TFrmEscalacaoCadastro::inicia(const QString& operacao, const QString& chave)
{
    defineOperacao(operacao, chave);
    // Starts empty, so an inclusion, or an edit whose record is not found or whose load is
    // abandoned, clears all three fields.
    DadosEscalacao d;
    ui::protege(this, [&] {
        m_categoria->carrega(m_store.categorias());
        if (operacao == u"Editar")
            d = m_store.carrega(chave).value_or(DadosEscalacao{});
    });
    m_descricao->setText(d.descricao);
    m_data->setText(toScreenDate(d.data));
    m_categoria->defineChave(d.idCategoria);
    m_descricao->setFocus();
}

bool TFrmEscalacaoCadastro::enterEm(QWidget* controle)
{
    // A check applies only to the control Enter was pressed in. Any other control, or a filled
    // field, falls through to false.
    if (controle == m_descricao && m_descricao->text().trimmed().isEmpty())
        return !recusa(P("Preencha a descrição"), m_descricao);
    if (controle == m_data && !temDigito(m_data->text()))
        return !recusa(P("Preencha a data da escalação"), m_data);
    // Enter in the lookup's inner editor counts as the lookup through isAncestorOf.
    if ((controle == m_categoria || m_categoria->isAncestorOf(controle)) && m_categoria->vazio())
        return !recusa(P("Preencha a categoria"), m_categoria);
    return false;
}

bool TFrmEscalacaoCadastro::FNCValidaCampos()
{
    // The checks stop at the first failure, in this order: empty description, empty date, a date
    // that does not parse, then no category.
    return confere({{m_descricao->text().trimmed().isEmpty(), P("Preencha a descrição"), m_descricao},
                    {!temDigito(m_data->text()), P("Preencha a data da escalação"), m_data}}) &&
           (parseScreenDate(m_data->text()) ||
            recusa(P("'%1' não é uma data válida").arg(m_data->text()), m_data, true)) &&
           (!m_categoria->vazio() || recusa(P("Preencha a categoria"), m_categoria));
}

QString TFrmEscalacaoCadastro::grava()
{
    const DadosEscalacao d{m_descricao->text(), parseScreenDate(m_data->text()).value_or(QDate()), m_categoria->chave()};
    // Any operation other than "Editar" inserts the record and returns the key insere gives. An
    // edit keeps and returns the existing key.
    if (operacao() != u"Editar")
        return m_store.insere(d);
    m_store.altera(chave(), d);
    return chave();
}

} // namespace tervano::events
