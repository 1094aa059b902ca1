#pragma once
// "Print" of the calculators: the window as it stands, with its cells, on one portrait page
// of the application's printer (a quarter of the page inside a margin of 1/40 of it, area
// mode 5), titled "Calculation", after the print dialog.

class TWindow;

void PrintCalculatorWindow(TWindow& calculator);
