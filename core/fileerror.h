#pragma once

#include "core/errocommensagem.h"

#include <QString>

namespace tervano {

// A file the program needs and cannot open; the message is ready to be shown.
class FileError : public tervano::ErroComMensagem
{
public:
    FileError(const QString& message, const QString& path) : ErroComMensagem(message), m_path(path) {}
    QString path() const { return m_path; }

private:
    QString m_path;
};

} // namespace tervano
