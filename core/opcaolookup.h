#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace tervano {

// One entry of a look-up list: the key stored, the text shown, and the rest of its row.
struct OpcaoLookup
{
    QString chave;
    QString texto;
    QVariantMap dados;
};

using OpcoesLookup = QList<OpcaoLookup>;

} // namespace tervano
