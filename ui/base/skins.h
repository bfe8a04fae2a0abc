#pragma once

#include <QString>
#include <QStringList>

namespace tervano::ui {

// Skins are style sheets ("<name>.qss") over Qt's Fusion style, shipped in the program's
// skins folder. Applying one restyles every window at once.
class Skins
{
public:
    // The skins folder: the program folder's "skins", else the one beside the executable.
    static QString pasta(const QString& pastaSistema);
    static QStringList disponiveis(const QString& pasta);
    // Applies the skin; an unknown name falls back to the plain look. True when found.
    static bool aplica(const QString& pasta, const QString& nome);
    static QString atual();
};

} // namespace tervano::ui
