/*
 * Builds the event list screen on the standard list base. A grid shows events by name, venue and
 * date; under it sit a clone button, two detail panels (participants and price items) that follow
 * the selected event, and buttons for travel authorisations and the passenger list. Both a model
 * reset and a change of current row go through selecaoEvento, which points both panels at the
 * selected key and then refreshes the document buttons. While either panel is editing,
 * selecaoEvento does nothing, and travaDetalhes keeps only the panel being edited usable. The
 * document buttons work only for a selected event that has participant rows and no edit in
 * progress.
 */
#include "events/ui/tfrmeventolistagem.h"

#include "core/dates.h"
#include "core/texto.h"
#include "events/store/geradorviagem.h"
#include "events/store/viagemstore.h"
#include "events/ui/painelparticipantesevento.h"
#include "events/ui/painelvaloresevento.h"
#include "events/ui/tfrmeventolistapassageiro.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/barraprogresso.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::events {

using ui::nomeado;

namespace {

// Turns the stored date in the DATA column into the on-screen date text.
QString dataColuna(const QVariant& v)
{
    return toScreenDate(v.toDate());
}

// Wraps a detail panel in a titled, named group box, so the whole section can be enabled or
// disabled as one widget.
QGroupBox* grupo(QWidget* pai, const QString& titulo, const char* nome, QWidget* painel)
{
    auto* g = nomeado(new QGroupBox(titulo, pai), nome);
    auto* l = new QVBoxLayout(g);
    l->addWidget(painel);
    return g;
}

} // namespace

TFrmEventoListagem::TFrmEventoListagem(ui::Contexto& contexto, QWidget* parent)
    : TFrmPadraoListagem(contexto, u"TFrmEventoListagem"_s, u"Listagem de Eventos"_s,
                         {{u"EVENTO"_s, u"nome"_s, {}, 340},
                          {u"LOCAL"_s, u"local"_s, {}, 260},
                          {u"DATA"_s, u"data_evento"_s, &dataColuna, 100, Qt::AlignCenter}},
                         u"id_evento"_s, u"TFrmEventoCadastro"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    grade()->setMinimumHeight(160);
    m_clonar = nomeado(new QPushButton(u"Clonar"_s, this), "BtnClonar");
    auto* linhaClonar = new QHBoxLayout;
    linhaClonar->addStretch();
    linhaClonar->addWidget(m_clonar);

    m_participantes = new PainelParticipantesEvento(contexto, m_store, this);
    m_valores = new PainelValoresEvento(contexto, m_store, this);
    m_grupoAlunos = grupo(this, u"Alunos"_s, "GrbEventoAlunos", m_participantes);
    m_grupoDiversos = grupo(this, u"Diversos"_s, "GrbEventoDiversos", m_valores);
    auto* detalhes = new QHBoxLayout;
    detalhes->addWidget(m_grupoAlunos, 1);
    detalhes->addWidget(m_grupoDiversos, 1);

    m_autorizacao =
        nomeado(new QPushButton(u"Gera Autorização de Viagem"_s, this), "BtnGeraAutorizacaoViagem");
    m_listaViagem = nomeado(new QPushButton(u"Gera Lista de Viagem"_s, this), "BtnGeraListaViagem");
    m_progresso = ui::percentualSoEmAndamento(nomeado(new QProgressBar(this), "PbProgresso"));
    m_progresso->setValue(0);
    auto* documentos = new QHBoxLayout;
    documentos->addWidget(m_autorizacao);
    documentos->addWidget(m_listaViagem);
    documentos->addStretch();

    // The new rows go before the base layout's last item. With 3 items, antes is 2, so the clone
    // row, details and document row land at 2, 3 and 4, and the old last item moves to 5. The
    // progress bar is then appended at the very end.
    const int antes = layoutPrincipal()->count() - 1;
    layoutPrincipal()->insertLayout(antes, linhaClonar);
    layoutPrincipal()->insertLayout(antes + 1, detalhes);
    layoutPrincipal()->insertLayout(antes + 2, documentos);
    layoutPrincipal()->addWidget(m_progresso);
    setMinimumWidth(1100);

    // A reload of the grid and a move to another row both re-run selecaoEvento, so the panels
    // always show the current key.
    connect(modelo(), &QAbstractItemModel::modelReset, this, &TFrmEventoListagem::selecaoEvento);
    connect(grade()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmEventoListagem::selecaoEvento);
    seguraDuranteEdicao(m_participantes, [this] { selecaoEvento(); });
    seguraDuranteEdicao(m_valores, [this] { selecaoEvento(); });
    // When a panel starts editing, the clone and document buttons and the other group are switched
    // off.
    connect(m_participantes, &ui::PainelDetalhe::edicaoIniciada, this,
            [this] { travaDetalhes(m_grupoAlunos); });
    connect(m_valores, &ui::PainelDetalhe::edicaoIniciada, this, [this] { travaDetalhes(m_grupoDiversos); });
    // Each reload of the participants decides again whether the documents can be made, since they
    // need at least one participant row.
    connect(m_participantes->modelo(), &QAbstractItemModel::modelReset, this,
            &TFrmEventoListagem::atualizaDocumentos);
    connect(m_clonar, &QPushButton::clicked, this, &TFrmEventoListagem::clonar);
    connect(m_autorizacao, &QPushButton::clicked, this, &TFrmEventoListagem::geraAutorizacoes);
    connect(m_listaViagem, &QPushButton::clicked, this, &TFrmEventoListagem::abreListaPassageiros);
    // Run once so panels and buttons start in the state of the initial selection, all off when
    // nothing is selected.
    selecaoEvento();
}

