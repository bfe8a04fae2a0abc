#pragma once

#include "checkin/store/checkinstore.h"

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace tervano::checkin {

// The door's three settings, saved through the store, which refuses what it cannot keep; a
// refusal keeps the dialog open on what was typed.
class DialogoParametrosCheckin : public QDialog
{
    Q_OBJECT
public:
    DialogoParametrosCheckin(CheckinStore& store, QWidget* parent = nullptr);

private:
    void grava();

    CheckinStore& m_store;
    QSpinBox* m_tolerancia;
    QCheckBox* m_exigeAtestado;
    QCheckBox* m_bloqueiaAtraso;
};

} // namespace tervano::checkin
