/*
 * Saves a grab of a widget as a PNG in the folder TERVANO_CAPTURAS names, creating the folder; an
 * unset variable or a null widget does nothing.
 */
#include "tests/support/captura.h"

#include <QDir>
#include <QPixmap>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace tervano::test {

void salvaCaptura(QWidget* widget, const QString& nome)
{
    const QString pasta = qEnvironmentVariable("TERVANO_CAPTURAS");
    if (pasta.isEmpty() || !widget)
        return;
    QDir().mkpath(pasta);
    widget->grab().save(QDir(pasta).filePath(nome + u".png"_s));
}

} // namespace tervano::test
