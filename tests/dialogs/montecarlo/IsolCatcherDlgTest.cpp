// The CATCHER utility and its excitation file dialog driven headless: start-up from the
// current catcher file, edits, loading and saving (a failed write changes nothing), the
// excitation file chosen on a working copy, "Calculate" opening the live plot, and the glyph
// buttons, each working in any order.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <filesystem>
#include <memory>

#include "dialogs/blocks/optical/BeamDlg.h"
#include "dialogs/montecarlo/ExcitationFileDlg.h"
#include "dialogs/montecarlo/IsolCatcherDlg.h"
#include "documents/catcher/CatcherFile.h"
#include "documents/startup/FileNameTable.h"
#include "models/NuclideCodeTables.h"
#include "physics/FileNameEntries.h"
#include "physics/Globals.h"
#include "platform/win/ScriptedFileChoice.h"
#include "platform/win/ScriptedMessageBox.h"
#include "montecarlo/MonteCarloTracker.h"
#include "platform/owl/HelpPages.h"
#include "plot/pane/PlotPane.h"
#include "plot/window/PlotWindow.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/GlyphButtons.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class IsolCatcherDlgTest : public FreshLine {
 protected:
  void SetUp() override {
    FreshLine::SetUp();
    ResetFileNameTable();
    std::filesystem::create_directories(folder_ / "files");
    std::filesystem::create_directories(folder_ / "CrossSections");
    SetUserWorkFolder(folder_.Path().string() + "/");
    SetCurrentCatcherFile("catcher_origin.isol");
  }
  void TearDown() override {
    dialog_.reset();
    ResetFileNameTable();
    FreshLine::TearDown();
  }
  TIsolCatcherDlg& Open() {
    dialog_ = std::make_unique<TIsolCatcherDlg>(nullptr);
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  template <class Control>
  Control* Get(int id) const {
    return dialog_->ControlById<Control>(id);
  }
  std::string FilePath(const char* name) const { return (folder_ / "files" / name).string(); }

  TemporaryFolder folder_;
  win::ScriptedFileChoice files_;
  win::ScriptedMessageBox messages_;
  std::unique_ptr<TIsolCatcherDlg> dialog_;
};

TEST_F(IsolCatcherDlgTest, StartsWithTheDefaultsWhenTheCurrentFileIsMissing) {
  TIsolCatcherDlg& d = Open();
  EXPECT_EQ(d.GetCaption(), "CATCHER utility");
  EXPECT_TRUE(messages_.Messages().empty()) << "a missing file is not reported";
  EXPECT_EQ(Get<TEdit>(IDC_CATCHER_SOURCE_TARGET)->GetText(), "20");
  EXPECT_EQ(Get<TEdit>(IDC_CATCHER_RADIUS2)->GetText(), "30");
  EXPECT_EQ(Get<TEdit>(IDC_CATCHER_MINIMUM_SIZE)->GetText(), "1");
  EXPECT_EQ(Get<TRadioButton>(IDC_CATCHER_MODE + 1)->GetCheck(), BF_CHECKED);
  EXPECT_EQ(Get<TRadioButton>(IDC_CATCHER_OPTION)->GetCheck(), BF_CHECKED);
  EXPECT_EQ(Get<TStatic>(IDC_CATCHER_FILE_TITLE)->GetText(), "catcher_origin");
  EXPECT_FALSE(Get<TButton>(IDC_CATCHER_LAYER)->IsWindowEnabled()) << "layer #1 is not in use";
  EXPECT_FALSE(Get<TButton>(IDC_CATCHER_EXCITATION_FILE)->IsWindowEnabled());
  EXPECT_NE(Get<TStatic>(IDC_CATCHER_PROJECTILE_TEXT)->GetText().find("(35.00 MeV/u; 1pnA)"), std::string::npos);
}

