#pragma once

#include <QLineEdit>
#include <QStringList>

class QComboBox;

namespace tervano::ui {

// A text box that turns what is typed into upper case, as every text input of the program.
class UpperLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget* parent = nullptr);
};

// A combo box of fixed texts that also takes typing, in upper case; nothing chosen at first.
// The screen checks that what stands in it is one of the texts.
QComboBox* comboDeTexto(QWidget* pai, const char* nome, const QStringList& itens);

} // namespace tervano::ui
