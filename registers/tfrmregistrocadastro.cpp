/*
 * Builds a register's edit form from its definition: one control per field, in the definition's
 * order, kept in m_controles under the field's control name. inicia loads look-up options and,
 * when editing, the stored row, then fills and enables the controls. textoDe reads a control's raw
 * text, valorDe turns it into the column value, and valores gathers every column for the store.
 * FNCValidaCampos runs the definition's check order and then every field, and grava inserts or
 * alters. Enter on a control checks that field, the duplicate rule on the name field, and reloads
 * look-ups filtered by it.
 */
#include "registers/tfrmregistrocadastro.h"

#include "core/money.h"
#include "core/textrules.h"
#include "db/dberror.h"
#include "ui/base/caixanumerica.h"
#include "ui/base/contexto.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/upperlineedit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace tervano::registers {

namespace {

// Captions of the Sexo combo; index 0 and 1 here match the "F" and "M" that inicia and valorDe map
// to and from.
const QString kFeminino = QStringLiteral("FEMININO");
const QString kMasculino = QStringLiteral("MASCULINO");

} // namespace

TFrmRegistroCadastro::TFrmRegistroCadastro(ui::Contexto& contexto, const DefinicaoRegistro& definicao, QWidget* parent)
    : TFrmPadraoCadastro(contexto, definicao.classeCadastro, definicao.tituloCadastro, definicao.classeListagem, parent),
      m_definicao(definicao), m_store(contexto.conexao, contexto.funcoes, definicao, contexto.sessao.AUXIdUsuarioLogado)
{
    // The layout is owned by pnlDados, and its rows follow the order of definicao.campos.
    auto* form = new QFormLayout(pnlDados());
    for (const DefinicaoCampo& campo : definicao.campos) {
        QWidget* w = criaControle(campo);
        // QHash::insert replaces an earlier entry, so two fields with the same control name would
        // leave only the last control reachable by name.
        m_controles.insert(campo.controle, w);
        form->addRow(new QLabel(campo.rotulo, pnlDados()), w);
    }
    setMinimumWidth(480);
}

QWidget* TFrmRegistroCadastro::criaControle(const DefinicaoCampo& campo)
{
    QWidget* w = nullptr;
    switch (campo.tipo) {
    case TipoCampo::Texto: {
        auto* edit = new ui::UpperLineEdit(pnlDados());
        if (campo.tamanho > 0)
            edit->setMaxLength(campo.tamanho);
        w = edit;
        break;
    }
    case TipoCampo::Decimal:
    case TipoCampo::Inteiro:
        // inicia and textoDe treat this control as a QLineEdit; Decimal gets 2 places and Inteiro
        // 0, with campo.tamanho passed as its size.
        w = new ui::CaixaNumerica(campo.tamanho, campo.tipo == TipoCampo::Decimal ? 2 : 0, pnlDados());
        break;
    case TipoCampo::Memo: {
        auto* memo = new QPlainTextEdit(pnlDados());
        memo->setMaximumHeight(90);
        memo->setTabChangesFocus(true);
        saiComEnter(memo);
        // setPlainText emits textChanged again, so the equality test below ends that second call.
        // Example: limite 5, typed "abcdef" with the cursor at 6 becomes "ABCDE" and the cursor is
        // clamped to 5.
        connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limite = campo.tamanho] {
            // Typed text is upper case and never longer than its column.
            QString texto = toUpperTyped(memo->toPlainText());
            if (limite > 0)
                texto.truncate(limite);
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
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems({kFeminino, kMasculino});
        // Index -1 leaves the combo blank until the user picks or types a value.
        combo->setCurrentIndex(-1);
        w = combo;
        break;
    }
    }
    w->setObjectName(campo.controle);
    return w;
}

