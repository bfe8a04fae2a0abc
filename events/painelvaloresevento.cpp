/*
 * Shows an event's price items (description, credit or debit type, amount) and runs an entry row
 * with include and change modes. m_modo decides which boxes are enabled and whether gravar adds or
 * changes an item. m_linha follows the grid's current row and supplies id_evento_valores for
 * changes. Enter validation is in enterEm, and saving goes through ui::protege so a store refusal
 * keeps the row open with focus on the box to correct.
 */
#include "events/painelvaloresevento.h"

#include "core/money.h"
#include "core/texto.h"
#include "events/eventostore.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::events {

using ui::nomeado;

namespace {

// Trims and upper-cases the type text, the form checked against kCredito and kDebito and sent to
// the store.
QString textoTipo(const QComboBox* tipo)
{
    return tipo->currentText().trimmed().toUpper();
}

} // namespace

PainelValoresEvento::PainelValoresEvento(ui::Contexto& contexto, EventoStore& store, QWidget* parent)
    : PainelDetalhe(contexto.conexao,
                    {P("PnlEventoDiversos"), P("DbgDiversos"), P("BtnIncluirDiversos"), P("BtnAlterarDiversos"),
                     P("BtnExcluirDiversos"), P("I&ncluir"), P("Al&terar"), P("E&xcluir")},
                    {{P("DESCRIÇÃO"), P("descricao"), {}, 300},
                     {P("TIPO"), P("tipo_texto"), {}, 90, Qt::AlignCenter},
                     ui::ColunaGrade::dinheiro(P("VALOR"), P("valor"), 100),
                     {P("id_evento_valores"), P("id_evento_valores"), {}, 0}},
                    parent),
      m_store(store)
{
    // Index 3 is the fourth column spec, the id_evento_valores column, kept in the grid but not
    // shown.
    grade()->setColumnHidden(3, true);
    auto* editor = new QHBoxLayout;
    auto* campos = new QFormLayout;
    m_descricao = nomeado(new ui::UpperLineEdit(this), "EdtDescricao");
    m_descricao->setMaxLength(100);
    m_tipo = ui::comboDeTexto(this, "CbTipo", {EventoStore::kCredito, EventoStore::kDebito});
    m_tipo->setMaximumWidth(120);
    m_valor = nomeado(new ui::CaixaNumerica(19, 2, this, true), "EdtValorDiverso");
    m_valor->setAlignment(Qt::AlignRight);
    m_valor->setMaximumWidth(120);
    campos->addRow(P("Descrição"), m_descricao);
    campos->addRow(P("Tipo"), m_tipo);
    campos->addRow(P("Valor"), m_valor);
    editor->addLayout(campos, 1);
    m_gravar = nomeado(new QPushButton(P("Gravar"), this), "BtnGravarDiversos");
    m_cancelar = nomeado(new QPushButton(P("Cancelar"), this), "BtnCancelarDiversos");
    editor->addWidget(m_gravar);
    editor->addWidget(m_cancelar);
    layoutPainel()->addLayout(editor);

    connect(m_gravar, &QPushButton::clicked, this, &PainelValoresEvento::gravar);
    connect(m_cancelar, &QPushButton::clicked, this, [this] {
        if (editando())
            encerra();
    });
    mostraEvento({});
}

db::Consulta PainelValoresEvento::consulta(const QString& idEvento) const
{
    return m_store.valores(idEvento);
}

// Blanks the type text too, so an empty grid or empty selection leaves no stale type.
void PainelValoresEvento::limpaEditor()
{
    m_descricao->clear();
    m_tipo->setEditText(QString());
    m_valor->clear();
}

void PainelValoresEvento::habilitaEditor(bool habilitado)
{
    // The description can only be typed when including; a change keeps it.
    m_descricao->setEnabled(habilitado && m_modo == kIncluir);
    for (QWidget* w : std::initializer_list<QWidget*>{m_tipo, m_valor, m_gravar, m_cancelar})
        w->setEnabled(habilitado);
}

void PainelValoresEvento::mostraEvento(const QString& idEvento)
{
    m_modo.clear();
    habilitaEditor(false);
    mostra(idEvento);
    if (modelo()->rowCount() == 0)
        limpaEditor();
}

// Unlike the other panels, an empty row clears the boxes instead of leaving the last values.
void PainelValoresEvento::linhaSelecionada(const QVariantMap& linha)
{
    m_linha = linha;
    if (editando())
        return;
    if (linha.isEmpty()) {
        limpaEditor();
        return;
    }
    m_descricao->setText(linha.value(P("descricao")).toString());
    m_tipo->setEditText(linha.value(P("tipo_texto")).toString());
    m_valor->setText(Money::fromVariant(linha.value(P("valor"))).format(P("##0.00")));
}

void PainelValoresEvento::alterar(const QVariantMap& linha)
{
    m_linha = linha;
    inicia(kAlterar);
}

// m_modo is set before habilitaEditor because that method reads it. Including starts at the
// description; changing starts at the type, since the description is disabled.
void PainelValoresEvento::inicia(const QString& modo)
{
    m_modo = modo;
    iniciaEdicao();
    habilitaEditor(true);
    if (modo == kIncluir) {
        limpaEditor();
        m_descricao->setFocus();
    } else {
        m_tipo->setFocus();
    }
}

void PainelValoresEvento::encerra()
{
    m_modo.clear();
    habilitaEditor(false);
    encerraEdicao();
}

// The description box is a plain line edit, so only the box itself is matched. The type must
// normalise to kCredito or kDebito; any other text is refused and selected for retyping.
bool PainelValoresEvento::enterEm(QWidget* controle)
{
    if (controle == m_descricao && m_descricao->text().trimmed().isEmpty()) {
        ui::Mensagem::aviso(window(), P("Preencha a descrição"));
        m_descricao->setFocus();
        return true;
    }
    if ((controle == m_tipo || m_tipo->isAncestorOf(controle)) && textoTipo(m_tipo) != EventoStore::kCredito &&
        textoTipo(m_tipo) != EventoStore::kDebito) {
        ui::Mensagem::erro(window(), P("Preencha com CREDITO ou DEBITO"));
        m_tipo->setFocus();
        m_tipo->lineEdit()->selectAll();
        return true;
    }
    return false;
}

// When valorDaLinha gives no value, nothing is saved and the row stays open.
void PainelValoresEvento::gravar()
{
    if (!editando())
        return;
    const std::optional<Money> valor = valorDaLinha(m_valor);
    if (!valor)
        return;
    const QString idEvento = chaveMestre();
    // A type other than the two stops here with the Enter key's message, never at the server.
    QWidget* foco = m_modo == kIncluir ? static_cast<QWidget*>(m_descricao) : m_tipo;
    const bool gravou = ui::protege(window(), [&] {
        // The check runs inside protege, before the store call, so foco already points at the type
        // box if the store then refuses.
        if (textoTipo(m_tipo) != EventoStore::kCredito && textoTipo(m_tipo) != EventoStore::kDebito)
            foco = m_tipo;
        if (m_modo == kIncluir)
            m_store.incluiValor(idEvento, m_descricao->text(), textoTipo(m_tipo), *valor);
        else
            m_store.alteraValor(idEvento, m_linha.value(P("id_evento_valores")).toString(), textoTipo(m_tipo), *valor);
    });
    if (!gravou) {
        foco->setFocus();
        return;
    }
    encerra();
}

// An item is removed by its own id alone; the event key is not needed.
void PainelValoresEvento::excluiLinha(const QVariantMap& linha)
{
    m_store.excluiValor(linha.value(P("id_evento_valores")).toString());
}

} // namespace tervano::events
