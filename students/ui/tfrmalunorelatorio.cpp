/*
 * Collects the criteria of the grouped student report: sex, status, a required modality, and
 * look-ups for category, position, class, combo, weight table and graduation. Choosing the
 * modality by mouse or Enter loads its lists, while entering or typing in it empties them again;
 * the weight table depends on category, modality and the sex chosen at that moment. impressao
 * builds a FiltroAlunoRelatorio from the chosen keys and, from the texts shown, the variables that
 * name the grouping in the report.
 */
#include "students/ui/tfrmalunorelatorio.h"

#include "core/texto.h"
#include "ui/base/contexto.h"
#include "ui/base/falha.h"
#include "ui/base/lookupcombo.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRadioButton>

namespace tervano::students {

namespace {

void carregaLookup(ui::LookupCombo* lookup, const OpcoesLookup& opcoes)
{
    lookup->carrega(opcoes);
    // After loading, the selection is cleared, so no entry starts out chosen.
    lookup->limpa();
    lookup->setEnabled(!opcoes.isEmpty());
}

// The control is entered by the user or by the screen, not merely given back its focus when a
// list or another window closes.
bool entrando(QEvent* event)
{
    if (event->type() != QEvent::FocusIn)
        return false;
    const Qt::FocusReason motivo = static_cast<QFocusEvent*>(event)->reason();
    // Closing the combo's own dropdown gives focus back with PopupFocusReason; counting that as
    // entering would empty the list just chosen from.
    return motivo != Qt::PopupFocusReason && motivo != Qt::ActiveWindowFocusReason;
}

bool teclaDigitada(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int tecla = static_cast<QKeyEvent*>(event)->key();
    return tecla != Qt::Key_Return && tecla != Qt::Key_Enter;
}

QString escolhido(const ui::LookupCombo* lookup)
{
    // An empty look-up gives an empty text rather than whatever it happens to display.
    return lookup->vazio() ? QString() : lookup->currentText();
}

} // namespace

TFrmAlunoRelatorio::TFrmAlunoRelatorio(ui::Contexto& contexto, QWidget* parent)
    : TFrmRelatorioCriterios(contexto, u"TFrmAlunoRelatorio"_s, u"Relatório de Alunos - Agrupado"_s, parent),
      m_store(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_matriculas(contexto.conexao, contexto.funcoes, contexto.sessao),
      m_combos(contexto.conexao, contexto.funcoes, contexto.sessao)
{
    declaraSexo();
    declaraStatus();
    // Only the modality gets a refusal text, the one shown when it is left blank.
    m_modalidade = declaraLookup("DblCbModalidade", u"Modalidade"_s, u"Preencha a modalidade"_s);
    m_categoria = declaraLookup("DblCbCategoria", u"Categoria"_s);
    m_posicao = declaraLookup("DblCbPosicao", u"Posição"_s);
    m_turma = declaraLookup("DblCbTurma", u"Turma"_s);
    m_combo = declaraLookup("DblCbCombo", u"Combo"_s);
    m_peso = declaraLookup("DblCbPeso", u"Tabela de Peso"_s);
    m_graduacao = declaraLookup("DblCbGraduacao", u"Graduação"_s);
    declaraObservacaoF12();

    ui::protege(this, [this] { m_modalidade->carrega(m_matriculas.modalidades()); });
    m_modalidade->limpa();
    // Every dependent list starts empty and disabled until a modality is chosen.
    limpaDependentesDaModalidade();

    for (QRadioButton* r : findChildren<QRadioButton*>())
        connect(r, &QRadioButton::clicked, this, [this] { m_modalidade->setFocus(); });
    m_modalidade->installEventFilter(this);
    m_categoria->installEventFilter(this);
    // A choice made with the mouse reads what depends on it, as Enter does.
    connect(m_modalidade, &QComboBox::activated, this, [this] {
        limpaDependentesDaModalidade();
        if (!m_modalidade->vazio())
            carregaListasDaModalidade();
    });
    // A category chosen with the mouse reloads the weight tables, as Enter does.
    connect(m_categoria, &QComboBox::activated, this, [this] { carregaPesos(); });
}

void TFrmAlunoRelatorio::limpaDependentesDaModalidade()
{
    // The weight table is emptied too, since it hangs on the category.
    for (ui::LookupCombo* c : {m_categoria, m_posicao, m_turma, m_combo, m_peso, m_graduacao}) {
        c->carrega({});
        c->setEnabled(false);
    }
}

void TFrmAlunoRelatorio::carregaListasDaModalidade()
{
    const QString modalidade = m_modalidade->chave();
    ui::protege(this, [&] {
        carregaLookup(m_categoria, m_store.categorias(modalidade));
        carregaLookup(m_posicao, m_matriculas.posicoes(modalidade));
        carregaLookup(m_turma, m_matriculas.turmas(modalidade));
        // Combos are read without the modality but are opened and closed along with the other
        // lists; weight tables wait for a category.
        carregaLookup(m_combo, m_combos.combos());
        carregaLookup(m_graduacao, m_matriculas.graduacoes(modalidade));
    });
}

void TFrmAlunoRelatorio::limpaPesos()
{
    m_peso->carrega({});
    m_peso->setEnabled(false);
}

void TFrmAlunoRelatorio::carregaPesos()
{
    // The sex chosen now decides the list; changing it later does not read it again.
    const QString categoria = m_categoria->chave();
    const QString modalidade = m_modalidade->chave();
    const SexoRelatorio s = sexo();
    ui::protege(this, [&] {
        // With no category the list is emptied and disabled without asking the store.
        carregaLookup(m_peso, categoria.isEmpty() ? OpcoesLookup() : m_store.pesos(categoria, modalidade, s));
    });
}

bool TFrmAlunoRelatorio::eventFilter(QObject* watched, QEvent* event)
{
    // The modality is cleared on entering or on any typed key; the category only on entering.
    if (watched == m_modalidade && (entrando(event) || teclaDigitada(event)))
        limpaDependentesDaModalidade();
    else if (watched == m_categoria && entrando(event))
        limpaPesos();
    // Enter goes on to the screen's own checks; the base's filter would only move on.
    if (watched == m_modalidade || watched == m_categoria)
        return false;
    return TFrmRelatorioCriterios::eventFilter(watched, event);
}

bool TFrmAlunoRelatorio::enterEmCriterio(QWidget* controle)
{
    // An empty modality was refused before.
    if (dentro(controle, m_modalidade))
        carregaListasDaModalidade();
    else if (dentro(controle, m_categoria))
        carregaPesos();
    // Always false: after loading, nothing here stops the base from moving on.
    return false;
}

reports::TFrmRelatorioCriterios::Impressao TFrmAlunoRelatorio::impressao()
{
    // The filter carries keys; the grouping below carries the texts the user saw, blank for each
    // look-up left empty.
    FiltroAlunoRelatorio filtro;
    filtro.idModalidade = m_modalidade->chave();
    filtro.idCategoria = m_categoria->chave();
    filtro.idPosicao = m_posicao->chave();
    filtro.idTurma = m_turma->chave();
    filtro.idCombo = m_combo->chave();
    filtro.idPeso = m_peso->chave();
    filtro.idGraduacao = m_graduacao->chave();
    filtro.sexo = sexo();
    filtro.status = status();
    const AgrupamentoEscolhido escolha{escolhido(m_modalidade),
                                       escolhido(m_categoria),
                                       escolhido(m_graduacao),
                                       escolhido(m_posicao),
                                       escolhido(m_turma),
                                       escolhido(m_combo),
                                       escolhido(m_peso),
                                       filtro.sexo,
                                       filtro.status};
    QVariantMap variaveis;
    // The store turns the choices into name-value pairs, copied here into the map the report
    // receives.
    for (const auto& [nome, valor] : AlunoRelatorioStore::variaveis(escolha))
        variaveis.insert(nome, valor);
    return {reports::Relatorio::AlunoAgrupado, m_store.relatorio(filtro), variaveis};
}

} // namespace tervano::students