void TFrmRegistroCadastro::inicia(const QString& operacao, const QString& chave)
{
    defineOperacao(operacao, chave);
    // Only the exact text "Editar" loads a row; any other operation leaves linha empty, so every
    // control is cleared.
    const bool editando = operacao == u"Editar";
    QVariantMap linha;
    // Option lists are filled before values are set below, so defineChave runs against loaded
    // options; if the protected block fails, linha stays empty.
    ui::protege(this, [&] {
        for (const DefinicaoCampo& campo : m_definicao.campos)
            if (campo.tipo == TipoCampo::Lookup)
                static_cast<ui::LookupCombo*>(m_controles.value(campo.controle))->carrega(m_store.opcoes(campo));
        if (editando)
            linha = m_store.carrega(chave);
    });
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
            // "F" selects FEMININO, "M" selects MASCULINO, and anything else, including null,
            // leaves it blank.
            combo->setCurrentIndex(s == u"F" ? 0 : s == u"M" ? 1 : -1);
            break;
        }
        }
        // Fields marked desabilitadoEmEdicao are locked only when editing; in any other mode every
        // control is enabled.
        w->setEnabled(!(editando && campo.desabilitadoEmEdicao));
    }
    // focoEdicao wins when editing; if it names no control, value gives nullptr and the loop falls
    // back to the first enabled control in definition order.
    QWidget* foco = editando && !m_definicao.focoEdicao.isEmpty() ? m_controles.value(m_definicao.focoEdicao) : nullptr;
    for (int i = 0; !foco && i < m_definicao.campos.size(); ++i)
        if (m_controles.value(m_definicao.campos.at(i).controle)->isEnabled())
            foco = m_controles.value(m_definicao.campos.at(i).controle);
    if (foco)
        foco->setFocus();
}

void TFrmRegistroCadastro::predefine(const QString& controle, const QString& chave)
{
    // qobject_cast makes an unknown or non-look-up control name a no-op; a fixed look-up is
    // disabled so the parent cannot change.
    if (auto* lookup = qobject_cast<ui::LookupCombo*>(m_controles.value(controle))) {
        lookup->defineChave(chave);
        lookup->setEnabled(false);
    }
    // Focus moves to the first enabled control, since the look-up just disabled may have held it.
    for (const DefinicaoCampo& campo : m_definicao.campos)
        if (m_controles.value(campo.controle)->isEnabled()) {
            m_controles.value(campo.controle)->setFocus();
            break;
        }
}

QString TFrmRegistroCadastro::textoDe(const DefinicaoCampo& campo) const
{
    QWidget* w = m_controles.value(campo.controle);
    switch (campo.tipo) {
    case TipoCampo::Memo:
        return static_cast<QPlainTextEdit*>(w)->toPlainText();
    case TipoCampo::Lookup:
        return static_cast<ui::LookupCombo*>(w)->chave();
    case TipoCampo::Sexo:
        // The combo is editable, so typed text counts too: " masculino " reads as "MASCULINO".
        return static_cast<QComboBox*>(w)->currentText().trimmed().toUpper();
    default:
        // Texto, Inteiro and Decimal controls are all QLineEdit here.
        return static_cast<QLineEdit*>(w)->text();
    }
}

bool TFrmRegistroCadastro::vazio(const DefinicaoCampo& campo) const
{
    return textoDe(campo).trimmed().isEmpty();
}

QVariant TFrmRegistroCadastro::valorDe(const DefinicaoCampo& campo) const
{
    const QString texto = textoDe(campo).trimmed();
    switch (campo.tipo) {
    case TipoCampo::Texto:
    case TipoCampo::Memo:
        // With semAcentos the text goes through toStoredText; otherwise it is only upper-cased.
        return campo.semAcentos ? toStoredText(texto) : texto.toUpper();
    case TipoCampo::Lookup:
        return texto.isEmpty() ? QVariant() : QVariant(texto);
    case TipoCampo::Decimal: {
        // A text Money::parse rejects gives null; confereCampo refuses that only when the text is
        // not blank.
        const std::optional<Money> valor = Money::parse(texto);
        return valor ? QVariant(valor->toSqlText()) : QVariant();
    }
    case TipoCampo::Inteiro:
        // QString::toInt returns 0 for text it cannot read.
        return texto.isEmpty() ? QVariant() : QVariant(texto.toInt());
    case TipoCampo::Sexo:
        // Any other typed text gives null, which confereCampo reports for a non-blank combo.
        return texto == kFeminino ? QStringLiteral("F") : texto == kMasculino ? QStringLiteral("M") : QVariant();
    }
    return {};
}

QVariantMap TFrmRegistroCadastro::valores() const
{
    QVariantMap colunas;
    for (const DefinicaoCampo& campo : m_definicao.campos) {
        // Every field adds its column, even null ones, so the store always gets the full set.
        colunas.insert(campo.coluna, valorDe(campo));
        if (!campo.colunaDerivada.isEmpty()) {
            const auto* lookup = static_cast<ui::LookupCombo*>(m_controles.value(campo.controle));
            // The derived column is copied from the look-up's current row data; the cast assumes
            // such a field is a look-up.
            colunas.insert(campo.colunaDerivada, lookup->dados().value(campo.colunaDerivada));
        }
    }
    return colunas;
}

