#pragma once
// "Print" of the calculators: the window as it stands, with its cells, on one portrait page
// of the application's printer (a quarter of the page inside a margin of 1/40 of it, area
// mode 5), titled "Calculation", after the print dialog. The overlay draws over the window's
// picture in the window's coordinates.

#include "platform/owl/DialogPrintout.h"

class TWindow;

void PrintCalculatorWindow(TWindow& calculator, DialogPrintOverlay overlay = {});
