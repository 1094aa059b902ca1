// The small dialogs of the material editor: compound dictionary, tilt angle, gas density,
// thickness defect, detector calibration and absorbed dose.

#include "dialogs/blocks/MainWindowCommandIds.h"
#include "dialogs/blocks/material/AbsorbedDoseDlg.h"
#include "dialogs/blocks/material/CalibrThickDlg.h"
#include "dialogs/blocks/material/CompoundDlg.h"
#include "dialogs/blocks/material/DefectDlg.h"
#include "dialogs/blocks/material/GasDenDlg.h"
#include "dialogs/blocks/material/ThickAngleDlg.h"
#include "physics/materials/AbsorbedDose.h"
#include "platform/misc/ProgramFolder.h"
#include "platform/owl/Module.h"
#include "separator/BlockFactory.h"
#include "separator/BlockMaterial.h"
#include "separator/LineBeam.h"
#include "tests/dialogs/blocks/material/MaterialDialogFixture.h"
#include "tests/support/GlyphButtons.h"
#include "tests/support/TemporaryFolder.h"

namespace {

// --- Compound dictionary

class CompoundDlgTest : public MaterialDialogTest {
 protected:
  // The bin folder is program-wide state, so it is set back here; otherwise a later test would
  // look for its dictionary in this test's folder.
  void TearDown() override {
    SetProgramBinFolder({});
    MaterialDialogTest::TearDown();
  }
  // A bin folder whose dictionary holds the text.
  void UseDictionary(const std::string& text) {
    folder_.WriteFile("compound.dat", text);
    SetProgramBinFolder(folder_.Path());
  }
  // Starts without a dictionary file; only UseDictionary writes one, which is what the
  // missing-file test relies on.
  TemporaryFolder folder_;
  Compound material_{14, 50, kMgCm2};
};

// The lines holding a star open the sections of the file, and each section fills the list of the
// same index: iron 0, polyethylene 1, water and acetone 2. The last star opens an empty section,
// list 3. An entry is name, formula and density, separated by commas.
TEST_F(CompoundDlgTest, InputOfWaterFromTheLiquidsFillsTheMaterial) {
  UseDictionary("*\nIron,Fe1,7.874\n*\nPolyethylene,C1H2,0.94\n*\nWater,H2O,1.0\nAcetone,C3H6O1,0.7899\n*\n");
  TCompoundDlg dialog(nullptr, material_);
  const int result = RunModal(dialog, [&] {
    ASSERT_EQ(dialog.lists[2]->GetCount(), 2);
    dialog.lists[2]->SetSelIndex(1);  // sorted: Acetone, Water
    EXPECT_EQ(dialog.lists[2]->GetText().substr(0, 5), "Water");
    dialog.Input(3);  // the empty gas list does nothing
    // The Input buttons have consecutive ids, one for each list, so + 2 takes the row selected in
    // the third list and closes the dialog with IDOK.
    dialog.EvCommand(IDC_COMPOUND_INPUT + 2);
  });
  EXPECT_EQ(result, win::IDOK);
  // The slots follow the order of the formula: H2O puts hydrogen with 2 atoms in slot 0 and oxygen
  // in slot 1, replacing the silicon of the fixture.
  EXPECT_EQ(material_.GetIngredientZ(0), 1);
  EXPECT_EQ(material_.GetIngredientAtoms(0), 2);
  EXPECT_EQ(material_.GetIngredientZ(1), 8);
  EXPECT_TRUE(material_.IsSolid());
  EXPECT_DOUBLE_EQ(material_.GetDensity(), 1.0);
  // Taking a compound replaces composition, state and density, but the thickness number, 50
  // mg/cm2, stays as it was.
  EXPECT_DOUBLE_EQ(material_.GetThickness(), 50);
}

// A name longer than 32 characters moves the display columns, not the compound taken.
TEST_F(CompoundDlgTest, ALongNameDoesNotShiftTheFormulaOrDensityTaken) {
  // The name has 41 characters, so formula and density stand further right in the displayed row
  // than for a short name. Cutting them out of that text at fixed columns would give wrong values.
  UseDictionary("*\nA rather long name of a compound material,C1H2,0.9\n");
  TCompoundDlg dialog(nullptr, material_);
  RunModal(dialog, [&] { dialog.Input(0); });
  EXPECT_EQ(material_.GetIngredientZ(0), 6);
  EXPECT_EQ(material_.GetIngredientAtoms(1), 2);
  EXPECT_DOUBLE_EQ(material_.GetDensity(), 0.9);
}

TEST_F(CompoundDlgTest, WithoutTheFileThePathIsShownAndTheMaterialStays) {
  // The folder is set but has no compound.dat in it, so opening the file fails and the message
  // must carry the full path that was tried.
  SetProgramBinFolder(folder_.Path());
  const Compound before(material_);
  TCompoundDlg dialog(nullptr, material_);
  // Execute needs no script here: the dialog ends by itself with IDCANCEL when the dictionary
  // cannot be read, and messages_ records the box.
  EXPECT_EQ(dialog.Execute(), win::IDCANCEL);
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].caption, "Can't open file!");
  EXPECT_EQ(messages_.Messages()[0].text, (folder_.Path() / "compound.dat").string());
  ExpectSameMaterial(material_, before);
}

