/*
 * Builds a generic edit screen from a DefinicaoRegistro: one labelled control per field, kept in
 * m_controles under the field's control name, with RegistroStore doing the loading, options,
 * duplicate checks and saving. inicia fills the look-up options and then the record. leTela turns
 * the controls back into a column map, which both the validation rules and grava use. The Enter
 * handler runs the duplicate check on the name field and reloads any look-ups filtered by the
 * field just left. predefine lets a caller fix a parent look-up after inicia.
 */
#include "registers/ui/tfrmregistrocadastro.h"

#include "core/money.h"
#include "core/textrules.h"
#include "db/dberror.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/upperlineedit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace tervano::registers {

TFrmRegistroCadastro::TFrmRegistroCadastro(ui::Contexto& contexto, const DefinicaoRegistro& definicao,
                                           QWidget* parent)
    : TFrmPadraoCadastro(contexto, definicao.classeCadastro, definicao.tituloCadastro,
                         definicao.classeListagem, parent),
      m_definicao(definicao),
      m_store(contexto.conexao, contexto.funcoes, definicao, contexto.sessao.AUXIdUsuarioLogado)
{
    // Fields are added in definition order. m_controles maps each control name to its widget, so
    // later code can go from a DefinicaoCampo to its control.
    auto* form = new QFormLayout(pnlDados());
    for (const DefinicaoCampo& campo : definicao.campos) {
        QWidget* w = criaControle(campo);
        m_controles.insert(campo.controle, w);
        form->addRow(new QLabel(campo.rotulo, pnlDados()), w);
    }
    setMinimumWidth(480);
    // The rules read a fresh column map from the screen each time they run, and grava saves that
    // same map.
    usaRegras<QVariantMap>(definicao.regras, [this] { return leTela(); });
}

QWidget* TFrmRegistroCadastro::criaControle(const DefinicaoCampo& campo)
{
    QWidget* w = nullptr;
    switch (campo.tipo) {
    // A length of 0 or less leaves the edit without a maximum length.
    case TipoCampo::Texto: {
        auto* edit = new ui::UpperLineEdit(pnlDados());
        if (campo.tamanho > 0)
            edit->setMaxLength(campo.tamanho);
        w = edit;
        break;
    }
    case TipoCampo::Decimal:
    case TipoCampo::Inteiro:
        // The numeric box takes the field size, with two decimals for Decimal and none for
        // Inteiro.
        w = new ui::CaixaNumerica(campo.tamanho, campo.tipo == TipoCampo::Decimal ? 2 : 0, pnlDados());
        break;
    case TipoCampo::Memo: {
        auto* memo = new QPlainTextEdit(pnlDados());
        memo->setMaximumHeight(90);
        memo->setTabChangesFocus(true);
        saiComEnter(memo);
        connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limite = campo.tamanho] {
            // Typed text is upper case and never longer than its column.
            QString texto = toUpperTyped(memo->toPlainText());
            if (limite > 0)
                texto.truncate(limite);
            // This comparison ends the loop, because setPlainText below fires textChanged again
            // and the second pass finds nothing to change. Example: with limit 3, text ABCD and
            // the cursor at 4, the memo becomes ABC with the cursor at min(4, 3) = 3.
            if (texto == memo->toPlainText())
                return;
            QTextCursor cursor = memo->textCursor();
            const int posicao = cursor.position();
            memo->setPlainText(texto);
            cursor.setPosition(std::min(posicao, int(texto.size())));
            memo->setTextCursor(cursor);
        });
        w = memo;
        break;
    }
    case TipoCampo::Lookup:
        w = new ui::LookupCombo(pnlDados());
        break;
    case TipoCampo::Sexo: {
        auto* combo = new QComboBox(pnlDados());
        // The combo is editable so the user can type a value, and NoInsert keeps typed text out of
        // the list. The list stays at the two entries whose order inicia relies on, and index -1
        // starts it blank.
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems({kFeminino, kMasculino});
        combo->setCurrentIndex(-1);
        w = combo;
        break;
    }
    }
    // The object name is the field's control name, which is the same key that m_controles,
    // predefine, controle and focoEdicao use.
    w->setObjectName(campo.controle);
    return w;
}

