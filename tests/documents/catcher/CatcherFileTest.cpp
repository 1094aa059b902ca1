/*
 * Checks that the settings of a catcher calculation survive a write to a file and a read back, and
 * that faulty or incomplete files change nothing they shouldn't. The fixture points the user's
 * work folder at a temporary one, so plain names resolve to its "files" and "CrossSections"
 * folders. A typical test fills a record or writes a file by hand, reads it into a second record
 * that starts from the defaults, and compares the two. Message boxes are captured, which lets the
 * tests count them and examine their text and caption.
 */
#include "documents/catcher/CatcherFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>

#include "documents/startup/FileNameTable.h"
#include "montecarlo/catcher/IsolCatcher.h"
#include "physics/MassTable.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/documents/options/DomainLayer.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// Each test gets its own temporary folder and message list as members, so files and messages of
// one test can't reach the next.
class CatcherFile : public FreshPhysicsState {
 protected:
  void SetUp() override {
    FreshPhysicsState::SetUp();
    // The file name table is shared state outside the fixture, so it is reset before the work
    // folder is set and again in TearDown. Without that, a test could start with names left by an
    // earlier one.
    ResetFileNameTable();
    std::filesystem::create_directories(folder / "files");
    std::filesystem::create_directories(folder / "CrossSections");
    SetUserWorkFolder(folder.Path().string() + "/");
  }
  void TearDown() override {
    ResetFileNameTable();
    FreshPhysicsState::TearDown();
  }
  // Gives the full path of a file in "files", for checks that go to the disk directly. The catcher
  // functions themselves are mostly given the bare name.
  std::string Path(const char* name) const { return (folder / "files" / name).string(); }

  TemporaryFolder folder;
  win::ScriptedMessageBox messages;
};

TEST_F(CatcherFile, DefaultsAreTheDocumentedOnes) {
  // These values matter beyond this test: the others read into a fresh record and take a default
  // such as the target radius of 20 as the sign that a setting was left alone.
  const o_isol_catcher r;
  EXPECT_EQ(r.sourceTargetDistance, 20);
  EXPECT_EQ(r.targetCatcherDistance, 30);
  EXPECT_EQ(r.targetRadius, 20);
  EXPECT_EQ(r.catcherRadius1, 25);
  EXPECT_EQ(r.catcherRadius2, 30);
  EXPECT_EQ(r.projectile.GetZ(), 3);
  EXPECT_EQ(r.projectile.GetN(), 4);
  EXPECT_DOUBLE_EQ(r.projectile.GetEnergy(), 35);
  EXPECT_DOUBLE_EQ(r.projectile.GetIntensity(kIntensityPnA), 1.0);
  EXPECT_EQ(r.product.GetZ(), 2);
  EXPECT_EQ(r.product.GetN(), 4);
  EXPECT_EQ(r.target.GetIngredientZ(0), 4);
  EXPECT_DOUBLE_EQ(r.target.GetThicknessInUnit(kMillimetre), 2.0);
  EXPECT_EQ(r.catcher.GetIngredientZ(0), 6);
  EXPECT_DOUBLE_EQ(r.catcher.GetThicknessInUnit(kMillimetre), 10.0);
  // The loop runs to BEAM::kSize over this list of six, so the list has to grow if that size does.
  const double emittance[] = {1.0, 5.0, 1.0, 5.0, 0.0, 0.1};
  for (int i = 0; i < BEAM::kSize; ++i) EXPECT_DOUBLE_EQ(r.emittance[i][0], emittance[i]) << i;
  EXPECT_EQ(r.mode, 1);
  EXPECT_DOUBLE_EQ(r.minimumSize, 1.0);
  for (int i = 0; i < kCatcherLayerCount; ++i) {
    EXPECT_EQ(r.layers[i].GetIngredientZ(0), 6);
    EXPECT_EQ(r.layers[i].GetBeamThicknessMgCm2(), 0);
    EXPECT_EQ(r.layerInUse[i], 0);
  }
}

