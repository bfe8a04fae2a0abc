/*
 * Implements the passenger list screen. iniciaEvento loads the event's travellers from ViagemStore
 * into a checkable tree. The user then adds rows through the four entry fields or removes the
 * checked ones, and geraLista hands the rows, in display order, to GeradorViagem with the template
 * named in the ini. Each row keeps a traveller as text in four columns, and viajantes reads them
 * back, so the tree is the only copy of the list. Enter and "Adicionar" share the field checks in
 * confereCampo, and a click on any column heading re-sorts the rows by name.
 */
#include "events/ui/tfrmeventolistapassageiro.h"

#include "core/dates.h"
#include "core/recusa.h"
#include "core/texto.h"
#include "events/store/geradorviagem.h"
#include "ui/base/barraprogresso.h"
#include "ui/base/campodata.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/upperlineedit.h"

#include <algorithm>
#include <QCollator>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tervano::events {

using ui::nomeado;

namespace {

// Column indexes of the tree. kNascimento..kColo is the range the loops centre, so this order must
// match the header labels.
enum Coluna
{
    kNome,
    kNascimento,
    kRg,
    kColo
};

} // namespace

TFrmEventoListaPassageiro::TFrmEventoListaPassageiro(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto), m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(u"TFrmEventoListaPassageiro"_s);
    setWindowTitle(u"Listagem de Passageiros"_s);
    m_nome = nomeado(new ui::UpperLineEdit(this), "EdtNome");
    m_nome->setMaxLength(80);
    m_dataNascimento = ui::novoCampoData(this, "EdtDataNascimento");
    m_rg = nomeado(new ui::UpperLineEdit(this), "EdtRG");
    m_rg->setMaxLength(40);
    m_colo = ui::comboDeTexto(this, "CbCriancaColo", {u"SIM"_s, u"NAO"_s});
    m_adicionar = nomeado(new QPushButton(u"Adicionar"_s, this), "BtnAdicionar");

    m_lista = nomeado(new QTreeWidget(this), "LvDados");
    m_lista->setRootIsDecorated(false);
    m_lista->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_lista->setHeaderLabels({u"Nome"_s, u"Data de Nascimento"_s, u"RG"_s, u"Criança de colo"_s});
    // The headings from birth date to lap child are centred; the name heading keeps the default
    // alignment.
    for (int c = kNascimento; c <= kColo; ++c)
        m_lista->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    m_lista->setColumnWidth(kNome, 320);
    m_lista->setColumnWidth(kNascimento, 130);
    m_lista->setColumnWidth(kRg, 170);
    m_lista->setMinimumSize(760, 320);
    // Clickable sections make the header emit sectionClicked for the name sort; the tree's own
    // sorting is not switched on.
    m_lista->header()->setSectionsClickable(true);
    auto* observacao =
        new QLabel(u"OBSERVAÇÃO: Para ordenar a lista, clique na coluna do NOME, logo abaixo."_s, this);
    observacao->setStyleSheet(u"color: #b71c1c; font-weight: bold;"_s);

    m_excluir = nomeado(new QPushButton(u"&Excluir"_s, this), "BtnExcluirAluno");
    m_geraLista = nomeado(new QPushButton(u"Gera Lista de Passageiros"_s, this), "BtnGeraLista");
    m_sair = nomeado(new QPushButton(u"Sair"_s, this), "BtnSair");
    m_progresso = ui::percentualSoEmAndamento(nomeado(new QProgressBar(this), "PbProgresso"));
    m_progresso->setValue(0);

    auto* campos = new QGridLayout;
    campos->addWidget(new QLabel(u"Nome"_s, this), 0, 0);
    campos->addWidget(new QLabel(u"Data de Nascimento"_s, this), 0, 1);
    campos->addWidget(new QLabel(u"RG e ÓRGÃO EMISSOR"_s, this), 0, 2);
    campos->addWidget(new QLabel(u"Criança de colo"_s, this), 0, 3);
    campos->addWidget(m_nome, 1, 0);
    campos->addWidget(m_dataNascimento, 1, 1);
    campos->addWidget(m_rg, 1, 2);
    campos->addWidget(m_colo, 1, 3);
    campos->addWidget(m_adicionar, 1, 4);
    campos->setColumnStretch(0, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_excluir);
    botoes->addStretch();
    botoes->addWidget(m_geraLista);
    botoes->addWidget(m_sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addWidget(observacao);
    layout->addWidget(m_lista, 1);
    layout->addLayout(botoes);
    layout->addWidget(m_progresso);

    connect(m_adicionar, &QPushButton::clicked, this, &TFrmEventoListaPassageiro::adicionar);
    connect(m_excluir, &QPushButton::clicked, this, &TFrmEventoListaPassageiro::excluir);
    connect(m_geraLista, &QPushButton::clicked, this, &TFrmEventoListaPassageiro::geraLista);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);
    // Whichever heading is clicked, the list is put in order of name.
    connect(m_lista->header(), &QHeaderView::sectionClicked, this, [this] { ordenaPorNome(); });
}

