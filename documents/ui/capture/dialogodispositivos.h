#pragma once

#include "documents/ui/capture/fontecaptura.h"

#include <QDialog>

class QTreeWidget;

namespace tervano::documents {

// The list of scanners found, to pick the one "Digitalizar" uses.
class DialogoDispositivos : public QDialog
{
    Q_OBJECT
public:
    DialogoDispositivos(const QList<DispositivoCaptura>& dispositivos, const QString& atual,
                        QWidget* parent = nullptr);
    // The chosen device's name; empty when nothing is selected.
    QString escolhido() const;

private:
    QTreeWidget* m_lista;
};

} // namespace tervano::documents
