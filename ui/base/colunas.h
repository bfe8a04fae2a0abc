#pragma once

class QHeaderView;
class QWidget;

namespace tervano::ui {

// Grid titles are never cut: each column of every grid and list under `tela` is widened to
// hold its whole title (in bold, as the skins draw it), never narrowed, and each grid asks for
// the width of all its columns, up to what the screen can show (beyond that it scrolls
// sideways). Columns a grid gains later are widened when they come. Every screen runs it once,
// before its first size is fixed.
void alargaColunas(QWidget* tela);

// The width a column needs for its whole title.
int larguraDoTitulo(const QHeaderView* cabecalho, int secao);

} // namespace tervano::ui
