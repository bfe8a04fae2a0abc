/*
 * Searches the students eligible for promotion in a modality, optionally narrowed by class and
 * graduation and judged against a chosen day. The result is shown through ModeloElegibilidade,
 * where the user ticks whom to promote. pesquisar checks the criteria and le reads the rows. le
 * also remembers the filter, so promover and desfazer can reread the list with the same criteria
 * after writing. Every tick change reaches atualizaBotoes through marcasAlteradas. The promotions
 * written last are kept in m_ultimaGraduacao; they feed the certificates and the promoted-students
 * report, and desfazer removes from them.
 */
#include "graduations/ui/tfrmpromocao.h"

#include "core/dates.h"
#include "core/texto.h"
#include "graduations/store/certificadostore.h"
#include "graduations/ui/modeloelegibilidade.h"
#include "reports/engine/dataset.h"
#include "reports/ui/relatoriopadrao.h"
#include "ui/base/campodata.h"
#include "ui/base/contexto.h"
#include "ui/base/exportacaocsv.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"
#include "ui/base/rotulado.h"
#include "ui/base/salvarcsv.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tervano::graduations {

using ui::nomeado;

// All three stores are built from the same connection, functions and session of the context.
TFrmPromocao::TFrmPromocao(ui::Contexto& contexto, QWidget* parent)
    : Tela(parent), m_contexto(contexto),
      m_elegibilidade(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_promocoes(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_matriculas(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    setObjectName(u"TFrmPromocao"_s);
    setWindowTitle(u"Promoção de Graduação"_s);

    m_modalidade = nomeado(new ui::LookupCombo(this), "DblCbModalidade");
    m_turma = nomeado(new ui::LookupCombo(this), "DblCbTurma");
    m_graduacao = nomeado(new ui::LookupCombo(this), "DblCbGraduacao");
    // Class and graduation are optional filters that F12 clears; modality is required.
    m_turma->permiteLimparComF12(true);
    m_graduacao->permiteLimparComF12(true);
    for (ui::LookupCombo* c : {m_modalidade, m_turma, m_graduacao})
        c->setMinimumWidth(200);
    m_data = ui::novoCampoData(this, "MeDataGraduacao");
    // The graduation date starts as today.
    m_data->setText(toScreenDate(QDate::currentDate()));
    m_somenteAptos = nomeado(new QCheckBox(u"Somente aptos"_s, this), "ChkSomenteAptos");
    m_pesquisar = nomeado(new QPushButton(u"&Pesquisar"_s, this), "BtnPesquisar");

    m_modelo = new ModeloElegibilidade(this);
    m_grade = nomeado(new QTableView(this), "DbgDados");
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tick boxes still toggle under NoEditTriggers, because Qt's delegate handles checkable items
    // apart from the edit triggers and calls the model's setData.
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    // Rows of one height: a long list is laid out without measuring each row.
    m_grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grade->horizontalHeader()->setStretchLastSection(true);
    // There is one width per Coluna, in enum order: 9 values for the 9 visible columns, with the
    // tick column 28 px wide.
    const int larguras[] = {28, 220, 140, 130, 130, 90, 60, 60, 170};
    for (int c = 0; c < ModeloElegibilidade::Colunas; ++c)
        m_grade->setColumnWidth(c, larguras[c]);
    m_grade->setMinimumSize(1060, 340);

    m_marcados = nomeado(new QLabel(this), "LblMarcados");
    m_marcados->setMinimumWidth(200);
    m_marcarAptos = nomeado(new QPushButton(u"Marcar &aptos"_s, this), "BtnMarcarAptos");
    m_desmarcar = nomeado(new QPushButton(u"Des&marcar todos"_s, this), "BtnDesmarcarTodos");
    m_promover = nomeado(new QPushButton(u"P&romover"_s, this), "BtnPromover");
    m_desfazer = nomeado(new QPushButton(u"&Desfazer"_s, this), "BtnDesfazer");
    m_exportar = nomeado(new QPushButton(u"Exportar CSV"_s, this), "BtnExportarCsv");
    m_imprimir = nomeado(new QPushButton(u"&Imprimir"_s, this), "BtnImprimir");
    m_certificados = nomeado(new QPushButton(u"&Certificados"_s, this), "BtnCertificados");
    m_imprimirPromovidos = nomeado(new QPushButton(u"Imprimir Promo&vidos"_s, this), "BtnImprimirPromovidos");
    m_sair = nomeado(new QPushButton(u"&Sair"_s, this), "BtnSair");

    auto* criterios = new QHBoxLayout;
    criterios->addLayout(ui::rotuladoAcima(u"Modalidade"_s, m_modalidade));
    criterios->addLayout(ui::rotuladoAcima(u"Turma"_s, m_turma));
    criterios->addLayout(ui::rotuladoAcima(u"Graduação"_s, m_graduacao));
    criterios->addLayout(ui::rotuladoAcima(u"Data da graduação"_s, m_data));
    criterios->addWidget(m_somenteAptos, 0, Qt::AlignBottom);
    criterios->addWidget(m_pesquisar, 0, Qt::AlignBottom);
    criterios->addStretch();
    auto* marcas = new QHBoxLayout;
    marcas->addWidget(m_marcarAptos);
    marcas->addWidget(m_desmarcar);
    marcas->addWidget(m_marcados);
    marcas->addStretch();
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_promover);
    botoes->addWidget(m_desfazer);
    botoes->addWidget(m_imprimir);
    botoes->addWidget(m_exportar);
    botoes->addSpacing(16);
    botoes->addWidget(m_certificados);
    botoes->addWidget(m_imprimirPromovidos);
    botoes->addStretch();
    botoes->addWidget(m_sair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(criterios);
    layout->addWidget(m_grade, 1);
    layout->addLayout(marcas);
    layout->addLayout(botoes);

    // A new modality reloads the class and graduation look-ups.
    connect(m_modalidade, &QComboBox::currentIndexChanged, this, &TFrmPromocao::carregaDaModalidade);
    connect(m_pesquisar, &QPushButton::clicked, this, &TFrmPromocao::pesquisar);
    // The mark buttons act on the model directly; its marcasAlteradas signal then updates the
    // counter and buttons.
    connect(m_marcarAptos, &QPushButton::clicked, m_modelo, &ModeloElegibilidade::marcaAptos);
    connect(m_desmarcar, &QPushButton::clicked, m_modelo, &ModeloElegibilidade::desmarcaTodos);
    connect(m_promover, &QPushButton::clicked, this, &TFrmPromocao::promover);
    connect(m_desfazer, &QPushButton::clicked, this, &TFrmPromocao::desfazer);
    connect(m_exportar, &QPushButton::clicked, this, &TFrmPromocao::exportarCsv);
    connect(m_imprimir, &QPushButton::clicked, this, &TFrmPromocao::imprimir);
    connect(m_certificados, &QPushButton::clicked, this, &TFrmPromocao::certificados);
    connect(m_imprimirPromovidos, &QPushButton::clicked, this, &TFrmPromocao::imprimePromovidos);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);
    connect(m_modelo, &ModeloElegibilidade::marcasAlteradas, this, &TFrmPromocao::atualizaBotoes);
    // The selected row decides whether Desfazer is enabled.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFrmPromocao::atualizaBotoes);

    // The modalities are loaded and then cleared, so the screen opens with none chosen.
    ui::protege(this, [this] { m_modalidade->carrega(m_matriculas.modalidades()); });
    m_modalidade->limpa();
    atualizaBotoes();
}

void TFrmPromocao::showEvent(QShowEvent* event)
{
    Tela::showEvent(event);
    if (m_ativada)
        return;
    m_ativada = true;
    // The screen's code is only available once shown, so permissions are read on the first show.
    ui::protege(this, [this] {
        m_permissoes = permissoesTela(m_contexto.conexao, m_contexto.sessao.AUXIdUsuarioLogado, codigoTela());
    });
    atualizaBotoes();
    m_modalidade->setFocus();
}

void TFrmPromocao::carregaDaModalidade()
{
    const QString modalidade = m_modalidade->chave();
    OpcoesLookup turmas, graduacoes;
    // An empty modality, or a failed read, leaves both look-ups empty.
    if (!modalidade.isEmpty())
        ui::protege(this, [&] {
            turmas = m_matriculas.turmas(modalidade);
            graduacoes = m_matriculas.graduacoes(modalidade);
        });
    m_turma->carrega(turmas);
    m_graduacao->carrega(graduacoes);
    // Both are cleared so no class or graduation of the previous modality stays selected.
    m_turma->limpa();
    m_graduacao->limpa();
}

bool TFrmPromocao::confereModalidade()
{
    if (!m_modalidade->vazio())
        return true;
    return recusa(u"Preencha a modalidade"_s, m_modalidade);
}

std::optional<QDate> TFrmPromocao::confereData()
{
    return ui::dataDoCampo(m_data, u"Preencha a data da graduação"_s);
}

// Enter walks the criteria: modality, class, graduation, date, Somente aptos, Pesquisar. The em
// check also matches children, such as a combo's line edit. Focus stops on the modality or the
// date when they fail their check. The function returns false for controls it does not handle.
bool TFrmPromocao::enterEm(QWidget* controle)
{
    const auto em = [controle](QWidget* w) { return controle == w || w->isAncestorOf(controle); };
    if (em(m_modalidade)) {
        if (confereModalidade())
            m_turma->setFocus();
        return true;
    }
    if (em(m_turma)) {
        m_graduacao->setFocus();
        return true;
    }
    if (em(m_graduacao)) {
        m_data->setFocus();
        return true;
    }
    if (controle == m_data) {
        if (confereData())
            m_somenteAptos->setFocus();
        return true;
    }
    if (controle == m_somenteAptos) {
        m_pesquisar->setFocus();
        return true;
    }
    return false;
}

void TFrmPromocao::pesquisar()
{
    if (!confereModalidade())
        return;
    const std::optional<QDate> dia = confereData();
    if (!dia)
        return;
    FiltroElegibilidade filtro;
    filtro.idModalidade = m_modalidade->chave();
    filtro.idTurma = m_turma->chave();
    filtro.idGraduacao = m_graduacao->chave();
    // hoje is the day rows are judged against. aptosAte is set to that same day only when Somente
    // aptos is ticked.
    filtro.hoje = *dia;
    if (m_somenteAptos->isChecked())
        filtro.aptosAte = *dia;
    // When the read fails, the previous list and filter stay as they were.
    if (!le(filtro))
        return;
    // The warning appears only after a read that succeeded and found no rows.
    if (m_modelo->rowCount() == 0)
        ui::Mensagem::aviso(this, u"Não há dados para a pesquisa realizada"_s);
}

bool TFrmPromocao::le(const FiltroElegibilidade& filtro)
{
    QList<LinhaElegibilidade> linhas;
    if (!ui::protege(this, [&] { linhas = m_elegibilidade.linhas(filtro); }))
        return false;
    // The filter is saved only after a successful read, so rereads after promoting or undoing
    // repeat exactly this search.
    m_filtro = filtro;
    // The model gets the filter's day, so green, bold and Marcar aptos all judge against it.
    m_modelo->define(std::move(linhas), filtro.hoje);
    if (m_modelo->rowCount() > 0)
        m_grade->selectRow(0);
    atualizaBotoes();
    return true;
}

void TFrmPromocao::atualizaBotoes()
{
    const int total = m_modelo->rowCount();
    const qsizetype marcadas = m_modelo->marcadas().size();
    // Example: 3 ticks among 12 rows reads "Marcados: 3 de 12". With no rows the label is empty.
    m_marcados->setText(total > 0 ? u"Marcados: %1 de %2"_s.arg(marcadas).arg(total) : QString());
    m_marcarAptos->setEnabled(total > 0);
    m_desmarcar->setEnabled(marcadas > 0);
    m_promover->setEnabled(marcadas > 0 && m_permissoes.novo);
    m_desfazer->setEnabled(m_grade->currentIndex().isValid() && m_permissoes.excluir);
    m_exportar->setEnabled(total > 0 && m_permissoes.imprimir);
    m_imprimir->setEnabled(total > 0 && m_permissoes.imprimir);
    // Certificates and the promoted-students report need a promotion made on this screen.
    m_certificados->setEnabled(!m_ultimaGraduacao.isEmpty() && m_permissoes.imprimir);
    m_imprimirPromovidos->setEnabled(!m_ultimaGraduacao.isEmpty() && m_permissoes.imprimir);
}

void TFrmPromocao::promover()
{
    const QList<int> marcadas = m_modelo->marcadas();
    // An empty m_filtro means no search has succeeded yet.
    if (marcadas.isEmpty() || !m_filtro)
        return;
    // The date is read from the field again and may differ from the searched day; aptness and the
    // promotion both use this date.
    const std::optional<QDate> dia = confereData();
    if (!dia)
        return;
    int naoAptos = 0;
    QList<ItemPromocao> itens;
    for (int row : marcadas) {
        const LinhaElegibilidade& l = m_modelo->linha(row);
        // Rows that are not APTO are still promoted if confirmed; they are only counted for the
        // warning.
        if (!l.apto(*dia))
            ++naoAptos;
        itens.append({l.idAlunoModalidade, l.idGraduacao});
    }
    // The instructor has the last word: a student who passed the grading early may still go up.
    const QString data = toScreenDate(*dia);
    const QString aviso =
        naoAptos == 1
            ? u"1 dos alunos marcados ainda não está apto em %1.\nDeseja promovê-lo mesmo assim?"_s.arg(data)
            : u"%1 dos alunos marcados ainda não estão aptos em %2.\nDeseja promovê-los mesmo assim?"_s
                  .arg(naoAptos)
                  .arg(data);
    // The aptness question is asked only when some ticked student is not APTO; the general
    // confirmation is always asked.
    if (naoAptos > 0 && !ui::Mensagem::confirma(this, aviso))
        return;
    if (!ui::Mensagem::confirma(
            this, u"Confirma a promoção de %1 aluno(s) em %2?"_s.arg(itens.size()).arg(toScreenDate(*dia))))
        return;
    QList<Promocao> feitas;
    if (!ui::protege(this, [&] { feitas = m_promocoes.promove(itens, *dia); }))
        return;
    // Counts the promotions that produced a fee installment, meaning a non-empty idParcela.
    int parcelas = 0;
    for (const Promocao& p : std::as_const(feitas))
        if (!p.idParcela.isEmpty())
            ++parcelas;
    // The new batch replaces the previous one for certificates and the report.
    m_ultimaGraduacao = feitas;
    // The list is reread so the promoted students show their new situation.
    le(*m_filtro);
    ui::Mensagem::informacao(
        this,
        u"%1 aluno(s) promovido(s).\n%2 parcela(s) de taxa gerada(s)."_s.arg(feitas.size()).arg(parcelas));
    // Certificates are offered only to users allowed to print.
    if (m_permissoes.imprimir &&
        ui::Mensagem::confirma(this, u"Deseja gerar os certificados dos alunos promovidos?"_s))
        certificados();
}

void TFrmPromocao::imprimir()
{
    // Printing needs a search, rows and an enabled button.
    if (!m_filtro || m_modelo->rowCount() == 0 || !m_imprimir->isEnabled())
        return;
    ui::protege(this, [this] {
        // The statement is read again rather than the grid's rows: the same filter on the same
        // day gives the same rows, and the report takes them as the store names its columns.
        reports::RelatorioPadrao::mostra(
            this, m_contexto.conexao, m_contexto.sessao, reports::Relatorio::Elegibilidade,
            reports::Dataset::fromConsulta(m_contexto.conexao, m_elegibilidade.consulta(*m_filtro)),
            {{u"modalidade"_s, m_modalidade->currentText()},
             {u"data_graduacao"_s, toScreenDate(m_filtro->hoje)},
             {u"dias_ritmo"_s, m_filtro->diasRitmo}});
    });
}

void TFrmPromocao::certificados()
{
    if (m_ultimaGraduacao.isEmpty())
        return;
    QStringList arquivos;
    if (!ui::protege(this, [this, &arquivos] {
            // The certificate store is built just for this call from the same context.
            const CertificadoStore store(m_contexto.conexao, m_contexto.funcoes, m_contexto.sessao);
            arquivos =
                GeradorCertificado::gera(store, GeradorCertificado::modeloPadrao(m_contexto.pastaSistema),
                                         m_contexto.pastaSistema, m_ultimaGraduacao);
        }))
        return;
    // The message reports the number of files the generator returned.
    ui::Mensagem::informacao(
        this, u"%1 certificado(s) gerado(s) na pasta de certificados da sede."_s.arg(arquivos.size()));
}

void TFrmPromocao::imprimePromovidos()
{
    if (m_ultimaGraduacao.isEmpty())
        return;
    QStringList ids;
    // The report is limited to the ids of the batch kept in m_ultimaGraduacao.
    for (const Promocao& p : std::as_const(m_ultimaGraduacao))
        ids << p.idPromocao;
    ui::protege(this, [this, &ids] {
        reports::RelatorioPadrao::mostra(
            this, m_contexto.conexao, m_contexto.sessao, reports::Relatorio::Promocoes,
            reports::Dataset::fromConsulta(m_contexto.conexao, m_promocoes.consultaPromovidos(ids)));
    });
}

void TFrmPromocao::desfazer()
{
    const QModelIndex atual = m_grade->currentIndex();
    if (!atual.isValid() || !m_filtro || !m_desfazer->isEnabled())
        return;
    const LinhaElegibilidade& l = m_modelo->linha(atual.row());
    // The enrolment id is copied before le() replaces the rows that l refers to.
    const QString idMatricula = l.idAlunoModalidade;
    if (!ui::Mensagem::confirma(this, u"Desfazer a última promoção de %1?"_s.arg(l.nomeAluno)))
        return;
    Promocao desfeita;
    // The store undoes the most recent promotion of that enrolment and returns it.
    if (!ui::protege(this, [&] { desfeita = m_promocoes.desfaz(idMatricula); }))
        return;
    // The undone promotion is dropped from the batch, so certificates and the report leave it out.
    // If it was not in the batch, nothing is removed.
    m_ultimaGraduacao.removeIf([&](const Promocao& p) { return p.idPromocao == desfeita.idPromocao; });
    // The list is reread with the saved filter so the student's earlier graduation shows again.
    le(*m_filtro);
    ui::Mensagem::informacao(
        this, u"Promoção desfeita: %1 volta para %2."_s.arg(desfeita.nomeAluno, desfeita.nomeGraduacaoDe));
}

void TFrmPromocao::exportarCsv()
{
    if (m_modelo->rowCount() == 0 || !m_exportar->isEnabled())
        return;
    // The table is built inside the callback, from the model as it stands when the file is saved.
    ui::SalvarCsv::executa(this, windowTitle(), [this] { return m_modelo->tabela(); });
}

} // namespace tervano::graduations
