#pragma once
// Fixture of the list sections of set-up documents: a fresh line, an empty cross-section list
// and result list, two charge-changing stages, and a work folder of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupDocument.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "models/AbrasionFissionRegion.h"
#include "models/CSfile.h"
#include "physics/Globals.h"
#include "models/CrossSectionsFolder.h"
#include "physics/FileNameEntries.h"
#include "settings/DistributionSizes.h"
#include "settings/MechanismOptions.h"
#include "tests/documents/setup/SetupTestFiles.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/TemporaryFolder.h"
#include "transport/records/CalcList.h"

// A document of one block (its letter) with one line in one of its sections (the line is line 7).
inline std::string BlockDocument(const char* letter, const char* section, const char* line) {
  return std::string("Version 10.0.10\n\n[general]\n BlockStructure = ") + letter + "\n\n[" + letter + "1_" +
         section + "]\n " + line + "\n";
}

class SetupSectionsTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    savedStages_ = MechanismOptions.sectionElectrons;
    savedReaction_ = MechanismOptions.reaction;
    MechanismOptions.sectionElectrons = {0, 2};  // two charge-changing stages
    SetUserWorkFolder(work_.Path().string());
    std::filesystem::create_directories(CrossSectionsFolder());
    ResetLists();
    ResetSetupDocument();
    ResetSetupIo();
  }
  void TearDown() override {
    ResetLists();
    ResetSetupDocument();
    ResetDistributionSizes();
    ResetSetupIo();
    ReleaseAbrasionFissionRegions();  // a document read makes them
    MechanismOptions.sectionElectrons = savedStages_;
    MechanismOptions.reaction = savedReaction_;
    FreshLine::TearDown();
  }

  static void ResetLists() {
    UserCrossSectionList.Clear();
    UserCrossSectionList.FreeNames();
    UserCrossSectionList.AttachedInside = 1;
    ClearCalcList();
  }

  // Reads a whole file as the document commands do: version line first.
  static int ReadFile(const std::filesystem::path& file, int mode = kSetupModeDocument) {
    std::optional<SetupFileReader> in = SetupFileReader::Open(file);
    if (!in) return -1;
    return ReadSetupFromVersionLine(*in, mode);
  }

  // The file without its "Date" and "Time" lines, which change with the moment of writing.
  static std::string Undated(const std::filesystem::path& file) {
    return WithoutLinesHolding(TemporaryFolder::ReadFile(file), {"  Date = ", "  Time = "});
  }

  // The lines of a section of a written text, up to the next header or banner.
  static std::vector<std::string> SectionLines(const std::string& text, const std::string& name) {
    std::vector<std::string> lines;
    std::size_t start = text.find("[" + name + "]\n");
    if (start == std::string::npos) return lines;
    start = text.find('\n', start) + 1;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(start, end - start);
      if (line.empty() || line.front() == '[' || line.front() == '{') break;
      lines.push_back(line);
      start = end + 1;
    }
    return lines;
  }

  TemporaryFolder work_;
  TemporaryFolder documents_;

 private:
  std::vector<int> savedStages_;
  int savedReaction_ = 0;
};

// The beam 48Ca20+ of 140 MeV/u and 100 pnA (RF 20 MHz, bunches of 1 ns), the setting fragment
// 42S before each document is read.
class BeamAndFragment : public SetupSectionsTest {
 protected:
  void SetUp() override {
    SetupSectionsTest::SetUp();
    GlobalProjectile.SetNuclide(20, 28, 20);
    GlobalProjectile.SetEnergy(140.0);
    GlobalProjectile.SetIntensity(100.0, kIntensityPnA);
    GlobalProjectile.SetRFFrequency(20.0);
    GlobalProjectile.SetBunchLength(1.0);
    std::string fragment = "42S ";
    SettingFragment.ParseName(fragment);
  }
  void TearDown() override {
    GlobalProjectile = savedBeam_;
    SettingFragment = savedFragment_;
    SetupSectionsTest::TearDown();
  }

 private:
  const Cproj savedBeam_{GlobalProjectile};
  const Creglage savedFragment_{SettingFragment};
};