TEST_F(IsolCatcherDlgTest, EditsChangeTheRecordOnceReady) {
  TIsolCatcherDlg& d = Open();
  // Filling the edits one by one while the dialog is set up changes nothing.
  const double lengths[] = {20, 30, 20, 25, 30};
  const o_isol_catcher& r = d.Settings();
  const double shown[] = {r.sourceTargetDistance, r.targetCatcherDistance, r.targetRadius, r.catcherRadius1,
                          r.catcherRadius2};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(shown[k], lengths[k]) << k;
  Type(Get<TEdit>(IDC_CATCHER_TARGET_RADIUS), "12.5");
  Type(Get<TEdit>(IDC_CATCHER_MINIMUM_SIZE), "0");
  Click(Get<TRadioButton>(IDC_CATCHER_MODE + 2));
  Click(Get<TRadioButton>(IDC_CATCHER_OPTION + 4));
  Click(Get<TRadioButton>(IDC_CATCHER_FUSION));
  Click(Get<TRadioButton>(IDC_CATCHER_FROM_FILE));
  Click(Get<TCheckBox>(IDC_CATCHER_USE + 3));
  const o_isol_catcher& s = d.Settings();
  EXPECT_EQ(s.targetRadius, 12.5);
  EXPECT_EQ(s.minimumSize, 0.0);
  EXPECT_EQ(s.mode, 2);
  EXPECT_EQ(s.plotOption, 4);
  EXPECT_EQ(s.reaction, kCatcherFusionResidue);
  EXPECT_EQ(s.crossSectionSource, kCatcherExcitationFile);
  EXPECT_EQ(s.layerInUse[3], 1);
  EXPECT_TRUE(Get<TButton>(IDC_CATCHER_LAYER + 3)->IsWindowEnabled());
  EXPECT_EQ(Get<TButton>(IDC_CATCHER_LAYER + 3)->GetText().rfind("#4: ", 0), 0u);
  EXPECT_TRUE(Get<TButton>(IDC_CATCHER_EXCITATION_FILE)->IsWindowEnabled());
}

TEST_F(IsolCatcherDlgTest, SaveAndLoadFiles) {
  TIsolCatcherDlg& d = Open();
  Type(Get<TEdit>(IDC_CATCHER_TARGET_CATCHER), "44");
  Click(Get<TCheckBox>(IDC_CATCHER_USE + 2));
  Click(Get<TRadioButton>(IDC_CATCHER_FROM_FILE));
  files_.Answer(FilePath("mine.isol"));
  Click(Get<TButton>(IDC_CATCHER_SAVE_AS));
  EXPECT_EQ(CurrentCatcherFile(), "mine.isol");
  EXPECT_EQ(Get<TStatic>(IDC_CATCHER_FILE_TITLE)->GetText(), "mine");

  // A file that cannot be written: reported, title and current file unchanged.
  files_.Answer((folder_ / "no such folder" / "x.isol").string());
  Click(Get<TButton>(IDC_CATCHER_SAVE_AS));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(CurrentCatcherFile(), "mine.isol");
  EXPECT_EQ(Get<TStatic>(IDC_CATCHER_FILE_TITLE)->GetText(), "mine");

  Type(Get<TEdit>(IDC_CATCHER_TARGET_CATCHER), "1");
  Click(Get<TCheckBox>(IDC_CATCHER_USE + 2));
  Click(Get<TRadioButton>(IDC_CATCHER_BUILT_IN));
  files_.Answer(FilePath("mine.isol"));
  Click(Get<TButton>(IDC_CATCHER_LOAD));
  EXPECT_EQ(d.Settings().targetCatcherDistance, 44);
  EXPECT_EQ(d.Settings().layerInUse[2], 1) << "the file's layer flags, not the boxes' old state";
  EXPECT_EQ(Get<TCheckBox>(IDC_CATCHER_USE + 2)->GetCheck(), BF_CHECKED);
  EXPECT_EQ(d.Settings().crossSectionSource, kCatcherExcitationFile);
  EXPECT_EQ(Get<TRadioButton>(IDC_CATCHER_FROM_FILE)->GetCheck(), BF_CHECKED);
  EXPECT_EQ(Get<TEdit>(IDC_CATCHER_TARGET_CATCHER)->GetText(), "44") << "the controls show the file";

  messages_.Clear();
  files_.Answer(FilePath("none.isol"));
  Click(Get<TButton>(IDC_CATCHER_LOAD));
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "error: open file");
  EXPECT_EQ(d.Settings().targetCatcherDistance, 44) << "the record keeps its values";
  EXPECT_EQ(CurrentCatcherFile(), "mine.isol");
}

TEST_F(IsolCatcherDlgTest, SaveAndExitKeepsTheDialogWhenTheWriteFails) {
  TIsolCatcherDlg& d = Open();
  SetCurrentCatcherFile((folder_ / "no such folder" / "x.isol").string());
  Click(Get<TButton>(win::IDOK));
  EXPECT_EQ(messages_.Messages().size(), 1u);
  EXPECT_TRUE(d.GetWidget()->isVisible() || d.GetHandle() != nullptr);
  SetCurrentCatcherFile("ok.isol");
  Click(Get<TButton>(win::IDOK));
  EXPECT_TRUE(std::filesystem::exists(FilePath("ok.isol")));
}

