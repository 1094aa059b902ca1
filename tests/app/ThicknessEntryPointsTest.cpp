// Every door through which a layer's thickness comes into the line of the started application on
// the example document (and on the example turned around, whose wedge is crossed backwards),
// each held to the one rule of separator/LayerThickness.h: below 0 only in a layer crossed
// backwards, no thicker than it can give back. A window refuses another value at its OK in the
// words of a value out of its range and keeps the layer as it was; what a window takes, saved,
// opens again with nothing told. The document readers' rows (hand-edited documents) are
// HandEditedLayer of the document commands' tests.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandIds.h"
#include "app/MyButtons.h"
#include "app/ShowBlock.h"
#include "app/ShowSetup.h"
#include "commands/TargetWedgeDlg.h"
#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/line/SpectrometerDlg.h"
#include "dialogs/blocks/material/ThicknessDlg.h"
#include "dialogs/blocks/optical/BeamDlg.h"
#include "documents/commands/DocumentState.h"
#include "physics/Globals.h"
#include "platform/win/ScriptedFileChoice.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "separator/LayerThickness.h"
#include "separator/PrimaryBeam.h"
#include "settings/MechanismOptions.h"
#include "tests/app/ExampleDocumentFixture.h"
#include "tests/support/DialogTesting.h"
#include "tests/support/ParamCases.h"
#include "tests/support/WindowClicks.h"

namespace {

// The created window of that class among the main window's windows (a modal dialog runs there).
template <class Window>
Window* OpenWindowOf(const TWindow& window) {
  for (TWindow* child : window.Children()) {
    if (auto* found = dynamic_cast<Window*>(child); found && found->IsCreated()) return found;
    if (Window* below = OpenWindowOf<Window>(*child)) return below;
  }
  return nullptr;
}

BLOCK* BlockNamed(const std::string& name) {
  for (BLOCK* block = BlockLine.first; block; block = block->GetNext())
    if (block->GetName() == name) return block;
  return nullptr;
}

BLOCK_Compound_CS* LayerNamed(const std::string& name) { return dynamic_cast<BLOCK_Compound_CS*>(BlockNamed(name)); }

class ThicknessEntryPoints : public ExampleDocumentApp {
 protected:
  void SetUp() override {
    ExampleDocumentApp::SetUp();
    files_ = std::make_unique<win::ScriptedFileChoice>();
    TFrameWindow& frame = *app_->GetMainWindow();
    frame.Show();
    frame.GetWidget()->resize(1200, 1600);  // every tile in view
    QApplication::processEvents();
  }
  void TearDown() override {
    files_.reset();
    ExampleDocumentApp::TearDown();
  }

  // File > Configuration > turn around & go forward, saved as the document "turned.zad".
  void TurnAround() {
    files_->Answer((Home() / "turned.zad").string());
    SendMainWindowCommand(kCmReverseTurnAround);
    QApplication::processEvents();
    ASSERT_TRUE(std::filesystem::exists(Home() / "turned.zad"));
    ASSERT_TRUE(box_->Messages().empty()) << Texts()[0];
  }

  // Clicks the tile of the block; the script runs in the editor that opens and must close it.
  void OnTileEditor(const std::string& block, const std::function<void(TThicknessDlg&)>& script) {
    auto* panel = dynamic_cast<TShowSetup*>(Main()->GetSetupPanel());
    ASSERT_NE(panel, nullptr);
    std::vector<TShowBlock*> tiles = {panel->GetTargetTile(), panel->GetStripperTile()};
    for (TShowBlock* tile : panel->GetBlockList()->Tiles()) tiles.push_back(tile);
    TShowBlock* clicked = nullptr;
    for (TShowBlock* tile : tiles)
      if (tile->GetBlock()->GetName() == block) clicked = tile;
    ASSERT_NE(clicked, nullptr) << block;
    bool ran = false;
    QTimer::singleShot(0, [&] {
      auto* editor = OpenWindowOf<TThicknessDlg>(*Main());
      ASSERT_NE(editor, nullptr) << block;
      ran = true;
      script(*editor);
    });
    ASSERT_TRUE(ClickThroughWindow(*clicked->GetButton()->GetWidget())) << block;
    QApplication::processEvents();
    EXPECT_TRUE(ran) << block;
  }

