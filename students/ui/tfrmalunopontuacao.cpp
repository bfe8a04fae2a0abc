/*
 * Edits one points row of a student: a modality among those the student is enrolled in, a kind of
 * points from that modality, and a date. Kind and date open only once the modality's kinds have
 * been loaded, through mouse activation or Enter; a key typed in the modality clears them. leTela
 * feeds both the store's rules and grava, which inserts under the student set by defineAluno or
 * alters the loaded row; ilegivel reports an unreadable date to the rules.
 */
#include "students/ui/tfrmalunopontuacao.h"

#include "core/dates.h"
#include "core/recusa.h"
#include "core/texto.h"
#include "core/textrules.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/formatodata.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QFormLayout>
#include <QKeyEvent>
#include <QLineEdit>

namespace tervano::students {

using ui::nomeado;

TFrmAlunoPontuacao::TFrmAlunoPontuacao(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmAlunoPontuacao"_s, u"Cadastro de Pontuação por Aluno"_s, QString(),
                         parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    m_modalidade = nomeado(new ui::LookupCombo(pnlDados()), "DblCbModalidade");
    m_tipo = nomeado(new ui::LookupCombo(pnlDados()), "DblCbNomePontuacao");
    // Only the kind of points can be emptied with F12.
    m_tipo->permiteLimparComF12(true);
    m_data = nomeado(new QLineEdit(pnlDados()), "DbEdtDataPontuacao");
    m_data->setInputMask(u"99/99/9999; "_s);
    m_data->setMaximumWidth(110);
    for (ui::LookupCombo* c : {m_modalidade, m_tipo})
        c->setMinimumWidth(300);
    auto* form = new QFormLayout(pnlDados());
    form->addRow(u"Modalidade"_s, m_modalidade);
    form->addRow(u"Nome da Pontuação"_s, m_tipo);
    form->addRow(u"Data da Pontuação"_s, m_data);
    setMinimumWidth(440);

    m_modalidade->installEventFilter(this);
    connect(m_modalidade, &QComboBox::activated, this, [this] {
        // Kind and date are cleared and disabled before the new list is read.
        limpaTipoEData(false);
        // carregaTipos also returns false when the read fails, so this warning appears in that
        // case too.
        if (!m_modalidade->vazio() && !carregaTipos())
            ui::Mensagem::aviso(this, u"Não há pontuações cadastradas para essa modalidade"_s);
    });
    usaRegras<DadosPontuacao>(PontuacaoAlunoStore::regras(), [this] { return leTela(); });
}

void TFrmAlunoPontuacao::inicia(ModoEdicao modo, const QString& chave)
{
    defineModo(modo, chave);
    // Points are only given in a modality the student is enrolled in.
    ui::protege(this, [this] { m_modalidade->carrega(m_store.modalidadesDoAluno(m_idAluno)); });
    // Kind and date stay closed until a modality is chosen.
    limpaTipoEData(false);
    if (modo != ModoEdicao::Editar) {
        m_modalidade->limpa();
        m_modalidade->setEnabled(true);
        m_modalidade->setFocus();
        return;
    }
    std::optional<DadosPontuacao> d;
    ui::protege(this, [&] { d = m_store.carrega(chave); });
    if (!d)
        return;
    m_modalidade->defineChave(d->idModalidade);
    // In edit mode the modality is locked; its kinds are loaded before the saved kind is selected.
    m_modalidade->setEnabled(false);
    carregaTipos();
    m_tipo->defineChave(d->idPontuacao);
    m_data->setText(toScreenDate(d->data));
    m_tipo->setFocus();
}

void TFrmAlunoPontuacao::limpaTipoEData(bool habilita)
{
    m_tipo->limpa();
    m_data->clear();
    m_tipo->setEnabled(habilita);
    m_data->setEnabled(habilita);
}

bool TFrmAlunoPontuacao::carregaTipos()
{
    OpcoesLookup tipos;
    // A failed read returns false and leaves the kind list and both fields as they were.
    if (!ui::protege(this, [&] { tipos = m_store.tipos(m_modalidade->chave()); }))
        return false;
    m_tipo->carrega(tipos);
    m_tipo->setEnabled(!tipos.isEmpty());
    m_data->setEnabled(!tipos.isEmpty());
    return !tipos.isEmpty();
}

bool TFrmAlunoPontuacao::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_modalidade && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A typed key clears kind and date but, unlike activation, leaves them enabled.
        if (key != Qt::Key_Return && key != Qt::Key_Enter) {
            m_tipo->limpa();
            m_data->clear();
        }
    }
    // The base's own filter would take Enter away from the screen's checks.
    if (watched == m_modalidade)
        return false;
    return TFrmPadraoCadastro::eventFilter(watched, event);
}

bool TFrmAlunoPontuacao::enterNoCampo(QWidget* controle)
{
    // Returns true only after warning that the modality has no kinds, or that they could not be
    // read; every other case returns false.
    if (controle == m_modalidade && !carregaTipos()) {
        ui::Mensagem::aviso(this, u"Não há pontuações cadastradas para essa modalidade"_s);
        return true;
    }
    return false;
}

DadosPontuacao TFrmAlunoPontuacao::leTela() const
{
    // An unparseable date and a blank one both become an invalid QDate; ilegivel lets the rules
    // tell the two apart.
    return {m_modalidade->chave(), m_tipo->chave(), parseScreenDate(m_data->text()).value_or(QDate())};
}

TFrmAlunoPontuacao::Ilegivel TFrmAlunoPontuacao::ilegivel(const QString& campo) const
{
    // For the date field this holds dataIlegivel's text; for any other field it holds an empty
    // string.
    return {campo == m_data->objectName() ? ui::dataIlegivel(m_data) : QString()};
}

QString TFrmAlunoPontuacao::grava()
{
    const DadosPontuacao d = leTela();
    // A new row is inserted under m_idAluno and the store's key is returned; an edit keeps its
    // key.
    if (modo() != ModoEdicao::Editar)
        return m_store.insere(m_idAluno, d);
    m_store.altera(chave(), d);
    return chave();
}

void TFrmAlunoPontuacao::gravacaoFalhou(std::optional<RecusaTipo> recusa)
{
    if (recusa != RecusaTipo::JaCadastrado)
        return;
    // Only a duplicate clears kind and date; the user chooses a modality again.
    limpaTipoEData(false);
    m_modalidade->setFocus();
}

} // namespace tervano::students
