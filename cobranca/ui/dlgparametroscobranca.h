#pragma once

#include "cobranca/store/lembretestore.h"

#include <optional>
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;

namespace tervano::cobranca {

// The club's reminder schedule and message, saved through the store, which refuses what it
// cannot keep; a refusal keeps the dialog open on what was typed.
class DlgParametrosCobranca : public QDialog
{
    Q_OBJECT
public:
    DlgParametrosCobranca(LembreteStore& store, QWidget* parent = nullptr);

    // "-3, 0, 5, 15" as days; nothing when a part is no whole number.
    static std::optional<QList<int>> interpretaDias(const QString& texto);

private:
    void grava();

    LembreteStore& m_store;
    QLineEdit* m_dias;
    QPlainTextEdit* m_modelo;
};

} // namespace tervano::cobranca
