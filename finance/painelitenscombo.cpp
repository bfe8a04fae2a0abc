/*
 * Shows and edits the modalities and prices of one plan, drawing the rows from
 * `ComboStore::itens`. Incluir and alterar set `m_modo` and start the base panel's editing. While
 * a mode lasts, the editor row of modality lookup, price box and save/cancel buttons is enabled.
 * The modality can be changed only while including. `gravar` checks the fields and inserts or
 * updates through the store inside `ui::protege`; on success `encerra` clears the mode and ends
 * the base panel's editing. `mostraCombo` resets all of this for another plan, or for none.
 */
#include "finance/painelitenscombo.h"

#include "core/money.h"
#include "core/texto.h"
#include "finance/combostore.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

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
    m_pnlDados = new QWidget(this);
    m_pnlDados->setObjectName(P("PnlDados"));
    auto* editor = new QHBoxLayout(m_pnlDados);
    editor->setContentsMargins(0, 0, 0, 0);
    auto* campos = new QFormLayout;
    m_modalidade = new ui::LookupCombo(m_pnlDados);
    m_modalidade->setObjectName(P("DblCbModalidade"));
    m_modalidade->setMinimumWidth(260);
    // Sixteen digits and dots before the comma, two decimals after it.
    m_valor = new ui::CaixaNumerica(19, 2, m_pnlDados, true);
    m_valor->setObjectName(P("EdtValor"));
    m_valor->setAlignment(Qt::AlignRight);
    campos->addRow(P("Modalidade"), m_modalidade);
    campos->addRow(P("Valor"), m_valor);
    editor->addLayout(campos, 1);
    m_btnGravarDet = botaoEditor("BtnGravarDet", "Gravar");
    m_btnCancelarDet = botaoEditor("BtnCancelarDet", "Cancelar");
    editor->addWidget(m_btnGravarDet);
    editor->addWidget(m_btnCancelarDet);
    // The editor row goes below what the base panel already laid out.
    layoutPainel()->addWidget(m_pnlDados);

    connect(m_btnGravarDet, &QPushButton::clicked, this, &PainelItensCombo::gravar);
    // Cancel does nothing outside a mode, so clicking it cannot end an edit the panel is not in.
    connect(m_btnCancelarDet, &QPushButton::clicked, this, [this] {
        if (editando())
            encerra();
    });

    // The modality list is filled once, when the panel is built, and not again for each plan.
    ui::protege(this, [this] { m_modalidade->carrega(m_store.modalidades()); });
    // With an empty key the panel starts with no plan and everything disabled.
    mostraCombo({});
}

QPushButton* PainelItensCombo::botaoEditor(const char* nome, const char* texto)
{
    auto* b = new QPushButton(QString::fromUtf8(texto), m_pnlDados);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

db::Consulta PainelItensCombo::consulta(const QString& idCombo) const
{
    return m_store.itens(idCombo);
}

void PainelItensCombo::limpaEditor()
{
    m_modalidade->limpa();
    m_valor->clear();
}

void PainelItensCombo::habilitaEditor(bool habilitado)
{
    // An alteration changes only the price of the selected item, so the modality box stays
    // disabled in every mode but including.
    m_modalidade->setEnabled(habilitado && m_modo == kIncluir);
    for (QWidget* w : std::initializer_list<QWidget*>{m_valor, m_btnGravarDet, m_btnCancelarDet})
        w->setEnabled(habilitado);
}

void PainelItensCombo::mostraCombo(const QString& idCombo)
{
    m_modo.clear();
    habilitaEditor(false);
    // The editor panel is enabled only when a plan is shown. Its controls still stay disabled
    // until a mode starts, because `habilitaEditor(false)` ran first.
    m_pnlDados->setEnabled(!idCombo.isEmpty());
    mostra(idCombo);
}

void PainelItensCombo::linhaSelecionada(const QVariantMap& linha)
{
    // An empty row means nothing is selected, and the editor is cleared rather than keeping the
    // previous item.
    if (linha.isEmpty()) {
        limpaEditor();
        return;
    }
    m_modalidade->defineChave(linha.value(P("id_modalidade")).toString());
    m_valor->setText(Money::textoColuna(linha.value(P("valor"))));
}

void PainelItensCombo::alterar(const QVariantMap& linha)
{
    // The row goes unused because `linhaSelecionada` has already put the selected item into the
    // editor.
    Q_UNUSED(linha);
    inicia(kAlterar);
}

void PainelItensCombo::inicia(const QString& modo)
{
    m_modo = modo;
    // The base panel's edit state starts before the controls are enabled.
    iniciaEdicao();
    habilitaEditor(true);
    // Including starts from blank fields. Altering keeps the selected item's values and selects
    // the price so it can be typed over.
    if (modo == kIncluir) {
        limpaEditor();
        m_modalidade->setFocus();
    } else {
        m_valor->setFocus();
        m_valor->selectAll();
    }
}

void PainelItensCombo::encerra()
{
    m_modo.clear();
    habilitaEditor(false);
    // The list reads the plans again, which shows this plan's items afresh.
    encerraEdicao();
}

bool PainelItensCombo::enterEm(QWidget* controle)
{
    // Any other control, or a filled modality, returns false, so the Enter key is handled as
    // usual.
    if (controle != m_modalidade || !m_modalidade->vazio())
        return false;
    ui::Mensagem::aviso(window(), P("Preencha a modalidade"));
    m_modalidade->setFocus();
    return true;
}

void PainelItensCombo::gravar()
{
    // Saving outside a mode is ignored.
    if (!editando())
        return;
    const QString idModalidade = m_modalidade->chave();
    if (idModalidade.isEmpty()) {
        ui::Mensagem::aviso(window(), P("Preencha a modalidade"));
        m_modalidade->setFocus();
        return;
    }
    const std::optional<Money> preco = valorDaLinha(m_valor);
    // An unreadable price stops the save and leaves the mode active.
    if (!preco)
        return;
    // The store refuses a modality the plan already has; the focus goes back to it.
    const bool gravou = ui::protege(window(), [&] {
        if (m_modo == kIncluir)
            m_store.insereItem(chaveMestre(), idModalidade, *preco);
        else
            m_store.alteraValorItem(chaveMestre(), idModalidade, *preco);
    });
    // On failure the mode stays active and the focus goes to the field that can be corrected: the
    // modality when including, the price when altering.
    if (!gravou) {
        (m_modo == kIncluir ? static_cast<QWidget*>(m_modalidade) : m_valor)->setFocus();
        return;
    }
    encerra();
}

void PainelItensCombo::excluiLinha(const QVariantMap& linha)
{
    // The item is deleted by its `id_combo_detalhe` key, and the modality name goes to the store
    // along with it.
    m_store.excluiItem(linha.value(P("id_combo_detalhe")).toString(), linha.value(P("nome_modalidade")).toString());
}

} // namespace tervano::finance
