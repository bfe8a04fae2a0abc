/*
 * Lets a user's access be edited per screen and per location. The constructor fills the user and
 * location look-ups from AcessoStore, then calls reinicia, which leaves the panel empty and
 * disabled. pesquisar checks that both look-ups are chosen, enables the panel and calls
 * carregaTelas. carregaTelas lists the screens, each with its key in Qt::UserRole, and
 * mostraPermissao ticks the six boxes from the stored flags. atualizar writes the boxes back for
 * one screen; liberaTudo and removeTudo act on every screen at once. Any change of user or
 * location, and entering either look-up, calls reinicia again, so the boxes never show flags that
 * belong to another user and location.
 */
#include "registers/ui/tfrmacessocadastro.h"

#include "core/texto.h"
#include "registers/store/usuariostore.h"
#include "ui/base/barraprogresso.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervano::registers {

using ui::nomeado;

namespace {

// Failure text passed as the .outra option of ui::protege, both when one screen is saved and when
// full access is granted.
const QString kErroPermissoes = u"Erro ao atualizar permissões.\nContate o Administrador do Sistema"_s;

} // namespace

// m_store works on the context's connection; every read and write below goes through it.
TFrmAcessoCadastro::TFrmAcessoCadastro(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao)
{
    setObjectName(u"TFrmAcessoCadastro"_s);
    setWindowTitle(u"Cadastro de Controle de Acesso"_s);

    m_usuario = nomeado(new ui::LookupCombo(this), "DblCbNomeUsuario");
    m_sede = nomeado(new ui::LookupCombo(this), "DblCbSede");
    m_btnPesquisar = nomeado(new QPushButton(u"Pesquisar"_s, this), "BtnPesquisar");
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(u"Usuário"_s, this));
    topo->addWidget(m_usuario, 2);
    topo->addWidget(new QLabel(u"Sede"_s, this));
    topo->addWidget(m_sede, 1);
    topo->addWidget(m_btnPesquisar);

    m_painel = new QWidget(this);
    m_telas = nomeado(new QListWidget(m_painel), "DbGrdTelas");
    m_telas->setMinimumSize(320, 360);
    auto* selecionado = new QGroupBox(u"Usuário Selecionado"_s, m_painel);
    m_lblUsuario = nomeado(new QLabel(selecionado), "LblUsuarioSelecionado");
    (new QVBoxLayout(selecionado))->addWidget(m_lblUsuario);
    auto* botoes = new QGroupBox(u"Botões da Tela"_s, m_painel);
    auto* bl = new QVBoxLayout(botoes);
    // The order here is the index order: box i shows and writes element i of AcessoStore::Flags,
    // so 0 is "Acesso Permitido" and 5 is "Pesquisar". Reordering the pairs changes which stored
    // flag each box stands for.
    const std::pair<const char*, const char*> caixas[] = {
        {"CkbAcesso", "Acesso Permitido"}, {"CkbNovo", "Novo"},         {"CkbAlterar", "Alterar"},
        {"CkbExcluir", "Excluir"},         {"CkbImprimir", "Imprimir"}, {"CkbPesquisar", "Pesquisar"}};
    for (const auto& [nome, texto] : caixas) {
        auto* c = nomeado(new QCheckBox(P(texto), botoes), nome);
        m_flags.append(c);
        bl->addWidget(c);
    }
    m_libera = nomeado(new QToolButton(m_painel), "SbLiberaAcessoIrrestrito");
    m_libera->setText(u"Libera Acesso Total"_s);
    m_remove = nomeado(new QToolButton(m_painel), "SbRemoveAcessoIrrestrito");
    m_remove->setText(u"Remove Acesso Total"_s);
    m_progresso = ui::percentualSoEmAndamento(nomeado(new QProgressBar(m_painel), "PbProgresso"));
    m_btnAtualizar = nomeado(new QPushButton(u"Atualizar Permissão"_s, m_painel), "BtnAtualizar");
    m_btnSair = nomeado(new QPushButton(u"Fechar"_s, this), "BtnSair");

    auto* direita = new QVBoxLayout;
    direita->addWidget(selecionado);
    direita->addWidget(botoes);
    direita->addWidget(m_libera);
    direita->addWidget(m_remove);
    direita->addWidget(m_progresso);
    direita->addWidget(m_btnAtualizar);
    direita->addStretch();
    auto* meio = new QHBoxLayout(m_painel);
    meio->setContentsMargins(0, 0, 0, 0);
    meio->addWidget(m_telas, 1);
    meio->addLayout(direita);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topo);
    layout->addWidget(m_painel, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(m_btnSair);
    layout->addLayout(rodape);

    // The lists are loaded inside ui::protege, which returns false on failure. The constructor
    // goes on either way, so after a failed read the look-ups may simply stay empty.
    ui::protege(this, [&] {
        m_usuario->carrega(m_store.usuariosAtivos());
        m_sede->carrega(m_store.sedes());
    });
    // Both look-ups start with nothing chosen, so a user and a location must be picked before
    // Pesquisar can load anything.
    m_usuario->limpa();
    m_sede->limpa();
    reinicia();

    connect(m_btnPesquisar, &QPushButton::clicked, this, &TFrmAcessoCadastro::pesquisar);
    connect(m_btnAtualizar, &QPushButton::clicked, this, &TFrmAcessoCadastro::atualizar);
    connect(m_libera, &QToolButton::clicked, this, &TFrmAcessoCadastro::liberaTudo);
    connect(m_remove, &QToolButton::clicked, this, &TFrmAcessoCadastro::removeTudo);
    connect(m_btnSair, &QPushButton::clicked, this, &QWidget::close);
    // Picking another screen in the list reads that screen's flags into the boxes.
    connect(m_telas, &QListWidget::currentRowChanged, this, &TFrmAcessoCadastro::mostraPermissao);
    // Choosing another user or location starts over: nothing shown belongs to the old pair.
    connect(m_usuario, &QComboBox::currentIndexChanged, this, &TFrmAcessoCadastro::reinicia);
    connect(m_sede, &QComboBox::currentIndexChanged, this, &TFrmAcessoCadastro::reinicia);
    // So does going back to either look-up, before anything is chosen there: the boxes shown
    // must never be taken for another pair's.
    for (ui::LookupCombo* lookup : {m_usuario, m_sede}) {
        // The filter is installed on the combo itself; eventFilter below decides which of its
        // events clear the panel.
        lookup->installEventFilter(this);
        // A long list is searched in a text box of its own, which takes the mouse.
        if (lookup->lineEdit())
            lookup->lineEdit()->installEventFilter(this);
    }
}