TEST_F(IsolCatcherDlgTest, ExcitationFileOnAWorkingCopy) {
  const std::string good = folder_.WriteFile("CrossSections/cs.exfunc", "10 100\n20 200\n30 250\n").string();
  const std::string bad = folder_.WriteFile("CrossSections/bad.exfunc", "10 100\n20\n").string();
  o_isol_catcher settings;
  {
    TExcitationFileDlg d(nullptr, settings);
    ASSERT_TRUE(d.Create());
    EXPECT_EQ(d.GetCaption(), "Excitation energy file");
    EXPECT_EQ(d.titleText->GetText(), "--- absent ---");
    EXPECT_FALSE(d.viewButton->IsWindowEnabled());
    files_.Answer(bad);
    Click(d.openButton);
    ASSERT_EQ(messages_.Messages().size(), 1u);
    // The message says the data are wrong and names the wrong line.
    EXPECT_EQ(messages_.Messages()[0].text.rfind("wrong data", 0), 0u) << messages_.Messages()[0].text;
    EXPECT_NE(messages_.Messages()[0].text.find("line 2: row = 20 "), std::string::npos)
        << messages_.Messages()[0].text;
    EXPECT_EQ(messages_.Messages()[0].caption, "bad.exfunc");
    EXPECT_EQ(d.titleText->GetText(), "--- absent ---");
    files_.Answer(good);
    Click(d.openButton);
    EXPECT_EQ(d.titleText->GetText(), "cs.exfunc");
    EXPECT_EQ(d.rowsText->GetText(), "3");
    EXPECT_FALSE(settings.HasExcitationFile()) << "the caller's record waits for OK";
    d.CmOk();
  }
  ASSERT_TRUE(settings.HasExcitationFile());
  EXPECT_EQ(settings.ExcitationFileName(), "cs.exfunc") << "relative to the CrossSections folder";
  EXPECT_EQ(settings.ExcitationRows(), 3);
}

TEST_F(IsolCatcherDlgTest, CalculateOpensTheLivePlot) {
  TIsolCatcherDlg& d = Open();
  Click(Get<TRadioButton>(IDC_CATCHER_MODE + 2));
  TGraph* graph = d.RunIsolCatcher();
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(graph->panes.size(), 1u);
  TMyPlot& pane = *graph->panes[0];
  EXPECT_EQ(pane.kind, kPaneIsolMonteCarlo);
  ASSERT_NE(pane.mcIsolPlot, nullptr);
  EXPECT_EQ(pane.blockPositions.size(), 8u) << "the target and seven catcher slices";
  ASSERT_NE(graph->GetHeaderText(2), nullptr);
  EXPECT_EQ(graph->GetHeaderText(2)->rfind("Catcher : ", 0), 0u);
  double x = 0, y = 0;
  int points = 0;
  for (int event = 0; event < 20; ++event) points += pane.mcIsolPlot->TraceIsolParticle(x, y) == 1 ? 1 : 0;
  EXPECT_GT(points, 0);
}

// Every button of the dialog shows its picture beside its caption, and says what it does.
TEST_F(IsolCatcherDlgTest, ButtonsShowTheirPicturesBesideTheirCaptions) {
  TIsolCatcherDlg& d = Open();
  const std::string unusedLayer = std::string(33, ' ') + ".";
  const GlyphButtonRow rows[] = {
      {IDC_CATCHER_PROJECTILE, "Projectile"},  {IDC_CATCHER_PRODUCT, "Reaction Product"},
      {IDC_CATCHER_EXCITATION_FILE, "--- absent ---"},
      {IDC_CATCHER_LAYER + 0, nullptr},        {IDC_CATCHER_LAYER + 1, nullptr},
      {IDC_CATCHER_LAYER + 2, nullptr},        {IDC_CATCHER_LAYER + 3, nullptr},
      {IDC_CATCHER_LAYER + 4, nullptr},        {IDC_CATCHER_LAYER + 5, nullptr},
      {IDC_CATCHER_TARGET, nullptr},           {IDC_CATCHER_CATCHER, nullptr},
      {IDC_CATCHER_SAVE_AS, "Save file as"},   {IDC_CATCHER_LOAD, "Load file"},
      {IDC_CATCHER_CALCULATE, "Calculate"},    {IDC_CATCHER_HELP, "Help"},
      {win::IDCANCEL, "Quit"},                 {win::IDOK, "Save && Exit"},
  };
  for (const GlyphButtonRow& row : rows) EXPECT_EQ(GlyphButtonFault(d, row), "");
  EXPECT_EQ(Get<TButton>(IDC_CATCHER_LAYER + 4)->GetText(), "#5" + unusedLayer);
  EXPECT_EQ(Get<TButton>(IDC_CATCHER_TARGET)->GetText(), d.Settings().target.GetName(1));
}

