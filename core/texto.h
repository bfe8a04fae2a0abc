#pragma once

#include <QString>

namespace tervano {

// The program's texts are Portuguese with accents, written as UTF-8 literals.
inline QString P(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace tervano
