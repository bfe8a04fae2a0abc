/*
 * Edits the items of one plan inside a detail panel. The PainelDetalhe base lists the rows
 * returned by consulta. This class fills the editor from the selected row, checks the editor and
 * hands back a deferred store call for an insert or a price change, and deletes rows through the
 * store. The modality lookup is loaded once, in the constructor, under ui::protege. mostraCombo
 * with an empty id keeps the entry line disabled.
 */
#include "finance/ui/painelitenscombo.h"

#include "core/money.h"
#include "core/texto.h"
#include "finance/store/combostore.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"

#include <QLineEdit>

namespace tervano::finance {

// The grid's field names matter beyond display: linhaSelecionada reads id_modalidade and valor,
// and excluiLinha reads id_combo_detalhe and nome_modalidade from the same row map.
PainelItensCombo::PainelItensCombo(ui::Contexto& contexto, ComboStore& store, QWidget* parent)
    : PainelDetalhe(contexto.conexao,
                    {u"PnlComboSelecionado"_s, u"DbGrdComboDet"_s, u"BtnIncluirDet"_s, u"BtnAlterarDet"_s,
                     u"BtnExcluirDet"_s},
                    {{u"ID"_s, u"id_modalidade"_s, {}, 60},
                     {u"Combo DET"_s, u"id_combo_detalhe"_s, {}, 80},
                     {u"NOME DA MODALIDADE"_s, u"nome_modalidade"_s, {}, 280},
                     ui::ColunaGrade::dinheiro(u"VALOR"_s, u"valor"_s, 100)},
                    parent),
      m_store(store)
{
    m_modalidade = new ui::LookupCombo(this);
    m_modalidade->setObjectName(u"DblCbModalidade"_s);
    m_modalidade->setMinimumWidth(260);
    // Sixteen digits and dots before the comma, two decimals after it.
    m_valor = new ui::CaixaNumerica(19, 2, this, true);
    m_valor->setObjectName(u"EdtValor"_s);
    m_valor->setAlignment(Qt::AlignRight);
    criaLinhaDeEntrada({u"IncluirDet"_s,
                        u"AlterarDet"_s,
                        u"BtnGravarDet"_s,
                        u"BtnCancelarDet"_s,
                        {{u"Modalidade"_s, m_modalidade, true}, {u"Valor"_s, m_valor}},
                        u"PnlDados"_s});

    // A failing load of the modalities is caught by ui::protege, so the panel is still built, just
    // with an empty lookup.
    ui::protege(this, [this] { m_modalidade->carrega(m_store.modalidades()); });
    // Starts with no plan, so the entry line is disabled until a plan id arrives.
    mostraCombo({});
}

db::Consulta PainelItensCombo::consulta(const QString& idCombo) const
{
    return m_store.itens(idCombo);
}

void PainelItensCombo::mostraCombo(const QString& idCombo)
{
    // Enabled only for a non-empty plan id; an empty id still runs mostra so the grid follows.
    quadroDaLinha()->setEnabled(!idCombo.isEmpty());
    mostra(idCombo);
}

void PainelItensCombo::linhaSelecionada(const QVariantMap& linha)
{
    m_modalidade->defineChave(linha.value(u"id_modalidade"_s).toString());
    m_valor->setText(Money::textoColuna(linha.value(u"valor"_s)));
}

bool PainelItensCombo::enterEm(QWidget* controle)
{
    // Only an Enter on an empty modality box is taken over; any other control, or a filled box,
    // returns false and is left to the caller.
    if (controle != m_modalidade || !m_modalidade->vazio())
        return false;
    ui::Mensagem::aviso(window(), u"Preencha a modalidade"_s);
    m_modalidade->setFocus();
    return true;
}

std::function<void()> PainelItensCombo::leLinha(ModoLinha modo)
{
    // An empty modality refuses with the message already shown and returns an empty function, so
    // there is nothing to run.
    const QString idModalidade = m_modalidade->chave();
    if (idModalidade.isEmpty()) {
        ui::Mensagem::aviso(window(), u"Preencha a modalidade"_s);
        m_modalidade->setFocus();
        return {};
    }
    // An unreadable price gives no value, and the line is refused the same way.
    const std::optional<Money> preco = valorDaLinha(m_valor);
    if (!preco)
        return {};
    // The store refuses a modality the plan already has; the focus goes back to it.
    const QString idCombo = chaveMestre();
    if (modo == ModoLinha::Incluindo)
        return [this, idCombo, idModalidade, preco] { m_store.insereItem(idCombo, idModalidade, *preco); };
    // Every mode other than Incluindo only changes the price of the existing item, keyed by plan
    // and modality.
    return [this, idCombo, idModalidade, preco] { m_store.alteraValorItem(idCombo, idModalidade, *preco); };
}

void PainelItensCombo::excluiLinha(const QVariantMap& linha)
{
    // Deletion is keyed by the row's id_combo_detalhe; the modality name is passed along with it.
    m_store.excluiItem(linha.value(u"id_combo_detalhe"_s).toString(),
                       linha.value(u"nome_modalidade"_s).toString());
}

} // namespace tervano::finance