// --- Tilt angle

TEST(ThickAngle, AngleFromTheTwoThicknesses) {
  // The angle is the arc cosine of thickness at 0 degrees over effective thickness: 100 / 200 =
  // 0.5 gives 60 degrees and 200 / 200 gives 0. For 300 / 200 = 1.5 no angle exists, so the label
  // says error. A zero thickness is a case of its own and gives 0, not the 90 degrees of the
  // formula.
  struct Case {
    const char* atZero;
    const char* effective;
    const char* angle;
    double taken;  // by OK; -1: OK refused
  };
  const Case cases[] = {{"100", "200", "60.00", 60}, {"200", "200", "0.00", 0}, {"0", "200", "0.00", 0},
                        {"300", "200", "error", -1}};
  for (const Case& c : cases) {
    Ctarget layer(100, kMicron);
    TThickAngleDlg dialog(nullptr, layer);
    ASSERT_TRUE(dialog.Create());
    Type(dialog.atZeroEdit, c.atZero);
    // The dialog is created but not run, so both radio buttons are set by hand and the command
    // that a click would cause is sent directly.
    dialog.atZeroRadio->SetCheck(BF_UNCHECKED);
    dialog.effectiveRadio->SetCheck(BF_CHECKED);
    dialog.EvCommand(IDC_ANGLE_TYPE_EFFECTIVE);
    Type(dialog.effectiveEdit, c.effective);
    EXPECT_EQ(dialog.angleLabel->GetText(), c.angle) << c.atZero << " / " << c.effective;
    // The layer gets an angle that none of the cases produces, just before OK. A 5 left afterwards
    // proves that OK was refused, and a 0 proves that it was written.
    layer.SetAngle(5);
    dialog.EvCommand(win::IDOK);
    EXPECT_NEAR(layer.GetAngle(), c.taken < 0 ? 5 : c.taken, 1e-9) << c.atZero << " / " << c.effective;
  }
}

TEST(ThickAngle, OkTakesTheAngleAndTheEffectiveUnitAndRefusesAnError) {
  Compound layer(6, 100, kMicron);
  TThickAngleDlg dialog(nullptr, layer);
  RunModal(dialog, [&] {
    Click(dialog.effectiveRadio);
    Type(dialog.effectiveEdit, "50");
    dialog.EvCommand(win::IDOK);  // 100 at 0 degrees cannot be 50 along the beam
    // A refused OK leaves the dialog open, so the corrected value can be typed and accepted in the
    // same run.
    EXPECT_TRUE(dialog.Dialog()->isVisible());
    Type(dialog.effectiveEdit, "200");
    dialog.EvCommand(win::IDOK);
  });
  // 100 / 200 = 0.5, hence 60 degrees. OK also makes the effective unit the layer's current one,
  // while the thickness at 0 degrees remains 200 x cos(60) = 100 micron.
  EXPECT_NEAR(layer.GetAngle(), 60, 1e-9);
  EXPECT_EQ(layer.GetUnit(), kMicronAlongBeam);
  EXPECT_NEAR(layer.GetThicknessInUnit(kMicronAlongBeam), 200, 1e-9);
  EXPECT_NEAR(layer.GetThicknessInUnit(kMicron), 100, 1e-9);
}

// --- Gas density

