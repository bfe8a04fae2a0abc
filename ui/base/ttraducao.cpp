/*
 * Keeps the Portuguese text of each standard button in one table keyed by QMessageBox's button
 * code. `caption` returns the text for one button, or an empty string for a button not in the
 * table, and both `apply` overloads rewrite every table button a box actually has. ChangeValues
 * only sets the flag that `installed` reports.
 */
#include "ui/base/ttraducao.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace tervano::ui {

namespace {

bool g_installed = false;

struct Caption
{
    QMessageBox::StandardButton button;
    const char* text;
};

// "N&ao para Tudo" carries no tilde, as the captions always have.
const Caption kCaptions[] = {
    {QMessageBox::Yes, "&Sim"},
    {QMessageBox::No, "&Não"},
    {QMessageBox::Ok, "OK"},
    {QMessageBox::Cancel, "Cancelar"},
    {QMessageBox::Help, "&Ajuda"},
    {QMessageBox::Abort, "&Abortar"},
    {QMessageBox::Retry, "&Repetir"},
    {QMessageBox::Ignore, "&Ignorar"},
    {QMessageBox::YesToAll, "Sim para &Tudo"},
    {QMessageBox::NoToAll, "N&ao para Tudo"},
    {QMessageBox::Close, "&Fechar"},
};

} // namespace

void TTraducao::ChangeValues()
{
    g_installed = true;
}

bool TTraducao::installed()
{
    return g_installed;
}

QString TTraducao::caption(QMessageBox::StandardButton button)
{
    for (const Caption& c : kCaptions)
        if (c.button == button)
            return QString::fromUtf8(c.text);
    return {};
}

void TTraducao::apply(QMessageBox& box)
{
    for (const Caption& c : kCaptions)
        if (QAbstractButton* b = box.button(c.button))
            b->setText(QString::fromUtf8(c.text));
}

void TTraducao::apply(QDialogButtonBox& buttons)
{
    // QDialogButtonBox's standard button codes share QMessageBox's values, so the cast reaches the
    // same button.
    for (const Caption& c : kCaptions)
        if (QPushButton* b = buttons.button(QDialogButtonBox::StandardButton(int(c.button))))
            b->setText(QString::fromUtf8(c.text));
}

} // namespace tervano::ui