db::Consulta TFrmEventoListagem::consultaListagem(Modo modo, const QString& pesquisa) const
{
    return m_store.listagem(modo, pesquisa);
}

bool TFrmEventoListagem::editando() const
{
    return m_participantes->editando() || m_valores->editando();
}

void TFrmEventoListagem::selecaoEvento()
{
    // During an edit the panels are not moved to another event, and the locks set by travaDetalhes
    // stay in place.
    if (editando())
        return;
    // An empty key means no row is selected: clone and both groups are disabled and the panels are
    // given the empty key.
    const QString evento = chaveSelecionada();
    m_clonar->setEnabled(!evento.isEmpty());
    m_grupoAlunos->setEnabled(!evento.isEmpty());
    m_grupoDiversos->setEnabled(!evento.isEmpty());
    m_participantes->mostra(evento);
    m_valores->mostra(evento);
    atualizaDocumentos();
}

void TFrmEventoListagem::atualizaDocumentos()
{
    // Example: a selected event with 0 participant rows leaves both document buttons off. With 3
    // rows they turn on, unless a panel is editing.
    const bool temParticipantes = !chaveSelecionada().isEmpty() && m_participantes->modelo()->rowCount() > 0;
    m_autorizacao->setEnabled(temParticipantes && !editando());
    m_listaViagem->setEnabled(temParticipantes && !editando());
}

void TFrmEventoListagem::travaDetalhes(QWidget* emEdicao)
{
    m_clonar->setEnabled(false);
    m_autorizacao->setEnabled(false);
    m_listaViagem->setEnabled(false);
    // The other section is out of use until this edit ends.
    (emEdicao == m_grupoAlunos ? m_grupoDiversos : m_grupoAlunos)->setEnabled(false);
}

bool TFrmEventoListagem::enterEm(QWidget* controle)
{
    // The participants panel is offered Enter first; the price panel gets it only if the first one
    // does not take it.
    return m_participantes->enterEm(controle) || m_valores->enterEm(controle);
}

void TFrmEventoListagem::excluiRegistro(const QString& chave, const QVariantMap& linha)
{
    Q_UNUSED(linha);
    // The row data plays no part; the event is deleted through the store by key alone.
    m_store.exclui(chave);
}

void TFrmEventoListagem::clonar()
{
    const QString evento = chaveSelecionada();
    if (evento.isEmpty())
        return;
    QString novo;
    // When protege reports failure, the grid is left untouched and nothing is selected.
    if (!ui::protege(this, [&] { novo = m_store.clona(evento); }))
        return;
    // The grid is reloaded so the clone appears, then the cursor moves to its new key and the
    // buttons and panels are refreshed.
    ui::protege(this, [this] { modelo()->reabre(); });
    posiciona(novo);
    PROAtualizaBotoes();
    selecaoEvento();
}

