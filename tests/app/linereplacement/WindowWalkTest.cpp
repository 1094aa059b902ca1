// The started application walked over documents as a user clicks through them: File > Open, every
// block's editor with OK and with Cancel, the windows that read the line, then another document.
// The documents are those of the fuzzing corpus, the example and a line of every block type whose
// enumerated values stand at their limits or beyond them; a value beyond its limits is refused at
// load with a message naming it, and the program goes on. Run under AddressSanitizer
// (scripts/test.sh), a dialog or window that trusts a value it should not, or keeps what a load
// freed, fails.

#include <gtest/gtest.h>

#include <QApplication>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/ToolDialogs.h"
#include "documents/setup/SetupFile.h"
#include "documents/setup/SetupIo.h"
#include "documents/startup/StartupStages.h"
#include "platform/win/ScriptedFileChoice.h"
#include "plot/window/GraphTool.h"
#include "separator/BlockFactory.h"
#include "tests/app/AppFixture.h"
#include "tests/app/linereplacement/WindowWalk.h"
#include "tests/support/ParamCases.h"
#include "transport/RunState.h"

namespace {

using KeyValues = std::vector<std::pair<std::string, std::string>>;
// The key that stands for every key whose value is a whole number.
constexpr const char* kEveryWholeNumber = "*";

std::string TrimmedBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool IsWholeNumber(const std::string& value) {
  const std::string digits = value.substr(value.starts_with('-') ? 1 : 0);
  return !digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos;
}

// A document of one block of every type, with the values of the keys set as given (every line of
// the key, whatever its section; the value's unit and comment go).
std::string EveryBlockDocumentWith(const fs::path& folder, const KeyValues& values) {
  CreateGlobalObjects();
  for (int type = kBlockWedge; type < kBlockTypeCount; ++type) CreateBlock(type, nullptr, nullptr);
  const fs::path written = folder / "every-block-type.zad";
  WriteSetupFile(written, kSetupModeDocument);
  ReleaseGlobalObjects();
  std::istringstream in(TemporaryFolder::ReadFile(written));
  std::string text, line;
  std::set<std::string> found;
  while (std::getline(in, line)) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) {
      const std::string key = TrimmedBlanks(line.substr(0, equals));
      const std::string rest = TrimmedBlanks(line.substr(equals + 1));
      const std::string value = rest.substr(0, rest.find_first_of(" ;"));
      for (const auto& [name, newValue] : values)
        if (name == key || (name == kEveryWholeNumber && IsWholeNumber(value))) {
          line = line.substr(0, equals + 1) + " " + newValue;
          found.insert(name);
        }
    }
    text += line + '\n';
  }
  EXPECT_EQ(found.size(), values.size()) << "a key is missing from the document of every block type";
  return text;
}

enum class WalkedDocuments { kCorpus, kExample, kEveryBlockType };

struct WalkCase {
  const char* name;
  WalkedDocuments documents;
  KeyValues values;     // set in the document of every block type
  bool refused;      // a value is beyond its limits: a message names it
};
PRINT_CASE_AS_NAME(WalkCase)

// A line of every block type whose values of the keys stand at their limits.
WalkCase AtLimits(const char* name, KeyValues values) {
  return {name, WalkedDocuments::kEveryBlockType, std::move(values), false};
}
// A line of every block type whose values of the key are beyond their limits.
WalkCase Beyond(const char* name, const char* key, const char* value) {
  return {name, WalkedDocuments::kEveryBlockType, {{key, value}}, true};
}

