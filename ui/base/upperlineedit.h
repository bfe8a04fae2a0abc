#pragma once

#include <QLineEdit>

namespace tervano::ui {

// A text box that turns what is typed into upper case, as every text input of the program.
class UpperLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit UpperLineEdit(QWidget* parent = nullptr);
};

} // namespace tervano::ui