void TFrmEventoListaPassageiro::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    // Each time the screen is shown, the focus starts on the name field.
    m_nome->setFocus();
}

void TFrmEventoListaPassageiro::iniciaEvento(const QString& idEvento)
{
    m_idEvento = idEvento;
    // The rows are cleared before loading, so a later call for another event replaces them. If
    // loading fails, the list stays empty, but m_idEvento is already set.
    m_lista->clear();
    m_progresso->setValue(0);
    std::vector<Viajante> participantes;
    if (!ui::protege(this, [&] { participantes = m_store.viajantes(idEvento); }))
        return;
    for (const Viajante& v : participantes)
        acrescenta(v);
}

void TFrmEventoListaPassageiro::acrescenta(const Viajante& v)
{
    // Each traveller becomes a top-level item with text in the four columns. The check box on the
    // name column marks it for "Excluir".
    auto* item = new QTreeWidgetItem(m_lista, {v.nome, v.nascimento, v.rg, v.colo});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(kNome, Qt::Unchecked);
    for (int c = kNascimento; c <= kColo; ++c)
        item->setTextAlignment(c, Qt::AlignCenter);
}

std::vector<Viajante> TFrmEventoListaPassageiro::viajantes() const
{
    std::vector<Viajante> v;
    // The texts are read back in the current row order, so after a sort or a deletion the document
    // follows what the screen shows.
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_lista->topLevelItem(i);
        v.push_back({item->text(kNome), item->text(kNascimento), item->text(kRg), item->text(kColo)});
    }
    return v;
}

void TFrmEventoListaPassageiro::ordenaPorNome()
{
    // Names in the language's order (accents beside their letter), equal names kept as they were.
    QList<QTreeWidgetItem*> itens;
    // Every item is taken out, sorted and put back. Taking from index 0 until the tree is empty
    // keeps the current order as the starting order for the stable sort.
    while (m_lista->topLevelItemCount() > 0)
        itens << m_lista->takeTopLevelItem(0);
    // Example: with the Brazilian Portuguese collation, "Álvaro" sorts beside "Alvaro" and before
    // "Bruno". A plain code-point compare would put it after "Z".
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    std::stable_sort(itens.begin(), itens.end(),
                     [&collator](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
                         return collator.compare(a->text(kNome), b->text(kNome)) < 0;
                     });
    m_lista->addTopLevelItems(itens);
}