TEST_F(CatcherFile, WrittenFileReadsBackExactly) {
  // The values differ from the defaults, so a setting that is not written or not read shows up as
  // a default in the second record. For example, the target radius is 11.1 here and would come
  // back as 20.
  o_isol_catcher w;
  w.sourceTargetDistance = 12.3456;
  w.targetCatcherDistance = 7.0004;
  w.targetRadius = 11.1;
  w.catcherRadius1 = 9.25;
  w.catcherRadius2 = 13.5;
  w.minimumSize = 0.12345;
  w.projectile.Assign(Cproj(8, 10, 7, 63.21234, 12.3456, kIntensityPnA));
  w.product.Set(6, 5, 6);
  w.target = Compound(73, 1.5, kMillimetre);
  w.catcher = Compound(13, 4.0, kMillimetre);
  const double emittance[] = {0.51234, 2.5, 0.75, 3.25, 0.5, 0.33333};
  for (int i = 0; i < BEAM::kSize; ++i) w.emittance[i][0] = emittance[i];
  w.mode = 2;
  w.plotOption = 4;
  w.reaction = 1;
  w.crossSectionSource = 1;
  // The pattern is not symmetric: read in reverse order it would be 1, 0, 0, 1, 0, 1, so layers
  // stored in the wrong order are noticed.
  w.layerInUse = {1, 0, 1, 0, 0, 1};
  w.layers[2] = Compound(79, 12.5, kMgCm2AlongBeam);
  ASSERT_TRUE(WriteCatcherFile("a.isol", w)) << "relative to the files folder";
  ASSERT_TRUE(std::filesystem::exists(Path("a.isol")));

  o_isol_catcher r;
  ASSERT_TRUE(ReadCatcherFile("a.isol", r));
  // The exact comparisons require the file to keep all the digits, such as those of 12.3456. Radii
  // and thicknesses are allowed a small difference.
  EXPECT_EQ(r.sourceTargetDistance, 12.3456);
  EXPECT_EQ(r.targetCatcherDistance, 7.0004);
  EXPECT_NEAR(r.targetRadius, 11.1, 1e-9);
  EXPECT_NEAR(r.catcherRadius1, 9.25, 1e-9);
  EXPECT_NEAR(r.catcherRadius2, 13.5, 1e-9);
  EXPECT_EQ(r.minimumSize, 0.12345);
  EXPECT_EQ(r.projectile.GetZ(), 8);
  EXPECT_EQ(r.projectile.GetN(), 10);
  EXPECT_EQ(r.projectile.GetQ(), 7);
  EXPECT_EQ(r.projectile.GetEnergy(), 63.21234);
  EXPECT_EQ(r.projectile.GetIntensity(kIntensityPnA), 12.3456);
  EXPECT_EQ(r.product.GetZ(), 6);
  EXPECT_EQ(r.product.GetN(), 5);
  EXPECT_EQ(r.product.GetQ(), 6) << "the product is fully stripped";
  EXPECT_EQ(r.target.GetIngredientZ(0), 73);
  EXPECT_NEAR(r.target.GetThicknessInUnit(kMillimetre), 1.5, 1e-6);
  EXPECT_EQ(r.catcher.GetIngredientZ(0), 13);
  EXPECT_NEAR(r.catcher.GetThicknessInUnit(kMillimetre), 4.0, 1e-6);
  for (int i = 0; i < BEAM::kSize; ++i) EXPECT_EQ(r.emittance[i][0], emittance[i]) << i;
  EXPECT_EQ(r.mode, 2);
  EXPECT_EQ(r.plotOption, 4);
  EXPECT_EQ(r.reaction, 1);
  EXPECT_EQ(r.crossSectionSource, 1);
  for (int i = 0; i < kCatcherLayerCount; ++i) EXPECT_EQ(r.layerInUse[i], w.layerInUse[i]) << i;
  EXPECT_EQ(r.layers[2].GetIngredientZ(0), 79);
  EXPECT_NEAR(r.layers[2].GetBeamThicknessMgCm2(), 12.5, 1e-6);
  EXPECT_TRUE(messages.Messages().empty());
}

