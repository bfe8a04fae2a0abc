#pragma once

#include <QString>

namespace tervano::test {

// Points the scanner library at a private configuration folder holding only its virtual
// "test" device, so scans run the same on every machine. The folder is fixed for the
// process (the library reads its location once); its files can change between cases.
class AmbienteSane
{
public:
    // Writes dll.conf (the "test" backend, or no backend at all) and test.conf.
    static void configura(bool comScanner, const QString& opcoes = {});
    // A colour test pattern, 157 x 196 pixels.
    static QString opcoesPadrao();
};

} // namespace tervano::test
