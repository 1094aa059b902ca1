#pragma once
// The thickness cells of the material editor: the characters "0-9.+eE -" as they are typed and,
// when the editor closes, a thickness the layer may hold (separator/LayerThickness.h), refused in
// the platform's words for a value out of its range: "Value is not in the range -3807 to 0.",
// each bound in the cell's unit.

#include <functional>
#include <optional>
#include <string>

#include "platform/owl/Validators.h"
#include "separator/LayerThickness.h"

// The words of the refusal; an unbounded end reads "infinity".
std::string ThicknessRangeRefusal(const ThicknessRange& allowed);

class TThicknessCellValidator : public TFilterValidator {
 public:
  // What the layer holds in the cell's unit and may hold; none while the cell sets no thickness
  // (it is not the cell of the layer's unit, or the thickness does not matter).
  struct Held {
    double thickness = 0.0;
    ThicknessRange allowed;
  };
  using HeldNow = std::function<std::optional<Held>()>;

  TThicknessCellValidator(const std::string& characterSet, HeldNow held);
  bool IsValid(const std::string& text) const override;
  void Error(TWindow* owner) const override;

 private:
  HeldNow held_;
};
