#pragma once
// Fixtures of the abrasion-ablation run tests: masses, the line head (48Ca on 9Be) and the
// reaction-model objects, 8 points per excitation axis to keep runs short, no stop request and
// no Esc presses unless a test scripts them.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "models/AbrasionAblation.h"
#include "models/AbrasionAblationRunCache.h"
#include "models/EPAX.h"
#include "models/NuclideCodeTables.h"
#include "physics/EscapeKeyCheck.h"
#include "physics/FileNameEntries.h"
#include "platform/win/EscapeKey.h"
#include "settings/EvaporationSettings.h"
#include "settings/MechanismOptions.h"
#include "tests/models/CascadeTestSupport.h"
#include "tests/support/ScriptedEscape.h"
#include "tests/support/TemporaryFolder.h"

class AbrasionRunTest : public PrefragmentTest {
 protected:
  void SetUp() override {
    PrefragmentTest::SetUp();
    StopRequested = false;
    EvaporationSettings.pointCount = 8;
    SetUserWorkFolder(work_.Path().string());
    std::filesystem::create_directories(work_ / "CrossSections");
  }
  void TearDown() override {
    StopRequested = false;
    PrefragmentTest::TearDown();
  }
  // Any non-null owner: with one the run tests Esc.
  win::HWND Owner() { return this; }
  std::filesystem::path CrossSections() const { return work_ / "CrossSections"; }

  TemporaryFolder work_;
};

// The cross-section route of the abrasion-ablation model with the program's kept runs: runs down
// to Z = 17 without asking.
class AbrasionRouteTest : public AbrasionRunTest {
 protected:
  void SetUp() override {
    AbrasionRunTest::SetUp();
    MechanismOptions.crossSectionModel = kModelAbrasionAblation;
    AbrasionRange.LastZQuiet = 1;
    AbrasionRange.LastZValue = 17;
    SetAbrasionAblationRuns(&AbrasionAblationResults());
  }
};

// The lines of a text file.
inline std::vector<std::string> ReadLines(const std::filesystem::path& file) {
  std::vector<std::string> lines;
  std::string text = TemporaryFolder::ReadFile(file);
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}