const WalkCase kWalkCases[] = {
    {"CorpusDocuments", WalkedDocuments::kCorpus, {}, false},
    {"Example", WalkedDocuments::kExample, {}, false},
    AtLimits("EveryBlockTypeAtTheLowerLimits",
             {{"Mode", "0"}, {"Sstate", "0"}, {"TuningParameter", "0"}, {"Constraint", "0"}, {"ModeForUser", "0"}}),
    AtLimits("EveryBlockTypeAtTheUpperLimits",
             {{"Mode", "3"}, {"Sstate", "1"}, {"TuningParameter", "27"}, {"Constraint", "43"}, {"ModeForUser", "2"}}),
    Beyond("DriftModeAboveItsKinds", "Mode", "4"),
    Beyond("DriftModeNegative", "Mode", "-1"),
    Beyond("SolenoidDrivingValueBeyondItsStates", "Sstate", "7"),
    Beyond("SolenoidDrivingValueFarNegative", "Sstate", "-2147483648"),
    Beyond("SolenoidTuningParameterNegative", "TuningParameter", "-1"),
    Beyond("SolenoidTuningParameterBeyondItsQuantities", "TuningParameter", "28"),
    Beyond("FitConstraintNegative", "Constraint", "-6"),
    Beyond("FitConstraintBeyondTheLastCode", "Constraint", "44"),
    Beyond("FissionBarrierFallbackATableModel", "ModeForUser", "3"),
    Beyond("FissionBarrierFallbackNegative", "ModeForUser", "-1"),
    // Whatever else an enumerated or index value names (the kind of bend of an electric dipole,
    // the quantity a compensating dipole minimises, the position an RF separator tunes on, the
    // charge state a Wien filter selects ...).
    Beyond("EveryWholeNumberMinusOne", kEveryWholeNumber, "-1"),
    Beyond("EveryWholeNumberAtTheLargestInt", kEveryWholeNumber, "2147483647"),
    Beyond("EveryWholeNumberAtTheSmallestInt", kEveryWholeNumber, "-2147483648"),
};

// The started application, its file dialogs answered and its modal dialogs closed by the walk.
class WalkedApp : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    example_ = CopyFromBuild("files/examples/48Ca_9Be_42S.zad");
    // Written before the start: writing makes a line of its own in the program's globals.
    another_ = documents_.WriteFile("another.zad", EveryBlockDocumentWith(documents_.Path(), {}));
    WriteDocuments();
    frame_ = Start();
    ASSERT_NE(frame_, nullptr);
    frame_->Show();
    files_ = std::make_unique<win::ScriptedFileChoice>();
    closer_ = std::make_unique<ModalDialogCloser>();
    InstallToolDialogMakers();
  }
  virtual void WriteDocuments() {}
  void TearDown() override {
    closer_.reset();
    files_.reset();
    CloseOpenPlotWindows();
    ClearToolDialogMakers();
    AppFixture::TearDown();
  }

  // File > Open; the changes the walk made are not saved.
  void Open(const fs::path& document) {
    if (DocumentModified) box_->Answer(win::IDNO);
    files_->Answer(document.string());
    closer_->Run(false, [] { SendMainWindowCommand(kCmFileOpen); });
    QApplication::processEvents();
    RepaintEveryWindow();
  }

  // Every block's editor with OK and Cancel, the windows that read the line opened, drawn and
  // closed, then another document opened over the calculator that stays.
  void Walk(const fs::path& document) {
    SCOPED_TRACE(document.filename().string());
    Open(document);
    EXPECT_GT(WalkBlockEditors(*closer_, Main(), true), 0);
    RepaintEveryWindow();
    WalkBlockEditors(*closer_, Main(), false);
    LineReadingWindows windows = OpenLineReadingWindows(*closer_, *Main());
    EXPECT_NE(windows.calculator, nullptr);
    EXPECT_TRUE(windows.twinsolMatrix) << "the utility shows its matrix";
    CloseLineReadingWindows(windows);
    Open(document == example_ ? another_ : example_);
    if (TPhysCalculDlg* calculator = dynamic_cast<TPhysCalculDlg*>(Main()->GetPhysicalCalculator()))
      calculator->UpdateResults();
    RepaintEveryWindow();
    EXPECT_TRUE(exitCodes_.empty());
  }

  TemporaryFolder documents_;
  fs::path example_, another_;  // another: a line of every block type
  TFrameWindow* frame_ = nullptr;
  std::unique_ptr<win::ScriptedFileChoice> files_;
  std::unique_ptr<ModalDialogCloser> closer_;
};

class DocumentWalk : public WalkedApp, public testing::WithParamInterface<WalkCase> {
 protected:
  void WriteDocuments() override {
    const WalkCase& c = GetParam();
    switch (c.documents) {
      case WalkedDocuments::kCorpus:
        // Copies: the walk's changes are never saved, but the corpus is not to be risked.
        for (const fs::directory_entry& entry :
             fs::directory_iterator(fs::path(ORSO_SOURCE_DIR) / "fuzz/corpus/fuzz_setup_document"))
          walked_.push_back(
              documents_.WriteFile(entry.path().filename().string(), TemporaryFolder::ReadFile(entry.path())));
        break;
      case WalkedDocuments::kExample:
        walked_.push_back(example_);
        break;
      case WalkedDocuments::kEveryBlockType:
        walked_.push_back(
            documents_.WriteFile(std::string(c.name) + ".zad", EveryBlockDocumentWith(documents_.Path(), c.values)));
        break;
    }
  }
  // The part of a message that refuses the case's value.
  static std::string Refusal(const WalkCase& c) {
    const auto& [key, value] = c.values.front();
    return key == kEveryWholeNumber ? "were refused" : key + " = " + value;
  }
  bool AMessageContains(const std::string& part) const {
    const std::vector<std::string> texts = Texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& text) { return text.find(part) != std::string::npos; });
  }

  std::vector<fs::path> walked_;
};

