#pragma once

#include <ostream>
#include <QString>
#include <QStringList>

// Readable failure messages for Qt texts: GoogleTest finds these by argument-dependent
// look-up, as QString and QStringList live in the global namespace.
inline void PrintTo(const QString& texto, std::ostream* os)
{
    *os << '"' << texto.toStdString() << '"';
}

inline void PrintTo(const QStringList& textos, std::ostream* os)
{
    *os << '{';
    for (qsizetype i = 0; i < textos.size(); ++i)
        *os << (i ? ", \"" : "\"") << textos.at(i).toStdString() << '"';
    *os << '}';
}
