#pragma once

#include <QImage>
#include <QString>

namespace tervano::documents {

// The thumbnail the desktop's file manager already made for `caminho` (the shared
// thumbnail cache of the freedesktop convention); null when there is none or it is stale.
QImage miniaturaDoSistema(const QString& caminho);

// A drawn picture for a folder or for a document of `extensao`, for desktops without an
// icon theme: `lado` pixels square.
QImage iconeGenerico(bool pasta, const QString& extensao, int lado);

} // namespace tervano::documents
