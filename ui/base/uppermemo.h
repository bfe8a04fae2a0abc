#pragma once

#include <QPlainTextEdit>

namespace tervano::ui {

// A memo box as the edit screens have them: typed text in upper case and never longer than
// its column. Enter leaves it like any other field (the screen calls Tela::saiComEnter).
class UpperMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit UpperMemo(int limite, QWidget* parent = nullptr);

    QString texto() const { return toPlainText(); }

private:
    void ajusta();

    int m_limite;
};

} // namespace tervano::ui