bool TFrmEventoListaPassageiro::confereCampo(QWidget* controle)
{
    // Only the control passed in is checked; any other control passes.
    if (controle == m_nome && m_nome->text().trimmed().isEmpty())
        return recusa(u"Preencha o nome"_s, m_nome);
    // For the date, the answer is just whether dataDoCampo yields a date; the given text is its
    // message for an empty or bad date.
    if (controle == m_dataNascimento)
        return ui::dataDoCampo(m_dataNascimento, u"Preencha a data de nascimento"_s).has_value();
    if (controle == m_rg && m_rg->text().trimmed().isEmpty())
        return recusa(u"Preencha o RG e o Órgão Emissor"_s, m_rg);
    // The combo can be reached through its own line edit, so Enter in the typed text is checked
    // too. Only the exact texts SIM and NAO pass.
    if (controle == m_colo || controle == m_colo->lineEdit()) {
        const QString t = m_colo->currentText();
        if (t != u"SIM" && t != u"NAO")
            return recusa(u"Preencha com SIM ou NAO"_s, m_colo, true);
    }
    return true;
}

bool TFrmEventoListaPassageiro::enterEm(QWidget* controle)
{
    // Enter counts as handled only when the field fails its check; a valid field leaves Enter to
    // the base.
    return !confereCampo(controle);
}

void TFrmEventoListaPassageiro::adicionar()
{
    // Fields are checked in screen order, and the first failure stops the add with nothing
    // appended.
    for (QWidget* campo : std::initializer_list<QWidget*>{m_nome, m_dataNascimento, m_rg, m_colo})
        if (!confereCampo(campo))
            return;
    // The date text goes through parseScreenDate and toScreenDate, so the row holds it in the
    // screen's date format.
    acrescenta({m_nome->text().trimmed(), toScreenDate(*parseScreenDate(m_dataNascimento->text())),
                m_rg->text().trimmed(), m_colo->currentText()});
    m_nome->clear();
    m_dataNascimento->clear();
    m_rg->clear();
    // Index -1 and the cleared edit text leave the combo blank, so the next traveller must choose
    // SIM or NAO again.
    m_colo->setCurrentIndex(-1);
    m_colo->clearEditText();
    m_nome->setFocus();
}

void TFrmEventoListaPassageiro::excluir()
{
    QList<QTreeWidgetItem*> marcados;
    // Checked items are gathered first and deleted afterwards. Deleting a QTreeWidgetItem removes
    // it from the tree, which would shift the indexes of this loop.
    for (int i = 0; i < m_lista->topLevelItemCount(); ++i)
        if (m_lista->topLevelItem(i)->checkState(kNome) == Qt::Checked)
            marcados << m_lista->topLevelItem(i);
    if (marcados.isEmpty()) {
        ui::Mensagem::aviso(this, u"Selecione os passageiros a serem retirados da lista"_s);
        return;
    }
    qDeleteAll(marcados);
}

void TFrmEventoListaPassageiro::geraLista()
{
    const std::vector<Viajante> lista = viajantes();
    const QString modelo = m_contexto.ini.value(u"EVENTOS"_s, u"LISTAGEM_PASSAGEIRO"_s);
    const auto progresso = [this](int feito, int total) {
        // The bar shows feito out of total as the document is written.
        m_progresso->setMaximum(total);
        m_progresso->setValue(feito);
    };
    // Holds the kind of any Recusa that protege catches, so the screen can react after the
    // message.
    std::optional<RecusaTipo> recusada;
    const bool gerou = ui::protege(
        this,
        [&] {
            GeradorViagem::listaPassageiros(m_store, modelo, m_contexto.pastaSistema, m_idEvento, lista,
                                            QDate::currentDate(), progresso);
        },
        {}, [&](const Recusa& r) { recusada = r.tipo(); });
    m_progresso->setValue(0);
    if (!gerou) {
        // When the list is refused for having no data, the focus goes to the name field so
        // travellers can be added.
        if (recusada == RecusaTipo::SemDados)
            m_nome->setFocus();
        return;
    }
    ui::Mensagem::aviso(this, u"Lista de passageiros gerada com sucesso para o evento"_s);
}

void TFrmEventoListaPassageiro::closeEvent(QCloseEvent* event)
{
    // The event list that opened this screen is still open, so the main window's
    // navigation stays as it is.
    marcaEntrega();
    Tela::closeEvent(event);
}

} // namespace tervano::events
