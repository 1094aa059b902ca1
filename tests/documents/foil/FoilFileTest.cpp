/*
 * Saves a foil's projectile, layer, beam and settings to a file in a temporary folder, loads it
 * back and checks what was restored, kept or reported. FoilFileData ties the five separate objects
 * together: a save reads them through it and a load writes into them through it, so the tests look
 * at the objects themselves afterwards. Scripted message boxes and file choices stand in for the
 * user and have to exist before the call that would show a dialog. The physics state and the file
 * name table are shared between tests, so they are reset around each one.
 */
#include "documents/foil/FoilFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "documents/startup/FileNameTable.h"
#include "physics/Celement.h"
#include "physics/Compound.h"
#include "physics/Cproj.h"
#include "physics/MassTable.h"
#include "physics/foil/FoilSettings.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/Beam.h"
#include "tests/documents/options/DomainLayer.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// The members form one record that a test may alter before it calls Data(). A test that loads
// through Data() overwrites these same members, so anything to be compared with its earlier value
// has to be copied first.
class FoilFile : public testing::Test {
 protected:
  void SetUp() override {
    ResetPhysicsState();
    ResetFileNameTable();
    // The target element is derived from the foil, so it is brought into step with it here;
    // otherwise it would still be as its default constructor left it when a test starts.
    target.SetFromCompound(foil);
  }
  // The second reset keeps what a test leaves in the shared state, such as the current foil file
  // name, from reaching whichever test runs next.
  void TearDown() override {
    ResetPhysicsState();
    ResetFileNameTable();
  }
  // The result refers to the members and does not copy them:
  // ProjectileOnlyFileLeavesBeamAndSettings loads through it and then finds the new Z = 6 in
  // projectile.
  FoilFileData Data() { return {projectile, foil, target, beam, settings}; }
  std::string Path(const char* name) const { return (folder / name).string(); }

  TemporaryFolder folder;
  Cproj projectile{18, 22, 16, 11.4, 250, kIntensityPnA};
  Compound foil{6, 0.05, kMgCm2AlongBeam};
  Celement target;
  BEAM beam{1.5, 2, 0.75, 3, 0, 0.5};
  FoilSettingsRecord settings;
};

TEST_F(FoilFile, SavedAndReadBackRestoresEveryField) {
  // The values are positional: five choices (3, 2, 1, 4, 0), then sixteen reals in the order of
  // the checks below. No two are equal, so two fields exchanged between writing and reading would
  // show up.
  settings = {3, 2, 1, 4, 0, 0.002, 12.5, 35, 7, 0.123456, 31, 44, 910, 48, -0.05, 7.83e10, 8.12e10, 0.71, 2.5, 300, 85};
  ASSERT_TRUE(SaveFoilSettings(Path("a.foil"), Data()));

  // The receiving objects start with other values, such as Z = 6 against the saved 18 and a foil
  // of 79 against 6, so a match can only come from the file.
  Cproj projectileRead(6, 6, 6, 1, 1, kIntensityPnA);
  Compound foilRead(79, 1, kMgCm2AlongBeam);
  Celement targetRead;
  BEAM beamRead;
  FoilSettingsRecord settingsRead;
  FoilFileData read{projectileRead, foilRead, targetRead, beamRead, settingsRead};
  ASSERT_TRUE(LoadFoilSettings(Path("a.foil"), read));

  EXPECT_EQ(projectileRead.GetZ(), 18);
  EXPECT_EQ(projectileRead.GetN(), 22);
  EXPECT_EQ(projectileRead.GetQ(), 16);
  EXPECT_DOUBLE_EQ(projectileRead.GetEnergy(), 11.4);
  EXPECT_DOUBLE_EQ(projectileRead.GetIntensity(kIntensityPnA), 250);
  EXPECT_EQ(foilRead.GetIngredientZ(0), 6);
  // The thickness is compared within 1e-9, whereas EXPECT_DOUBLE_EQ allows only a few units in the
  // last place.
  EXPECT_NEAR(foilRead.GetBeamThicknessMgCm2(), 0.05, 1e-9);
  EXPECT_EQ(targetRead.GetZ(), 6) << "the target element follows the foil";
  for (int i = 0; i < BEAM::kSize; ++i) EXPECT_DOUBLE_EQ(beamRead[i][0], beam[i][0]) << i;
  const FoilSettingsRecord& s = settingsRead;
  EXPECT_EQ(s.fluxStructure, 3);
  EXPECT_EQ(s.beamShape, 2);
  EXPECT_EQ(s.heatCapacityMode, 1);
  EXPECT_EQ(s.plotMode, 4);
  EXPECT_EQ(s.k1FromZ, 0);
  EXPECT_DOUBLE_EQ(s.pulseDuration, 0.002);
  EXPECT_DOUBLE_EQ(s.repetitionFrequency, 12.5);
  EXPECT_DOUBLE_EQ(s.rotationRadius, 35);
  EXPECT_DOUBLE_EQ(s.rotationFrequency, 7);
  EXPECT_EQ(s.emissivity, 0.123456) << "every digit, beyond the four of the format";
  EXPECT_DOUBLE_EQ(s.displacementEnergy, 31);
  EXPECT_DOUBLE_EQ(s.k1, 44);
  EXPECT_DOUBLE_EQ(s.k2, 910);
  EXPECT_DOUBLE_EQ(s.k10, 48);
  EXPECT_DOUBLE_EQ(s.k11, -0.05);
  EXPECT_EQ(s.alphaStationary, 7.83e10) << "exactly";
  EXPECT_EQ(s.alphaPulsed, 8.12e10);
  EXPECT_DOUBLE_EQ(s.heatCapacity, 0.71);
  EXPECT_DOUBLE_EQ(s.stationaryPowerCoefficient, 2.5);
  EXPECT_DOUBLE_EQ(s.initialTemperature, 300);
  EXPECT_DOUBLE_EQ(s.beamPercent, 85);
}

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one FoilFile already has.
class FoilFileDomain : public FoilFile, public testing::WithParamInterface<DomainPoint> {};

