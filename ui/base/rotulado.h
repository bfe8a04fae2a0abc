#pragma once

class QLayout;
class QString;
class QWidget;

namespace tervano::ui {

// A caption directly on top of its own box, the pair kept together however tall the row it
// sits in grows (a group of options beside it, say): the extra room goes above the caption,
// so the box lines up with the buttons of the row. The caption's buddy is the box.
QLayout* rotuladoAcima(const QString& texto, QWidget* caixa);

} // namespace tervano::ui
