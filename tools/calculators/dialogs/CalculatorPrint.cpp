#include "tools/calculators/dialogs/CalculatorPrint.h"

#include "platform/owl/DialogPrintout.h"
#include "platform/owl/Printer.h"
#include "platform/owl/Printouts.h"

void PrintCalculatorWindow(TWindow& calculator) {
  TPrinter* printer = ApplicationPrinter();
  if (printer == nullptr) return;
  printer->SetOrientation(DMORIENT_PORTRAIT);
  PrintAreaMode = 5;
  TDialogPrintout printout("Calculation", calculator);
  ++PrintCounter;
  PrintPrintout(*printer, &calculator, printout);
  --PrintCounter;
}