// Every setting at the ends of what the file takes and with many digits, the foil's layer too, in
// a file whose name holds blanks and the marks of a settings file: a save and a load give back each
// value, with no message.
TEST_P(FoilFileDomain, EveryValueReadsBackAsSavedWithoutAMessage) {
  const DomainPoint point = GetParam();
  // Binds the point once, so each number below is taken at the same point of its own range.
  const auto number = [point](double lowest, double highest, bool whole = false) {
    return DomainNumber(lowest, highest, point, whole);
  };
  // The largest finite double: infinity has to stay outside the range, because the reader refuses
  // it, as the Energy=inf case shows.
  constexpr double kAnyReal = std::numeric_limits<double>::max();
  // The range starts at 1 because the reader refuses Z = 0. The same number is also passed as the
  // third argument, the one GetQ gives back, so the two agree at every point.
  const int Z = static_cast<int>(number(1, kMassTableMaxZ, true));
  projectile = Cproj(Z, static_cast<int>(number(0, kMassTableMaxN, true)), Z, number(0, kAnyReal), number(0, kAnyReal),
                     kIntensityPnA);
  foil = DomainLayer(point);
  for (int i = 0; i < BEAM::kSize; ++i) beam[i][0] = number(-kAnyReal, kAnyReal);
  // Codes run from 0 to count - 1, so choice(2) for the k1FromZ flag gives 0 or 1.
  const auto choice = [&](int count) { return static_cast<std::int32_t>(number(0, count - 1, true)); };
  settings.fluxStructure = choice(kFluxStructureCount);
  settings.beamShape = choice(kBeamShapeCount);
  settings.heatCapacityMode = choice(kHeatCapacityModeCount);
  settings.plotMode = choice(kFoilPlotModeCount);
  settings.k1FromZ = choice(2);
  using R = FoilSettingsRecord;
  // One list of member pointers both fills the reals and compares them after the load. A real
  // added to the record is covered here only once it is added to this list.
  constexpr double R::*kReals[] = {&R::pulseDuration, &R::repetitionFrequency, &R::rotationRadius,
                                   &R::rotationFrequency, &R::emissivity, &R::displacementEnergy, &R::k1, &R::k2,
                                   &R::k10, &R::k11, &R::alphaStationary, &R::alphaPulsed, &R::heatCapacity,
                                   &R::stationaryPowerCoefficient, &R::initialTemperature, &R::beamPercent};
  for (double R::*value : kReals) settings.*value = number(-kAnyReal, kAnyReal);
  const std::string path = Path((DomainText(40, point) + ".foil").c_str());
  ASSERT_TRUE(SaveFoilSettings(path, Data()));

  Cproj projectileRead(6, 6, 6, 1, 1, kIntensityPnA);
  Compound foilRead(79, 1, kMgCm2AlongBeam);
  Celement targetRead;
  BEAM beamRead;
  FoilSettingsRecord read;
  FoilFileData data{projectileRead, foilRead, targetRead, beamRead, read};
  win::ScriptedMessageBox messages;
  ASSERT_TRUE(LoadFoilSettings(path, data));
  // The streamed text is evaluated only when the check fails, that is when there is a message, so
  // front() is not called on an empty list.
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
  EXPECT_EQ(projectileRead.GetZ(), projectile.GetZ());
  EXPECT_EQ(projectileRead.GetN(), projectile.GetN());
  EXPECT_EQ(projectileRead.GetQ(), projectile.GetQ());
  // From here on the reals are compared with EXPECT_EQ, without tolerance: the file has to carry
  // enough digits to give back the identical double.
  EXPECT_EQ(projectileRead.GetEnergy(), projectile.GetEnergy());
  EXPECT_EQ(projectileRead.GetIntensity(kIntensityPnA), projectile.GetIntensity(kIntensityPnA));
  ExpectSameLayer(foilRead, foil);
  for (int i = 0; i < BEAM::kSize; ++i) EXPECT_EQ(beamRead[i][0], beam[i][0]) << i;
  for (std::int32_t R::*choice : {&R::fluxStructure, &R::beamShape, &R::heatCapacityMode, &R::plotMode, &R::k1FromZ})
    EXPECT_EQ(read.*choice, settings.*choice);
  for (double R::*value : kReals) EXPECT_EQ(read.*value, settings.*value);
}

