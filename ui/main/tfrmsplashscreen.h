#pragma once

#include <QWidget>

class QLabel;

namespace tervano::ui {

// Caption-less start window with the program's picture and its version.
class TFrmSplashScreen : public QWidget
{
    Q_OBJECT
public:
    explicit TFrmSplashScreen(const QString& versao, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_versao;
    QLabel* m_lblVersao;
};

} // namespace tervano::ui