class GasDenDlgTest : public MaterialDialogTest {
 protected:
  // Two atoms in slot 0 make the gas N2 with a molar mass of 28.01; with a single atom the
  // densities expected below would be half as large.
  GasDenDlgTest() {
    nitrogen_.SetGas();
    nitrogen_.SetIngredientAtoms(0, 2, true);
  }
  Compound nitrogen_{7, 1, kMillimetre};
  // The dialog gets the addresses of these four values and writes its results through them, so
  // they have to outlive it; as fixture members they do.
  double temperature_ = 293.15;
  double pressure_ = 760;
  double density_ = 0;
  double density760_ = 0;
};

// 28.01 g/mol / 62.36 / 293.15 K x 760 Torr = 1.16 g/L.
TEST_F(GasDenDlgTest, NitrogenAtRoomConditionsAndAColdGas) {
  TGasDenDlg dialog(nullptr, nitrogen_, &temperature_, &pressure_, &density_, &density760_);
  const int result = RunModal(dialog, [&] {
    EXPECT_EQ(dialog.formulaLabel->GetText(), "N2");
    EXPECT_EQ(dialog.densityLabel->GetText(), "1.16");
    EXPECT_EQ(dialog.density760Label->GetText(), "1.16");
    // Density is proportional to pressure, so half the pressure takes 1.16 down to 0.582. The
    // second label is the density at 760 Torr and must not follow the pressure cell.
    Type(dialog.pressureEdit, "380");
    EXPECT_EQ(dialog.densityLabel->GetText(), "0.582");
    EXPECT_EQ(dialog.density760Label->GetText(), "1.16");
    // The temperature is a divisor in the density formula, so 0 cannot be used; the dialog takes
    // 0.1 K in its place.
    Type(dialog.temperatureEdit, "0");
    dialog.EvCommand(win::IDOK);
  });
  EXPECT_EQ(result, win::IDOK);
  EXPECT_DOUBLE_EQ(temperature_, 0.1);
  EXPECT_DOUBLE_EQ(pressure_, 380);
  // The pressures compare as 760 / 380 = 2, and so do the two densities.
  EXPECT_NEAR(density760_, 2 * density_, 1e-12);
  // The factor 0.001 turns g/L into g/cm3: 28.01 / 62.36 / 0.1 x 380 x 0.001 is about 1.71.
  EXPECT_NEAR(density_, nitrogen_.GetMolarMass() / 62.36 / 0.1 * 380 * 0.001, 1e-9);
}

TEST_F(GasDenDlgTest, AnUnknownPressureIs760AndFixed) {
  // The value -777 marks a pressure that is not known. The dialog then works with 760, locks the
  // cell and writes 760 back through the pointer as soon as it is created, without waiting for OK.
  pressure_ = -777;
  TGasDenDlg dialog(nullptr, nitrogen_, &temperature_, &pressure_, &density_, &density760_);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.pressureEdit->GetText(), "760");
  EXPECT_TRUE(dialog.pressureEdit->IsReadOnly());
  EXPECT_DOUBLE_EQ(pressure_, 760);
}

// "Units converter" shows the picture of the tool bar's button that opens the same window (the
// program registers it; here a stand-in), and each click posts the command, the dialog open.
TEST_F(GasDenDlgTest, TheUnitsConverterButtonShowsTheToolBarPictureAndPostsItsCommand) {
  TModule::RegisterBitmap(kCmUnitsConverter, [] {
    QPixmap glyph(20, 20);
    glyph.fill(Qt::darkGreen);
    return glyph;
  });
  TGasDenDlg dialog(nullptr, nitrogen_, &temperature_, &pressure_, &density_, &density760_);
  RunModal(dialog, [&] {
    EXPECT_EQ(GlyphButtonFault(dialog, {IDC_GAS_UNITS_CONVERTER, "Units converter"}), "");
    EXPECT_EQ(dialog.ControlById<TGlyphButton>(IDC_GAS_UNITS_CONVERTER)->GetPicture(), kCmUnitsConverter);
    Click(dialog.GetControl(IDC_GAS_UNITS_CONVERTER));
    Click(dialog.GetControl(IDC_GAS_UNITS_CONVERTER));
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.EvCommand(win::IDCANCEL);
  });
  // Two clicks must leave exactly two records, both posted rather than sent, and the Cancel that
  // ends the run must add none.
  EXPECT_EQ(commands_.Commands(), (std::vector<RecordedCommand>(2, {21479, CommandDelivery::kPosted})));
}

// --- Thickness defect