// Runs the fixture once for each domain point, so one test body covers the ends of the ranges as
// well as values with many digits.
class CatcherFileDomain : public CatcherFile, public testing::WithParamInterface<DomainPoint> {};

// Every setting at the ends of what the file takes and with many digits, the layers too, and an
// excitation file whose name holds blanks and the marks of a settings file: a write and a read give
// back each value, with no message.
TEST_P(CatcherFileDomain, EveryValueReadsBackAsWrittenWithoutAMessage) {
  const DomainPoint point = GetParam();
  // Turns a range into the value for the current point. With whole set, the result is meant for an
  // integer setting and is cast by the caller.
  const auto number = [point](double lowest, double highest, bool whole = false) {
    return DomainNumber(lowest, highest, point, whole);
  };
  // Energy, intensity and emittance are tried up to the largest finite double, so the text form in
  // the file must not overflow when it is read back.
  constexpr double kAnyReal = std::numeric_limits<double>::max();
  o_isol_catcher w;
  for (double* length : {&w.sourceTargetDistance, &w.targetCatcherDistance, &w.targetRadius, &w.catcherRadius1,
                         &w.catcherRadius2, &w.minimumSize})
    *length = number(0, 1e6);
  w.target = DomainLayer(point);
  w.catcher = DomainLayer(point);
  // The same Z serves the projectile and the product, and is also passed as the charge, so both
  // ions are fully stripped.
  const int Z = static_cast<int>(number(1, kMassTableMaxZ, true));
  w.projectile.Assign(Cproj(Z, static_cast<int>(number(0, kMassTableMaxN, true)), Z, number(0, kAnyReal),
                            number(0, kAnyReal), kIntensityPnA));
  w.product.Set(Z, static_cast<int>(number(0, kMassTableMaxN, true)), Z);
  for (int i = 0; i < BEAM::kSize; ++i) w.emittance[i][0] = number(-kAnyReal, kAnyReal);
  // The ranges of the options run from the first to the last enumerator. A new enumerator at
  // either end has to be entered here too.
  w.mode = static_cast<int>(number(kCatcherReactionPlace, kCatcherProjectileStop, true));
  w.plotOption = static_cast<int>(number(0, 4, true));
  w.reaction = static_cast<int>(number(kCatcherFragmentation, kCatcherFusionResidue, true));
  w.crossSectionSource = static_cast<int>(number(kCatcherBuiltInCrossSection, kCatcherExcitationFile, true));
  const std::string excitation = DomainText(60, point) + ".exfunc";
  // The excitation file is written before its name is set, because the name is accepted together
  // with the file's data. The file must also still be there when the record is read back.
  folder.WriteFile("CrossSections/" + excitation, "10 100\n20 200\n");
  ASSERT_EQ(w.SetExcitationFileName(excitation), 1);
  for (int i = 0; i < kCatcherLayerCount; ++i) {
    // Neighbouring layers alternate, and the parity of the point decides which come first: an even
    // point gives 0, 1, 0, 1, 0, 1 and an odd one 1, 0, 1, 0, 1, 0.
    w.layerInUse[i] = (i + static_cast<int>(point)) % 2;
    w.layers[i] = DomainLayer(point);
  }
  ASSERT_TRUE(WriteCatcherFile("domain.isol", w));

  o_isol_catcher r;
  ASSERT_TRUE(ReadCatcherFile("domain.isol", r));
  // No message may appear, as a value at the end of its range is still a valid one. The text is
  // streamed only on failure, when the list has a first entry.
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
  EXPECT_EQ(r.sourceTargetDistance, w.sourceTargetDistance);
  EXPECT_EQ(r.targetCatcherDistance, w.targetCatcherDistance);
  EXPECT_EQ(r.targetRadius, w.targetRadius);
  EXPECT_EQ(r.catcherRadius1, w.catcherRadius1);
  EXPECT_EQ(r.catcherRadius2, w.catcherRadius2);
  EXPECT_EQ(r.minimumSize, w.minimumSize);
  ExpectSameLayer(r.target, w.target);
  ExpectSameLayer(r.catcher, w.catcher);
  EXPECT_EQ(r.projectile.GetZ(), w.projectile.GetZ());
  EXPECT_EQ(r.projectile.GetN(), w.projectile.GetN());
  EXPECT_EQ(r.projectile.GetQ(), w.projectile.GetQ());
  EXPECT_EQ(r.projectile.GetEnergy(), w.projectile.GetEnergy());
  EXPECT_EQ(r.projectile.GetIntensity(kIntensityPnA), w.projectile.GetIntensity(kIntensityPnA));
  EXPECT_EQ(r.product.GetZ(), w.product.GetZ());
  EXPECT_EQ(r.product.GetN(), w.product.GetN());
  for (int i = 0; i < BEAM::kSize; ++i) EXPECT_EQ(r.emittance[i][0], w.emittance[i][0]) << i;
  EXPECT_EQ(r.mode, w.mode);
  EXPECT_EQ(r.plotOption, w.plotOption);
  EXPECT_EQ(r.reaction, w.reaction);
  EXPECT_EQ(r.crossSectionSource, w.crossSectionSource);
  ASSERT_TRUE(r.HasExcitationFile());
  EXPECT_EQ(r.ExcitationFileName(), excitation);
  for (int i = 0; i < kCatcherLayerCount; ++i) {
    EXPECT_EQ(r.layerInUse[i], w.layerInUse[i]) << i;
    ExpectSameLayer(r.layers[i], w.layers[i]);
  }
}

