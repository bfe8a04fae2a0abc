/*
 * Edits one class record. The constructor builds the widgets and ties the screen rules to leTela.
 * inicia loads the store's lists and the record into those widgets, and the base form calls
 * aposCampo, ilegivel and grava as the user moves through fields and saves. leTela is the one path
 * from widgets to DadosTurma, and both the rules and grava use it. Hours are typed through an
 * "00:00" mask and read back by horario, which tells an untouched box from one holding digits that
 * make no hour.
 */
#include "registers/ui/tfrmturmacadastro.h"

#include "core/texto.h"
#include "db/dberror.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/formatodata.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/upperlineedit.h"
#include "ui/base/uppermemo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

namespace tervano::registers {

TFrmTurmaCadastro::TFrmTurmaCadastro(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoCadastro(contexto, u"TFrmTurmaCadastro"_s, u"Cadastro de Turma"_s, u"TFrmTurmaListagem"_s,
                         parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    QWidget* painel = pnlDados();
    m_modalidade = new ui::LookupCombo(painel);
    m_modalidade->setObjectName(u"DblCbModalidade"_s);
    m_nome = new ui::UpperLineEdit(painel);
    m_nome->setObjectName(u"DbEdtNomeTurma"_s);
    m_nome->setMaxLength(80);
    m_professor = new ui::LookupCombo(painel);
    m_professor->setObjectName(u"DblCbNomeProfessor"_s);
    // The instructor is optional: F12 takes it away again.
    m_professor->permiteLimparComF12(true);
    m_periodo = new QComboBox(painel);
    m_periodo->setObjectName(u"DbCbPeriodo"_s);
    m_periodo->setEditable(true);
    m_periodo->setInsertPolicy(QComboBox::NoInsert);
    m_periodo->addItems(TurmaStore::periodos());
    // The period combo takes free text, so each user edit is put in upper case in place. The
    // cursor is restored afterwards because setText moves it to the end. Text already in upper
    // case returns early.
    connect(m_periodo->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t == t.toUpper())
            return;
        const int cursor = m_periodo->lineEdit()->cursorPosition();
        m_periodo->lineEdit()->setText(t.toUpper());
        m_periodo->lineEdit()->setCursorPosition(cursor);
    });
    m_inicio = new QLineEdit(painel);
    m_inicio->setObjectName(u"DbEdtHoraInicio"_s);
    // The space is the mask's blank character, and horario strips spaces before reading the text.
    m_inicio->setInputMask(u"00:00; "_s);
    m_fim = new QLineEdit(painel);
    m_fim->setObjectName(u"DbEdtHoraFim"_s);
    m_fim->setInputMask(u"00:00; "_s);

    auto* grupo = new QGroupBox(u"DIAS DE AULA"_s, painel);
    grupo->setObjectName(u"GbDiasDeAula"_s);
    auto* linha = new QHBoxLayout(grupo);
    const char* const nomes[] = {"DbCbSegunda", "DbCbTerca", "DbCbQuarta",
                                 "DbCbQuinta",  "DbCbSexta", "DbCbSabado"};
    const char* const legendas[] = {"SEG", "TER", "QUA", "QUI", "SEX", "SAB"};
    // Six boxes, SEG to SAB, are kept in m_dias in the order of DadosTurma::dias, because inicia
    // and leTela index both by position.
    for (int i = 0; i < 6; ++i) {
        auto* dia = new QCheckBox(QString::fromLatin1(legendas[i]), grupo);
        dia->setObjectName(QString::fromLatin1(nomes[i]));
        saiComEnter(dia);
        linha->addWidget(dia);
        m_dias.append(dia);
    }
    m_observacao = new ui::UpperMemo(255, painel);
    m_observacao->setObjectName(u"DbMmoObservacao"_s);
    saiComEnter(m_observacao);

    auto* form = new QFormLayout(painel);
    form->addRow(u"Modalidade"_s, m_modalidade);
    form->addRow(u"Nome da Turma"_s, m_nome);
    form->addRow(u"Nome do Professor"_s, m_professor);
    form->addRow(u"Período"_s, m_periodo);
    form->addRow(u"Hora Início"_s, m_inicio);
    form->addRow(u"Hora Fim"_s, m_fim);
    form->addRow(grupo);
    form->addRow(u"Observação"_s, m_observacao);
    setMinimumWidth(520);
    // The rules check a fresh DadosTurma read by leTela, so they see exactly what grava would
    // store.
    usaRegras<DadosTurma>(TurmaStore::regras(), [this] { return leTela(); });
}

