#pragma once

#include "core/opcaolookup.h"

#include <QComboBox>

namespace tervano::ui {

// A look-up box: shows a text, keeps a key. Long lists (cities, students) can be searched by
// typing any part of the text. F12 empties it where the screen allows that.
class LookupCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit LookupCombo(QWidget* parent = nullptr);

    void carrega(const OpcoesLookup& opcoes);
    QString chave() const;
    // The whole row of the chosen entry.
    QVariantMap dados() const;
    // Chooses the entry with this key; an unknown or empty key leaves the box empty.
    void defineChave(const QString& chave);
    void limpa();
    bool vazio() const { return chave().isEmpty(); }

    void permiteLimparComF12(bool permite) { m_f12 = permite; }

    // Lists longer than this can be searched by typing.
    static constexpr int kLimiteSemPesquisa = 30;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    OpcoesLookup m_opcoes;
    bool m_f12 = false;
};

} // namespace tervano::ui
