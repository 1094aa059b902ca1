#include "dialogs/nuclides/ParameterCells.h"

#include <cstdlib>

#include "physics/FormatText.h"
#include "physics/NumberText.h"
#include "platform/owl/Controls.h"

std::string ParameterText(double value) {
  std::string text = FormatText("%.3f", value);
  TrimNumberText(text);
  return text;
}

double ReadParameterCell(const TEdit& cell) { return std::atof(cell.GetText().c_str()); }


