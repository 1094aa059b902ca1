// The short texts of the block tiles of the setup panel, and the tiles' height and colour.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QWidget>
#include <array>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/AppResources.h"
#include "app/BlockTileTexts.h"
#include "app/MyButtons.h"
#include "app/ProgramFonts.h"
#include "app/ShowBlock.h"
#include "dialogs/blocks/BlockDialogOpener.h"
#include "platform/owl/Messages.h"
#include "platform/owl/BlockPictures.h"
#include "platform/owl/Pictures.h"
#include "physics/NumberText.h"
#include "platform/owl/Fonts.h"
#include "separator/BlockBuncher.h"
#include "separator/BlockDrift.h"
#include "separator/BlockElecDipole.h"
#include "separator/BlockKicker.h"
#include "separator/BlockFactory.h"
#include "separator/BlockFit.h"
#include "separator/BlockMaterial.h"
#include "separator/BlockRotate.h"
#include "separator/BlockShift.h"
#include "separator/BlockTypes.h"
#include "separator/BlockWedge.h"
#include "separator/BlockGasFilled.h"
#include "separator/BlockWien.h"
#include "tests/separator/LineTestSupport.h"

namespace {

using BlockTileTextsTest = FreshLine;

TEST_F(BlockTileTextsTest, DriftLengthShowsInCentimetresBelowOneMetre) {
  struct Row {
    double metres;
    const char* value;
    const char* unit;
  };
  const Row rows[] = {{0.5, "50.00", " cm"}, {2.0, "2.00", "m"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.metres);
    auto* drift = new BLOCK_Drift("D", LineStripper());
    drift->SetLength(row.metres, true);
    const BlockTileTexts texts = TileTextsOf(*drift);
    EXPECT_EQ(texts.text2, row.value);
    EXPECT_EQ(texts.text3, row.unit);
    delete drift;
  }
}

// Up to three lines of the non-zero shifts in the order X, T, Y, P: millimetres for X and Y,
// milliradians for T and P; missing lines blank.
TEST_F(BlockTileTextsTest, ShiftBlockListsItsNonZeroShifts) {
  struct Row {
    std::array<double, 4> shifts;  // x [mm], x' [mrad], y [mm], y' [mrad]
    const char* lines[3];
  };
  const Row rows[] = {
      {{1.5, 0, 0, -2.0}, {"d X = +1.5 mm", "d P = -2.0 mrad", " "}},
      {{0, 0.25, -3, 0}, {"d T = +0.2 mrad", "d Y = -3.0 mm", " "}},
      {{1, 2, 3, 4}, {"d X = +1.0 mm", "d T = +2.0 mrad", "d Y = +3.0 mm"}},
      {{0, 0, 0, 0}, {"   no shifts", " ", " "}},
  };
  auto* shift = new BLOCK_Shift("S", LineStripper());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.lines[0]);
    for (int k = 0; k < 4; ++k) shift->Shift()[k][0] = row.shifts[static_cast<std::size_t>(k)];
    const BlockTileTexts texts = TileTextsOf(*shift);
    EXPECT_EQ(texts.text1, row.lines[0]);
    EXPECT_EQ(texts.text2, row.lines[1]);
    EXPECT_EQ(texts.text3, row.lines[2]);
  }
}

// Three shifts need three value lines: the tile is high enough to show the third one whole.
TEST_F(BlockTileTextsTest, AShiftTileShowsEachOfItsLinesWhole) {
  RegisterAppResources();
  auto* shift = new BLOCK_Shift("S", LineStripper());
  for (int k = 0; k < 3; ++k) shift->Shift()[k][0] = 1.0 + k;
  TWindow parent;
  auto* tile = new TShowBlock(&parent, shift, false);
  parent.Create();
  tile->MoveWindow(TRect(0, 0, kTileWidth, tile->GetTileHeight()));
  const QImage picture = tile->GetWidget()->grab().toImage();
  // The third line's ink lies above the frame's bottom line.
  int lowestInk = -1;
  for (int y = 1; y < picture.height() - 1; ++y)
    for (int x = 100; x < picture.width(); ++x)
      if (picture.pixelColor(x, y).blue() > 200 && picture.pixelColor(x, y).red() < 120) lowestInk = y;
  const int valueLine = QFontMetrics(WidgetFont(ProgramFont(4))).height();
  EXPECT_GE(lowestInk, 2 * valueLine - 3) << "the third line is drawn";
  EXPECT_LT(lowestInk, picture.height() - 1);
  EXPECT_GE(tile->GetTileHeight(), 3 * valueLine - 2);
}