TEST_F(MaterialDialogTest, DefectModesKeepTheirOwnValues) {
  Compound layer(14, 100, kMicron);
  // The order of these two calls matters: each stores the value of its own mode and makes that
  // mode the current one, so the relative error has to be set last to be in use when the dialog
  // opens.
  layer.SetThicknessError(2, 1);  // 2 micron, absolute
  layer.SetThicknessError(1, 0);  // 1 %, relative in use
  TDefectDlg dialog(nullptr, layer);
  RunModal(dialog, [&] {
    EXPECT_EQ(dialog.defect.micronEdit->GetText(), "2");
    // Typing reaches the layer at once, before OK, but only in the value of the mode being edited;
    // the 2 micron of the other mode stay.
    Type(dialog.defect.percentEdit, "5");
    EXPECT_EQ(dialog.defect.micronEdit->GetText(), "2");
    EXPECT_DOUBLE_EQ(layer.GetThicknessError(), 5);
    // Changing the mode brings back the absolute value stored earlier, and the cell of the mode
    // left behind becomes read-only.
    Click(dialog.defect.micronRadio);
    EXPECT_EQ(layer.GetErrorMode(), 1);
    EXPECT_DOUBLE_EQ(layer.GetThicknessError(), 2);
    EXPECT_TRUE(dialog.defect.percentEdit->IsReadOnly());
    dialog.EvCommand(win::IDOK);
  });
  EXPECT_EQ(layer.GetErrorMode(), 1);
  // The 5 % typed before the change of mode is still stored, although the absolute error is the
  // one in use.
  EXPECT_DOUBLE_EQ(layer.GetErrorValue(0), 5);
}

// --- Detector calibration

class CalibrThickDlgTest : public MaterialDialogTest {
 protected:
  // The line head is created after the base SetUp, because that resets the block line. CreateBlock
  // returns a general block pointer; the cast to BLOCK_M relies on the kind asked for.
  void SetUp() override {
    MaterialDialogTest::SetUp();
    CreateLineHead();
    detector_ = static_cast<BLOCK_M*>(CreateBlock(kBlockMaterial, nullptr, nullptr));
  }
  BLOCK_M* detector_ = nullptr;
};

TEST_F(CalibrThickDlgTest, ResolutionsOnOkNegativeTimeKeptAndBothEnergyValuesStored) {
  detector_->SetTimeResolution(0.5);
  // The detector is passed twice: first as the block whose resolutions are edited, then as the
  // layer whose thickness defect is edited.
  TCalibrThickDlg dialog(nullptr, *detector_, *detector_);
  RunModal(dialog, [&] {
    Click(dialog.percentRadio);
    Type(dialog.percentEdit, "2.5");
    Click(dialog.mevRadio);
    // The two energy resolution cells are shown one at a time, according to the chosen unit, yet
    // OK stores both values.
    EXPECT_FALSE(dialog.percentEdit->IsWindowVisible());
    EXPECT_TRUE(dialog.mevEdit->IsWindowVisible());
    Type(dialog.mevEdit, "0.3");
    // A negative time resolution does not block OK; it is passed over and the 0.5 set above stays,
    // while the 1.5 for X in the next cell is taken.
    Type(dialog.resolutionEdit[0], "-1");
    Type(dialog.resolutionEdit[1], "1.5");
    dialog.EvCommand(win::IDOK);
  });
  EXPECT_EQ(detector_->GetEnergyResolutionMode(), 1);
  EXPECT_DOUBLE_EQ(detector_->GetValueAt(kEnergyResolutionPercent), 2.5);
  EXPECT_DOUBLE_EQ(detector_->GetValueAt(kEnergyResolutionMeV), 0.3);
  EXPECT_DOUBLE_EQ(detector_->GetTimeResolution(), 0.5);
  EXPECT_DOUBLE_EQ(detector_->GetXResolution(), 1.5);
}