INSTANTIATE_TEST_SUITE_P(Points, CatcherFileDomain, testing::ValuesIn(kDomainPoints), DomainPointName);

// A misspelt key or section sets nothing and is told by its line.
TEST_F(CatcherFile, MisspeltKeysAndSectionsAreToldByTheirLine) {
  // The last line has a correct key but stands under the misspelt section, so it must be skipped:
  // the radius stays 20 and becomes neither 7 nor 8. Both mistakes are told in one message.
  folder.WriteFile("files/m.isol", "[geometry]\nTarget Radios=7\n[geometri]\nTarget Radius=8\n");
  o_isol_catcher r;
  ASSERT_TRUE(ReadCatcherFile("m.isol", r));
  EXPECT_EQ(r.targetRadius, 20);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  for (const char* told : {"line 2: \"Target Radios\" names no setting of [geometry].",
                           "line 3: \"[geometri]\" names no section of this file: its lines are not read."})
    EXPECT_NE(text.find(told), std::string::npos) << told << " in " << text;
}

TEST_F(CatcherFile, MissingKeysKeepOrClearAsDocumented) {
  // The options section is present but holds just the reaction, which separates a missing key from
  // a missing section.
  folder.WriteFile("files/b.isol",
                   "[options]\nreaction=1\n[geometry]\nTarget Radius=7\n");
  o_isol_catcher r;
  // The record starts away from the defaults, so a kept value, a cleared value and a restored
  // default can be told apart. Mode 0 must stay 0 and not return to the default 1, while the cross
  // section source must go from 1 to 0.
  r.mode = 0;
  r.plotOption = 3;
  r.crossSectionSource = 1;
  r.layerInUse = {1, 1, 1, 1, 1, 1};
  r.SetExcitationFileName(std::string("x.exfunc"));
  ASSERT_TRUE(ReadCatcherFile("b.isol", r));
  EXPECT_EQ(r.mode, 0) << "no \"place\": the mode stays";
  EXPECT_EQ(r.plotOption, 3) << "no \"plot\": the option stays";
  EXPECT_EQ(r.reaction, 1);
  EXPECT_EQ(r.crossSectionSource, 0) << "no \"crosssection\" reads 0";
  for (int i = 0; i < kCatcherLayerCount; ++i) EXPECT_EQ(r.layerInUse[i], 0) << i;
  EXPECT_FALSE(r.HasExcitationFile()) << "no \"excitation_file\" means no file";
  EXPECT_EQ(r.targetRadius, 7);
  EXPECT_EQ(r.sourceTargetDistance, 20) << "a missing length keeps its value";
  EXPECT_EQ(r.target.GetIngredientZ(0), 4) << "a missing material section keeps the material";
}

