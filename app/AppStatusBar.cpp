// The application's status bar: its gadgets, the charge-state check box and the message area.

#include <QPalette>
#include <QStatusBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "app/App.h"
#include "app/CommandIds.h"
#include "app/Frame.h"
#include "app/ProgramFonts.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "platform/owl/Controls.h"
#include "platform/owl/StatusBar.h"
#include "separator/LineOptics.h"
#include "settings/MechanismOptions.h"
#include "transport/records/CalcList.h"

namespace {

enum StatusGadget { kCalculationsGadget = 1, kSumGadget, kChargeStatesGadget, kLineGadget };

// Light yellow: the charge-state check box.
constexpr TColor kChargeStateBoxColor{255, 255, 0};
constexpr int kChargeStateBoxSize = 14;

}  // namespace

TApp* GetApp() { return dynamic_cast<TApp*>(GetApplicationObject()); }

void TApp::CreateStatusBar(TFrame& frame) {
  statusBar_ = new TStatusBar(&frame, TBorderStyle::kRecessed, false, ProgramFont(kStatusBarFont));
  const auto add = [this](int id, int width) {
    statusBar_->Insert(std::make_unique<TTextGadget>(id, TBorderStyle::kRecessed, TAlign::kCenter, width));
  };
  add(kCalculationsGadget, 10);
  add(kSumGadget, 11);
  add(kChargeStatesGadget, 15);
  statusBar_->GadgetWithId(kChargeStatesGadget)->SetLeftMargin(kChargeStateBoxSize + 4);
  add(kLineGadget, 22);
  chargeStateBox_ = new TCheckBox(statusBar_, kCmChargeStateSwitch, "");
  chargeStateBox_->MoveWindow(TRect(3, 3, 3 + kChargeStateBoxSize, 3 + kChargeStateBoxSize));
  chargeStateBox_->SetBkgndColor(kChargeStateBoxColor);
  statusBar_->GadgetWithId(kChargeStatesGadget)->SetBoundsChangedHandler([this] { PlaceChargeStateBox(); });
  frame.Insert(*statusBar_, TLocation::kBottom);
}

void TApp::RepaintStatusBar() {
  if (statusBar_) statusBar_->UpdateWindow();
}

void TApp::UpdateCalculationGadgets() {
  SetCalculationGadgets();
  RepaintStatusBar();
}

void TApp::SetCalculationGadgets() {
  if (!statusBar_) return;
  statusBar_->GadgetWithId(kCalculationsGadget)->SetText(FormatText("Ncalc=%-4d", CalcList.Last() + 1));
  statusBar_->GadgetWithId(kSumGadget)->SetText(FormatText("Sum=%.3g", CalcList.RateSum()));
}

void TApp::UpdateChargeStateGadget() {
  if (!statusBar_) return;
  std::string text = "No charge states";
  if (MechanismOptions.chargeStateOption == 1) {
    text = "Z-Q=";
    const std::vector<int>& electrons = MechanismOptions.sectionElectrons;
    for (std::size_t k = 0; k < electrons.size(); ++k) text += FormatText(k == 0 ? "%d" : ",%d", electrons[k]);
  }
  statusBar_->GadgetWithId(kChargeStatesGadget)->SetText(text);
}

void TApp::UpdateLineGadget() {
  if (!statusBar_) return;
  // The dispersion of the line: (x|delta) or (y|delta), whichever is larger.
  const double xDelta = LineTotalMatrix[0][5];
  const double yDelta = LineTotalMatrix[2][5];
  const double dispersion = std::fabs(xDelta) > std::fabs(yDelta) ? xDelta : yDelta;
  statusBar_->GadgetWithId(kLineGadget)
      ->SetText(FormatText("DG=%-.2fmm/%%    NP=%i    R=0x%02X", dispersion, NP,
                       static_cast<unsigned>(MechanismOptions.reactionSelection)));
}

void TApp::PlaceChargeStateBox() {
  if (!statusBar_ || !chargeStateBox_ || !chargeStateBox_->IsCreated()) return;
  // The box fills its window: its face, not only the margin the style leaves, is light yellow.
  QWidget* widget = chargeStateBox_->GetWidget();
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Base, QColor(kChargeStateBoxColor.Red(), kChargeStateBoxColor.Green(),
                                          kChargeStateBoxColor.Blue()));
  widget->setPalette(palette);
  const TRect gadget = statusBar_->GadgetWithId(kChargeStatesGadget)->GetBounds();
  const TRect box = chargeStateBox_->GetWindowRect();
  const int left = gadget.left + 3;
  // The gadget moves down when a long message takes a line of its own above the gadgets, and
  // may then be no taller than the box: the box stays on it.
  const int middle = (gadget.top + gadget.bottom) / 2 + 1 - box.Height() / 2;
  const int top = std::max(gadget.top, std::min(middle, gadget.bottom - box.Height()));
  if (box.left == left && box.top == top) return;
  chargeStateBox_->MoveWindow(TRect(left, top, left + box.Width(), top + box.Height()));
  chargeStateBox_->GetWidget()->raise();
}

void TApp::ShowStatusMessage(const std::string& text) {
  if (!statusBar_) return;
  statusBar_->SetHintText({});
  statusBar_->SetText(text.empty() ? " " : text);
  RepaintStatusBar();
}