bool TFrmRegistroCadastro::confereCampo(const DefinicaoCampo& campo, bool noEnter)
{
    QWidget* w = m_controles.value(campo.controle);
    // A field is required only when it has a mensagem; on Enter, mensagemEnter replaces it when
    // set.
    if (!campo.mensagem.isEmpty() && vazio(campo)) {
        recusa(noEnter && !campo.mensagemEnter.isEmpty() ? campo.mensagemEnter : campo.mensagem, w);
        return false;
    }
    if (campo.tipo == TipoCampo::Sexo && !vazio(campo) && valorDe(campo).isNull()) {
        recusa(QStringLiteral("Preencha com FEMININO ou MASCULINO"), w, true);
        return false;
    }
    if (campo.tipo == TipoCampo::Decimal && !vazio(campo) && valorDe(campo).isNull()) {
        recusa(QStringLiteral("Valor inválido em %1").arg(campo.rotulo), w);
        return false;
    }
    return true;
}

bool TFrmRegistroCadastro::confereDuplicado()
{
    // The check runs only for new records and only when the definition lists duplicate columns.
    if (operacao() != u"Novo" || m_definicao.duplicado.isEmpty())
        return true;
    QVariantMap colunas;
    for (const QString& controle : m_definicao.duplicado) {
        const DefinicaoCampo* campo = m_definicao.campo(controle);
        colunas.insert(campo->coluna, valorDe(*campo));
    }
    bool existe = false;
    // A failing store call returns false, which stops validation without a message here.
    if (!ui::protege(this, [&] {
        existe = m_store.existe(colunas);
        }))
        return false;
    if (existe) {
        // The refusal puts focus on the name field, whatever columns were compared.
        recusa(m_definicao.mensagemDuplicado, m_controles.value(m_definicao.campoNome));
        return false;
    }
    return true;
}

bool TFrmRegistroCadastro::FNCValidaCampos()
{
    // Each step is either the kDuplicado marker or a control name, checked in the definition's
    // order.
    for (const QString& passo : m_definicao.ordemChecagem) {
        if (passo == kDuplicado) {
            if (!confereDuplicado())
                return false;
        } else if (!confereCampo(*m_definicao.campo(passo), false)) {
            return false;
        }
    }
    // Controls outside the required list can still hold text that cannot be stored.
    for (const DefinicaoCampo& campo : m_definicao.campos)
        if (!confereCampo(campo, false))
            return false;
    return true;
}

QString TFrmRegistroCadastro::grava()
{
    // The trimmed name is read from the campoNome control and passed to the store with the
    // columns.
    const QString nome = textoDe(*m_definicao.campo(m_definicao.campoNome)).trimmed();
    // A new record returns the key insere gives; an edit keeps the current key.
    if (operacao() == u"Novo")
        return m_store.insere(valores(), nome);
    m_store.altera(chave(), valores(), nome);
    return chave();
}

void TFrmRegistroCadastro::recarregaFiltrados(const DefinicaoCampo& origem)
{
    const QString filtro = textoDe(origem);
    for (const DefinicaoCampo& campo : m_definicao.campos) {
        // Only look-ups whose filtradoPor names the origin control reload, using the origin's
        // text, a key for a look-up.
        if (campo.filtradoPor != origem.controle)
            continue;
        auto* lookup = static_cast<ui::LookupCombo*>(m_controles.value(campo.controle));
        ui::protege(this, [&] {
            lookup->carrega(m_store.opcoes(campo, filtro));
        });
    }
}

bool TFrmRegistroCadastro::enterEm(QWidget* controle)
{
    for (const DefinicaoCampo& campo : m_definicao.campos) {
        if (m_controles.value(campo.controle) != controle)
            continue;
        // Returning true keeps Enter here, so focus stays on the refused control.
        if (!confereCampo(campo, true))
            return true;
        if (campo.controle == m_definicao.campoNome && !confereDuplicado())
            return true;
        if (campo.tipo == TipoCampo::Lookup)
            recarregaFiltrados(campo);
        return false; // checked: the base moves on
    }
    // A control not built from the definition leaves Enter to the base.
    return false;
}

} // namespace tervano::registers