// The field-like blocks show labelled value lines: the electrostatic dipole its field, voltage
// and electric rigidity, the RF separator and the buncher their voltage and phase.
TEST_F(BlockTileTextsTest, FieldBlocksShowTheirValueLines) {
  auto* dipole = new BLOCK_ED("ED", LineStripper());
  dipole->E_F = 1500.0;
  dipole->gap = 0.1;
  dipole->UpdateVoltage();
  auto* separator = new BLOCK_Kicker("RF", dipole);
  separator->SetVoltageMode(1);
  separator->SetVoltage(120.0);
  separator->PhaseShift = 37.5;
  auto* buncher = new BLOCK_Buncher("BU", separator);
  buncher->SetVoltageMode(1);
  buncher->SetVoltage(80.0);
  buncher->PhaseShift = -90.0;
  struct Row {
    BLOCK* block;
    std::vector<std::string> lines;  // label|value|unit
  };
  const Row rows[] = {
      {dipole, {"E|1500|KV/m", "U|150|KV", "Er|" + ShownNumber("%.2f", dipole->GetElectricRigidity() * 1e-6) + "|MJ/C"}},
      {separator, {"U|120|kV", "Ph|37.5|deg"}},
      {buncher, {"U|80|kV", "Ph|-90|deg"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.block->GetName());
    EXPECT_TRUE(HasTileValueLines(*row.block));
    std::vector<std::string> lines;
    for (const BlockTileValueLine& line : TileValueLinesOf(*row.block))
      lines.push_back(line.label + "|" + line.value + "|" + line.unit);
    EXPECT_EQ(lines, row.lines);
  }
}

// A Faraday cup switched off keeps its tile with its texts and its slit gauge, which lies inside
// the tile.
TEST_F(BlockTileTextsTest, ADisabledFaradayCupHoldsItsSlitGauge) {
  RegisterAppResources();
  BLOCK* cup = CreateBlock(kBlockFaradayCup, "FC", LineStripper());
  ASSERT_NE(cup->GetSlits().xSlit, nullptr);
  cup->GetSlits().xSlit->SetShow(true);
  cup->SetAvailable(false);
  EXPECT_EQ(TileTextsOf(*cup).text2, "disable");
  TWindow parent;
  auto* tile = new TShowBlock(&parent, cup, false);
  parent.Create();
  tile->MoveWindow(TRect(0, 0, kTileWidth, tile->GetTileHeight()));
  tile->GetWidget()->grab();
  const TRect gauge = tile->GetSlitGauge();
  ASSERT_GE(gauge.left, 0) << "the gauge is drawn";
  EXPECT_LE(gauge.bottom, tile->GetTileHeight()) << "inside the tile";
  BLOCK* material = CreateBlock(kBlockMaterial, "M", cup);
  material->SetAvailable(false);
  EXPECT_GT(tile->GetTileHeight(), TShowBlock::ComputeHeight(*material)) << "taller than a disabled tile";
  delete material;
}

TEST_F(BlockTileTextsTest, FitConstraintNamesItsQuantity) {
  struct Row {
    int constraint;
    const char* quantity;
  };
  const Row rows[] = {{7, "R 22"}, {38, "s Y"}, {0, "R 11"}, {35, "R 66"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.constraint);
    auto* fit = new BLOCK_Fit("F", LineStripper());
    fit->Constraint = row.constraint;
    fit->Operand = 1;
    fit->Value = 2.5;
    const BlockTileTexts texts = TileTextsOf(*fit);
    EXPECT_EQ(texts.text1, "constraint");
    EXPECT_EQ(texts.text2, row.quantity);
    EXPECT_EQ(texts.text3, " > 2.5");
    delete fit;
  }
}

TEST_F(BlockTileTextsTest, WienFilterTileIsAtLeastThreeSmallLabelLinesHigh) {
  auto* wien = new BLOCK_Wien("W", LineStripper());
  auto* drift = new BLOCK_Drift("D", wien);
  drift->SetLength(1.0, true);
  EXPECT_GE(TShowBlock::ComputeHeight(*wien), TShowBlock::ComputeHeight(*drift));
  EXPECT_GT(TShowBlock::ComputeHeight(*wien), 2 * 13);
}

TEST_F(BlockTileTextsTest, WienFilterShowsItsFieldsAndNoDispersionBeforeTuning) {
  auto* wien = new BLOCK_Wien("W", LineStripper());
  wien->E_F = 1500.0;
  wien->B_F = 12.5;
  const std::vector<BlockTileValueLine> lines = TileValueLinesOf(*wien);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].label + lines[0].value + lines[0].unit, "E1500KV/m");
  EXPECT_EQ(lines[1].label + lines[1].value + lines[1].unit, "B12.5G");
  EXPECT_EQ(lines[2].value, "---");  // never the -777 of an untuned filter
}