  // The document saved and opened again: nothing told; the layer as it was.
  void ExpectReadBackAsSaved(const std::string& block) {
    const BLOCK_Compound_CS* layer = LayerNamed(block);
    ASSERT_NE(layer, nullptr);
    const double thickness = layer->GetMaterial().GetThickness();
    const bool backwards = IsCrossedBackwards(*layer);
    const std::filesystem::path saved = Home() / "saved.zad";
    ASSERT_EQ(WriteSetupFile(saved, kSetupModeDocument), 1);
    DocumentModified = false;
    box_->Clear();
    files_->Answer(saved.string());
    SendMainWindowCommand(kCmFileOpen);
    QApplication::processEvents();
    EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
    layer = LayerNamed(block);
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->GetMaterial().GetThickness(), thickness);
    EXPECT_EQ(IsCrossedBackwards(*layer), backwards);
  }

  std::unique_ptr<win::ScriptedFileChoice> files_;
};

// A thickness typed into a cell of a block's editor, opened by a click on the block's tile.
struct TypedThickness {
  const char* name;
  bool turnedAround;          // the example turned around first (its wedge crossed backwards)
  void (*prepare)();          // what the line holds besides (null: nothing)
  const char* block;          // whose tile is clicked
  int cell;                   // the unit index of the cell: 0 length, 1 areal, 2 and 3 effective
  bool thousandfold;          // "g/cm2 & mm" chosen
  const char* typed;
  const char* density;        // typed after the thickness (null: none)
  const char* refusal;        // the words of the refusal at OK; null: OK takes it
};
PRINT_CASE_AS_NAME(TypedThickness)

constexpr const char* kForwardsOnly = "Value is not in the range 0 to infinity.";
// The turned example's beam is 42S at 59.7 MeV/u: a layer of aluminium crossed backwards gives
// it back at most that energy, up to 5.88 mm.
constexpr const char* kTurnedWedgeRange = "Value is not in the range -5878.09 to 0.";

const TypedThickness kTypedThicknesses[] = {
    {"Target", false, nullptr, "Target", 1, false, "-1800", nullptr, kForwardsOnly},
    {"TargetInMicronAlongTheBeam", false, nullptr, "Target", 2, false, "-100", nullptr, kForwardsOnly},
    {"TargetInGramsPerSquareCentimetre", false, nullptr, "Target", 1, true, "-1.8", nullptr, kForwardsOnly},
    {"FusionTarget", false, [] { MechanismOptions.reaction = 1; }, "Target", 1, false, "-5", nullptr, kForwardsOnly},
    {"TargetTaken", false, nullptr, "Target", 1, false, "2500", nullptr, nullptr},
    {"Stripper", false, nullptr, "Stripper", 0, false, "-10", nullptr, kForwardsOnly},
    {"Wedge", false, nullptr, "Wedge", 0, false, "-200", nullptr, kForwardsOnly},
    {"WedgeInMgCm2", false, nullptr, "Wedge", 1, false, "-54", nullptr, kForwardsOnly},
    {"Material", false, nullptr, "Material 1", 0, false, "-300", nullptr, kForwardsOnly},
    {"MaterialInMillimetres", false, nullptr, "Material 1", 0, true, "-0.3", nullptr, kForwardsOnly},
    {"MaterialTaken", false, nullptr, "Material 1", 0, false, "500", nullptr, nullptr},
    {"TurnedWedgeBackwards", true, nullptr, "Wedge", 0, false, "-5000", nullptr, nullptr},
    {"TurnedWedgeTooThick", true, nullptr, "Wedge", 0, false, "-10000", nullptr, kTurnedWedgeRange},
    {"TurnedWedgeForwards", true, nullptr, "Wedge", 0, false, "200", nullptr, kTurnedWedgeRange},
    // Denser, the same micron give back more than the beam has.
    {"TurnedWedgeMadeDenser", true, nullptr, "Wedge", 0, false, "-5000", "10",
     "Value is not in the range -1585.91 to 0."},
    {"TurnedLinesForwardMaterial", true, nullptr, "Material 1", 0, false, "-300", nullptr, kForwardsOnly},
    {"TurnedMaterialMarkedBackwards", true,
     [] {
       LayerNamed("Material 1")->SetReverseMode(1);
       LayerNamed("Material 1")->GetMaterial().SetThickness(-300);
     },
     "Material 1", 0, false, "-500", nullptr, nullptr},
};

