#include "platform/owl/ColorDialog.h"

#include <QColorDialog>
#include <utility>

#include "platform/owl/GuiServices.h"
#include "platform/win/Hook.h"

namespace {

// Without colour dialogs every choice is cancelled.
Hook<ColorChoiceHandler> colorChoiceHook("colour choice", [](const TColorChoiceRequest&) -> std::optional<TColor> {
  return std::nullopt;
});

std::optional<TColor> ShowQtColorDialog(const TColorChoiceRequest& request) {
  const TColor start = (request.flags & CC_RGBINIT) ? request.initial : TColor::White;
  QColorDialog dialog(QColor(start.Red(), start.Green(), start.Blue()), static_cast<QWidget*>(request.owner));
  if (RunStandardDialog(dialog) != QDialog::Accepted) return std::nullopt;
  const QColor chosen = dialog.selectedColor();
  if (!chosen.isValid()) return std::nullopt;
  return TColor(chosen.red(), chosen.green(), chosen.blue());
}

}  // namespace

ColorChoiceHandler SetColorChoiceHandler(ColorChoiceHandler handler) {
  return colorChoiceHook.Install(std::move(handler));
}

int TChooseColorDialog::Execute() {
  const TColorChoiceRequest request{parent_ ? parent_->GetHandle() : nullptr, data_.Flags, data_.Color};
  const std::optional<TColor> chosen = colorChoiceHook(request);
  if (!chosen) return win::IDCANCEL;
  data_.Color = *chosen;
  return win::IDOK;
}

void InstallQtColorDialog() { SetColorChoiceHandler(ShowQtColorDialog); }
