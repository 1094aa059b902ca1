/*
 * Saves twin-solenoid systems to settings files in a temporary folder, loads them into fresh
 * objects and compares the two. WriteTwinsolFile takes the system and the plot choices of the
 * state, and ReadTwinsolFile fills both again and clears the calculated flag. Both may rewrite the
 * name they are given, so tests that care about it keep a copy. The other tests feed in
 * hand-written files: missing keys, misspelt names and values out of range still count as a
 * successful read, with refused entries told in one message box, whereas a file that cannot be
 * opened changes nothing.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "physics/MassTable.h"
#include "platform/win/Profile.h"
#include "platform/win/ScriptedMessageBox.h"
#include "separator/TwinSolenoid.h"
#include "tests/documents/options/DomainLayer.h"
#include "tests/physics/FreshPhysicsState.h"
#include "tests/support/TemporaryFolder.h"
#include "tools/utilities/twinsol/TwinsolFile.h"
#include "tools/utilities/twinsol/TwinsolState.h"

namespace {

class TwinsolFileTest : public FreshPhysicsState {
 protected:
  void SetUp() override {
    FreshPhysicsState::SetUp();
    // Bare file names are looked up in the state's folder, so each test reads and writes only
    // inside its own temporary folder.
    state.folder = folder.Path().string();
  }
  TemporaryFolder folder;
  TwinsolState state;
};

// A system with every field the file carries away from its default.
void ChangeEverything(G_twinsol& s) {
  s.absorberInUse = true;
  s.fringe = false;
  s.utilityValue = 5.125;
  s.rayStep = 0.0015;
  s.absorberPosition = 0.75;
  s.chargeChange = 3;
  s.absorber->SetThicknessInUnit(2.5, kMgCm2AlongBeam);
  for (int i = 0; i < o_twinsol::kCoils; ++i) {
    o_solenoid& c = s.coils[i];
    // Only the third coil's flag leaves its default here: the first stays used and the second
    // unused, so both values of the flag go through the file.
    c.inUse = i != 1;
    c.fieldSign = -1;
    c.Sstate = 1;
    // Current and SecondHalf differ from coil to coil (40.5, 41.5, 42.5 and 0.35, 0.45, 0.55), so
    // a coil read from its neighbour's section would show.
    c.Current = 40.5 + i;
    c.gasFilled = true;
    c.Bore = 0.15;
    c.CoilLength = 0.4;
    c.EffRadius = 0.25;
    c.FirstHalf = 0.3;
    c.SecondHalf = 0.35 + 0.1 * i;
    c.LengthDraw = 0.45;
    c.MAconstant = 0.0275;
    c.electrode.inUse = true;
    c.electrode.innerRadius = 0.03;
    c.electrode.outerRadius = 0.09;
    c.electrode.innerVoltage = -25000.0;
    c.electrode.outerVoltage = 100.0;
    c.electrode.length = 0.25;
    c.electrode.centreOffset = 0.02;
  }
  s.projectile.Assign(Cproj(20, 28, 19, 12.5, 3e9, kIntensityPps));
  s.beam = BEAM(1.5, 12.0, 2.5, 18.0, 0.0, 0.25);
  s.initialRay = BEAM(4.0, -10.0, 3.0, 15.0, 0.0, 0.5);
  // Has to come last: the positions follow from the lengths set above, and the comparison after
  // loading expects them to be up to date.
  s.UpdatePositions();
}

TEST_F(TwinsolFileTest, EveryFieldSurvivesASaveAndALoad) {
  G_twinsol written;
  ChangeEverything(written);
  state.setFlags = {1, 0, 1, 1};
  state.selectedCoordinate = 4;
  std::string name = "round.twnsl";
  ASSERT_EQ(WriteTwinsolFile(state, &written, name), 1);
  EXPECT_EQ(name, "round.twnsl");

  TwinsolState loaded;
  loaded.folder = state.folder;
  // Set beforehand so that the check below proves that loading clears it: curves calculated for
  // the former system do not belong to the one just read.
  loaded.calculated = true;
  G_twinsol read;
  ASSERT_TRUE(ReadTwinsolFile(loaded, read, name));
  EXPECT_FALSE(loaded.calculated);
  EXPECT_EQ(loaded.setFlags, state.setFlags);
  EXPECT_EQ(loaded.selectedCoordinate, 4);
  EXPECT_TRUE(read.absorberInUse);
  EXPECT_FALSE(read.fringe) << "the soft-edge flag is read back from the key it is written to";
  EXPECT_DOUBLE_EQ(read.utilityValue, 5.125);
  EXPECT_DOUBLE_EQ(read.rayStep, 0.0015);
  EXPECT_DOUBLE_EQ(read.absorberPosition, 0.75);
  EXPECT_EQ(read.chargeChange, 3);
  EXPECT_NEAR(read.absorber->GetBeamThicknessMgCm2(), 2.5, 1e-6);
  for (int i = 0; i < o_twinsol::kCoils; ++i) {
    SCOPED_TRACE(i);
    const o_solenoid &a = written.coils[i], &b = read.coils[i];
    EXPECT_EQ(b.inUse, a.inUse);
    EXPECT_EQ(b.fieldSign, -1);
    EXPECT_EQ(b.Sstate, 1);
    // Current and field get a tolerance because the system makes one of them from the other, while
    // the lengths below are stored values and must come back as they were.
    EXPECT_NEAR(b.Current, a.Current, 1e-4);
    EXPECT_NEAR(b.BfieldMax, a.BfieldMax, 1e-4);
    EXPECT_TRUE(b.gasFilled);
    // Only the first element names std::pair. The braced ones after it take their type from it, so
    // the first must stay spelled out when the list changes.
    for (auto [x, y] : {std::pair{a.Bore, b.Bore}, {a.CoilLength, b.CoilLength},
                        {a.EffRadius, b.EffRadius}, {a.FirstHalf, b.FirstHalf},
                        {a.SecondHalf, b.SecondHalf}, {a.LengthDraw, b.LengthDraw},
                        {a.MAconstant, b.MAconstant}})
      EXPECT_DOUBLE_EQ(y, x);
    EXPECT_TRUE(b.electrode.inUse);
    EXPECT_DOUBLE_EQ(b.electrode.innerRadius, 0.03);
    EXPECT_DOUBLE_EQ(b.electrode.outerRadius, 0.09);
    EXPECT_DOUBLE_EQ(b.electrode.innerVoltage, -25000.0);
    EXPECT_DOUBLE_EQ(b.electrode.outerVoltage, 100.0);
    EXPECT_DOUBLE_EQ(b.electrode.length, 0.25);
    EXPECT_DOUBLE_EQ(b.electrode.centreOffset, 0.02);
    EXPECT_DOUBLE_EQ(b.position, a.position) << "positions are placed again";
  }
  EXPECT_EQ(read.projectile.GetZ(), 20);
  EXPECT_EQ(read.projectile.GetN(), 28);
  EXPECT_EQ(read.projectile.GetQ(), 19);
  EXPECT_DOUBLE_EQ(read.projectile.GetEnergy(), 12.5);
  EXPECT_NEAR(read.projectile.GetIntensity(kIntensityPps), 3e9, 1e3);
  for (int k = 0; k < BEAM::kSize; ++k) {
    EXPECT_DOUBLE_EQ(read.beam[k][0], written.beam[k][0]);
    EXPECT_DOUBLE_EQ(read.initialRay[k][0], written.initialRay[k][0]);
  }
}

// Adds a DomainPoint to the file fixture, so the same save and load runs once for each point of
// kDomainPoints.
class TwinsolFileDomain : public TwinsolFileTest, public testing::WithParamInterface<DomainPoint> {};

// Every field at the ends of what the file takes and with many digits, the absorber's layer too,
// in a file whose name holds blanks and the marks of a settings file: a save and a load give back
// each value, with no message.
TEST_P(TwinsolFileDomain, EveryFieldReadsBackAsSavedWithoutAMessage) {
  const DomainPoint point = GetParam();
  const auto number = [point](double lowest, double highest, bool whole = false) {
    return DomainNumber(lowest, highest, point, whole);
  };
  // The bounds are int and the result is cast back to int, so this one serves flags, counts and
  // indices, and number serves the real values.
  const auto whole = [&](int lowest, int highest) { return static_cast<int>(number(lowest, highest, true)); };
  constexpr double kAnyReal = std::numeric_limits<double>::max();
  constexpr double kLongest = 1e3;  // [m]
  // The coils' current and field follow each other through their constant (the system makes one
  // of the other): within these their product stays a number.
  constexpr double kStrongest = 1e12;
  G_twinsol w;
  w.absorberInUse = whole(0, 1) != 0;
  // Fringe is drawn the other way round from absorberInUse: a 0 for both gives false there and
  // true here. A flag read from the other's key would then differ from the one saved.
  w.fringe = whole(0, 1) == 0;
  w.utilityValue = number(-kAnyReal, kAnyReal);
  w.rayStep = number(1e-5, 1);
  w.absorberPosition = number(-kAnyReal, kAnyReal);
  w.chargeChange = whole(0, kMassTableMaxZ);
  *w.absorber = DomainLayer(point);
  for (o_solenoid& c : w.coils) {
    c.inUse = whole(0, 1) != 0;
    c.fieldSign = whole(-1, 1);
    // Current and field are drawn independently and need not agree yet; UpdatePositions brings
    // them together before the file is written.
    c.Current = number(-kStrongest, kStrongest);
    c.BfieldMax = number(-kStrongest, kStrongest);
    c.Sstate = whole(0, 1);
    c.gasFilled = whole(0, 1) == 0;
    for (double* length : {&c.Bore, &c.CoilLength, &c.EffRadius, &c.FirstHalf, &c.SecondHalf, &c.LengthDraw,
                           &c.electrode.innerRadius, &c.electrode.outerRadius, &c.electrode.length})
      *length = number(0, kLongest);
    // The constant ties current and field together, so its range begins just above 0. At the other
    // end the largest product is 1e12 x 1e12 = 1e24, far inside the range of a double.
    c.MAconstant = number(1e-10, kStrongest);
    c.electrode.inUse = whole(0, 1) != 0;
    c.electrode.innerVoltage = number(-kAnyReal, kAnyReal);
    c.electrode.outerVoltage = number(-kAnyReal, kAnyReal);
    c.electrode.centreOffset = number(-kLongest, kLongest);
  }
  const int Z = whole(1, kMassTableMaxZ);
  // Z is passed as the charge too, so the charge cannot exceed the number of protons at whichever
  // point is drawn.
  w.projectile.Assign(
      Cproj(Z, whole(0, kMassTableMaxN), Z, number(0, kAnyReal), number(0, kAnyReal), kIntensityPps));
  for (int k = 0; k < BEAM::kSize; ++k) {
    w.beam[k][0] = number(-kAnyReal, kAnyReal);
    w.initialRay[k][0] = number(-kAnyReal, kAnyReal);
  }
  w.UpdatePositions();  // the system as its dialog holds it: each coil's current and field agree
  for (int& flag : state.setFlags) flag = whole(0, 1);
  state.selectedCoordinate = whole(0, kTwinCoordinates - 1);
  std::string name = DomainText(40, point) + ".twnsl";
  // Writing and reading can both replace name by its stored form, so the text as first given is
  // kept for the comparison after loading.
  const std::string given = name;
  ASSERT_EQ(WriteTwinsolFile(state, &w, name), 1);

  TwinsolState loaded;
  loaded.folder = state.folder;
  G_twinsol r;
  // Created after the save, so the empty list checked below speaks for the load.
  win::ScriptedMessageBox messages;
  ASSERT_TRUE(ReadTwinsolFile(loaded, r, name));
  // The front() of an empty list would be undefined, but GoogleTest evaluates the streamed text
  // only when the expectation fails, and then the list has an entry.
  EXPECT_TRUE(messages.Messages().empty()) << messages.Messages().front().text;
  EXPECT_EQ(name, given);
  EXPECT_EQ(loaded.setFlags, state.setFlags);
  EXPECT_EQ(loaded.selectedCoordinate, state.selectedCoordinate);
  EXPECT_EQ(r.absorberInUse, w.absorberInUse);
  EXPECT_EQ(r.fringe, w.fringe);
  // Real values are compared with EXPECT_EQ and no tolerance here, so the file has to carry enough
  // digits to give back the same double, even near the largest one.
  EXPECT_EQ(r.utilityValue, w.utilityValue);
  EXPECT_EQ(r.rayStep, w.rayStep);
  EXPECT_EQ(r.absorberPosition, w.absorberPosition);
  EXPECT_EQ(r.chargeChange, w.chargeChange);
  ExpectSameLayer(*r.absorber, *w.absorber);
  for (int i = 0; i < o_twinsol::kCoils; ++i) {
    SCOPED_TRACE(i);
    const o_solenoid &a = w.coils[i], &b = r.coils[i];
    EXPECT_EQ(b.inUse, a.inUse);
    EXPECT_EQ(b.fieldSign, a.fieldSign);
    EXPECT_EQ(b.Current, a.Current);
    EXPECT_EQ(b.BfieldMax, a.BfieldMax);
    EXPECT_EQ(b.Sstate, a.Sstate);
    EXPECT_EQ(b.gasFilled, a.gasFilled);
    for (auto [x, y] : {std::pair{a.Bore, b.Bore}, {a.CoilLength, b.CoilLength}, {a.EffRadius, b.EffRadius},
                        {a.FirstHalf, b.FirstHalf}, {a.SecondHalf, b.SecondHalf}, {a.LengthDraw, b.LengthDraw},
                        {a.MAconstant, b.MAconstant}, {a.electrode.innerRadius, b.electrode.innerRadius},
                        {a.electrode.outerRadius, b.electrode.outerRadius},
                        {a.electrode.innerVoltage, b.electrode.innerVoltage},
                        {a.electrode.outerVoltage, b.electrode.outerVoltage}, {a.electrode.length, b.electrode.length},
                        {a.electrode.centreOffset, b.electrode.centreOffset}})
      EXPECT_EQ(y, x);
    EXPECT_EQ(b.electrode.inUse, a.electrode.inUse);
  }
  EXPECT_EQ(r.projectile.GetZ(), w.projectile.GetZ());
  EXPECT_EQ(r.projectile.GetN(), w.projectile.GetN());
  EXPECT_EQ(r.projectile.GetQ(), w.projectile.GetQ());
  EXPECT_EQ(r.projectile.GetEnergy(), w.projectile.GetEnergy());
  EXPECT_EQ(r.projectile.GetIntensity(kIntensityPps), w.projectile.GetIntensity(kIntensityPps));
  for (int k = 0; k < BEAM::kSize; ++k) {
    EXPECT_EQ(r.beam[k][0], w.beam[k][0]);
    EXPECT_EQ(r.initialRay[k][0], w.initialRay[k][0]);
  }
}

INSTANTIATE_TEST_SUITE_P(Points, TwinsolFileDomain, testing::ValuesIn(kDomainPoints), DomainPointName);

// A misspelt key or section sets nothing and is told by its line.
TEST_F(TwinsolFileTest, MisspeltKeysAndSectionsAreToldByTheirLine) {
  folder.WriteFile("m.twnsl", "[twinsol]\nMaxDistanse=3.5\n[solenoid_9]\nUseSolenoid=1\n");
  G_twinsol system;
  const double distance = system.utilityValue;
  win::ScriptedMessageBox messages;
  std::string name = "m.twnsl";
  ASSERT_TRUE(ReadTwinsolFile(state, system, name));
  EXPECT_EQ(system.utilityValue, distance);
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  for (const char* told : {"line 2: \"MaxDistanse\" names no setting of [twinsol].",
                           "line 3: \"[solenoid_9]\" names no section of this file: its lines are not read."})
    EXPECT_NE(text.find(told), std::string::npos) << told << " in " << text;
}

TEST_F(TwinsolFileTest, SectionsInWritingOrderWithUnusedSolenoidsToo) {
  G_twinsol system;  // only the first solenoid used
  std::string name = "order.twnsl";
  ASSERT_EQ(WriteTwinsolFile(state, &system, name), 1);
  // The comparison covers the order as well as the names, and the unused solenoids 2 and 3 must be
  // there with their electrodes, so that their settings are not lost by a save.
  const std::vector<std::string> expected = {
      "twinsol",    "solenoid_1", "solenoid_1_electrode", "solenoid_2",   "solenoid_2_electrode",
      "solenoid_3", "solenoid_3_electrode", "projectile", "beam_sigma", "beam_ray",
      "plot_options", "absorber"};
  const auto path = folder / "order.twnsl";
  EXPECT_EQ(win::GetPrivateProfileSectionNames(path), expected);
  // The counts match the fields ChangeEverything sets for a coil, 12 of its own plus the field
  // made from the current, and 7 for its electrode. A newly saved field changes these numbers and
  // needs its own check in the round trips.
  EXPECT_EQ(win::GetPrivateProfileKeyNames("solenoid_3", path).size(), 13u);
  EXPECT_EQ(win::GetPrivateProfileKeyNames("solenoid_3_electrode", path).size(), 7u);
  // These read the raw text and not the parsed number, so they hold the written form: 7.4 is
  // stored as 7.400, yet 0.002 and 0.03618 keep the digits they need.
  EXPECT_EQ(win::GetPrivateProfileString("twinsol", "Step", "", 64, path), "0.002");
  EXPECT_EQ(win::GetPrivateProfileString("twinsol", "MaxDistance", "", 64, path), "7.400");
  EXPECT_EQ(win::GetPrivateProfileString("solenoid_1", "MAconstant", "", 64, path), "0.03618");
}

TEST_F(TwinsolFileTest, SavingAgainLeavesNoStaleKeys) {
  // The file already exists with a key and a section that the program does not write. Both must be
  // gone after saving, so a save replaces the whole content and does not merge into it.
  folder.WriteFile("again.twnsl", "[twinsol]\nOldKey=1\n[leftover]\nA=2\n");
  G_twinsol system;
  std::string name = "again.twnsl";
  ASSERT_EQ(WriteTwinsolFile(state, &system, name), 1);
  // The second save goes over the program's own output, and the section must still hold four keys,
  // not eight.
  ASSERT_EQ(WriteTwinsolFile(state, &system, name), 1);
  const auto path = folder / "again.twnsl";
  EXPECT_EQ(win::GetPrivateProfileString("twinsol", "OldKey", "none", 64, path), "none");
  EXPECT_EQ(win::GetPrivateProfileKeyNames("leftover", path).size(), 0u);
  EXPECT_EQ(win::GetPrivateProfileKeyNames("twinsol", path).size(), 4u);
}

TEST_F(TwinsolFileTest, MissingKeysKeepTheFieldsAndThePlotChoicesTakeTheirDefaults) {
  folder.WriteFile("part.twnsl", "[twinsol]\nMaxDistance=3.5\n[solenoid_2]\nUseSolenoid=1\n");
  G_twinsol system;
  system.rayStep = 0.004;
  system.coils[1].Current = 77.0;
  system.coils[1].Sstate = 1;
  system.fringe = false;
  // Three of these four flags and the selected coordinate differ from the defaults, so the
  // expected {0, 1, 1, 0} and 0 can only come from a reset. The system's own fields behave the
  // opposite way and keep what they held.
  state.setFlags = {1, 1, 0, 1};
  state.selectedCoordinate = 3;
  std::string name = "part.twnsl";
  ASSERT_TRUE(ReadTwinsolFile(state, system, name));
  EXPECT_DOUBLE_EQ(system.utilityValue, 3.5);
  EXPECT_DOUBLE_EQ(system.rayStep, 0.004);
  EXPECT_TRUE(system.coils[1].inUse);
  EXPECT_DOUBLE_EQ(system.coils[1].Current, 77.0);
  EXPECT_FALSE(system.fringe);
  EXPECT_EQ(system.projectile.GetZ(), 18);
  EXPECT_EQ(state.setFlags, (std::array<int, 4>{0, 1, 1, 0}));
  EXPECT_EQ(state.selectedCoordinate, 0);
}

// Values no system holds: each keeps the field's value and is named with its line in one message.
TEST_F(TwinsolFileTest, ValuesBeyondTheirRangesAreRefusedByLine) {
  folder.WriteFile("bad.twnsl",
                   "[twinsol]\nStep=0\nMaxDistance=inf\n[solenoid_1]\nCoilLength=-2\nDirect=7\n"
                   "[projectile]\nZ=2147483647\nN=1\nQ=20\nEnergy=nan\n[absorber]\nZmQ=-5\n"
                   "[plot_options]\nRayTrace=2\nComboSelectPos=11\n");
  win::ScriptedMessageBox messages;
  G_twinsol system;
  // An untouched system supplies the expected values, so the checks follow the defaults if those
  // are changed.
  const G_twinsol fresh;
  std::string name = "bad.twnsl";
  ASSERT_TRUE(ReadTwinsolFile(state, system, name));
  // The file refuses a step of 0, although TwinsolIntervals accepts one and takes it as the
  // smallest step.
  EXPECT_DOUBLE_EQ(system.rayStep, fresh.rayStep);
  EXPECT_DOUBLE_EQ(system.utilityValue, fresh.utilityValue);
  EXPECT_DOUBLE_EQ(system.coils[0].CoilLength, fresh.coils[0].CoilLength);
  EXPECT_EQ(system.coils[0].fieldSign, fresh.coils[0].fieldSign);
  EXPECT_EQ(system.projectile.GetZ(), 18) << "the projectile keeps its nucleus";
  EXPECT_EQ(system.projectile.GetN(), 1) << "a sound N is taken";
  EXPECT_DOUBLE_EQ(system.projectile.GetEnergy(), fresh.projectile.GetEnergy());
  EXPECT_EQ(system.chargeChange, fresh.chargeChange);
  EXPECT_EQ(state.setFlags[2], 1) << "the ray trace's default";
  EXPECT_EQ(state.selectedCoordinate, 0);
  // Nine refused values share a single message, so a badly damaged file does not make the user
  // close one box after another.
  ASSERT_EQ(messages.Messages().size(), 1u);
  const std::string& text = messages.Messages()[0].text;
  for (const char* named : {"line 2: [twinsol] Step = 0", "line 3: [twinsol] MaxDistance = inf",
                            "line 5: [solenoid_1] CoilLength = -2", "line 6: [solenoid_1] Direct = 7",
                            "line 8: [projectile] Z = 2147483647", "line 11: [projectile] Energy = nan",
                            "line 13: [absorber] ZmQ = -5", "line 15: [plot_options] RayTrace = 2",
                            "line 16: [plot_options] ComboSelectPos = 11"})
    EXPECT_NE(text.find(named), std::string::npos) << named << " in " << text;
}

TEST_F(TwinsolFileTest, OlderFilesKeepTheSoftEdgeFlagUnderAnotherKey) {
  folder.WriteFile("old.twnsl", "[twinsol]\nParSolenoid=0\n");
  G_twinsol system;
  std::string name = "old.twnsl";
  ASSERT_TRUE(ReadTwinsolFile(state, system, name));
  // A new system has the flag on, so false can only have come from the ParSolenoid key.
  EXPECT_FALSE(system.fringe);
}

TEST_F(TwinsolFileTest, NamesInsideTheFolderAreKeptBareOthersWhole) {
  TemporaryFolder elsewhere;
  G_twinsol system;
  // Each case gives the name as passed in, the name expected back and the place of the file on
  // disk. A full path into the state's folder is shortened to the bare name, and one to another
  // folder stays whole.
  struct Case {
    std::string given, stored;
    std::filesystem::path file;
  } cases[] = {
      {"bare.twnsl", "bare.twnsl", folder / "bare.twnsl"},
      {(folder / "full.twnsl").string(), "full.twnsl", folder / "full.twnsl"},
      {(elsewhere / "out.twnsl").string(), (elsewhere / "out.twnsl").string(), elsewhere / "out.twnsl"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    std::string name = c.given;
    ASSERT_EQ(WriteTwinsolFile(state, &system, name), 1);
    EXPECT_EQ(name, c.stored);
    EXPECT_TRUE(std::filesystem::exists(c.file));
    // The save may have shortened the name already, so it is set back for the load to do its own
    // conversion from the same input.
    name = c.given;
    ASSERT_TRUE(ReadTwinsolFile(state, system, name));
    EXPECT_EQ(name, c.stored);
  }
}

TEST_F(TwinsolFileTest, FailuresChangeNothing) {
  G_twinsol system;
  system.utilityValue = 6.0;
  std::string name = "keep.twnsl";
  ASSERT_EQ(WriteTwinsolFile(state, &system, name), 1);
  const std::string before = TemporaryFolder::ReadFile(folder / "keep.twnsl");
  // Without a system the save has to give up before it opens the file, or the good content saved
  // above would be emptied.
  EXPECT_EQ(WriteTwinsolFile(state, nullptr, name), -1);
  EXPECT_EQ(TemporaryFolder::ReadFile(folder / "keep.twnsl"), before);

  // The folder does not exist and is not created: the save fails and the name keeps its given
  // form.
  std::string unreachable = "no such folder/x.twnsl";
  EXPECT_EQ(WriteTwinsolFile(state, &system, unreachable), -1);
  EXPECT_EQ(unreachable, "no such folder/x.twnsl");

  std::string missing = "missing.twnsl";
  // The flag and the distance are set to values that a successful load would change, the flag to
  // false, so finding them intact shows that a failed load returns before it touches either
  // object.
  state.calculated = true;
  system.utilityValue = 2.0;
  EXPECT_FALSE(ReadTwinsolFile(state, system, missing));
  EXPECT_EQ(missing, "missing.twnsl");
  EXPECT_DOUBLE_EQ(system.utilityValue, 2.0);
  EXPECT_TRUE(state.calculated);
}

}  // namespace