class TypedIntoTheEditor : public ThicknessEntryPoints, public testing::WithParamInterface<TypedThickness> {};

TEST_P(TypedIntoTheEditor, IsRefusedAtOkOrReadsBackAsSaved) {
  const TypedThickness& c = GetParam();
  if (c.turnedAround) TurnAround();
  if (c.prepare) c.prepare();
  SendMainWindowCommand(kCmSetupViewChanged);
  QApplication::processEvents();
  const BLOCK_Compound_CS* layer = LayerNamed(c.block);
  ASSERT_NE(layer, nullptr);
  const Compound before(layer->GetMaterial());
  box_->Clear();
  bool openAfterOk = false;
  OnTileEditor(c.block, [&](TThicknessDlg& editor) {
    if (c.thousandfold) Click(editor.mmRadio);
    Click(editor.unitRadio[static_cast<std::size_t>(c.cell)]);
    Type(editor.thicknessEdit[static_cast<std::size_t>(c.cell)], c.typed);
    if (c.density) Type(editor.densityEdit, c.density);
    editor.EvCommand(win::IDOK);
    openAfterOk = editor.Dialog()->isVisible();
    if (openAfterOk) editor.EvCommand(win::IDCANCEL);
  });
  layer = LayerNamed(c.block);
  if (c.refusal) {
    EXPECT_TRUE(openAfterOk);
    EXPECT_EQ(Texts(), std::vector<std::string>{c.refusal});
    EXPECT_EQ(layer->GetMaterial().GetThicknessInUnit(kMgCm2AlongBeam), before.GetThicknessInUnit(kMgCm2AlongBeam));
    return;
  }
  EXPECT_FALSE(openAfterOk);
  EXPECT_TRUE(box_->Messages().empty()) << Texts()[0];
  EXPECT_EQ(layer->GetMaterial().GetThickness(), std::stod(c.typed));
  ExpectReadBackAsSaved(c.block);
}

INSTANTIATE_TEST_SUITE_P(Cells, TypedIntoTheEditor, testing::ValuesIn(kTypedThicknesses), CaseName());

// A material outside the line (a calculator's or a utility's, whose option files hold no
// negative thickness) is a layer crossed forwards.
TEST_F(ThicknessEntryPoints, AMaterialOutsideTheLineTakesNoNegativeThickness) {
  Compound material(*LayerNamed("Material 1"));
  const Compound before(material);
  TThicknessDlg editor(Main(), material, "Choose material", kThicknessModeFull);
  EXPECT_FALSE(OkClosesAfter(editor, [&] { Type(editor.thicknessEdit[0], "-5"); }));
  EXPECT_EQ(Texts(), std::vector<std::string>{kForwardsOnly});
  EXPECT_EQ(material.GetThickness(), before.GetThickness());
}

// The reversal turns each layer of the stretch it turns around: one too thick to give back no
// more than the fragment has leaving the line is told, and nothing is turned nor asked.
TEST_F(ThicknessEntryPoints, TurningAroundRefusesALayerTooThickToBeCrossedBackwards) {
  LayerNamed("Wedge")->GetMaterial().SetThickness(10000);  // micron of aluminium
  const std::string document = SetupText(kSetupModeDocument);
  SendMainWindowCommand(kCmReverseTurnAround);
  QApplication::processEvents();
  ASSERT_EQ(box_->Messages().size(), 1u);
  EXPECT_EQ(Texts()[0],
            "The line cannot be turned around: crossed backwards, \"Wedge\" (1e+04 micron) would give back more energy "
            "than the fragment has leaving the line (59.74 MeV/u of 42S). A layer crossed backwards gives back at "
            "most the energy of the beam: at most 5878 micron here.");
  EXPECT_TRUE(files_->Requests().empty());
  EXPECT_EQ(ChangedLines(document, SetupText(kSetupModeDocument)), std::vector<std::string>{});
}

