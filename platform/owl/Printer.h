#pragma once
// TPrinter: the application's printer and its page set-up. Orientation codes are those of a
// printer device mode: 1 portrait, 2 landscape.

#include <memory>

class QPrinter;

inline constexpr int DMORIENT_PORTRAIT = 1;
inline constexpr int DMORIENT_LANDSCAPE = 2;

class TPrinter {
 public:
  TPrinter();
  ~TPrinter();
  TPrinter(const TPrinter&) = delete;
  TPrinter& operator=(const TPrinter&) = delete;

  int GetOrientation() const;
  // 1 or 2; any other value changes nothing.
  void SetOrientation(int orientation);

  QPrinter& GetQPrinter() { return *printer_; }

 private:
  std::unique_ptr<QPrinter> printer_;
};

// ---- Printing a printout: the print dialog (scripted in tests) and the print job.

#include <functional>
#include <string>

class TDC;
class TPrintout;
class TWindow;

// What the print dialog shows and answers. Pages count from 1; maxPage 0 offers no range.
struct TPrintDialogData {
  int minPage = 0;
  int maxPage = 0;
  int fromPage = 0;
  int toPage = 0;
  // Set by a scripted dialog: print into this PDF file instead of the chosen printer.
  std::string outputFile;
};

// Returns false for Cancel. The default (an empty handler) shows Qt's print dialog.
using PrintDialogHandler = std::function<bool(TPrinter& printer, TPrintDialogData& data)>;
PrintDialogHandler SetPrintDialogHandler(PrintDialogHandler handler);

// The printer's page as a printout measures it before the job starts.
struct TPrinterPageInfo {
  int width = 0;   // printable width [device pixels]
  int height = 0;  // printable height [device pixels]
  int dpiX = 0;
  int dpiY = 0;
};
TPrinterPageInfo GetPrinterPageInfo(TPrinter& printer);

// A device context with the printer's resolution for measuring fonts before the job starts
// (its device is not the page: take the page size from GetPrinterPageInfo).
class TPrinterInfoDC {
 public:
  explicit TPrinterInfoDC(TPrinter& printer);
  ~TPrinterInfoDC();
  TDC& DC() { return *dc_; }

 private:
  struct Device;
  std::unique_ptr<Device> device_;
  std::unique_ptr<TDC> dc_;
};

// Asks the printout for its pages, shows the print dialog when prompt is set, and prints the
// chosen pages. Returns false when the user cancelled or the printer could not be opened
// (the latter is reported to the user).
bool PrintPrintout(TPrinter& printer, TWindow* parent, TPrintout& printout, bool prompt = true);
