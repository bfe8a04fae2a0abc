#pragma once

#include <QString>

namespace tervano {

// Every text literal is written u"…"_s: a QString made at compile time, accents and all.
using namespace Qt::Literals::StringLiterals;

// A text that only exists at run time as UTF-8 bytes (a table row's `const char*`, a path
// the build defines) becomes a QString here.
inline QString P(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace tervano
