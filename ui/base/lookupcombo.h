#pragma once

#include "core/opcaolookup.h"

#include <functional>
#include <optional>
#include <QComboBox>

class QTimer;

namespace tervano::ui {

// A look-up box: shows a text, keeps a key. Long lists (cities, students) can be searched by
// typing any part of the text. F12 empties it where the screen allows that.
class LookupCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit LookupCombo(QWidget* parent = nullptr);

    void carrega(const OpcoesLookup& opcoes);

    // For lists too long to read whole (the students of a large location): the box holds at
    // most `limite` entries, the first ones at start and then those whose text contains what
    // is typed, asked of `fonte` once the typing pauses. `fonte` runs behind the error
    // boundary; a failure keeps the entries the box had.
    using Fonte = std::function<OpcoesLookup(const QString& digitado, int limite)>;
    void carregaPorPesquisa(Fonte fonte, int limite = kLimitePesquisa);

    QString chave() const;
    // The whole row of the chosen entry.
    QVariantMap dados() const;
    // Chooses the entry with this key; an unknown or empty key leaves the box empty.
    void defineChave(const QString& chave);
    // For a searched box: asks for the entries containing `texto`, as if typed, and chooses
    // the one with `chave` among them (the student a record being edited already has).
    void escolhe(const QString& chave, const QString& texto);
    void limpa();
    bool vazio() const { return chave().isEmpty(); }

    void permiteLimparComF12(bool permite) { m_f12 = permite; }

    // Lists longer than this can be searched by typing.
    static constexpr int kLimiteSemPesquisa = 30;
    // Entries a searched box holds at a time.
    static constexpr int kLimitePesquisa = 200;
    // Pause in the typing after which a searched box asks again, in milliseconds.
    static constexpr int kEsperaPesquisa = 150;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void tornaPesquisavel();
    void preenche(const OpcoesLookup& opcoes);
    // Asks `m_fonte` for the entries matching `digitado`, keeping what is typed.
    void pesquisa(const QString& digitado);
    // A search still waiting for the pause runs now (Enter, leaving the box).
    void pesquisaPendente();

    OpcoesLookup m_opcoes;
    bool m_f12 = false;
    bool m_maiusculas = false;
    Fonte m_fonte;
    int m_limite = kLimitePesquisa;
    QTimer* m_espera = nullptr;
    std::optional<QString> m_pesquisado; // what the entries were read for
};

} // namespace tervano::ui