void TFrmRegistroCadastro::inicia(ModoEdicao modo, const QString& chave)
{
    defineModo(modo, chave);
    const bool editando = modo == ModoEdicao::Editar;
    QVariantMap linha;
    // Look-up options are loaded before any key is set on the look-ups below. If either step fails
    // inside protege, linha stays empty and every control is cleared, as for a new record.
    ui::protege(this, [&] {
        for (const DefinicaoCampo& campo : m_definicao.campos)
            if (campo.tipo == TipoCampo::Lookup)
                static_cast<ui::LookupCombo*>(m_controles.value(campo.controle))
                    ->carrega(m_store.opcoes(campo));
        if (editando)
            linha = m_store.carrega(chave);
    });
    // This loop also runs in Novo mode, where linha is empty, so every value is null and every
    // control is cleared.
    for (const DefinicaoCampo& campo : m_definicao.campos) {
        QWidget* w = m_controles.value(campo.controle);
        const QVariant valor = linha.value(campo.coluna);
        switch (campo.tipo) {
        case TipoCampo::Texto:
        case TipoCampo::Inteiro:
            static_cast<QLineEdit*>(w)->setText(valor.toString());
            break;
        case TipoCampo::Decimal:
            static_cast<QLineEdit*>(w)->setText(Money::textoColuna(valor));
            break;
        case TipoCampo::Memo:
            static_cast<QPlainTextEdit*>(w)->setPlainText(valor.toString());
            break;
        case TipoCampo::Lookup:
            static_cast<ui::LookupCombo*>(w)->defineChave(valor.toString());
            break;
        case TipoCampo::Sexo: {
            auto* combo = static_cast<QComboBox*>(w);
            const QString s = valor.toString();
            // Column value F selects the first entry and M the second. Any other value, null
            // included, leaves the combo blank.
            combo->setCurrentIndex(s == u"F" ? 0 : s == u"M" ? 1 : -1);
            break;
        }
        }
        // A field is locked only when it is flagged desabilitadoEmEdicao and the screen is
        // editing.
        w->setEnabled(!(editando && campo.desabilitadoEmEdicao));
    }
    // Editing may name its own first field. An unknown name gives null from the hash, and focus
    // then falls through to the first enabled control in definition order.
    QWidget* foco =
        editando && !m_definicao.focoEdicao.isEmpty() ? m_controles.value(m_definicao.focoEdicao) : nullptr;
    for (int i = 0; !foco && i < m_definicao.campos.size(); ++i)
        if (m_controles.value(m_definicao.campos.at(i).controle)->isEnabled())
            foco = m_controles.value(m_definicao.campos.at(i).controle);
    if (foco)
        foco->setFocus();
}

void TFrmRegistroCadastro::predefine(const QString& controle, const QString& chave)
{
    // qobject_cast yields null when the name isn't a look-up or isn't in the hash, and in that
    // case nothing is fixed.
    if (auto* lookup = qobject_cast<ui::LookupCombo*>(m_controles.value(controle))) {
        lookup->defineChave(chave);
        lookup->setEnabled(false);
    }
    // Focus moves again because the look-up just disabled may have held it. The first enabled
    // field in definition order takes it.
    for (const DefinicaoCampo& campo : m_definicao.campos)
        if (m_controles.value(campo.controle)->isEnabled()) {
            m_controles.value(campo.controle)->setFocus();
            break;
        }
}