TEST_P(DocumentWalk, EveryEditorAndWindowOfTheLineWorks) {
  const WalkCase& c = GetParam();
  ASSERT_FALSE(walked_.empty());
  for (const fs::path& document : walked_) Walk(document);
  if (c.refused) {
    EXPECT_TRUE(AMessageContains(Refusal(c))) << (Texts().empty() ? "no message" : Texts().front());
  }
}

INSTANTIATE_TEST_SUITE_P(Documents, DocumentWalk, testing::ValuesIn(kWalkCases), CaseName());

// The windows that read the line stay open on the example while the results are cleared or another
// document is opened; then each is used again.
class WindowsKeptOverALoad;

struct KeptWindowCase {
  const char* name;
  void (*change)(WindowsKeptOverALoad& t);  // what happens to the line or the windows
  void (*use)(WindowsKeptOverALoad& t);     // the kept window used again
};
PRINT_CASE_AS_NAME(KeptWindowCase)

class WindowsKeptOverALoad : public WalkedApp, public testing::WithParamInterface<KeptWindowCase> {
 public:
  void OpenAnother() { Open(another_); }
  void AnalyseTransmission() {
    ASSERT_NE(windows_.nucleusWindow, nullptr);
    TShowCalc* nucleus = windows_.nucleusWindow;
    closer_->Run(false, [nucleus] { nucleus->EvCommand(CM_SHOWCALC_TRANSM_ANALYSIS); });
  }
  // The mouse over the first pane reads its channels out; then its calibrations are edited.
  void ReadOutTheIdentificationPlot() {
    ASSERT_NE(windows_.identificationPlot, nullptr) << "the example's fragment reaches the detectors";
    TGraph& plot = *windows_.identificationPlot;
    ASSERT_FALSE(plot.panes.empty());
    plot.mouseArm = 1;
    const TRect& area = plot.panes.front()->plotAreaDevice;
    plot.EvMouseMove(0, TPoint{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    RepaintEveryWindow();
    closer_->Run(true, [&plot] { plot.EvCommand(kCmCalibrations); });
  }
  void CloseTheTwinsolUtility() {
    ASSERT_TRUE(windows_.twinsol);
    ASSERT_TRUE(windows_.twinsolMatrix);
    windows_.twinsol->close();
    QApplication::processEvents();
  }

  LineReadingWindows windows_;
};

const KeptWindowCase kKeptWindowCases[] = {
    {"NucleusWindowAfterTheResultsWereCleared", [](WindowsKeptOverALoad&) { SendMainWindowCommand(kCmClearAllRates); },
     [](WindowsKeptOverALoad& t) { t.AnalyseTransmission(); }},
    {"NucleusWindowAfterAnotherDocument", [](WindowsKeptOverALoad& t) { t.OpenAnother(); },
     [](WindowsKeptOverALoad& t) { t.AnalyseTransmission(); }},
    {"IdentificationPlotAfterAnotherDocument", [](WindowsKeptOverALoad& t) { t.OpenAnother(); },
     [](WindowsKeptOverALoad& t) { t.ReadOutTheIdentificationPlot(); }},
    {"TwinsolUtilityClosedWithItsMatrixWindowOpen", [](WindowsKeptOverALoad&) {},
     [](WindowsKeptOverALoad& t) { t.CloseTheTwinsolUtility(); }},
};

TEST_P(WindowsKeptOverALoad, CanBeUsedAgain) {
  const KeptWindowCase& c = GetParam();
  Open(example_);
  windows_ = OpenLineReadingWindows(*closer_, *Main());
  c.change(*this);
  RepaintEveryWindow();
  c.use(*this);
  RepaintEveryWindow();
  CloseLineReadingWindows(windows_);
  EXPECT_TRUE(exitCodes_.empty());
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowsKeptOverALoad, testing::ValuesIn(kKeptWindowCases), CaseName());

}  // namespace
