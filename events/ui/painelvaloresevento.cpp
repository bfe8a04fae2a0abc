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
    return tipo->currentText().trimmed().toUpper();
}

bool tipoValido(const QComboBox* tipo)
{
    return textoTipo(tipo) == EventoStore::kCredito || textoTipo(tipo) == EventoStore::kDebito;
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
    grade()->setColumnHidden(3, true);
    m_descricao = nomeado(new ui::UpperLineEdit(this), "EdtDescricao");
    m_descricao->setMaxLength(100);
    m_tipo = ui::comboDeTexto(this, "CbTipo", {EventoStore::kCredito, EventoStore::kDebito});
    m_tipo->setMaximumWidth(120);
    m_valor = nomeado(new ui::CaixaNumerica(19, 2, this, true), "EdtValorDiverso");
    m_valor->setAlignment(Qt::AlignRight);
    m_valor->setMaximumWidth(120);
    criaLinhaDeEntrada({P("IncluirDiversos"), P("AlterarDiversos"), P("BtnGravarDiversos"), P("BtnCancelarDiversos"),
                        {{P("Descrição"), m_descricao, true}, {P("Tipo"), m_tipo}, {P("Valor"), m_valor}}});
    mostra({});
}

db::Consulta PainelValoresEvento::consulta(const QString& idEvento) const
{
    return m_store.valores(idEvento);
}

void PainelValoresEvento::linhaSelecionada(const QVariantMap& linha)
{
    m_descricao->setText(linha.value(P("descricao")).toString());
    m_tipo->setEditText(linha.value(P("tipo_texto")).toString());
    m_valor->setText(Money::fromVariant(linha.value(P("valor"))).format(P("##0.00")));
}

bool PainelValoresEvento::enterEm(QWidget* controle)
{
    if (controle == m_descricao && m_descricao->text().trimmed().isEmpty()) {
        ui::Mensagem::aviso(window(), P("Preencha a descrição"));
        m_descricao->setFocus();
        return true;
    }
    if ((controle == m_tipo || m_tipo->isAncestorOf(controle)) && !tipoValido(m_tipo)) {
        ui::Mensagem::erro(window(), P("Preencha com CREDITO ou DEBITO"));
        m_tipo->setFocus();
        m_tipo->lineEdit()->selectAll();
        return true;
    }
    return false;
}

std::function<void()> PainelValoresEvento::leLinha(ModoLinha modo)
{
    const std::optional<Money> valor = valorDaLinha(m_valor);
    if (!valor)
        return {};
    const QString idEvento = chaveMestre();
    const QString tipo = textoTipo(m_tipo);
    if (modo == ModoLinha::Incluindo)
        return [this, idEvento, descricao = m_descricao->text(), tipo, valor] {
            m_store.incluiValor(idEvento, descricao, tipo, *valor);
        };
    return [this, idEvento, item = linhaEmAlteracao().value(P("id_evento_valores")).toString(), tipo, valor] {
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
    m_store.excluiValor(linha.value(P("id_evento_valores")).toString());
}

} // namespace tervano::events