// With its gas the tile names gas and pressure and the ions' mean charge in the gas; without it
// the block is a plain dipole: "no gas" and the section's fixed charge.
TEST_F(BlockTileTextsTest, GasFilledSeparatorSaysWhenItHasNoGas) {
  auto* gfs = new BLOCK_GFS("G", LineStripper());
  ASSERT_TRUE(gfs->IsGasOn());
  gfs->OptionSetMean = 1;
  std::vector<BlockTileValueLine> lines = TileValueLinesOf(*gfs);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].label + lines[1].value + lines[1].unit, "He760Torr");
  EXPECT_EQ(lines[2].label, "<Q>");
  gfs->SetGasMode(0);
  lines = TileValueLinesOf(*gfs);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1].label + lines[1].value + lines[1].unit, "no gas");
  EXPECT_EQ(lines[2].label, "Z-Q");
}

TEST_F(BlockTileTextsTest, TilesBehindTheCupAreGrey) {
  auto* drift = new BLOCK_Drift("D", LineStripper());
  drift->SetLength(1.0, true);
  EXPECT_EQ(TShowBlock::TileColourOf(*drift, true), TColor(180, 180, 180));
  EXPECT_NE(TShowBlock::TileColourOf(*drift, false), TColor(180, 180, 180));
}

// The bounding box of the pixels of a picture's part whose colour passes the test; empty when
// none does.
template <typename Test>
QRect InkBox(const QImage& picture, const QRect& part, Test&& ink) {
  QRect box;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x)
      if (ink(picture.pixelColor(x, y))) box |= QRect(x, y, 1, 1);
  return box;
}

// Behind an enabled Faraday cup a tile shows what it shows before it, in grey: its slit gauge
// and, for the electrostatic dipole, its third line (the electric rigidity "Er"), with the same
// height; only a block switched off gets the short tile.
TEST_F(BlockTileTextsTest, TileBehindTheCupKeepsItsHeightGaugeAndLines) {
  RegisterAppResources();
  auto* drift = new BLOCK_Drift("D", LineStripper());
  drift->SetLength(1.0, true);
  drift->GetSlits().xSlit->SetShow(true);
  drift->GetSlits().ySlit->SetShow(true);
  auto* dipole = new BLOCK_ED("ED", drift);
  dipole->E_F = 1500.0;
  dipole->gap = 0.1;
  dipole->UpdateVoltage();
  const int h = QFontMetrics(WidgetFont(ProgramFont(2))).height();
  for (BLOCK* block : std::initializer_list<BLOCK*>{drift, dipole}) {
    SCOPED_TRACE(block->GetName());
    std::array<int, 2> heights{};
    for (const bool behindCup : {false, true}) {
      SCOPED_TRACE(behindCup);
      TWindow parent;
      auto* tile = new TShowBlock(&parent, block, behindCup);
      parent.Create();
      tile->MoveWindow(TRect(0, 0, kTileWidth, tile->GetTileHeight()));
      const QImage picture = tile->GetWidget()->grab().toImage();
      heights[behindCup] = tile->GetTileHeight();
      if (block == drift) {
        const TRect gauge = tile->GetSlitGauge();
        ASSERT_GE(gauge.left, 0) << "the gauge is drawn";
        EXPECT_LE(gauge.bottom, tile->GetTileHeight()) << "inside the tile";
      } else {
        // The third line's label, under the two lines above it, in its colour or in grey.
        const QColor label = behindCup ? QColor(130, 130, 130) : QColor(180, 70, 70);
        const QRect third = InkBox(picture, QRect(100, 2 * h - 1, 20, picture.height() - 2 * h),
                                   [&](const QColor& c) { return c == label; });
        EXPECT_FALSE(third.isEmpty()) << "the \"Er\" line is drawn";
        EXPECT_LT(third.bottom(), picture.height() - 1) << "above the tile's bottom line";
      }
    }
    EXPECT_EQ(heights[1], heights[0]) << "the same height behind the cup";
  }
  dipole->SetAvailable(false);
  EXPECT_EQ(TShowBlock::ComputeHeight(*dipole), 2 * 2 + 23 - 1) << "a block switched off gets the short tile";
  delete dipole;
  delete drift;
}