// Events on either look-up, or on its line edit, are only observed. A real focus entry or a mouse
// press calls reinicia. Events on any other object go to Tela's own filter.
bool TFrmAcessoCadastro::eventFilter(QObject* watched, QEvent* event)
{
    // QComboBox::lineEdit() is null when the combo is not editable, so the combo is matched first
    // and the edit only when it exists.
    const auto ehLookup = [watched](ui::LookupCombo* lookup) {
        return watched == lookup || (lookup->lineEdit() && watched == lookup->lineEdit());
    };
    if (ehLookup(m_usuario) || ehLookup(m_sede)) {
        // The focus coming back with the window or from the look-up's own list is no entering.
        const bool entrou = event->type() == QEvent::FocusIn &&
                            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
                            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
        if (entrou || event->type() == QEvent::MouseButtonPress)
            reinicia();
        // Only watched: the look-up still takes the event, Enter included, as it always did.
        return false;
    }
    return Tela::eventFilter(watched, event);
}

// Returns to the state before any search. The list is emptied, every box is unticked, the label is
// cleared and the progress bar is set to 0. The panel and its three action buttons are disabled,
// so no permission can be saved until pesquisar runs again.
void TFrmAcessoCadastro::reinicia()
{
    m_telas->clear();
    for (QCheckBox* c : m_flags)
        c->setChecked(false);
    m_lblUsuario->clear();
    m_progresso->setValue(0);
    m_painel->setEnabled(false);
    m_btnAtualizar->setEnabled(false);
    m_libera->setEnabled(false);
    m_remove->setEnabled(false);
}

// Enter on either look-up always clears the panel first. The method returns true, after a warning,
// only when that look-up is still empty; every other case returns false.
bool TFrmAcessoCadastro::enterEm(QWidget* controle)
{
    if (controle == m_usuario || controle == m_sede)
        reinicia();
    if (controle == m_usuario && m_usuario->vazio()) {
        ui::Mensagem::aviso(this, u"Preencha o nome do usuário"_s);
        return true;
    }
    if (controle == m_sede && m_sede->vazio()) {
        ui::Mensagem::aviso(this, u"Preencha a sede"_s);
        return true;
    }
    return false;
}

// The user is checked before the location, so with both empty only the user warning appears and
// the focus goes to the user look-up.
void TFrmAcessoCadastro::pesquisar()
{
    if (m_usuario->vazio()) {
        reinicia();
        ui::Mensagem::aviso(this, u"Preencha o nome do usuário"_s);
        m_usuario->setFocus();
        return;
    }
    if (m_sede->vazio()) {
        reinicia();
        ui::Mensagem::aviso(this, u"Preencha a sede"_s);
        m_sede->setFocus();
        return;
    }
    // The label shows the user's display text; the store calls below use m_usuario->chave().
    m_lblUsuario->setText(m_usuario->currentText());
    m_btnAtualizar->setEnabled(true);
    m_libera->setEnabled(true);
    m_remove->setEnabled(true);
    // The action buttons are enabled before the list is read, and the panel only after it.
    carregaTelas();
    m_painel->setEnabled(true);
    m_telas->setFocus();
}

