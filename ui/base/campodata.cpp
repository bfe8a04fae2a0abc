/*
 * Builds the screens' masked date box and reads it back. When the box is blank or its digits make
 * no real day, the reader warns the user and puts the focus back in the box.
 */
#include "ui/base/campodata.h"

#include "core/dates.h"
#include "core/textrules.h"
#include "ui/base/mensagem.h"
#include "ui/base/nomeado.h"

#include <QLineEdit>

using namespace Qt::Literals::StringLiterals;

namespace tervano::ui {

QLineEdit* novoCampoData(QWidget* pai, const char* nome)
{
    auto* campo = nomeado(new QLineEdit(pai), nome);
    campo->setInputMask(u"99/99/9999; "_s);
    campo->setFixedWidth(110);
    return campo;
}

std::optional<QDate> dataDoCampo(QLineEdit* campo, const QString& vazio)
{
    QWidget* tela = campo->window();
    // An untouched mask holds no digit, so this separates an empty box from one with a bad date.
    if (!temDigito(campo->text())) {
        Mensagem::aviso(tela, vazio);
        campo->setFocus();
        return std::nullopt;
    }
    const std::optional<QDate> data = parseScreenDate(campo->text());
    if (!data) {
        Mensagem::erro(tela, u"Data inválida"_s);
        campo->setFocus();
        // Selecting everything lets the next keys replace the bad date.
        campo->selectAll();
    }
    return data;
}

} // namespace tervano::ui