// The layers crossed backwards give back at most the beam's energy: the beam's editor refuses a
// beam they would give back more than it has, which the document's reader would refuse.
TEST_F(ThicknessEntryPoints, TheBeamEditorRefusesABeamTooSlowForTheLayersCrossedBackwards) {
  TurnAround();
  const double energy = GlobalProjectile.GetEnergy();
  for (const char* typed : {"1", "100"}) {
    box_->Clear();
    OnNextModal([typed](QDialog&) {
      auto* beam = OpenWindowOf<TBeamDlg>(*GetApp()->GetMainClient());
      ASSERT_NE(beam, nullptr);
      Type(beam->EnergyCell(kEnergyPerNucleon), typed);
      beam->EvCommand(win::IDOK);
      if (beam->Dialog()->isVisible()) beam->EvCommand(win::IDCANCEL);
    });
    SendMainWindowCommand(kCmProjectileDialog);
    QApplication::processEvents();
    if (std::string(typed) == "1") {
      EXPECT_EQ(Texts(), std::vector<std::string>{
                             "A beam of 1 MeV/u cannot cross \"Wedge\" (-200 micron) backwards: a layer crossed "
                             "backwards gives back at most the energy of the beam. This beam needs 8.392 MeV/u or "
                             "more."});
      EXPECT_DOUBLE_EQ(GlobalProjectile.GetEnergy(), energy);
    } else {
      EXPECT_EQ(Texts(), std::vector<std::string>{"Particle is not stable!"});  // 42S
      EXPECT_DOUBLE_EQ(GlobalProjectile.GetEnergy(), 100.0);
    }
  }
  ExpectReadBackAsSaved("Wedge");
}

// The grid of target and wedge thicknesses sets the blocks to each point: its bounds are
// thicknesses the blocks may hold [mg/cm2 along the beam].
TEST_F(ThicknessEntryPoints, TheTargetWedgeGridTakesOnlyBoundsItsBlocksMayHold) {
  struct Bound {
    bool turnedAround;
    int cell;
    const char* typed;
    const char* refusal;
  };
  for (const Bound& b : {Bound{false, IDC_TWD_MIN1, "-100", kForwardsOnly}, Bound{false, IDC_TWD_MAX2, "-1", kForwardsOnly},
                         Bound{false, IDC_TWD_MAX2, "60", nullptr},
                         Bound{true, IDC_TWD_MAX2, "60", "Value is not in the range -1585.91 to 0."}}) {
    if (b.turnedAround) TurnAround();
    box_->Clear();
    T_TW_Dlg grid(Main(), false);
    grid.maxTargetThickness = [] { return 4000.0; };
    const bool closed = OkClosesAfter(grid, [&] { Type(grid.ControlById<TEdit>(b.cell), b.typed); });
    EXPECT_EQ(closed, b.refusal == nullptr) << b.typed;
    if (b.refusal) {
      EXPECT_EQ(Texts(), std::vector<std::string>{b.refusal}) << b.typed;
    }
  }
}

// Spectrometer Design moves and deletes blocks: a layer crossed backwards stays so wherever it
// stands, also once the reversal's tuning dipole is gone, and the document opens as saved.
TEST_F(ThicknessEntryPoints, SpectrometerDesignKeepsTheLayersCrossedBackwards) {
  TurnAround();
  LayerNamed("Material 1")->SetReverseMode(1);
  LayerNamed("Material 1")->GetMaterial().SetThickness(-300);
  box_->Clear();
  box_->Answer(win::IDYES);  // "Do You really want to delete the selected block?"
  OnNextModal([](QDialog&) {
    auto* design = OpenWindowOf<TSpectrometerDlg>(*GetApp()->GetMainClient());
    ASSERT_NE(design, nullptr);
    design->EvCommand(IDC_DESIGN_DELETE);  // the tuning dipole, selected at the opening
    design->EvCommand(IDC_DESIGN_DOWN);    // the block behind it one place down
    design->EvCommand(win::IDOK);
  });
  SendMainWindowCommand(kCmSpectrometerDesign);
  QApplication::processEvents();
  ASSERT_EQ(BlockNamed("tuning"), nullptr);
  EXPECT_TRUE(IsCrossedBackwards(*LayerNamed("Wedge")));
  ExpectReadBackAsSaved("Wedge");
  ExpectReadBackAsSaved("Material 1");
  EXPECT_TRUE(IsCrossedBackwards(*LayerNamed("Material 1")));
}

}  // namespace