// The default names of the longer block types ("RFbuncher 1", "FaradayCup 1") are written whole
// on the tile's button beside the block's picture: on one line, inside the button.
TEST_F(BlockTileTextsTest, LongDefaultNamesAreWrittenWholeOnTheButton) {
  RegisterAppResources();
  for (const int type : {kBlockBuncher, kBlockFaradayCup, kBlockElecDipole}) {
    BLOCK* block = CreateBlock(type, (std::string(BlockShortTypeName(type)) + " 1").c_str(), LineStripper());
    SCOPED_TRACE(block->GetName());
    {
      TWindow parent;
      auto* tile = new TShowBlock(&parent, block, false);
      parent.Create();
      tile->MoveWindow(TRect(0, 0, kTileWidth, tile->GetTileHeight()));
      QWidget& button = *tile->GetButton()->GetWidget();
      const QImage face = button.grab().toImage();
      // The caption's ink (the button's dark text) right of the block's picture.
      const int pictureWidth = tile->GetButton()->GetGlyph(kGlyphUp).width();
      const QRect text = InkBox(face, QRect(pictureWidth, 0, face.width() - pictureWidth, face.height()),
                                [](const QColor& c) { return c.red() < 90 && c.green() < 90 && c.blue() < 90; });
      ASSERT_FALSE(text.isEmpty());
      EXPECT_GT(text.left(), pictureWidth) << "not cut at its left";
      EXPECT_LT(text.right(), face.width() - 1) << "not cut at its right";
      EXPECT_GT(text.top(), 0);
      EXPECT_LT(text.bottom(), face.height() - 1) << "not cut at the bottom";
      EXPECT_LE(text.height(), QFontMetrics(WidgetFont(ProgramFont(2))).height()) << "one line";
    }
    delete block;
  }
}

TEST_F(BlockTileTextsTest, TileBehindTheCupHasItsButtonDisabledAndIgnoresClicks) {
  auto* drift = new BLOCK_Drift("D", LineStripper());
  drift->SetLength(1.0, true);
  int opened = 0;
  RegisterBlockDialog(kBlockDrift, [&opened](const BlockDialogRequest&) {
    ++opened;
    return win::IDCANCEL;
  });
  for (const bool behindCup : {true, false}) {
    SCOPED_TRACE(behindCup);
    TWindow parent;
    auto* tile = new TShowBlock(&parent, drift, behindCup);
    parent.Create();
    EXPECT_EQ(tile->GetButton()->IsWindowEnabled(), !behindCup);
    tile->EvLButtonDown(0, TPoint{150, 10});
    tile->EvCommand(kTileButtonId);
  }
  EXPECT_EQ(opened, 2) << "only the tile before the cup opens the dialog, by click and by button";
  ClearBlockDialogRegistry();
}

