#include "dialogs/blocks/material/ThicknessCellValidator.h"

#include <cmath>
#include <utility>

#include "physics/FormatText.h"
#include "platform/owl/Window.h"
#include "platform/win/MessageBox.h"

namespace {

std::string BoundText(double bound) {
  if (std::isinf(bound)) return bound > 0 ? "infinity" : "-infinity";
  return FormatText("%.6g", bound);
}

}  // namespace

std::string ThicknessRangeRefusal(const ThicknessRange& allowed) {
  return "Value is not in the range " + BoundText(allowed.lowest) + " to " + BoundText(allowed.highest) + ".";
}

TThicknessCellValidator::TThicknessCellValidator(const std::string& characterSet, HeldNow held)
    : TFilterValidator(characterSet), held_(std::move(held)) {}

bool TThicknessCellValidator::IsValid(const std::string& text) const {
  if (!IsValidInput(text)) return false;
  const std::optional<Held> held = held_();
  return !held || held->allowed.Holds(held->thickness);
}

void TThicknessCellValidator::Error(TWindow* owner) const {
  const std::optional<Held> held = held_();
  if (!held || held->allowed.Holds(held->thickness)) return TFilterValidator::Error(owner);
  win::MessageBox(owner ? owner->GetHandle() : nullptr, ThicknessRangeRefusal(held->allowed), "Error!",
                  win::MB_OK | win::MB_ICONERROR);
}
