#pragma once
// TChooseColorDialog: the platform's colour choice on a colour-data record. Execute goes
// through a colour-choice handler, which the GUI backs with Qt's colour dialog
// (InstallQtColorDialog) and tests with a script (ScriptedColorChoice.h); without either every
// choice is cancelled.

#include <functional>
#include <optional>

#include "platform/owl/GdiObjects.h"
#include "platform/owl/Window.h"

// Flags of the colour data (the numbers of the classic common dialog).
inline constexpr unsigned CC_RGBINIT = 0x0001;  // the dialog opens on the data's colour
inline constexpr unsigned CC_FULLOPEN = 0x0002;

struct TColorChoiceRequest {
  win::HWND owner = nullptr;
  unsigned flags = 0;
  TColor initial;  // meaningful with CC_RGBINIT
};

// The chosen colour, or nothing for Cancel.
using ColorChoiceHandler = std::function<std::optional<TColor>(const TColorChoiceRequest&)>;

// Installs a handler (an empty one: every choice is cancelled); returns the previous one.
ColorChoiceHandler SetColorChoiceHandler(ColorChoiceHandler handler);

class TChooseColorDialog {
 public:
  struct TData {
    unsigned Flags = 0;
    TColor Color;  // in: the initial colour (with CC_RGBINIT); out: the choice
  };

  TChooseColorDialog(TWindow* parent, TData& data) : parent_(parent), data_(data) {}
  // IDOK with the choice in the data, or IDCANCEL with the data unchanged.
  int Execute();

 private:
  TWindow* parent_;
  TData& data_;
};

// Qt's colour dialog behind the colour choice (InstallGuiServices calls it).
void InstallQtColorDialog();