TEST_F(BlockTileTextsTest, OverTheSlitGaugeTheCursorTellsThatAClickOpensTheSlits) {
  RegisterAppResources();
  auto* drift = new BLOCK_Drift("D", LineStripper());
  drift->SetLength(1.0, true);
  ASSERT_NE(drift->GetSlits().xSlit, nullptr);
  drift->GetSlits().xSlit->SetShow(true);
  for (const bool behindCup : {false, true}) {
    SCOPED_TRACE(behindCup);
    TWindow parent;
    auto* tile = new TShowBlock(&parent, drift, behindCup);
    parent.Create();
    tile->GetWidget()->grab();  // painted: the gauge has its place
    const TRect gauge = tile->GetSlitGauge();
    ASSERT_GE(gauge.left, 0);
    tile->EvMouseMove(0, TPoint{(gauge.left + gauge.right) / 2, (gauge.top + gauge.bottom) / 2});
    EXPECT_EQ(tile->GetWidget()->testAttribute(Qt::WA_SetCursor), !behindCup);
    if (!behindCup) {
      EXPECT_EQ(tile->GetWidget()->cursor().shape(), Qt::PointingHandCursor);
    }
    tile->EvMouseMove(0, TPoint{gauge.left, gauge.top - 5});
    EXPECT_FALSE(tile->GetWidget()->testAttribute(Qt::WA_SetCursor)) << "elsewhere the standard arrow";
    tile->LetGo();  // its block leaves the line
    tile->EvMouseMove(0, TPoint{(gauge.left + gauge.right) / 2, (gauge.top + gauge.bottom) / 2});
    EXPECT_FALSE(tile->GetWidget()->testAttribute(Qt::WA_SetCursor)) << "a tile without its block offers nothing";
  }
}

// The acceptances and slits dialog closes itself at once for a rotation and a wedge:
// their gauge only shows the slits (no hand cursor), and a click there opens the block's own
// dialog. Blocks of matter show their slits as every other block does.
TEST_F(BlockTileTextsTest, SlitGaugeOpensTheSlitsOnlyWhereTheirDialogEditsThem) {
  RegisterAppResources();
  int slitDialogs = 0, blockDialogs = 0;
  RegisterSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, [&slitDialogs](const BlockDialogRequest&) {
    ++slitDialogs;
    return win::IDCANCEL;
  });
  struct Row {
    int type;
    bool opensSlits;
  };
  const Row rows[] = {{kBlockDrift, true},
                      {kBlockDipole, true},
                      {kBlockRotate, false},
                      {kBlockMaterial, true},
                      {kBlockWedge, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    RegisterBlockDialog(row.type, [&blockDialogs](const BlockDialogRequest&) {
      ++blockDialogs;
      return win::IDCANCEL;
    });
    BLOCK* block = CreateBlock(row.type, "B", LineStripper());
    if (row.type == kBlockDrift) block->SetLength(1.0, true);
    ASSERT_NE(block->GetSlits().xSlit, nullptr);
    block->GetSlits().xSlit->SetShow(true);
    {
      TWindow parent;
      auto* tile = new TShowBlock(&parent, block, false);
      parent.Create();
      tile->GetWidget()->grab();
      const TRect gauge = tile->GetSlitGauge();
      ASSERT_GE(gauge.left, 0) << "the gauge shows the slits";
      const TPoint centre{(gauge.left + gauge.right) / 2, (gauge.top + gauge.bottom) / 2};
      tile->EvMouseMove(0, centre);
      EXPECT_EQ(tile->GetWidget()->testAttribute(Qt::WA_SetCursor), row.opensSlits);
      slitDialogs = blockDialogs = 0;
      tile->EvLButtonDown(0, centre);
      EXPECT_EQ(slitDialogs, row.opensSlits ? 1 : 0);
      EXPECT_EQ(blockDialogs, row.opensSlits ? 0 : 1);
    }
    delete block;
  }
  ClearBlockDialogRegistry();
}

TEST_F(BlockTileTextsTest, RotationTileIsMarkedForEveryNonZeroAngle) {
  auto* rotation = new BLOCK_Rotate("R", LineStripper());
  const TColor marked(180, 220, 220);
  struct Row {
    double degrees;
    bool behindCup;
    bool isMarked;
  };
  const Row rows[] = {{0.0, false, false}, {0.3, false, true}, {-0.2, false, true}, {90.0, false, true},
                      {90.0, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.degrees);
    rotation->SetAngle(row.degrees);
    EXPECT_EQ(TShowBlock::HighlightOf(*rotation, row.behindCup), row.isMarked ? std::optional(marked) : std::nullopt);
  }
}