// Signals are blocked while the list is cleared and refilled, so currentRowChanged does not fire
// once per item. If the read fails, the method stops there and selects no row.
void TFrmAcessoCadastro::carregaTelas(const QString& posicionarEm)
{
    m_telas->blockSignals(true);
    m_telas->clear();
    const bool leu = ui::protege(this,
                                 [&] {
                                     for (const OpcaoLookup& tela : m_store.telas()) {
                                         auto* item = new QListWidgetItem(tela.texto, m_telas);
                                         item->setData(Qt::UserRole, tela.chave);
                                     }
                                 },
                                 {.outra = u"Dados não encontrados"_s});
    m_telas->blockSignals(false);
    if (!leu)
        return;
    // The row whose key equals posicionarEm is selected; when no key matches, including the empty
    // default, row 0 is used. Example: keys A, B, C with posicionarEm "B" give row 1, and with ""
    // they give row 0.
    int linha = 0;
    for (int i = 0; i < m_telas->count(); ++i)
        if (m_telas->item(i)->data(Qt::UserRole).toString() == posicionarEm)
            linha = i;
    m_telas->setCurrentRow(linha);
    mostraPermissao();
}

// Returns the UserRole key of the current item, or an empty string when no row is current.
QString TFrmAcessoCadastro::telaSelecionada() const
{
    const QListWidgetItem* item = m_telas->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// flags stays empty when no screen is selected or the store read fails, and every box is then
// unticked. Example: stored flags true, false, true, false, false, false tick only Acesso
// Permitido and Alterar.
void TFrmAcessoCadastro::mostraPermissao()
{
    std::optional<AcessoStore::Flags> flags;
    if (!telaSelecionada().isEmpty())
        ui::protege(
            this, [&] { flags = m_store.permissao(m_usuario->chave(), telaSelecionada(), m_sede->chave()); });
    for (int i = 0; i < m_flags.size(); ++i)
        m_flags.at(i)->setChecked(flags && (*flags)[size_t(i)]);
}

// With no screen selected, nothing is written. After a successful save, the list is reloaded with
// the same screen selected, so the boxes show what the store now holds.
void TFrmAcessoCadastro::atualizar()
{
    const QString tela = telaSelecionada();
    if (tela.isEmpty())
        return;
    // Flags is value-initialised, so any element past the six boxes is written as false.
    AcessoStore::Flags flags{};
    for (int i = 0; i < m_flags.size(); ++i)
        flags[size_t(i)] = m_flags.at(i)->isChecked();
    // On failure ui::protege shows kErroPermissoes, and the list and boxes stay as they were.
    if (!ui::protege(this, [&] { m_store.grava(m_usuario->chave(), tela, m_sede->chave(), flags); },
                     {.outra = kErroPermissoes}))
        return;
    m_AUXTela = tela;
    carregaTelas(m_AUXTela);
    m_telas->setFocus();
    ui::Mensagem::aviso(this, u"Permissões atualizadas com sucesso !"_s);
}

// Asks first; declining changes nothing. The callback sets the bar's maximum to total and its
// value to feitas, so 3 screens done of 40 shows 3/40. The bar goes back to 0 whether the grant
// succeeds or fails.
void TFrmAcessoCadastro::liberaTudo()
{
    if (!ui::Mensagem::confirma(this, u"Liberar acesso completo ao sistema para o usuário selecionado?"_s))
        return;
    const bool liberou = ui::protege(this,
                                     [&] {
                                         m_store.liberaTudo(m_usuario->chave(), m_sede->chave(),
                                                            [this](int feitas, int total) {
                                                                m_progresso->setMaximum(total);
                                                                m_progresso->setValue(feitas);
                                                            });
                                     },
                                     {.outra = kErroPermissoes});
    if (!liberou) {
        m_progresso->setValue(0);
        return;
    }
    ui::Mensagem::aviso(this, u"Liberação completa realizada com sucesso"_s);
    m_progresso->setValue(0);
    // The reload keeps the current screen selected, so its boxes show the new flags.
    carregaTelas(telaSelecionada());
    m_telas->setFocus();
}

// The user is checked with UsuarioStore before the confirmation; a refusal puts the focus on the
// user look-up and nothing is asked or removed.
void TFrmAcessoCadastro::removeTudo()
{
    // Asked before the question, so the refusal comes first as it always did.
    if (!ui::protege(this, [&] { UsuarioStore::confereRemocaoAcessos(m_usuario->chave()); })) {
        m_usuario->setFocus();
        return;
    }
    if (!ui::Mensagem::confirma(this, u"Remover acesso completo ao sistema para o usuário selecionado?"_s))
        return;
    if (!ui::protege(this, [&] { m_store.removeTudo(m_usuario->chave(), m_sede->chave()); }))
        return;
    ui::Mensagem::aviso(this, u"Remoção completa realizada com sucesso"_s);
    // As with the grant, the reload keeps the current screen and shows its flags after the
    // removal.
    carregaTelas(telaSelecionada());
    m_telas->setFocus();
}

} // namespace tervano::registers