INSTANTIATE_TEST_SUITE_P(Points, FoilFileDomain, testing::ValuesIn(kDomainPoints), DomainPointName);

// A misspelt key or section sets nothing and is told by its line.
TEST_F(FoilFile, MisspeltKeysAndSectionsAreToldByTheirLine) {
  const auto path = folder.WriteFile("m.foil", "[MaterialProperties]\nepsilom=0.3\n[Sublimaton1]\nalpha=1\n");
  win::ScriptedMessageBox messages;
  FoilFileData data = Data();
  // Misspelt names do not make the load fail: it returns true and gathers both complaints into a
  // single message.
  ASSERT_TRUE(LoadFoilSettings(path.string(), data));
  // 0.8 is the value a default-made settings record starts with, so the misspelt key has not
  // touched it.
  EXPECT_EQ(settings.emissivity, 0.8);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  for (const char* told : {"line 2: \"epsilom\" names no setting of [MaterialProperties].",
                           "line 3: \"[Sublimaton1]\" names no section of this file: its lines are not read."})
    EXPECT_NE(text.find(told), std::string::npos) << told << " in " << text;
}

TEST_F(FoilFile, SavingOverAFileLeavesNoneOfItsOldKeys) {
  // The old file has a section the writer does not know and a stray key in one it does, so merging
  // into the existing text would leave at least one of them behind.
  const auto path = folder.WriteFile("old.foil", "[Old]\nkey=1\n[BeamOptions]\nExtra=5\n");
  ASSERT_TRUE(SaveFoilSettings(path.string(), Data()));
  const std::string text = TemporaryFolder::ReadFile(path);
  EXPECT_EQ(text.find("[Old]"), std::string::npos);
  EXPECT_EQ(text.find("Extra"), std::string::npos);
  // The sections also have to come in a fixed order: projectile, target, beam vector and, after
  // these, the second sublimation section.
  EXPECT_LT(text.find("[Projectile]"), text.find("[Target]"));
  EXPECT_LT(text.find("[Target]"), text.find("[BeamVector]"));
  EXPECT_LT(text.find("[BeamVector]"), text.find("[Sublimation2]"));
}

TEST_F(FoilFile, ProjectileOnlyFileLeavesBeamAndSettings) {
  const auto path = folder.WriteFile("p.foil", "[Projectile]\nZ=6\nN=6\nQ=6\nEnergy=5\nIntensity=10\n");
  // The foil now starts with 50 while target still holds the 6 from SetUp. The file has no target
  // section, so the last check passes only if the load derives the element from the foil anyway.
  foil = Compound(50, 1, kMgCm2AlongBeam);
  foil.SetIngredientUsed(1, true, true);  // a compound: the reader rebuilds the element
  settings.emissivity = 0.3;
  // A real copy is needed here, since the load works on beam itself through data.
  const BEAM beamBefore = beam;
  FoilFileData data = Data();
  ASSERT_TRUE(LoadFoilSettings(path.string(), data));
  EXPECT_EQ(projectile.GetZ(), 6);
  EXPECT_DOUBLE_EQ(projectile.GetEnergy(), 5);
  for (int i = 0; i < BEAM::kSize; ++i) EXPECT_EQ(beam[i][0], beamBefore[i][0]);
  EXPECT_EQ(settings.emissivity, 0.3);
  EXPECT_EQ(settings.fluxStructure, 0);
  EXPECT_EQ(target.GetZ(), foil.GetIngredientZ(0));
}

