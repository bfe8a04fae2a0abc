/*
 * Builds the certificate edit form on the standard registration frame: a student look-up filled by
 * search and two masked date fields. inicia loads the record when editing, while enterEm and
 * FNCValidaCampos run the same per-field checks. grava turns the fields into a DadosAtestado and
 * inserts or updates according to the operation. It relies on the checks having passed, since an
 * unreadable date there becomes an invalid QDate.
 */
#include "attendance/tfrmatestadocadastro.h"

#include "core/dates.h"
#include "core/textrules.h"
#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/nomeado.h"

#include <QFormLayout>
#include <QLineEdit>

namespace tervano::attendance {

using ui::nomeado;

TFrmAtestadoCadastro::TFrmAtestadoCadastro(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, P("TFrmAtestadoCadastro"), P("Cadastro de Atestado"), P("TFrmAtestadoListagem"),
                         parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_alunos(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    m_aluno = nomeado(new ui::LookupCombo(pnlDados()), "DblCbNomeAluno");
    m_aluno->setMinimumWidth(380);
    m_dataInicial = nomeado(new QLineEdit(pnlDados()), "MeDataInicial");
    m_dataFinal = nomeado(new QLineEdit(pnlDados()), "MeDataFinal");
    for (QLineEdit* e : {m_dataInicial, m_dataFinal}) {
        // The blank character after the semicolon is a space, so an untouched field still holds
        // slashes and spaces; that is why confereData tests for a digit and not for emptiness.
        e->setInputMask(P("99/99/9999; "));
        e->setMaximumWidth(110);
    }
    auto* form = new QFormLayout(pnlDados());
    form->addRow(P("Nome do Aluno"), m_aluno);
    form->addRow(P("Data Inicial"), m_dataInicial);
    form->addRow(P("Data Final"), m_dataFinal);
    setMinimumWidth(520);
}

void TFrmAtestadoCadastro::inicia(const QString& operacao, const QString& chave)
{
    defineOperacao(operacao, chave);
    // A location can have 100,000 students: the box holds those whose name matches.
    m_aluno->carregaPorPesquisa(
        [this](const QString& digitado, int limite) { return m_alunos.alunosAtivos(digitado, limite); });
    DadosAtestado d;
    if (operacao == u"Editar")
        ui::protege(this, [&] { d = m_store.carrega(chave).value_or(DadosAtestado{}); });
    // Only a loaded record selects a student; a new record keeps the box empty.
    if (!d.idAluno.isEmpty())
        m_aluno->escolhe(d.idAluno, d.nomeAluno);
    m_dataInicial->setText(toScreenDate(d.inicial));
    m_dataFinal->setText(toScreenDate(d.final));
    m_aluno->setFocus();
}

bool TFrmAtestadoCadastro::confereAluno()
{
    if (m_aluno->vazio())
        return recusa(P("Preencha o nome do aluno"), m_aluno);
    return true;
}

bool TFrmAtestadoCadastro::confereData(QLineEdit* campo, const QString& vazio)
{
    // A masked field is never truly empty, so having no digit counts as unfilled; the format
    // message appears only once digits are present.
    if (!temDigito(campo->text()))
        return recusa(vazio, campo);
    if (!parseScreenDate(campo->text()))
        return recusa(P("'%1' não é uma data válida").arg(campo->text()), campo, true);
    return true;
}

bool TFrmAtestadoCadastro::enterEm(QWidget* controle)
{
    // Focus can sit in the look-up's inner editor, hence the ancestor test. The result is the
    // negated check: true when the field was refused.
    if (controle == m_aluno || m_aluno->isAncestorOf(controle))
        return !confereAluno();
    if (controle == m_dataInicial)
        return !confereData(m_dataInicial, P("Preencha a data inicial"));
    if (controle == m_dataFinal)
        return !confereData(m_dataFinal, P("Preencha a data final"));
    return false;
}

bool TFrmAtestadoCadastro::FNCValidaCampos()
{
    // The two days are not compared: a certificate ending before it starts is kept.
    return confereAluno() && confereData(m_dataInicial, P("Preencha a data inicial")) &&
           confereData(m_dataFinal, P("Preencha a data final"));
}

QString TFrmAtestadoCadastro::grava()
{
    // After FNCValidaCampos both dates parse, so value_or(QDate()) only takes effect if grava runs
    // without the checks.
    const DadosAtestado d{m_aluno->chave(), m_aluno->currentText(),
                          parseScreenDate(m_dataInicial->text()).value_or(QDate()),
                          parseScreenDate(m_dataFinal->text()).value_or(QDate())};
    // Anything other than "Editar" inserts and returns the new key from insere; an edit returns
    // the key the form was opened with.
    if (operacao() != u"Editar")
        return m_store.insere(d);
    m_store.altera(chave(), d);
    return chave();
}

} // namespace tervano::attendance
