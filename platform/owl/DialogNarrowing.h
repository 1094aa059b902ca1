#pragma once
// A dialog's controls narrowed for a narrow (scaled) screen, so that the dialog scrolls, if at
// all, up and down: the panels of its grid of cells go under each other, then those of each
// group box too wide, then the longest texts (labels, and the captions of buttons) go into lines.

class QLayout;
class QWidget;

// Narrows the body (the layout of the dialog's controls, its grid of cells first) down to
// `width` pixels as far as it goes. Group boxes the dialog hides for now (the pages of a tab)
// are narrowed too, to the width they would take.
void NarrowToWidth(QWidget& dialog, QLayout& body, int width);
