/*
 * Lists an event's participants with the value each pays and whether it is paid, and lets the user
 * add, change or remove them. The entry row has a student found by search, a value, and an
 * editable SIM/NAO box. leLinha checks the value and returns the store call that saves the row.
 * Removal uses the participation row's own key, id_evento_aluno.
 */
#include "events/ui/painelparticipantesevento.h"

#include "core/money.h"
#include "core/texto.h"
#include "events/store/eventostore.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <QComboBox>
#include <QLineEdit>

namespace tervano::events {

using ui::nomeado;

namespace {

// Trims and upper-cases the editable box's text. The check in enterEm and the value saved by
// leLinha both use this normalised text.
QString textoPago(const QComboBox* pago)
{
    return pago->currentText().trimmed().toUpper();
}

} // namespace

PainelParticipantesEvento::PainelParticipantesEvento(ui::Contexto& contexto, EventoStore& store,
                                                     QWidget* parent)
    : PainelDetalhe(contexto.conexao,
                    {u"PnlEventoAlunos"_s, u"DbgAlunos"_s, u"BtnIncluirAluno"_s, u"BtnAlterarAluno"_s,
                     u"BtnExcluirAluno"_s, u"&Incluir"_s, u"&Alterar"_s, u"&Excluir"_s},
                    {{u"ALUNO"_s, u"nome_aluno"_s, {}, 320},
                     ui::ColunaGrade::dinheiro(u"VALOR"_s, u"valor_aluno"_s, 100),
                     {u"PAGO"_s, u"pago"_s, {}, 60, Qt::AlignCenter}},
                    parent),
      m_store(store), m_alunos(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    m_aluno = nomeado(new ui::LookupCombo(this), "DblCbAluno");
    m_aluno->setMinimumWidth(280);
    m_valor = nomeado(new ui::CaixaNumerica(19, 2, this, true), "EdtValor");
    m_valor->setAlignment(Qt::AlignRight);
    m_valor->setMaximumWidth(120);
    m_pago = ui::comboDeTexto(this, "CbPago", {EventoStore::kSim, EventoStore::kNao});
    m_pago->setMaximumWidth(80);
    criaLinhaDeEntrada(
        {u"IncluirAluno"_s,
         u"AlterarAluno"_s,
         u"BtnGravarAluno"_s,
         u"BtnCancelarAluno"_s,
         {{u"Aluno"_s, m_aluno, true}, {u"Valor"_s, m_valor}, {u"Pago"_s, m_pago, false, true}}});

    // The location's students can be 100,000: the box holds those whose name matches.
    m_aluno->carregaPorPesquisa(
        [this](const QString& digitado, int limite) { return m_alunos.alunosAtivos(digitado, limite); });
    mostra({});
}

db::Consulta PainelParticipantesEvento::consulta(const QString& idEvento) const
{
    return m_store.participantes(idEvento);
}

void PainelParticipantesEvento::linhaSelecionada(const QVariantMap& linha)
{
    m_aluno->escolhe(linha.value(u"id_aluno"_s).toString(), linha.value(u"nome_aluno"_s).toString());
    // Shows the stored value with two decimal places.
    m_valor->setText(Money::fromVariant(linha.value(u"valor_aluno"_s)).format(u"##0.00"_s));
    // setEditText shows the stored text even when it matches neither list item.
    m_pago->setEditText(linha.value(u"pago"_s).toString());
}

bool PainelParticipantesEvento::enterEm(QWidget* controle)
{
    if ((controle == m_aluno || m_aluno->isAncestorOf(controle)) && m_aluno->vazio()) {
        ui::Mensagem::aviso(window(), u"Preencha o aluno"_s);
        m_aluno->setFocus();
        return true;
    }
    // The paid box accepts only kSim or kNao after normalising. Anything else shows an error and
    // selects the text so it can be retyped.
    if ((controle == m_pago || m_pago->isAncestorOf(controle)) && textoPago(m_pago) != EventoStore::kSim &&
        textoPago(m_pago) != EventoStore::kNao) {
        ui::Mensagem::erro(window(), u"Preencha com SIM ou NAO"_s);
        m_pago->setFocus();
        m_pago->lineEdit()->selectAll();
        return true;
    }
    return false;
}

std::function<void()> PainelParticipantesEvento::leLinha(ModoLinha modo)
{
    const std::optional<Money> valor = valorDaLinha(m_valor);
    // A value valorDaLinha refuses gives an empty function instead of a store call.
    if (!valor)
        return {};
    const QString idEvento = chaveMestre();
    const QString pago = textoPago(m_pago);
    // An inclusion saves the student chosen in the lookup.
    if (modo == ModoLinha::Incluindo)
        return [this, idEvento, aluno = m_aluno->chave(), valor, pago] {
            m_store.incluiParticipante(idEvento, aluno, *valor, pago);
        };
    // An alteration keeps the id_aluno of the row being changed, so choosing another student in
    // the lookup does not move the entry to that student.
    return [this, idEvento, aluno = linhaEmAlteracao().value(u"id_aluno"_s).toString(), valor, pago] {
        m_store.alteraParticipante(idEvento, aluno, *valor, pago);
    };
}

void PainelParticipantesEvento::excluiLinha(const QVariantMap& linha)
{
    // Removal uses the participation row's own key, not the event and student pair that inclusion
    // and alteration use.
    m_store.excluiParticipante(linha.value(u"id_evento_aluno"_s).toString());
}

} // namespace tervano::events