TEST_F(CalibrThickDlgTest, CalibrationButtonsOpenTheChannelCalibrationOfTheirSignal) {
  std::vector<std::pair<Calibration*, std::string>> opened;
  TCalibrThickDlg dialog(nullptr, *detector_, *detector_);
  ASSERT_TRUE(dialog.Create());
  // The handler takes the place of the real calibration window and notes what it was asked to
  // open. It refers to a local list, which is harmless later because the reset in TearDown clears
  // the registry.
  RegisterSharedBlockDialog(SharedBlockDialog::kChannelCalibration, [&](const BlockDialogRequest& r) {
    opened.emplace_back(r.calibration, r.title);
    return win::IDOK;
  });
  // The four button ids are consecutive, in the order of the expected list. Pointers are compared,
  // so the dialog must hand over the detector's own calibrations and not copies.
  for (int k = 0; k < 4; ++k) dialog.EvCommand(IDC_CALIBRATE_ENERGY_LOSS + k);
  const std::vector<std::pair<Calibration*, std::string>> expected = {
      {&detector_->EnergyLossCalibration(), "Energy loss"},
      {&detector_->TimeOfFlightCalibration(), "Time of flight"},
      {&detector_->XCalibration(), "X (horizontal space)"},
      {&detector_->YCalibration(), "Y (vertical space)"}};
  EXPECT_EQ(opened, expected);
}

// --- Absorbed dose

class AbsorbedDoseDlgTest : public MaterialDialogTest {
 protected:
  AbsorbedDoseDlgTest() { target_.SetThicknessInUnit(100, kMgCm2AlongBeam); }
  // Sets the beam's half sizes in mm, which a Gaussian spot takes as its sigma. Call it before
  // building the dialog meant to use them.
  void SetBeam(double x, double y) {
    LineInitialBeam[0][0] = x;
    LineInitialBeam[2][0] = y;
  }
  Compound target_{4, 100, kMgCm2AlongBeam};
};

TEST_F(AbsorbedDoseDlgTest, GaussianUniformAndOutOfRangeSpots) {
  SetBeam(1, 1);
  TAbsorbedDoseDlg dialog(nullptr, target_, 1.0);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.sigmaEdit->GetText(), "1");
  EXPECT_EQ(dialog.valueLabel[2]->GetText(), "Area (68.0%) =");
  // For a round Gaussian spot the area holding a fraction p is -2 x pi x sigma^2 x ln(1 - p);
  // sigma 1 and p = 0.68 give 7.16. The tolerance of 0.07 leaves room for the rounding of the
  // label.
  EXPECT_NEAR(std::atof(dialog.interactionArea->GetText().c_str()), 7.16, 0.07);
  EXPECT_FALSE(dialog.valueText[0]->IsWindowVisible());

  // No finite area holds 100 % of a Gaussian beam. The share falls back to 0.1, in the label and
  // in the remembered setting, and dashes replace the results.
  Type(dialog.percentEdit, "100");
  EXPECT_EQ(dialog.valueLabel[2]->GetText(), "Area (0.1%) =");
  EXPECT_EQ(dialog.doseText->GetText(), "---");
  EXPECT_EQ(dialog.interactionArea->GetText(), "---");
  EXPECT_DOUBLE_EQ(AbsorbedDoseBeamPercent, 0.1);
}

TEST_F(AbsorbedDoseDlgTest, RectangleOfOneSquareCentimetre) {
  // Half sizes 5 and 2 give a spot of 10 by 4 with area 40. Shape and exposure are remembered
  // settings, so they are assigned before the dialog is created.
  SetBeam(5, 2);
  AbsorbedDoseShape = kSpotRectangle;
  AbsorbedDoseExposureHours = 1;
  TAbsorbedDoseDlg dialog(nullptr, target_, 1.0);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.valueText[0]->GetText(), "10");
  EXPECT_EQ(dialog.valueText[1]->GetText(), "4");
  EXPECT_EQ(dialog.valueText[2]->GetText(), "40");
  EXPECT_FALSE(dialog.sigmaEdit->IsWindowVisible());
  // Half sizes of 5 mm give 10 x 10 = 100 mm2, which is 1 cm2. A new dialog is built so that it
  // starts from the changed beam.
  SetBeam(5, 5);
  TAbsorbedDoseDlg square(nullptr, target_, 1.0);
  ASSERT_TRUE(square.Create());
  EXPECT_EQ(square.doseText->GetText(), "3.600e+10");
}

