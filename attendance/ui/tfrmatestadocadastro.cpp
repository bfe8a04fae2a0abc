/*
 * Edit form for a medical certificate on the standard registration frame: a student look-up filled
 * by name search and two masked date fields. The constructor hands AtestadoStore's rules to the
 * frame with leTela as the way to read the form, so validation judges the same DadosAtestado that
 * grava saves. inicia loads the record when editing, and ilegivel supplies the message for a date
 * that does not parse.
 */
#include "attendance/ui/tfrmatestadocadastro.h"

#include "core/dates.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/formatodata.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/nomeado.h"

#include <QFormLayout>
#include <QLineEdit>

namespace tervano::attendance {

using ui::nomeado;

TFrmAtestadoCadastro::TFrmAtestadoCadastro(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmAtestadoCadastro"_s, u"Cadastro de Atestado"_s,
                         u"TFrmAtestadoListagem"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_alunos(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    m_aluno = nomeado(new ui::LookupCombo(pnlDados()), "DblCbNomeAluno");
    m_aluno->setMinimumWidth(380);
    m_dataInicial = nomeado(new QLineEdit(pnlDados()), "MeDataInicial");
    m_dataFinal = nomeado(new QLineEdit(pnlDados()), "MeDataFinal");
    for (QLineEdit* e : {m_dataInicial, m_dataFinal}) {
        e->setInputMask(u"99/99/9999; "_s);
        e->setMaximumWidth(110);
    }
    auto* form = new QFormLayout(pnlDados());
    form->addRow(u"Nome do Aluno"_s, m_aluno);
    form->addRow(u"Data Inicial"_s, m_dataInicial);
    form->addRow(u"Data Final"_s, m_dataFinal);
    setMinimumWidth(520);
    // leTela is the only reader of the fields, so the rules and grava see the same data.
    usaRegras<DadosAtestado>(AtestadoStore::regras(), [this] { return leTela(); });
}

void TFrmAtestadoCadastro::inicia(ModoEdicao modo, const QString& chave)
{
    defineModo(modo, chave);
    // A location can have 100,000 students: the box holds those whose name matches.
    m_aluno->carregaPorPesquisa(
        [this](const QString& digitado, int limite) { return m_alunos.alunosAtivos(digitado, limite); });
    DadosAtestado d;
    // Only Editar loads; any other mode opens a blank form, and when carrega finds nothing
    // value_or keeps d default.
    if (modo == ModoEdicao::Editar)
        ui::protege(this, [&] { d = m_store.carrega(chave).value_or(DadosAtestado{}); });
    if (!d.idAluno.isEmpty())
        m_aluno->escolhe(d.idAluno, d.nomeAluno);
    m_dataInicial->setText(toScreenDate(d.inicial));
    m_dataFinal->setText(toScreenDate(d.final));
    m_aluno->setFocus();
}

DadosAtestado TFrmAtestadoCadastro::leTela() const
{
    // A date that does not parse becomes a default QDate here, without raising an error.
    return {m_aluno->chave(), m_aluno->currentText(),
            parseScreenDate(m_dataInicial->text()).value_or(QDate()),
            parseScreenDate(m_dataFinal->text()).value_or(QDate())};
}

TFrmAtestadoCadastro::Ilegivel TFrmAtestadoCadastro::ilegivel(const QString& campo) const
{
    // This screen says so on Enter as well, and keeps the focus on the date.
    for (QLineEdit* data : {m_dataInicial, m_dataFinal})
        if (campo == data->objectName())
            return {.mensagem = ui::dataIlegivel(data), .noEnter = true};
    // Any other field gets a default Ilegivel.
    return {};
}

QString TFrmAtestadoCadastro::grava()
{
    // The two days are not compared: a certificate ending before it starts is kept.
    const DadosAtestado d = leTela();
    // Any mode other than Editar inserts and returns the new key; an edit returns the key the form
    // was opened with.
    if (modo() != ModoEdicao::Editar)
        return m_store.insere(d);
    m_store.altera(chave(), d);
    return chave();
}

} // namespace tervano::attendance
