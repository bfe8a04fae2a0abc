#pragma once

#include "core/acesso.h"
#include "core/texto.h"
#include "db/consulta.h"
#include "ui/base/falha.h"
#include "ui/base/lazyquerymodel.h"
#include "ui/base/tela.h"

#include <functional>

class QLabel;
class QPushButton;
class QStatusBar;
class QTableView;
class QToolButton;
class QHBoxLayout;
class QVBoxLayout;

namespace tervano::ui {

struct Contexto;
enum class ModoEdicao; // tfrmpadraocadastro.h
class PainelDetalhe;
struct TabelaCsv;
class UpperLineEdit;

// Base of every list screen: the five buttons with their keys, search and clear, a lazy
// grid, the permission-driven buttons and the hand-over to the edit screen `classeCadastro`
// (mode and key as arguments). A list adds its store's statement, its columns, its delete
// and its report; every store call runs inside the error boundary.
class TFrmPadraoListagem : public Tela
{
    Q_OBJECT
public:
    using Modo = db::ModoListagem;

    TFrmPadraoListagem(Contexto& contexto, const QString& classe, const QString& titulo,
                       QList<ColunaGrade> colunas, const QString& campoChave, const QString& classeCadastro,
                       QWidget* parent = nullptr);

    LazyQueryModel* modelo() const { return m_modelo; }
    QTableView* grade() const { return m_dbgDados; }
    // Key of the selected row, empty when none.
    QString chaveSelecionada() const;
    // Moves the selection to the row with this key (when it is listed; else the first).
    void posiciona(const QString& chave);

    void PROAtualizaBotoes();
    void pesquisar();
    void limpar();
    void novo();
    void editar();
    void excluir();
    void imprimir();
    // Writes every row of the list, in its order, as the grid shows them (hidden columns
    // left out) to a CSV file the user chooses.
    void exportarCsv();

    static QString mensagemEmUso() { return Falha::mensagemEmUso(); }

protected:
    // The store's statement for a mode, its values bound; `pesquisa` is the typed text.
    virtual db::Consulta consultaListagem(Modo modo, const QString& pesquisa) const = 0;
    // Opens the edit screen in "Novo" or "Editar" mode for the key (empty for "Novo").
    void abreCadastro(ModoEdicao modo, const QString& chave);
    // Deletes the row and writes its log line; throws Recusa or DbError.
    virtual void excluiRegistro(const QString& chave, const QVariantMap& linha) = 0;
    // The store's refusals that come before the delete question; throws Recusa.
    virtual void confereExclusao(const QString& chave) { Q_UNUSED(chave); }
    // The Yes/No question of "Exclusão" asked before a delete.
    virtual QString perguntaExclusao() const { return u"Confirma a exclusão do registro ?"_s; }
    virtual void imprimeListagem() = 0;
    // What "Pesquisar" says for an empty search box; empty: it lists everything.
    virtual QString mensagemPesquisaVazia() const { return {}; }
    // What "Pesquisar" says when nothing matches.
    virtual QString mensagemSemDados() const { return u"Não há dados cadastrados com esse nome"_s; }

    Contexto& contexto() const { return m_contexto; }
    QVBoxLayout* layoutPrincipal() const { return m_layout; }
    // A button of the screen's own beside "Imprimir" (after the ones added before) that hands
    // the rows out as printing does: it follows the print right and is held with the list.
    QToolButton* botaoDeImpressao(const char* nome, const char* texto);
    // Holds the list while `painel` edits a detail row: its buttons and their keys, the
    // search, the export and the grid out of use. When the panel is done (an edit ended, a row
    // deleted) the list reads its rows again, since they may total their details, stands on
    // the same row, and `mostraDetalhe` shows that row's details afresh.
    void seguraDuranteEdicao(PainelDetalhe* painel, std::function<void()> mostraDetalhe);
    // Opens the statement of `modo`; false (list unchanged) when the database refuses.
    bool abreListagem(Modo modo);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QToolButton* botao(const char* nome, const char* texto);
    // True when Editar/Excluir may act; otherwise the desk is told to pick one row.
    bool umSoSelecionado();
    TabelaCsv tabelaCsv() const;
    void segura();
    void solta(const std::function<void()>& mostraDetalhe);

    Contexto& m_contexto;
    QString m_campoChave;
    QString m_classeCadastro;
    LazyQueryModel* m_modelo;
    PermissoesTela m_permissoes;
    QVBoxLayout* m_layout;
    QToolButton* m_sbNovo;
    QToolButton* m_sbEditar;
    QToolButton* m_sbExcluir;
    QToolButton* m_sbImprimir;
    QToolButton* m_sbSair;
    QList<QToolButton*> m_botoesImpressao;
    UpperLineEdit* m_edtPesquisa;
    QPushButton* m_btnPesquisar;
    QPushButton* m_btnLimpar;
    QPushButton* m_btnExportarCsv;
    QTableView* m_dbgDados;
    QStatusBar* m_stbStatus;
    QLabel* m_lblStatus;
    bool m_ativada = false;
    bool m_segura = false;
};

} // namespace tervano::ui
