#pragma once

#include <optional>
#include <QDate>
#include <QString>

class QLineEdit;
class QWidget;

namespace tervano::ui {

// A date typed in the "dd/mm/yyyy" mask, with the width the screens give it.
QLineEdit* novoCampoData(QWidget* pai, const char* nome);

// The date typed in `campo`, or nothing after telling the user: `vazio` when nothing was
// typed, "Data inválida" when the digits are no calendar day; the focus goes back to it.
std::optional<QDate> dataDoCampo(QLineEdit* campo, const QString& vazio);

} // namespace tervano::ui
