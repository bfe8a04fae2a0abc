/*
 * Shows and edits the price items of one event in a detail panel. The base class runs the grid and
 * the entry row; this class supplies the query, fills the row from a selected line, checks Enter
 * in the description and type boxes, and turns the row into a deferred store call for include or
 * alter. The same type test drives both the Enter refusal and the focus after a refused save, so
 * either path sends the user back to the type box.
 */
#include "events/ui/painelvaloresevento.h"

#include "core/money.h"
#include "core/texto.h"
#include "events/store/eventostore.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>

namespace tervano::events {

using ui::nomeado;

namespace {

QString textoTipo(const QComboBox* tipo)
{
    // Case and surrounding spaces are ignored: " credito " reads as "CREDITO" before it is
    // compared with the store's two constants.
    return tipo->currentText().trimmed().toUpper();
}

bool tipoValido(const QComboBox* tipo)
{
    return textoTipo(tipo) == EventoStore::kCredito || textoTipo(tipo) == EventoStore::kDebito;
}

} // namespace

PainelValoresEvento::PainelValoresEvento(ui::Contexto& contexto, EventoStore& store, QWidget* parent)
    : PainelDetalhe(contexto.conexao,
                    {u"PnlEventoDiversos"_s, u"DbgDiversos"_s, u"BtnIncluirDiversos"_s,
                     u"BtnAlterarDiversos"_s, u"BtnExcluirDiversos"_s, u"I&ncluir"_s, u"Al&terar"_s,
                     u"E&xcluir"_s},
                    {{u"DESCRIÇÃO"_s, u"descricao"_s, {}, 300},
                     {u"TIPO"_s, u"tipo_texto"_s, {}, 90, Qt::AlignCenter},
                     ui::ColunaGrade::dinheiro(u"VALOR"_s, u"valor"_s, 100),
                     {u"id_evento_valores"_s, u"id_evento_valores"_s, {}, 0}},
                    parent),
      m_store(store)
{
    // Column 3 carries the item key: it stays in each row map for alter and delete but is not
    // shown.
    grade()->setColumnHidden(3, true);
    m_descricao = nomeado(new ui::UpperLineEdit(this), "EdtDescricao");
    m_descricao->setMaxLength(100);
    m_tipo = ui::comboDeTexto(this, "CbTipo", {EventoStore::kCredito, EventoStore::kDebito});
    m_tipo->setMaximumWidth(120);
    m_valor = nomeado(new ui::CaixaNumerica(19, 2, this, true), "EdtValorDiverso");
    m_valor->setAlignment(Qt::AlignRight);
    m_valor->setMaximumWidth(120);
    criaLinhaDeEntrada({u"IncluirDiversos"_s,
                        u"AlterarDiversos"_s,
                        u"BtnGravarDiversos"_s,
                        u"BtnCancelarDiversos"_s,
                        {{u"Descrição"_s, m_descricao, true}, {u"Tipo"_s, m_tipo}, {u"Valor"_s, m_valor}}});
    // Starts with an empty event key, before any event row has been chosen.
    mostra({});
}

db::Consulta PainelValoresEvento::consulta(const QString& idEvento) const
{
    return m_store.valores(idEvento);
}

void PainelValoresEvento::linhaSelecionada(const QVariantMap& linha)
{
    m_descricao->setText(linha.value(u"descricao"_s).toString());
    // The type combo is editable, so the stored text goes into its edit box even when it is not
    // one of the two items.
    m_tipo->setEditText(linha.value(u"tipo_texto"_s).toString());
    m_valor->setText(Money::fromVariant(linha.value(u"valor"_s)).format(u"##0.00"_s));
}

bool PainelValoresEvento::enterEm(QWidget* controle)
{
    // Only the control that received Enter is checked, so a blank description does not block Enter
    // in the other boxes.
    if (controle == m_descricao && m_descricao->text().trimmed().isEmpty()) {
        ui::Mensagem::aviso(window(), u"Preencha a descrição"_s);
        m_descricao->setFocus();
        return true;
    }
    // Enter typed in the combo's own line edit arrives with that child as the control;
    // isAncestorOf catches it as well as the combo itself.
    if ((controle == m_tipo || m_tipo->isAncestorOf(controle)) && !tipoValido(m_tipo)) {
        ui::Mensagem::erro(window(), u"Preencha com CREDITO ou DEBITO"_s);
        m_tipo->setFocus();
        // Selecting the text lets the next keystroke replace the wrong type.
        m_tipo->lineEdit()->selectAll();
        return true;
    }
    return false;
}

std::function<void()> PainelValoresEvento::leLinha(ModoLinha modo)
{
    const std::optional<Money> valor = valorDaLinha(m_valor);
    // An unreadable amount gives an empty function, so no store call is built.
    if (!valor)
        return {};
    // Key and type are captured by value now, so the deferred call uses what was read here even if
    // the row changes before it runs.
    const QString idEvento = chaveMestre();
    const QString tipo = textoTipo(m_tipo);
    if (modo == ModoLinha::Incluindo)
        return [this, idEvento, descricao = m_descricao->text(), tipo, valor] {
            m_store.incluiValor(idEvento, descricao, tipo, *valor);
        };
    // Alter sends the altered line's item key and no description, because the description stays in
    // this mode.
    return [this, idEvento, item = linhaEmAlteracao().value(u"id_evento_valores"_s).toString(), tipo, valor] {
        m_store.alteraValor(idEvento, item, tipo, *valor);
    };
}

QWidget* PainelValoresEvento::focoAposRecusa(ModoLinha modo) const
{
    // A type other than the two is refused with the Enter key's message: the fix is the type.
    return tipoValido(m_tipo) ? PainelDetalhe::focoAposRecusa(modo) : m_tipo;
}

void PainelValoresEvento::excluiLinha(const QVariantMap& linha)
{
    // Deletion needs only the hidden item key of the line.
    m_store.excluiValor(linha.value(u"id_evento_valores"_s).toString());
}

} // namespace tervano::events
