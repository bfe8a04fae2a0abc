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

PainelItensCombo::PainelItensCombo(ui::Contexto& contexto, ComboStore& store, QWidget* parent)
    : PainelDetalhe(contexto.conexao,
                    {P("PnlComboSelecionado"), P("DbGrdComboDet"), P("BtnIncluirDet"), P("BtnAlterarDet"), P("BtnExcluirDet")},
                    {{P("ID"), P("id_modalidade"), {}, 60},
                     {P("Combo DET"), P("id_combo_detalhe"), {}, 80},
                     {P("NOME DA MODALIDADE"), P("nome_modalidade"), {}, 280},
                     ui::ColunaGrade::dinheiro(P("VALOR"), P("valor"), 100)},
                    parent),
      m_store(store)
{
    m_modalidade = new ui::LookupCombo(this);
    m_modalidade->setObjectName(P("DblCbModalidade"));
    m_modalidade->setMinimumWidth(260);
    // Sixteen digits and dots before the comma, two decimals after it.
    m_valor = new ui::CaixaNumerica(19, 2, this, true);
    m_valor->setObjectName(P("EdtValor"));
    m_valor->setAlignment(Qt::AlignRight);
    criaLinhaDeEntrada({P("IncluirDet"), P("AlterarDet"), P("BtnGravarDet"), P("BtnCancelarDet"),
                        {{P("Modalidade"), m_modalidade, true}, {P("Valor"), m_valor}},
                        P("PnlDados")});

    ui::protege(this, [this] { m_modalidade->carrega(m_store.modalidades()); });
    mostraCombo({});
}

db::Consulta PainelItensCombo::consulta(const QString& idCombo) const
{
    return m_store.itens(idCombo);
}

void PainelItensCombo::mostraCombo(const QString& idCombo)
{
    quadroDaLinha()->setEnabled(!idCombo.isEmpty());
    mostra(idCombo);
}

void PainelItensCombo::linhaSelecionada(const QVariantMap& linha)
{
    m_modalidade->defineChave(linha.value(P("id_modalidade")).toString());
    m_valor->setText(Money::textoColuna(linha.value(P("valor"))));
}

bool PainelItensCombo::enterEm(QWidget* controle)
{
    if (controle != m_modalidade || !m_modalidade->vazio())
        return false;
    ui::Mensagem::aviso(window(), P("Preencha a modalidade"));
    m_modalidade->setFocus();
    return true;
}

std::function<void()> PainelItensCombo::leLinha(ModoLinha modo)
{
    const QString idModalidade = m_modalidade->chave();
    if (idModalidade.isEmpty()) {
        ui::Mensagem::aviso(window(), P("Preencha a modalidade"));
        m_modalidade->setFocus();
        return {};
    }
    const std::optional<Money> preco = valorDaLinha(m_valor);
    if (!preco)
        return {};
    // The store refuses a modality the plan already has; the focus goes back to it.
    const QString idCombo = chaveMestre();
    if (modo == ModoLinha::Incluindo)
        return [this, idCombo, idModalidade, preco] { m_store.insereItem(idCombo, idModalidade, *preco); };
    return [this, idCombo, idModalidade, preco] { m_store.alteraValorItem(idCombo, idModalidade, *preco); };
}

void PainelItensCombo::excluiLinha(const QVariantMap& linha)
{
    m_store.excluiItem(linha.value(P("id_combo_detalhe")).toString(), linha.value(P("nome_modalidade")).toString());
}

} // namespace tervano::finance