TEST_F(BlockTileTextsTest, ProductionTargetsAreMarkedOnlyWhenTheLineHasMoreThanOne) {
  const TColor marked(255, 192, 192);
  BlockLine.target->SetThicknessInUnit(100, kMicron);
  EXPECT_EQ(TShowBlock::HighlightOf(*LineTarget(), false), std::nullopt) << "the target alone";
  auto* wedge = new BLOCK_Wedge(nullptr, 4, LineStripper());
  wedge->SetThicknessInUnit(100, kMicron);
  EXPECT_EQ(TShowBlock::HighlightOf(*wedge, false), std::nullopt) << "a wedge that makes nothing";
  wedge->SetProductionTarget(true);
  EXPECT_EQ(TShowBlock::HighlightOf(*LineTarget(), false), marked);
  EXPECT_EQ(TShowBlock::HighlightOf(*wedge, false), marked);
  EXPECT_EQ(TShowBlock::HighlightOf(*LineStripper(), false), std::nullopt);
  TWindow parent;
  auto* tile = new TShowBlock(&parent, wedge, false);
  tile->MoveWindow(TRect(0, 0, kTileWidth, 39));
  parent.Create();
  EXPECT_EQ(tile->GetWidget()->grab().toImage().pixelColor(kTileWidth - 4, 35), QColor(255, 192, 192))
      << "the tile shows it";
}

// A right click opens the acceptances and slits wherever it falls, also on a block that shows no
// slit gauge; never on a block whose slits that dialog does not edit, nor behind the cup.
TEST_F(BlockTileTextsTest, RightClickOpensTheSlitsWithOrWithoutAGauge) {
  RegisterAppResources();
  int slitDialogs = 0;
  RegisterSharedBlockDialog(SharedBlockDialog::kAcceptancesAndSlits, [&slitDialogs](const BlockDialogRequest&) {
    ++slitDialogs;
    return win::IDCANCEL;
  });
  struct Row {
    int type;
    bool behindCup;
    bool opensSlits;
  };
  // The wedge's slit window is that of the slits beside it: the dialog would close at once.
  const Row rows[] = {{kBlockDrift, false, true},   {kBlockDipole, false, true}, {kBlockMaterial, false, true},
                      {kBlockRotate, false, false}, {kBlockWedge, false, false}, {kBlockDrift, true, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.type);
    BLOCK* block = CreateBlock(row.type, "B", LineStripper());
    if (row.type == kBlockDrift) block->SetLength(1.0, true);
    for (s_slit_one* slit : {block->GetSlits().xSlit, block->GetSlits().ySlit})
      if (slit) slit->SetShow(false);
    {
      TWindow parent;
      auto* tile = new TShowBlock(&parent, block, row.behindCup);
      parent.Create();
      tile->GetWidget()->grab();
      ASSERT_LT(tile->GetSlitGauge().left, 0) << "no gauge shown";
      slitDialogs = 0;
      tile->EvRButtonDown(0, TPoint{150, 10});
      EXPECT_EQ(slitDialogs, row.opensSlits ? 1 : 0);
    }
    delete block;
  }
  ClearBlockDialogRegistry();
}

// A drift's button shows the picture of its mode (multipole, electric quadrupole) or the slits
// of a drift of length 0, with lit, pressed and grey forms, and follows a change of mode.
TEST_F(BlockTileTextsTest, DriftButtonShowsThePictureOfItsMode) {
  RegisterAppResources();
  struct Row {
    int mode;
    double metres;
    int picture;
  };
  const Row rows[] = {{kDriftStandard, 1.0, kPictureBlockTypes + static_cast<int>(kBlockDrift)},
                      {kDriftMagneticMultipole, 1.0, kPictureQuadrupole},
                      {kDriftElectricQuadrupole, 1.0, kPictureElectricQuadrupole},
                      {kDriftMagneticMultipole, 0.0, kPictureDriftSlits}};
  auto* drift = new BLOCK_Drift("D", LineStripper());
  drift->SetLength(1.0, true);
  auto parent = std::make_unique<TWindow>();
  auto* tile = new TShowBlock(parent.get(), drift, false);
  parent->Create();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.picture);
    drift->SetMode(row.mode);
    drift->SetLength(row.metres, true);
    tile->RebuildTexts(false);
    EXPECT_EQ(kPictureBlockTypes + tile->GetGlyphNumber(), row.picture);
    const int number = row.picture - kPictureBlockTypes;
    const int forms[] = {kPictureBlockTypesFocus, kPictureBlockTypesDown, kPictureBlockTypesDisabled};
    for (int form : forms) {
      const QPixmap glyph = PictureById(form + number);
      ASSERT_FALSE(glyph.isNull()) << form;
      EXPECT_NE(glyph.toImage(), PictureById(row.picture).toImage()) << "a form of its own";
    }
    EXPECT_TRUE(tile->GetButton()->HasGlyph(kGlyphFocus));
    EXPECT_TRUE(tile->GetButton()->HasGlyph(kGlyphDown));
    EXPECT_EQ(tile->GetButton()->GetGlyph(kGlyphDisabled).toImage(),
              PictureById(kPictureBlockTypesDisabled + number).toImage())
        << "the grey form of its own picture";
  }
  parent.reset();
  delete drift;
}

