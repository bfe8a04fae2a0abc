#pragma once

#include <QString>

class QWidget;

namespace tervano::test {

// Saves a picture of `widget` as NAME.png in the folder named by TERVANO_CAPTURAS, so a
// person can look at what a test drove; does nothing when the variable is not set.
void salvaCaptura(QWidget* widget, const QString& nome);

} // namespace tervano::test