// Values outside their ranges keep the current values and are named, with their lines, in one
// message captioned with the file.
TEST_F(FoilFile, ValuesOutOfRangeKeepTheCurrentValuesAndAreTold) {
  const auto path = folder.WriteFile("bad.foil",
                                     "[BeamOptions]\nSelect=7\n[BeamShapes]\nSelect=-1\n"
                                     "[MaterialProperties]\nSelect=2\nSelectK1=0\nepsilon=nan\n[Sublimation1]\nSelect=5\n"
                                     "[Projectile]\nZ=0\nN=2147483647\nEnergy=inf\n");
  settings.plotMode = 2;
  // Differs from the default of 0.8, so finding 0.3 afterwards shows that a refused value leaves
  // the current one in place and does not restore the default.
  settings.emissivity = 0.3;
  win::ScriptedMessageBox messages;
  FoilFileData data = Data();
  ASSERT_TRUE(LoadFoilSettings(path.string(), data));
  EXPECT_EQ(settings.fluxStructure, 0);
  EXPECT_EQ(settings.beamShape, 0);
  EXPECT_EQ(settings.heatCapacityMode, 0);
  // The refused 5 is one step beyond the largest code, as the round trip above saves and reads
  // back plotMode 4.
  EXPECT_EQ(settings.plotMode, 2);
  EXPECT_EQ(settings.k1FromZ, 0) << "a flag takes any value";
  EXPECT_EQ(settings.emissivity, 0.3);
  EXPECT_EQ(projectile.GetZ(), 18) << "no nucleus Z = 0";
  EXPECT_EQ(projectile.GetN(), 22);
  EXPECT_DOUBLE_EQ(projectile.GetEnergy(), 11.4);
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, path.string());
  const std::string& text = messages.Messages()[0].text;
  for (const char* named : {"line 2: [BeamOptions] Select = 7", "line 8: [MaterialProperties] epsilon = nan",
                            "line 12: [Projectile] Z = 0", "line 13: [Projectile] N = 2147483647",
                            "line 14: [Projectile] Energy = inf"})
    EXPECT_NE(text.find(named), std::string::npos) << named << " in " << text;
}

TEST_F(FoilFile, ChoosingAFileSetsTheCurrentFoilFile) {
  SetCurrentFoilFile(kNoFoilFileName);
  // With no file chosen the title is a single blank, not an empty string.
  EXPECT_EQ(CurrentFoilFileTitle(), " ");
  win::ScriptedFileChoice choice;
  // The scripted answer takes the place of the user's choice and is set before each call that asks
  // for a file. After a successful write, the chosen path becomes the current file and its last
  // part the title.
  choice.Answer(Path("run7.foil"));
  ASSERT_TRUE(WriteFoilFile(nullptr, Data()));
  EXPECT_EQ(CurrentFoilFile(), Path("run7.foil"));
  EXPECT_EQ(CurrentFoilFileTitle(), "run7.foil");
  ASSERT_EQ(choice.Requests().size(), 1u);
  choice.Answer(Path("run7.foil"));
  FoilFileData data = Data();
  EXPECT_TRUE(ReadFoilFile(nullptr, data));
  // Cancelling the choice makes the read return false, the same result as a file that cannot be
  // opened.
  choice.Cancel();
  EXPECT_FALSE(ReadFoilFile(nullptr, data));
}

TEST_F(FoilFile, UnopenableFileShowsTheMessageAndChangesNothing) {
  win::ScriptedMessageBox messages;
  win::ScriptedFileChoice choice;
  choice.Answer(Path("missing.foil"));
  settings.emissivity = 0.4;
  FoilFileData data = Data();
  EXPECT_FALSE(ReadFoilFile(nullptr, data));
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].text, "Can't open Stripper Foil File!");
  // The caption here is the bare file name, whereas the message about refused values carries the
  // full path.
  EXPECT_EQ(messages.Messages()[0].caption, "missing.foil");
  EXPECT_EQ(settings.emissivity, 0.4);

  const auto good = folder.WriteFile("good.foil", "[Projectile]\nZ=6\n");
  // The parent folder does not exist, so the file cannot be created and the write has to fail.
  const std::string unwritable = (folder / "no such folder" / "x.foil").string();
  // Taken before the failed write, to show that the current file changes only once the writing has
  // succeeded.
  const std::string current = CurrentFoilFile();
  choice.Answer(unwritable);
  EXPECT_FALSE(WriteFoilFile(nullptr, Data()));
  // The message box keeps everything shown since the start of the test, so the write's message is
  // the second one, at index 1.
  ASSERT_EQ(messages.Messages().size(), 2u);
  EXPECT_NE(messages.Messages()[1].text.find("could not be written:\n" + unwritable), std::string::npos)
      << messages.Messages()[1].text;
  EXPECT_EQ(CurrentFoilFile(), current) << "the file not written does not become the current one";
  EXPECT_EQ(TemporaryFolder::ReadFile(good), "[Projectile]\nZ=6\n");
}

}  // namespace
