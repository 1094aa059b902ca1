/*
 * Formats numbers for the parameter cells, reads them back and builds a labelled range row.
 */
#include "dialogs/nuclides/ParameterCells.h"


#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/NumberText.h"
#include "platform/owl/Controls.h"

namespace {

constexpr int kNumberCharacters = 15;

}  // namespace

// Rounds to three decimals, so a value of 0.12345 comes back from its cell as 0.123.
std::string ParameterText(double value) {
  std::string text = FormatText("%.3f", value);
  TrimNumberText(text);
  return text;
}

double ReadParameterCell(const TEdit& cell) { return ReadLeadingNumber(cell.GetText()); }



void AddRangeCell(TWindow* dialog, int group, int row, int id, const char* label, const char* unit) {
  (new TStatic(dialog, -1, label))->SetLayoutCell({group, row, 0});
  auto* edit = new TEdit(dialog, id, kNumberCharacters);
  // The filter has no minus sign, so a negative limit cannot be typed.
  edit->SetValidator(new TFilterValidator("0-9. "));
  edit->SetLayoutCell({group, row, 1});
  (new TStatic(dialog, -1, unit))->SetLayoutCell({group, row, 2});
}
