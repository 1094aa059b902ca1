#include "app/ProgramFonts.h"

#include <array>

#include "platform/owl/Fonts.h"

namespace {

std::array<TFont, kLastProgramFont + 1>& Fonts() {
  static std::array<TFont, kLastProgramFont + 1> fonts;
  return fonts;
}

bool& Made() {
  static bool made = false;
  return made;
}

}  // namespace

void CreateProgramFonts() {
  auto& fonts = Fonts();
  fonts[1] = PointFont("Arial", 10, FW_BOLD);
  fonts[2] = PointFont("Arial", 8, FW_BOLD);
  fonts[3] = PointFont("Arial", 10, FW_BOLD);
  fonts[4] = PointFont("Arial", 8, FW_NORMAL);
  fonts[5] = PointFont("Couier", 7, FW_NORMAL);
  fonts[6] = TFont{"Arial", 10, 0, FW_NORMAL};
  fonts[7] = TFont{"Arial", 10, 0, FW_BOLD};
  fonts[8] = TFont{"Times", 10, 0, FW_BOLD};
  fonts[9] = PointFont("MS Sans Serif", 9, FW_NORMAL);
  Made() = true;
}

const TFont& ProgramFont(int slot) {
  if (!Made()) CreateProgramFonts();
  if (slot < kFirstProgramFont || slot > kLastProgramFont) slot = kStatusBarFont;
  return Fonts()[static_cast<std::size_t>(slot)];
}
