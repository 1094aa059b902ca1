/*
 * Prints a calculator window in portrait; without an application printer it returns at once, and
 * PrintCounter stays raised only while PrintPrintout runs.
 */
#include "tools/calculators/dialogs/CalculatorPrint.h"

#include <utility>

#include "platform/owl/Printer.h"
#include "platform/owl/Printouts.h"

void PrintCalculatorWindow(TWindow& calculator, DialogPrintOverlay overlay) {
  TPrinter* printer = ApplicationPrinter();
  if (printer == nullptr) return;
  printer->SetOrientation(DMORIENT_PORTRAIT);
  PrintAreaMode = 5;
  TDialogPrintout printout("Calculation", calculator, std::move(overlay));
  ++PrintCounter;
  PrintPrintout(*printer, &calculator, printout);
  --PrintCounter;
}
