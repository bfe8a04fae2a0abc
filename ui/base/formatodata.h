#pragma once

#include "core/dates.h"
#include "core/texto.h"
#include "core/textrules.h"

#include <QLineEdit>
#include <QString>

namespace tervano::ui {

// What an edit screen's save says (in an error box) of a date box whose digits are no
// calendar day; empty while the box is blank or holds a date, a blank one being the field
// rules' case. For `formatoValido`.
inline QString dataIlegivel(const QLineEdit* campo)
{
    const QString texto = campo->text();
    if (!temDigito(texto) || parseScreenDate(texto))
        return {};
    return u"'%1' não é uma data válida"_s.arg(texto);
}

} // namespace tervano::ui