// Values no record holds: each keeps the current value and is named with its line in one
// message captioned with the file.
TEST_F(CatcherFile, ValuesBeyondTheirRangesAreRefusedByLine) {
  folder.WriteFile("files/bad.isol",
                   "[geometry]\nTarget Radius=-1\nMinimumSize=1e999\n[projectile]\nZ=2147483647\nN=2147483647\n"
                   "Energy=inf\n[fragment]\nZ=0\n[options]\nplace=9\nreaction=-1\ncrosssection=5\n"
                   "[target]\ndetector=1,0,1,1.8,0,0\ningradient1=4,1,1e300\n[materials]\nm1=2\n");
  o_isol_catcher r;
  // An untouched record supplies the expected values, so this test needs no change when a default
  // does.
  const o_isol_catcher fresh;
  ASSERT_TRUE(ReadCatcherFile("bad.isol", r));
  EXPECT_EQ(r.targetRadius, fresh.targetRadius);
  EXPECT_EQ(r.minimumSize, fresh.minimumSize);
  EXPECT_EQ(r.projectile.GetZ(), fresh.projectile.GetZ());
  EXPECT_EQ(r.projectile.GetN(), fresh.projectile.GetN());
  EXPECT_EQ(r.projectile.GetEnergy(), fresh.projectile.GetEnergy());
  EXPECT_EQ(r.product.GetZ(), fresh.product.GetZ());
  EXPECT_EQ(r.mode, fresh.mode);
  EXPECT_EQ(r.reaction, kCatcherFragmentation);
  EXPECT_EQ(r.crossSectionSource, kCatcherBuiltInCrossSection);
  EXPECT_EQ(r.layerInUse[0], 0);
  // All refusals are gathered in one message, so a file with many bad values doesn't open a box
  // for each.
  ASSERT_EQ(messages.Messages().size(), 1u);
  EXPECT_EQ(messages.Messages()[0].caption, Path("bad.isol"));
  const std::string& text = messages.Messages()[0].text;
  for (const char* named : {"line 2: [geometry] Target Radius = -1", "line 5: [projectile] Z = 2147483647",
                            "line 7: [projectile] Energy = inf", "line 9: [fragment] Z = 0",
                            "line 11: [options] place = 9", "line 12: [options] reaction = -1",
                            "line 16: [target] ingradient1 = 4,1,1e300", "line 18: [materials] m1 = 2"})
    EXPECT_NE(text.find(named), std::string::npos) << named << " in " << text;
}

TEST_F(CatcherFile, ExcitationEntry) {
  folder.WriteFile("CrossSections/good.exfunc", "10 100\n20 200\n");
  // The whole name has 247 characters, 240 and the seven of ".exfunc". The string has to outlive
  // the table below, which holds a pointer into it.
  const std::string longName = std::string(240, 'x') + ".exfunc";  // beyond the old 199-character cut
  folder.WriteFile("CrossSections/" + longName, "10 100\n20 200\n");
  struct Case {
    const char* value;
    bool kept;
    std::size_t messages;
  };
  const Case cases[] = {
      {"NULLity.exfunc", false, 0},  // only four letters are compared
      {"good.exfunc", true, 0},      // relative to the "CrossSections" folder
      {"missing.exfunc", false, 1},  // reported once and forgotten
      {longName.c_str(), true, 0},   // read whole
  };
  for (const Case& c : cases) {
    // Messages are cleared for each case, so the count belongs to that case alone.
    messages.Clear();
    // The fragment section comes after the excitation entry. As the default product has Z = 2,
    // reading 3 shows that the reader went on past a file it could not open.
    folder.WriteFile("files/e.isol", std::string("[options]\nexcitation_file=") + c.value + "\n[fragment]\nZ=3\n");
    o_isol_catcher r;
    ASSERT_TRUE(ReadCatcherFile("e.isol", r)) << c.value;
    EXPECT_EQ(r.HasExcitationFile(), c.kept) << c.value;
    // The name and the loaded function go together: a record has both or neither.
    EXPECT_EQ(r.ExcitationFunction() != nullptr, c.kept) << c.value;
    ASSERT_EQ(messages.Messages().size(), c.messages) << c.value;
    if (c.messages > 0) {
      EXPECT_EQ(messages.Messages()[0].text, "File  open error!\nCheck path");
      EXPECT_EQ(messages.Messages()[0].caption, c.value);
    }
    EXPECT_EQ(r.product.GetZ(), 3) << "the rest of the file is read";
  }
}

