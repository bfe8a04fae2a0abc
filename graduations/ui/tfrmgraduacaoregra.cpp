/*
 * Shows the modalities in a lazy grid on the left and, beside it, a PainelPassosGraduacao for the
 * path of the current modality. Changing the current modality reloads the panel. The Subir,
 * Descer, Importar and Sair buttons are recomputed by atualizaBotoes whenever the step selection,
 * the panel's model, its editing state or its data change. Screen permissions are read on the
 * first show only; after that the panel gets its own buttons' rights and the first modality is
 * selected. Moving a step and importing a model both go through the store shared with the panel
 * and then refresh the panel.
 */
#include "graduations/ui/tfrmgraduacaoregra.h"

#include "core/texto.h"
#include "graduations/ui/painelpassosgraduacao.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lazyquerymodel.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace tervano::graduations {

using ui::nomeado;

namespace {

// Tool buttons take no focus, so clicking one leaves the focus where it was, in the grid or the
// entry row.
QToolButton* botao(QWidget* pai, const char* nome, const QString& texto)
{
    auto* b = nomeado(new QToolButton(pai), nome);
    b->setText(texto);
    b->setMinimumSize(104, 36);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The shipped paths, by name and description; the chosen one's name, or empty.
QString escolheModelo(QWidget* pai)
{
    // A modal dialog lists one item per shipped model. Each item shows the name and the
    // description on two lines and keeps the bare name under Qt::UserRole.
    QDialog dialogo(pai);
    dialogo.setObjectName(u"DlgModeloGraduacao"_s);
    dialogo.setWindowTitle(u"Importar modelo"_s);
    auto* lista = nomeado(new QListWidget(&dialogo), "LstModelos");
    lista->setWordWrap(true);
    lista->setMinimumSize(520, 200);
    for (const ModeloGraduacao& m : RegraGraduacaoStore::modelos()) {
        auto* item = new QListWidgetItem(m.nome + u'\n' + m.descricao, lista);
        item->setData(Qt::UserRole, m.nome);
    }
    // The first model is preselected, so Enter imports it. With no models nothing is selected,
    // currentItem() stays null, and an empty name is returned.
    lista->setCurrentRow(0);
    auto* botoes = new QDialogButtonBox(&dialogo);
    nomeado(botoes->addButton(u"&Importar"_s, QDialogButtonBox::AcceptRole), "BtnImportarModelo")
        ->setDefault(true);
    nomeado(botoes->addButton(u"&Cancelar"_s, QDialogButtonBox::RejectRole), "BtnCancelarModelo");
    QObject::connect(botoes, &QDialogButtonBox::accepted, &dialogo, &QDialog::accept);
    QObject::connect(botoes, &QDialogButtonBox::rejected, &dialogo, &QDialog::reject);
    // A double click imports the model clicked, just like Importar.
    QObject::connect(lista, &QListWidget::itemDoubleClicked, &dialogo, &QDialog::accept);
    auto* layout = new QVBoxLayout(&dialogo);
    layout->addWidget(new QLabel(u"Escolha o modelo de graduações:"_s, &dialogo));
    layout->addWidget(lista);
    layout->addWidget(botoes);
    // Cancelling, or accepting with nothing selected, gives an empty name, and the caller stops
    // there.
    if (dialogo.exec() != QDialog::Accepted || !lista->currentItem())
        return {};
    return lista->currentItem()->data(Qt::UserRole).toString();
}

} // namespace

// The store is a member, and the panel gets a reference to it, so both work on one store that
// lives as long as the screen.
TFrmGraduacaoRegra::TFrmGraduacaoRegra(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(u"TFrmGraduacaoRegra"_s);
    setWindowTitle(u"Regras de Graduação"_s);

    // The grid has one visible column; the id is read from the model by field name in
    // modalidadeSelecionada.
    m_modalidades =
        new ui::LazyQueryModel(contexto.conexao, {{u"MODALIDADE"_s, u"nome_modalidade"_s, {}, 220}}, this);
    m_gradeModalidades = nomeado(new QTableView(this), "DbgModalidades");
    m_gradeModalidades->setModel(m_modalidades);
    m_gradeModalidades->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_gradeModalidades->setSelectionMode(QAbstractItemView::SingleSelection);
    m_gradeModalidades->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gradeModalidades->verticalHeader()->hide();
    m_gradeModalidades->horizontalHeader()->setStretchLastSection(true);
    m_gradeModalidades->setMinimumWidth(240);

    m_passos = new PainelPassosGraduacao(contexto.conexao, m_store, this);

    m_subir = botao(this, "SbSubir", u"Subir"_s);
    m_descer = botao(this, "SbDescer", u"Descer"_s);
    m_importar = botao(this, "SbImportarModelo", u"Importar modelo…"_s);
    m_sair = botao(this, "SbSair", u"Sair"_s);
    auto* botoes = new QHBoxLayout;
    for (QToolButton* b : {m_subir, m_descer, m_importar})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(m_sair);

    auto* centro = new QHBoxLayout;
    centro->addWidget(m_gradeModalidades);
    centro->addWidget(m_passos, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(centro, 1);
    layout->addLayout(botoes);

    // Every change of the current modality reloads the panel's path.
    connect(m_gradeModalidades->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmGraduacaoRegra::mostraModalidade);
    // Subir and Descer depend on the current step row, so they are recomputed when it changes.
    connect(m_passos->grade()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmGraduacaoRegra::atualizaBotoes);
    connect(m_passos->modelo(), &QAbstractItemModel::modelReset, this, &TFrmGraduacaoRegra::atualizaBotoes);
    // The panel is already in (or out of) its mode when it tells.
    connect(m_passos, &ui::PainelDetalhe::edicaoIniciada, this, &TFrmGraduacaoRegra::atualizaBotoes);
    connect(m_passos, &ui::PainelDetalhe::alterado, this, &TFrmGraduacaoRegra::atualizaBotoes);
    connect(m_subir, &QToolButton::clicked, this, &TFrmGraduacaoRegra::subir);
    connect(m_descer, &QToolButton::clicked, this, &TFrmGraduacaoRegra::descer);
    connect(m_importar, &QToolButton::clicked, this, &TFrmGraduacaoRegra::importarModelo);
    connect(m_sair, &QToolButton::clicked, this, &QWidget::close);

    // The modalities are opened here, but the first one is selected only in showEvent, after
    // permissions are known.
    ui::protege(this, [this] { m_modalidades->abre(m_store.modalidades()); });
    // At this point m_permissoes still holds its default values.
    atualizaBotoes();
}

void TFrmGraduacaoRegra::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // Only the first show reads permissions and selects a modality; later shows keep the user's
    // selection.
    if (m_ativada)
        return;
    m_ativada = true;
    // The screen's code is known once the main window has handed it over.
    ui::protege(this, [this] {
        m_permissoes = permissoesTela(m_contexto.conexao, m_contexto.sessao.AUXIdUsuarioLogado, codigoTela());
    });
    // The panel's include, alter and exclude buttons follow the same screen permissions.
    m_passos->definePermissoes(m_permissoes.novo, m_permissoes.alterar, m_permissoes.excluir);
    // Selecting row 0 fires currentRowChanged, which loads that modality's path through
    // mostraModalidade.
    if (m_modalidades->rowCount() > 0)
        m_gradeModalidades->selectRow(0);
    atualizaBotoes();
    m_gradeModalidades->setFocus();
}

QString TFrmGraduacaoRegra::modalidadeSelecionada() const
{
    const QModelIndex atual = m_gradeModalidades->currentIndex();
    // With no current modality, an empty id is returned, and the panel disables itself for it.
    return atual.isValid() ? m_modalidades->valor(atual.row(), u"id_modalidade"_s).toString() : QString();
}

void TFrmGraduacaoRegra::mostraModalidade()
{
    m_passos->mostraModalidade(modalidadeSelecionada());
    atualizaBotoes();
}

void TFrmGraduacaoRegra::atualizaBotoes()
{
    // While a step is being edited, everything outside the panel is disabled.
    const bool livre = !m_passos->editando();
    const int linha = m_passos->grade()->currentIndex().row();
    const int linhas = m_passos->modelo()->rowCount();
    // The path is in its order: the first step cannot go up, nor the last down.
    m_subir->setEnabled(livre && linha > 0 && m_permissoes.alterar);
    // Example: with 4 steps and row 3 current, 3 < 3 fails and Descer is off; with row 0, Subir is
    // off. With no current row, linha is -1 and both are off.
    m_descer->setEnabled(livre && linha >= 0 && linha < linhas - 1 && m_permissoes.alterar);
    m_importar->setEnabled(livre && !modalidadeSelecionada().isEmpty() && m_permissoes.novo);
    m_gradeModalidades->setEnabled(livre);
    m_sair->setEnabled(livre);
}

void TFrmGraduacaoRegra::move(bool acima)
{
    const QString id = m_passos->graduacaoSelecionada();
    // The isEnabled check keeps the public subir()/descer() from acting when the buttons' rules
    // forbid it.
    if (id.isEmpty() || !(acima ? m_subir : m_descer)->isEnabled())
        return;
    if (!ui::protege(this, [&] { m_store.move(id, acima); }))
        return;
    // mostra reruns the grid's query without reading the graduations again. The step is then
    // reselected by id, because its row number changed.
    m_passos->mostra(modalidadeSelecionada());
    m_passos->seleciona(id);
    atualizaBotoes();
}

void TFrmGraduacaoRegra::importarModelo()
{
    const QString modalidade = modalidadeSelecionada();
    // Like move(), this is guarded by the button's state as well as by the modality.
    if (modalidade.isEmpty() || !m_importar->isEnabled())
        return;
    const QString modelo = escolheModelo(this);
    if (modelo.isEmpty())
        return;
    // The modality's name is the display text of the current grid cell, used only in the
    // confirmation.
    const QString nomeModalidade = m_gradeModalidades->currentIndex().data().toString();
    if (!ui::Mensagem::confirma(this, u"Importar o modelo %1 na modalidade %2?\nAs graduações do modelo que "
                                      "faltarem serão criadas e as regras delas serão substituídas."_s.arg(
                                          modelo, nomeModalidade)))
        return;
    int passos = 0;
    // importaModelo returns the number of rules it wrote, which the final message reports.
    if (!ui::protege(this, [&] { passos = m_store.importaModelo(modalidade, modelo); }))
        return;
    // The import may have created graduations: the look-ups are read again too.
    m_passos->mostraModalidade(modalidade);
    atualizaBotoes();
    ui::Mensagem::informacao(this, u"Modelo importado: %1 regras gravadas."_s.arg(passos));
}

} // namespace tervano::graduations