void TFrmEventoListagem::imprimeListagem()
{
    const QString evento = chaveSelecionada();
    if (evento.isEmpty())
        return;
    ui::Contexto& c = contexto();
    const EventoStore::ResumoRelatorio r = m_store.resumoRelatorio(evento);
    // Each amount prints as "R$ " followed by Money's own formatting of the value.
    const auto reais = [](Money m) { return u"R$ "_s + m.format(u"%2.2n"_s); };
    // total_debito repeats the total_debitos value. total_credito and saldo come from the
    // summary's totalCredito() and saldo().
    const QVariantMap variaveis{{u"nome_evento"_s, r.nome},
                                {u"data_evento"_s, toScreenDate(r.data)},
                                {u"local_evento"_s, r.local},
                                {u"endereco_evento"_s, r.endereco},
                                {u"cidade_evento"_s, r.cidade},
                                {u"bairro_evento"_s, r.bairro},
                                {u"celular_evento"_s, r.celular},
                                {u"telefone_evento"_s, r.telefone},
                                {u"total_alunos"_s, reais(r.participantes)},
                                {u"total_creditos"_s, reais(r.creditos)},
                                {u"total_debitos"_s, reais(r.debitos)},
                                {u"total_credito"_s, reais(r.totalCredito())},
                                {u"total_debito"_s, reais(r.debitos)},
                                {u"saldo"_s, reais(r.saldo())}};
    // The participants query is the report's main dataset; the price items go along as an extra
    // dataset named "Valores".
    std::vector<std::pair<QString, reports::Dataset>> outros;
    outros.emplace_back(u"Valores"_s,
                        reports::Dataset::fromConsulta(c.conexao, m_store.relatorioValores(evento)));
    reports::RelatorioPadrao::mostra(
        this, c.conexao, c.sessao, reports::Relatorio::Evento,
        reports::Dataset::fromConsulta(c.conexao, m_store.relatorioParticipantes(evento)), variaveis,
        std::move(outros));
}

void TFrmEventoListagem::geraAutorizacoes()
{
    const QString evento = chaveSelecionada();
    if (evento.isEmpty())
        return;
    ui::Contexto& c = contexto();
    // A separate ViagemStore is built for this run from the same connection, functions and
    // session.
    const ViagemStore store(c.conexao, c.funcoes, c.sessao);
    const auto progresso = [this](int feito, int total) {
        // std::max keeps the maximum at least 1. A total of 0 would otherwise give a 0..0 range,
        // which QProgressBar shows as a busy indicator.
        m_progresso->setMaximum(std::max(total, 1));
        m_progresso->setValue(feito);
        // The bar moves while the documents are written; nothing else can be clicked meanwhile.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const bool gerou = ui::protege(this, [&] {
        // The minor and adult authorisation templates come from the EVENTOS section of the ini
        // file, and today's date is passed in.
        GeradorViagem::autorizacoes(store, c.ini.value(u"EVENTOS"_s, u"AUTORIZACAO_MENOR"_s),
                                    c.ini.value(u"EVENTOS"_s, u"AUTORIZACAO_MAIOR"_s), c.pastaSistema, evento,
                                    QDate::currentDate(), progresso);
    });
    // The bar is reset whether generation worked or not; the success message follows only success.
    m_progresso->setValue(0);
    if (gerou)
        ui::Mensagem::aviso(this, u"Autorizações geradas com sucesso"_s);
}

void TFrmEventoListagem::abreListaPassageiros()
{
    const QString evento = chaveSelecionada();
    if (evento.isEmpty())
        return;
    // If abreTela returns nothing, or a screen of another type, qobject_cast yields null and the
    // list stays as it is.
    auto* passageiros =
        qobject_cast<TFrmEventoListaPassageiro*>(contexto().abreTela(u"TFrmEventoListaPassageiro"_s));
    if (!passageiros)
        return;
    passageiros->iniciaEvento(evento);
    // The list waits hidden and comes back in front when the passenger screen closes.
    hide();
    // QPointer guards the lambda: if this list was destroyed before the passenger screen, lista is
    // null and nothing is shown.
    QPointer<TFrmEventoListagem> lista(this);
    connect(passageiros, &QObject::destroyed, this, [lista] {
        if (!lista)
            return;
        lista->show();
        lista->raise();
        lista->activateWindow();
    });
}

} // namespace tervano::events
