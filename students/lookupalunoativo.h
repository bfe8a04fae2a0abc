#pragma once

#include "ui/base/lookupcombo.h"

#include <functional>

class QTimer;

namespace tervano::students {

// The active students of a location in a look-up that never holds them all: a location may
// have a hundred thousand. It lists the first `kLimite` by name and, once the typing
// pauses, those whose name holds what was typed; a choice is made from those shown.
class LookupAlunoAtivo : public ui::LookupCombo
{
    Q_OBJECT
public:
    // `fonte` reads the students for what was typed (empty: the first ones), at most `limite`.
    using Fonte = std::function<OpcoesLookup(const QString& digitado, int limite)>;
    LookupAlunoAtivo(Fonte fonte, QWidget* parent = nullptr);

    // Empties the choice and lists the first students again.
    void recomeca();

    static constexpr int kLimite = 100;
    static constexpr int kEsperaMs = 200;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pesquisa(const QString& digitado);
    // Enter or leaving the box decides on what is typed now, not on the last list read.
    void pesquisaPendente();

    Fonte m_fonte;
    QTimer* m_espera;
    QString m_pesquisado;
    bool m_lido = false;
};

} // namespace tervano::students