void TFrmTurmaCadastro::inicia(ModoEdicao modo, const QString& chave)
{
    // defineModo runs first so that modo() and chave() are set before anything below reads them.
    defineModo(modo, chave);
    std::optional<DadosTurma> d;
    // A store failure inside protege leaves d empty, so the form falls back to a blank class even
    // in edit mode. The instructor list gets the loaded class's instructor key, or an empty string
    // for a new class.
    ui::protege(this, [&] {
        if (modo == ModoEdicao::Editar)
            d = m_store.carrega(chave);
        m_modalidade->carrega(m_store.modalidades());
        m_professor->carrega(m_store.professores(d ? d->idProfessor : QString()));
    });
    const DadosTurma t = d.value_or(DadosTurma{});
    m_modalidade->defineChave(t.idModalidade);
    m_nome->setText(t.nome);
    m_professor->defineChave(t.idProfessor);
    // A new class starts with no period selected. A stored period missing from the fixed list gets
    // index -1 and is then put back as edit text, so it is kept.
    m_periodo->setCurrentIndex(d ? m_periodo->findText(t.periodo) : -1);
    if (m_periodo->currentIndex() < 0)
        m_periodo->setEditText(t.periodo);
    // An invalid or null time shows as an empty box rather than as a malformed string.
    auto hora = [](const QTime& h) { return h.isValid() ? h.toString(u"HH:mm"_s) : QString(); };
    m_inicio->setText(hora(t.inicio));
    m_fim->setText(hora(t.fim));
    for (int i = 0; i < 6; ++i)
        m_dias.at(i)->setChecked(t.dias.at(i));
    m_observacao->setPlainText(t.observacao);
    m_modalidade->setFocus();
}

// Examples: "08:30" gives 08:30, and " : " becomes ":" and gives nullopt. "1 :3 " becomes "1:3"
// and gives 01:03. "25:00" parses, but QTime(25, 0) is invalid. Text that does not split into
// exactly two numbers gives an invalid QTime.
std::optional<QTime> TFrmTurmaCadastro::horario(const QString& texto)
{
    QString limpo = texto;
    limpo.remove(u' ');
    if (limpo.isEmpty() || limpo == u":")
        return std::nullopt;
    const QStringList partes = limpo.split(u':');
    bool okHora = false, okMinuto = false;
    const int h = partes.size() == 2 ? partes.at(0).toInt(&okHora) : -1;
    const int m = partes.size() == 2 ? partes.at(1).toInt(&okMinuto) : -1;
    if (!okHora || !okMinuto)
        return QTime();
    return QTime(h, m); // invalid for 25:00 or 10:75
}

bool TFrmTurmaCadastro::aposCampo(const QString& campo)
{
    // Only the name field of a new class is checked for duplicates, so editing never rejects the
    // current name.
    if (campo != m_nome->objectName() || modo() != ModoEdicao::Novo)
        return true;
    bool existe = false;
    // The duplicate test pairs the name with the chosen modality. A failed query returns false.
    // For a duplicate, the result is whatever recusa returns after it shows its message on the
    // name box.
    if (!ui::protege(this, [&] { existe = m_store.existe(m_nome->text(), m_modalidade->chave()); }))
        return false;
    return !existe || recusa(u"Esta turma já se encontra cadastrada"_s, m_nome);
}

DadosTurma TFrmTurmaCadastro::leTela() const
{
    DadosTurma d;
    d.idModalidade = m_modalidade->chave();
    d.idProfessor = m_professor->chave();
    d.nome = m_nome->text();
    // Free text in the period combo is normalized here, so a typed " tarde" is stored as "TARDE".
    d.periodo = m_periodo->currentText().trimmed().toUpper();
    // An empty box and an unreadable one both end up as an invalid QTime here; ilegivel is what
    // tells them apart.
    d.inicio = horario(m_inicio->text()).value_or(QTime());
    d.fim = horario(m_fim->text()).value_or(QTime());
    d.observacao = m_observacao->texto();
    for (int i = 0; i < 6; ++i)
        d.dias[i] = m_dias.at(i)->isChecked();
    return d;
}

TFrmTurmaCadastro::Ilegivel TFrmTurmaCadastro::ilegivel(const QString& campo) const
{
    // This screen says so on Enter as well, and keeps the focus on the hour.
    for (QLineEdit* hora : {m_inicio, m_fim}) {
        if (campo != hora->objectName())
            continue;
        const std::optional<QTime> h = horario(hora->text());
        if (h && !h->isValid())
            return {.mensagem = u"'%1' não é um horário válido"_s.arg(hora->text()), .noEnter = true};
    }
    return {};
}

QString TFrmTurmaCadastro::grava()
{
    const DadosTurma d = leTela();
    // A new class returns the key the store creates, and an edited one returns the key it was
    // opened with.
    if (modo() == ModoEdicao::Novo)
        return m_store.insere(d);
    m_store.altera(chave(), d);
    return chave();
}

} // namespace tervano::registers