TEST_F(AbsorbedDoseDlgTest, TheNextOpeningShowsTheInputsUsedLast) {
  SetBeam(2, 2);
  {
    // The first dialog is destroyed at the end of this block, so whatever the next one shows must
    // come from the remembered settings. They are kept even though this run ends with Cancel.
    TAbsorbedDoseDlg dialog(nullptr, target_, 1.0);
    RunModal(dialog, [&] {
      Click(dialog.shapeRadio[1]);
      Click(dialog.shapeRadio[0]);
      Type(dialog.percentEdit, "90");
      Type(dialog.exposureEdit, "12");
      Click(dialog.shapeRadio[1]);
      dialog.EvCommand(win::IDCANCEL);
    });
  }
  TAbsorbedDoseDlg next(nullptr, target_, 1.0);
  ASSERT_TRUE(next.Create());
  EXPECT_EQ(next.shapeRadio[1]->GetCheck(), BF_CHECKED);
  EXPECT_EQ(next.percentEdit->GetText(), "90");
  EXPECT_EQ(next.exposureEdit->GetText(), "12");
}

// A beam of zero size has zero area to divide by, so the dose is shown as dashes instead of a
// number.
TEST_F(AbsorbedDoseDlgTest, ABeamWithoutSizeHasNoDose) {
  SetBeam(0, 0);
  TAbsorbedDoseDlg dialog(nullptr, target_, 1.0);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.doseText->GetText(), "---");
}

// --- What Cancel restores and what it keeps, dialog by dialog.

TEST_F(MaterialDialogTest, CancelOfEachSubDialog) {
  // Each case opens one dialog, changes cells and cancels; the checks after the run are shared.
  // The layer, temperature and pressure are references, so a change that survives Cancel shows up
  // there.
  struct Case {
    const char* name;
    std::function<void(Compound& layer, double& temperature, double& pressure)> run;
  };
  const Case cases[] = {
      {"calibration: defect back, resolutions untouched",
       [](Compound& layer, double&, double&) {
         // A detector separate from the layer lets the case tell the two roles apart: the defect
         // cells act on the layer, the resolution cells on the detector.
         BLOCK_M detector(kBlockMaterial, "Detector", 14, nullptr);
         TCalibrThickDlg d(nullptr, detector, layer);
         RunModal(d, [&] {
           Click(d.defect.micronRadio);
           Type(d.defect.micronEdit, "7");
           Type(d.resolutionEdit[0], "9");
           Click(d.mevRadio);
           d.EvCommand(win::IDCANCEL);
         });
       }},
      {"compound dictionary: material untouched",
       [](Compound& layer, double&, double&) {
         TCompoundDlg d(nullptr, layer);
         RunModal(d, [&] { d.EvCommand(win::IDCANCEL); });
       }},
      {"defect: value and mode back",
       [](Compound& layer, double&, double&) {
         TDefectDlg d(nullptr, layer);
         RunModal(d, [&] {
           Click(d.defect.micronRadio);
           // The defect dialog writes into the layer while typing, so its Cancel has to restore
           // the old value and mode; leaving OK out would not be enough.
           Type(d.defect.micronEdit, "7");
           d.EvCommand(win::IDCANCEL);
         });
       }},
      {"tilt angle: layer untouched",
       [](Compound& layer, double&, double&) {
         TThickAngleDlg d(nullptr, layer);
         RunModal(d, [&] {
           Click(d.effectiveRadio);
           Type(d.effectiveEdit, "400");
           d.EvCommand(win::IDCANCEL);
         });
       }},
      {"gas density: temperature and pressure kept",
       [](Compound& layer, double& temperature, double& pressure) {
         double density = 0, density760 = 0;
         TGasDenDlg d(nullptr, layer, &temperature, &pressure, &density, &density760);
         RunModal(d, [&] {
           Type(d.temperatureEdit, "77");
           Type(d.pressureEdit, "10");
           d.EvCommand(win::IDCANCEL);
         });
       }},
  };
  for (const Case& c : cases) {
    Compound layer(14, 100, kMicron);
    // The layer starts with a relative error of 3 %, so both the change to micron and the 7 typed
    // there would be noticed. The copy is taken after this, as the state to return to.
    layer.SetThicknessError(3, 0);
    const Compound before(layer);
    double temperature = 300, pressure = 500;
    c.run(layer, temperature, pressure);
    ExpectSameMaterial(layer, before);
    EXPECT_DOUBLE_EQ(layer.GetTimeResolution(), before.GetTimeResolution()) << c.name;
    EXPECT_EQ(layer.GetEnergyResolutionMode(), before.GetEnergyResolutionMode()) << c.name;
    EXPECT_EQ(layer.GetErrorMode(), 0) << c.name;
    EXPECT_DOUBLE_EQ(temperature, 300) << c.name;
    EXPECT_DOUBLE_EQ(pressure, 500) << c.name;
  }
}

}  // namespace
