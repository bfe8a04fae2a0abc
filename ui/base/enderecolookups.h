#pragma once

#include "core/store/enderecostore.h"
#include "core/texto.h"

#include <functional>
#include <QObject>
#include <QString>

class QFormLayout;
class QToolButton;
class QWidget;

namespace tervano::ui {

class LookupCombo;
class TFrmPadraoCadastro;

// The address block of an edit screen: the cascading look-ups DblCbEstado -> DblCbCidade ->
// DblCbBairro, each with its quick-add button (SbCadEstado, SbCadCidade, SbCadBairro).
//
// How an edit screen uses it:
//   m_endereco = new EnderecoLookups(conexao, this, "FrmProfessorCadastro", abreCadastro, pnlDados());
//   m_endereco->adicionaEm(form);                 // the rows "Estado", "Cidade", "Bairro"
//   m_endereco->inicia(idEstado, idCidade, idBairro);   // empty keys for a new record
//   enterEm(controle): if (m_endereco->enterEm(controle)) return true;
//   the save reads estado(), cidade() and bairro() and keeps its own messages.
// Enter on a level checks it and opens the level below filtered by it; choosing another
// entry in a drop-down closes the levels below until Enter confirms the choice.
//
// Quick addition: `abreCadastro` opens the state, city or neighbourhood edit screen in
// "Novo" mode with its parent look-up fixed to the caller's current choice (the registers
// give one). The block hides `tela`, marks the call with `quemChamou` (AUXQuemChamou) and,
// when the new row is saved, reloads that level, chooses the new key and focuses it.
class EnderecoLookups : public QObject
{
    Q_OBJECT
public:
    // `classe` is the edit screen ("TFrmCidadeCadastro"); `controlePai` and `chavePai` name
    // the parent look-up to fix on that screen (both empty for a state). Null when it could
    // not be opened.
    using AbreCadastro = std::function<TFrmPadraoCadastro*(const QString& classe, const QString& controlePai,
                                                           const QString& chavePai)>;

    EnderecoLookups(db::Database& conexao, QWidget* tela, QString quemChamou, AbreCadastro abreCadastro,
                    QWidget* parent);

    void adicionaEm(QFormLayout* form);
    // Loads the look-ups on the stored keys. Throws DbError.
    void inicia(const QString& idEstado, const QString& idCidade, const QString& idBairro);
    // Enter in one of the three look-ups: true when the block took care of it (a failed
    // check keeps the focus there, a confirmed level moves it on).
    bool enterEm(QWidget* controle);

    QString estado() const;
    QString cidade() const;
    QString bairro() const;
    LookupCombo* cbEstado() const { return m_estado; }
    LookupCombo* cbCidade() const { return m_cidade; }
    LookupCombo* cbBairro() const { return m_bairro; }

    // Edit screens of the three reference registers and the look-ups that name their parent.
    static inline const QString kCadastroEstado = u"TFrmEstadoCadastro"_s;
    static inline const QString kCadastroCidade = u"TFrmCidadeCadastro"_s;
    static inline const QString kCadastroBairro = u"TFrmBairroCadastro"_s;
    static inline const QString kPaiCidade = u"DblCbNomeEstado"_s;
    static inline const QString kPaiBairro = u"DblCbNomeCidade"_s;

private:
    enum class Nivel
    {
        Estado,
        Cidade,
        Bairro
    };

    QToolButton* botao(const char* nome);
    bool confirmaNivel(QWidget* controle);
    void cadastra(Nivel nivel);
    void recebe(Nivel nivel, const QString& chave);
    void carrega(LookupCombo* combo, const OpcoesLookup& opcoes, const QString& chave);
    bool recusa(LookupCombo* combo, const QString& mensagem);

    EnderecoStore m_store;
    QWidget* m_tela;
    QString m_quemChamou;
    AbreCadastro m_abreCadastro;
    QWidget* m_parent;
    LookupCombo* m_estado;
    LookupCombo* m_cidade;
    LookupCombo* m_bairro;
    QToolButton* m_sbCadEstado;
    QToolButton* m_sbCadCidade;
    QToolButton* m_sbCadBairro;
};

} // namespace tervano::ui