// The mouse over a tile but off the buttons: no button keeps its hover look.
TEST_F(BlockTileTextsTest, MouseOverATileDropsTheHoverOfEveryButton) {
  RegisterAppResources();
  BLOCK* dipole = CreateBlock(kBlockDipole, "D1", LineStripper());
  BLOCK* material = CreateBlock(kBlockMaterial, "M1", dipole);
  auto parent = std::make_unique<TWindow>();
  auto* first = new TShowBlock(parent.get(), dipole, false);
  auto* second = new TShowBlock(parent.get(), material, false);
  second->MoveWindow(TRect(0, 40, kTileWidth, 79));
  int drops = 0;
  parent->SetCommandHandler(kCmDropTileHover, [&] {
    ++drops;
    for (TShowBlock* tile : {first, second}) tile->DropHover();
  });
  parent->Create();
  first->GetButton()->SendMessage(WM_SETFOCUS);
  ASSERT_TRUE(first->GetButton()->SendMessage(BM_GETSTATE) & 8);
  second->EvMouseMove(0, TPoint{200, 10});
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(drops, 1);
  EXPECT_FALSE(first->GetButton()->SendMessage(BM_GETSTATE) & 8);
  parent.reset();
  delete material;
  delete dipole;
}

// The tiles of the field-like blocks, a shift of three lines and a Faraday cup switched off,
// stacked as the block list stacks them: every line of a tile lies inside it. With
// ORSO_DIALOG_PICTURES set the stack is saved as a picture.
TEST_F(BlockTileTextsTest, TilesOfAStackHoldTheirLines) {
  RegisterAppResources();
  std::vector<BLOCK*> blocks;
  BLOCK* after = LineStripper();
  for (int type : {kBlockWien, kBlockElecDipole, kBlockGasFilled, kBlockRFSeparator, kBlockBuncher, kBlockShift,
                   kBlockFaradayCup}) {
    blocks.push_back(CreateBlock(type, ("B" + std::to_string(type)).c_str(), after));
    after = blocks.back();
  }
  static_cast<BLOCK_Shift*>(blocks[5])->Shift()[0][0] = 1.5;
  static_cast<BLOCK_Shift*>(blocks[5])->Shift()[1][0] = -0.4;
  static_cast<BLOCK_Shift*>(blocks[5])->Shift()[2][0] = 2.0;
  blocks[6]->GetSlits().xSlit->SetShow(true);
  blocks[6]->GetSlits().ySlit->SetShow(true);
  blocks[6]->SetAvailable(false);
  TWindow parent;
  std::vector<TShowBlock*> tiles;
  for (BLOCK* block : blocks) tiles.push_back(new TShowBlock(&parent, block, false));
  parent.Create();
  int top = 0;
  for (TShowBlock* tile : tiles) {
    tile->MoveWindow(TRect(0, top, kTileWidth, top + tile->GetTileHeight()));
    top += tile->GetTileHeight();
  }
  parent.GetWidget()->resize(kTileWidth, top);
  const QImage stack = parent.GetWidget()->grab().toImage();
  const int h = QFontMetrics(WidgetFont(ProgramFont(2))).height();
  for (std::size_t i = 0; i < tiles.size(); ++i) {
    SCOPED_TRACE(blocks[i]->GetName());
    if (HasTileValueLines(*blocks[i])) {
      EXPECT_GE(tiles[i]->GetTileHeight(), static_cast<int>(TileValueLinesOf(*blocks[i]).size()) * h - 2);
    }
  }
  EXPECT_LE(tiles.back()->GetSlitGauge().bottom, tiles.back()->GetTileHeight());
  if (const char* folder = std::getenv("ORSO_DIALOG_PICTURES"))
    stack.save(QString::fromStdString(std::string(folder) + "/BlockTiles.png"));
  for (auto it = blocks.rbegin(); it != blocks.rend(); ++it) delete *it;
}

}  // namespace