QString TFrmRegistroCadastro::textoDe(const DefinicaoCampo& campo) const
{
    // Gives the field's raw text: a look-up's selected key, the sex combo's displayed text trimmed
    // and upper-cased, and line or numeric edits' text as shown.
    QWidget* w = m_controles.value(campo.controle);
    switch (campo.tipo) {
    case TipoCampo::Memo:
        return static_cast<QPlainTextEdit*>(w)->toPlainText();
    case TipoCampo::Lookup:
        return static_cast<ui::LookupCombo*>(w)->chave();
    case TipoCampo::Sexo:
        return static_cast<QComboBox*>(w)->currentText().trimmed().toUpper();
    default:
        return static_cast<QLineEdit*>(w)->text();
    }
}

QVariantMap TFrmRegistroCadastro::leTela() const
{
    QVariantMap digitados;
    for (const DefinicaoCampo& campo : m_definicao.campos) {
        digitados.insert(campo.coluna, textoDe(campo));
        // A derived column is taken from the selected look-up's data, under the same name it is
        // stored with in the map.
        if (!campo.colunaDerivada.isEmpty()) {
            const auto* lookup = static_cast<ui::LookupCombo*>(m_controles.value(campo.controle));
            digitados.insert(campo.colunaDerivada, lookup->dados().value(campo.colunaDerivada));
        }
    }
    return digitados;
}

bool TFrmRegistroCadastro::confereDuplicado()
{
    // Only new records are checked, and only when the definition declares a duplicate rule. Edits
    // always pass.
    if (modo() != ModoEdicao::Novo || m_definicao.duplicado.isEmpty())
        return true;
    bool existe = false;
    // If the query fails, protege handles the failure and the method returns false, which keeps
    // the user on the field.
    if (!ui::protege(this, [&] { existe = m_store.existe(leTela()); }))
        return false;
    // When a match exists, the definition's message is shown at the name control and recusa's
    // result is returned.
    return !existe || recusa(m_definicao.mensagemDuplicado, m_controles.value(m_definicao.campoNome));
}

// Returns true for every field except the name, which has to pass the duplicate check.
bool TFrmRegistroCadastro::aposCampo(const QString& campo)
{
    // "then the duplicate check": right after the name, before the fields that follow it.
    return campo != m_definicao.campoNome || confereDuplicado();
}

QString TFrmRegistroCadastro::grava()
{
    // campo() is dereferenced without a check, so campoNome has to name a field of the definition.
    // The trimmed name goes to the store together with the data.
    const QString nome = textoDe(*m_definicao.campo(m_definicao.campoNome)).trimmed();
    const QVariantMap digitados = leTela();
    // A new record returns the key that insere produces. An edit keeps the key the screen was
    // opened with.
    if (modo() == ModoEdicao::Novo)
        return m_store.insere(digitados, nome);
    m_store.altera(chave(), digitados, nome);
    return chave();
}

void TFrmRegistroCadastro::recarregaFiltrados(const DefinicaoCampo& origem)
{
    // The filter is the origin's current text, which for a look-up is its selected key. Each
    // look-up whose filtradoPor names this control reloads its options with that filter, under its
    // own protege, so one failure doesn't stop the rest.
    const QString filtro = textoDe(origem);
    for (const DefinicaoCampo& campo : m_definicao.campos) {
        if (campo.filtradoPor != origem.controle)
            continue;
        auto* lookup = static_cast<ui::LookupCombo*>(m_controles.value(campo.controle));
        ui::protege(this, [&] { lookup->carrega(m_store.opcoes(campo, filtro)); });
    }
}

bool TFrmRegistroCadastro::enterNoCampo(QWidget* controle)
{
    // Looks up the definition of the control that got Enter. Controls not found in the definition
    // fall through and return false.
    for (const DefinicaoCampo& campo : m_definicao.campos) {
        if (m_controles.value(campo.controle) != controle)
            continue;
        // Returning true on a duplicate keeps Enter on the name field.
        if (campo.controle == m_definicao.campoNome && !confereDuplicado())
            return true;
        if (campo.tipo == TipoCampo::Lookup)
            recarregaFiltrados(campo);
        return false; // checked: the base moves on
    }
    return false;
}

} // namespace tervano::registers