TEST_F(CatcherFile, ReadingIntoNoRecordAndMissingFiles) {
  folder.WriteFile("files/c.isol", "[geometry]\nCatcher Radius2=44\n");
  // Called without a record, the reader makes one from the defaults and returns it, or returns
  // null if the file can't be opened. The overload with a record reports success as a bool
  // instead.
  const auto record = ReadCatcherFile("c.isol");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->catcherRadius2, 44);
  EXPECT_EQ(record->catcherRadius1, 25) << "the defaults under the file";
  EXPECT_EQ(ReadCatcherFile("none.isol"), nullptr);
  o_isol_catcher r;
  r.targetRadius = 3;
  bool refreshed = false;
  // A failed read must leave the caller's record as it was and must not run the callback, so a
  // dialog is not redrawn for nothing.
  EXPECT_FALSE(ReadCatcherFile("none.isol", r, [&](const o_isol_catcher&) { refreshed = true; }));
  EXPECT_EQ(r.targetRadius, 3);
  EXPECT_FALSE(refreshed);
  EXPECT_TRUE(ReadCatcherFile("c.isol", r, [&](const o_isol_catcher&) { refreshed = true; }));
  EXPECT_TRUE(refreshed) << "the dialog is refreshed after a read";
}

TEST_F(CatcherFile, AFailedWriteIsReportedAndKeepsTheOldFile) {
  const o_isol_catcher w;
  ASSERT_TRUE(WriteCatcherFile("keep.isol", w));
  const std::string before = TemporaryFolder::ReadFile(Path("keep.isol"));
  // A full path is taken as it stands, and its folder doesn't exist, so the write fails on any
  // system and for any user.
  EXPECT_FALSE(WriteCatcherFile((folder / "no such folder" / "x.isol").string(), w));
  // Taking the write permission from the folder, not from the file, stops new files from being
  // created or renamed in it on POSIX systems.
  std::filesystem::permissions(folder / "files", std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  o_isol_catcher changed;
  changed.targetRadius = 99;
  const bool written = WriteCatcherFile("keep.isol", changed);
  // The permission is given back before any check, so that the temporary folder can be removed
  // afterwards whatever the outcome.
  std::filesystem::permissions(folder / "files", std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  if (!written) {  // (a user who may write anywhere writes it)
    EXPECT_EQ(TemporaryFolder::ReadFile(Path("keep.isol")), before);
  }
}

TEST_F(CatcherFile, CurrentFileIsKeptRelativeToTheFilesFolder) {
  // The full path is cut to the part below the files folder, the title also loses the extension,
  // and CatcherFilePath leads from the short name back to the full path.
  SetCurrentCatcherFile(Path("mine.isol"));
  EXPECT_EQ(CurrentCatcherFile(), "mine.isol");
  EXPECT_EQ(CurrentCatcherFileTitle(), "mine");
  EXPECT_EQ(CatcherFilePath("mine.isol"), Path("mine.isol"));
}

}  // namespace
