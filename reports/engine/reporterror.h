#pragma once

#include "core/errocommensagem.h"

#include <QString>

namespace tervano::reports {

// A template that cannot be read or a report that cannot be prepared (unknown field,
// variable or band, bad expression). The message names the culprit, in Portuguese, because
// the person adjusting a template at a client's site reads it.
class ReportError : public tervano::ErroComMensagem
{
public:
    explicit ReportError(const QString& message) : ErroComMensagem(message) {}
};

} // namespace tervano::reports