// The catcher's own beam: the beam dialog shows no power deposited in the main line's target and
// stripper (nor Brho behind them) and offers no intensity unit; a radioactive beam it takes
// without the warning, and the catcher keeps it.
TEST_F(IsolCatcherDlgTest, TheBeamDialogShowsTheCatchersBeamWithoutTheMainLinesLossesNorAWarning) {
  TIsolCatcherDlg& d = Open();
  const Cproj beam = d.Settings().projectile;
  ResetNuclideCodeTables();
  SetIsoTableCode(Celement(beam.GetZ(), beam.GetN()), 1);
  SetIsoTableCode(Celement(beam.GetZ(), beam.GetN() + 1), 3);
  std::string deposited;
  bool intensityOffered = true;
  OnNextModal([&](QDialog& shown) {
    TBeamDlg* dialog = nullptr;
    for (TWindow* child : d.Children())
      if (auto* found = dynamic_cast<TBeamDlg*>(child)) dialog = found;
    if (dialog) {
      deposited = dialog->ControlById<TStatic>(IDC_BEAM_DEPOSITED_POWER)->GetText();
      intensityOffered = false;
      for (int unit = 0; unit < kIntensityUnitCount; ++unit)
        intensityOffered |= dialog->IntensityButton(unit)->IsWindowEnabled();
      // The new mass number typed over the old one, selected.
      QLineEdit* mass = dialog->ControlById<TEdit>(IDC_NUCLEUS_A)->LineEdit();
      mass->setFocus();
      mass->selectAll();
      QTest::keyClicks(mass, QString::number(beam.GetAInt() + 1));
      dialog->EvCommand(win::IDOK);
    }
    EXPECT_NE(dialog, nullptr);
    EXPECT_FALSE(shown.isVisible()) << "OK closes the dialog";
    if (shown.isVisible()) shown.done(0);
  });
  Click(Get<TButton>(IDC_CATCHER_PROJECTILE));
  EXPECT_EQ(deposited, " ");
  EXPECT_FALSE(intensityOffered);
  EXPECT_TRUE(messages_.Messages().empty()) << messages_.Messages().front().text;
  EXPECT_TRUE(d.Settings().projectile.IsNuclide(beam.GetAInt() + 1, beam.GetZ()));
  EXPECT_TRUE(CurrentNucleus.IsNuclide(beam.GetAInt() + 1, beam.GetZ()));
  ResetNuclideCodeTables();
}

// Each button opens what it opens, again after its dialog was left with Esc, after Help and
// after a file was loaded: the beam, the three kinds of material, the excitation file.
TEST_F(IsolCatcherDlgTest, ButtonsKeepWorkingInAnyOrderAfterEscHelpAndALoad) {
  TIsolCatcherDlg& d = Open();
  Click(Get<TCheckBox>(IDC_CATCHER_USE + 1));
  Click(Get<TRadioButton>(IDC_CATCHER_FROM_FILE));
  files_.Answer(FilePath("saved.isol"));
  Click(Get<TButton>(IDC_CATCHER_SAVE_AS));
  const std::string base = GetDocumentationBase();
  SetDocumentationBase(folder_.Path().string() + "/");
  const struct {
    int id;
    const char* opens;  // the caption of the dialog the button opens
  } buttons[] = {{IDC_CATCHER_CATCHER, "Choose material: ISOL catcher"},
                 {IDC_CATCHER_PROJECTILE, "Beam"},
                 {IDC_CATCHER_LAYER + 1, "material #2"},
                 {IDC_CATCHER_EXCITATION_FILE, "Excitation energy file"},
                 {IDC_CATCHER_TARGET, "Choose material: target"}};
  for (int round = 0; round < 2; ++round) {
    for (const auto& button : buttons) {
      std::string opened;
      OnNextModal([&](QDialog& dialog) {
        opened = dialog.windowTitle().toStdString();
        QTest::keyClick(&dialog, Qt::Key_Escape);
      });
      Click(Get<TButton>(button.id));
      EXPECT_EQ(opened, button.opens) << "round " << round;
    }
    messages_.Clear();
    Click(Get<TButton>(IDC_CATCHER_HELP));
    ASSERT_EQ(messages_.Messages().size(), 1u) << "no manual installed in the test's folder";
    EXPECT_NE(messages_.Messages()[0].text.find("utilities.md"), std::string::npos);
    files_.Answer(FilePath("saved.isol"));
    Click(Get<TButton>(IDC_CATCHER_LOAD));
    EXPECT_EQ(d.Settings().layerInUse[1], 1) << "the loaded file keeps layer #2 in use";
  }
  SetDocumentationBase(base);
  const auto plots = [&d] {
    return std::count_if(d.Children().begin(), d.Children().end(),
                         [](const TWindow* child) { return dynamic_cast<const TGraph*>(child) != nullptr; });
  };
  Click(Get<TButton>(IDC_CATCHER_CALCULATE));
  EXPECT_EQ(plots(), 1) << "Calculate still opens its plot";
}

}  // namespace
