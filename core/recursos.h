#pragma once

#include <QString>

// The read-only files the program ships (schema and migrations, report templates, skins,
// default document templates). In the build tree they stand beside the executables; an
// installed program finds them under <prefix>/share/tervano, found from the executable's
// own folder so a package unpacked into any root works the same.
namespace tervano::recursos {

// The folder holding db/, reports/, skins/ and documentos/, without a trailing separator.
QString pasta();
// A file or folder inside it.
QString caminho(const QString& relativo);
// The schema, seed and migrations folder: TERVANO_DB_RESOURCES when set, else db/ here.
QString pastaBanco();
// True when the program runs from an installation rather than from its build tree.
bool instalado();

} // namespace tervano::recursos
