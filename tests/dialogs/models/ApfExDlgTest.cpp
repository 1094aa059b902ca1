// The prefragment excitation-energy dialog on 48Ca + 9Be: the four models' read-outs, the
// method rule, thermalisation, the live settings that Cancel puts back and the choices that only
// OK writes.

#include <gtest/gtest.h>

#include <cmath>

#include "dialogs/models/ApfDlg.h"
#include "dialogs/models/ApfExDlg.h"
#include "models/Fireball.h"
#include "physics/FormatText.h"
#include "physics/LocaleFreeNumbers.h"
#include "platform/win/MainWindowCommands.h"
#include "settings/MakeDefaultMask.h"
#include "settings/MechanismOptions.h"
#include "tests/models/CascadeTestSupport.h"

namespace {

// Checks that the excitation-energy dialog shows, stores and restores the right numbers by driving
// its controls and comparing them with its read-outs and with the global MechanismOptions. A test
// opens the dialog for one nucleus, picks a model or edits a cell, sends the command a click would
// send, and then looks at the controls, the value used and the settings. Notifications are
// gathered in sent_, so a test can tell a silent change from an announced one. The settings are
// global and some edits reach them at once, so they are reset on both sides of each test.
class ApfExDlgTest : public PrefragmentTest {
 protected:
  void SetUp() override {
    PrefragmentTest::SetUp();
    ResetMechanismOptions();
    ResetMakeDefaultMask();
  }
  // The dialog goes first, while the settings it works on and the base fixture's state are still
  // in place.
  void TearDown() override {
    dialog_.reset();
    ResetMechanismOptions();
    ResetMakeDefaultMask();
    PrefragmentTest::TearDown();
  }

  // The nucleus is copied into a member first, so the object handed to the dialog outlives this
  // call. A second call builds the new dialog before the old one is destroyed, and a reference
  // returned earlier is then dangling.
  TApfExDlg& Open(Celement nucleus) {
    nucleus_ = nucleus;
    dialog_ = std::make_unique<TApfExDlg>(nullptr, nucleus_, kNucleusKindNoChart, nullptr,
                                          SettingsNotifier([this](int id) { sent_.push_back(id); }));
    EXPECT_TRUE(dialog_->Create());
    return *dialog_;
  }
  // Setting the radio buttons from code does not stand for a click, so the command is sent
  // afterwards. Model numbers serve both as index into modelRadios and as offset from
  // IDC_APFEX_MODEL0, so both must run in the same order.
  void ChooseModel(int model) {
    for (int k = 0; k < kExcitationModelCount; ++k)
      dialog_->modelRadios[static_cast<std::size_t>(k)]->SetChecked(k == model);
    dialog_->EvCommand(IDC_APFEX_MODEL0 + model);
  }

  Celement nucleus_{16, 26};
  // Declared before dialog_ and so destroyed after it: the dialog's notifier writes here through
  // this.
  std::vector<int> sent_;
  std::unique_ptr<TApfExDlg> dialog_;
};

TEST_F(ApfExDlgTest, ModelsOfAFragmentTwelveNucleonsLighterThanTheBeam) {
  TApfExDlg& d = Open(Celement(16, 26));  // 42S from 48Ca: d_abr = 6
  const PrefragmentExcitationReadouts& r = d.Readouts();
  // Model C with the default coefficients: 13.3 d and 9.6 sqrt(d) MeV.
  EXPECT_NEAR(r.mean[kExcitationGaussian], 13.3 * 6, 1e-9);
  // With d = 6 this is 9.6 * 2.449, about 23.5 MeV; the mean is 13.3 * 6 = 79.8 MeV, shown below
  // with two decimals.
  EXPECT_NEAR(r.sigma[kExcitationGaussian], 9.6 * std::sqrt(6.0), 1e-9);
  EXPECT_EQ(d.meanCText->GetText(), "79.80");
  // Model A: sigma 9.6 sqrt(d); Model B: one hole of a 40 MeV well has mean V/3.
  EXPECT_NEAR(r.sigma[kExcitationGeometric], 9.6 * std::sqrt(6.0), 1e-9);
  EXPECT_GT(r.mean[kExcitationGeometric], 0.0);
  // The tolerance is wide: 40 / 3 is 13.33, and anything from 13.03 to 13.63 passes.
  EXPECT_NEAR(r.holeMean, 40.0 / 3, 0.3);
  // Model D: d nucleons of mean temperature 13 MeV, per nucleon back to the temperature.
  EXPECT_NEAR(r.temperatureMeanPerNucleon, 13.0, 0.5);
  EXPECT_NEAR(d.ValueUsed().value, r.mean[kExcitationGaussian], 1e-12) << "C is the default model";
  EXPECT_FALSE(d.factorText->IsWindowVisible()) << "no thermalisation";
}

TEST_F(ApfExDlgTest, MethodRuleLeavesOnlyTheSelectedModelsParametersWritable) {
  TApfExDlg& d = Open(Celement(16, 26));
  ChooseModel(kExcitationTemperature);
  EXPECT_FALSE(d.temperatureEdit->IsReadOnly());
  // One or more cells of each of the other models, so that a model left writable by the switch is
  // noticed.
  for (const TEdit* edit : {d.gammaEdit, d.sigmaAEdit, d.factorEdits[0], d.frictionEdits[1], d.holeDepthEdit,
                            d.cMeanEdits[0], d.cMeanEdits[1], d.cSigmaEdits[1]})
    EXPECT_TRUE(edit->IsReadOnly());
  EXPECT_FALSE(d.frictionBox->IsWindowEnabled());
  EXPECT_NEAR(d.ValueUsed().value, d.Readouts().mean[kExcitationTemperature], 1e-12);
  ChooseModel(kExcitationGaussian);
  EXPECT_FALSE(d.cMeanEdits[1]->IsReadOnly());
  EXPECT_FALSE(d.cSigmaEdits[1]->IsReadOnly());
  // Even with its own model selected, model C opens only its middle cells; the first and third
  // stay read-only.
  for (std::size_t k : {0u, 2u}) {
    EXPECT_TRUE(d.cMeanEdits[k]->IsReadOnly());
    EXPECT_TRUE(d.cSigmaEdits[k]->IsReadOnly());
  }
}

TEST_F(ApfExDlgTest, ThermalisationScalesTheValueUsedButNotForHeavierNuclei) {
  TApfExDlg& d = Open(Celement(16, 26));
  d.thermalizationBox->Check();
  // Ticking the box is followed by its command by hand, which is what makes the dialog act on the
  // new state.
  d.EvCommand(IDC_APFEX_THERMALIZATION);
  EXPECT_EQ(MechanismOptions.excitation.thermalization, 1) << "live";
  EXPECT_TRUE(d.factorText->IsWindowVisible());
  EXPECT_TRUE(d.equilibrationEdit->IsWindowVisible());
  const ExcitationValueInCode value = d.ValueUsed();
  EXPECT_GT(value.factor, 0.0);
  EXPECT_LT(value.factor, 1.0);
  // The factor multiplies the mean of the selected model, here still the default model C, and the
  // label shows the same factor rounded to two decimals.
  EXPECT_NEAR(value.value, d.Readouts().mean[kExcitationGaussian] * value.factor, 1e-9);
  EXPECT_EQ(d.factorText->GetText(), FormatText("Thermalization factor = %.2f", value.factor));

  // This replaces the first dialog, so d must not be used from here on. The options are not reset
  // in between, yet a nucleus of mass 20 + 30 = 50 against a beam of 48 gets a factor of exactly
  // 1.
  TApfExDlg& heavy = Open(Celement(20, 30));  // 50Ca, heavier than the beam
  EXPECT_EQ(heavy.ValueUsed().factor, 1.0);
}

TEST_F(ApfExDlgTest, ProjectileMassWithAnotherZCountsOneAbradedNucleon) {
  TApfExDlg& d = Open(Celement(19, 29));  // 48K
  // 19 + 29 = 48 is the beam's own mass, so the mass difference is 0. The count is held at 1
  // instead, and the mean per nucleon therefore equals the whole mean.
  EXPECT_EQ(TemperatureModelNucleons(*AbrasionFireball(), nucleus_), 1.0);
  EXPECT_NEAR(d.Readouts().temperatureMeanPerNucleon, d.Readouts().mean[kExcitationTemperature], 1e-12);
}

TEST_F(ApfExDlgTest, FrictionOffShowsABlank) {
  TApfExDlg& d = Open(Celement(16, 26));
  ChooseModel(kExcitationGeometric);
  // Copied out as a number before friction goes off, because the read-outs change with the
  // setting.
  const double withFriction = d.Readouts().mean[kExcitationGeometric];
  d.frictionBox->Uncheck();
  d.EvCommand(IDC_APFEX_FRICTION);
  // The blank is a single space, not an empty text.
  EXPECT_EQ(d.frictionEnergyText->GetText(), " ");
  EXPECT_EQ(MechanismOptions.excitation.friction, 0);
  EXPECT_LT(d.Readouts().mean[kExcitationGeometric], withFriction);
}

TEST_F(ApfExDlgTest, CancelRestoresLiveSettingsAndDropsTheChoices) {
  TApfExDlg& d = Open(Celement(16, 26));
  ChooseModel(kExcitationGeometric);
  // Setting the text is enough to change the global setting; no command is sent for it.
  d.gammaEdit->SetText("1.5");
  EXPECT_EQ(MechanismOptions.excitation.gammaSurface, 1.5) << "live";
  ChooseModel(kExcitationHoles);
  d.holeDepthEdit->SetText("30");
  // Unlike gammaSurface, the hole depth goes into the dialog's own Choice(), so two values exist
  // until the dialog closes: 30 in the dialog and 40 in the settings.
  EXPECT_EQ(d.Choice().holeDepth, 30.0);
  EXPECT_EQ(MechanismOptions.excitation.holeDepth, 40.0) << "kept in the dialog";
  d.EvCommand(win::IDCANCEL);
  // Cancel has to put this one back, from 1.5 to 0.95. The hole depth and the method below keep
  // their defaults although the dialog had gone through two other models.
  EXPECT_EQ(MechanismOptions.excitation.gammaSurface, 0.95);
  EXPECT_EQ(MechanismOptions.excitation.holeDepth, 40.0);
  EXPECT_EQ(MechanismOptions.excitation.method, kExcitationGaussian);
  EXPECT_TRUE(sent_.empty());
}

TEST_F(ApfExDlgTest, OkWritesTheChoicesAndTheMakeDefaultBit) {
  TApfExDlg& d = Open(Celement(16, 26));
  ChooseModel(kExcitationTemperature);
  d.temperatureEdit->SetText("9");
  // The model is changed after the temperature was typed, so the test shows that OK writes a
  // parameter of a model that is no longer selected: 9 is stored while the method is Gaussian.
  ChooseModel(kExcitationGaussian);
  d.cMeanEdits[1]->SetText("12");
  d.makeDefaultBox->Check();
  d.EvCommand(win::IDOK);
  const ExcitationSettings& x = MechanismOptions.excitation;
  EXPECT_EQ(x.method, kExcitationGaussian);
  EXPECT_EQ(x.meanTemperature, 9.0);
  EXPECT_EQ(x.cModel.abrasionMean.c1, 12.0);
  EXPECT_TRUE(IsMakeDefaultBitSet(kMakeDefaultExcitation));
  // Comparing the whole vector also proves that the message is sent once and that nothing else
  // goes with it.
  EXPECT_EQ(sent_, std::vector<int>{kCmSetupChanged});
}

// The full prefragment options dialog shows the search of its nucleus and searches again when a
// setting changes.
TEST_F(ApfExDlgTest, PrefragmentOptionsShowTheSearchAndRedoItOnAChange) {
  Celement nucleus(16, 26);
  TApfDlg options(nullptr, nucleus, kNucleusKindNoChart, false, SettingsNotifier([](int) {}));
  ASSERT_TRUE(options.Create());
  // The same search is run directly, so the expected texts follow the model and no numbers are
  // fixed here.
  const PrefragmentSearchGrid expected = SearchPrefragmentsByBothMethods(*AbrasionFireball(), nucleus);
  // The first index picks the search method, matching expected.columns, and the second picks the
  // quantity.
  EXPECT_EQ(options.gridCells[1][2]->GetText(), FormatText("%.1f", expected.columns[1].prefragmentMass));
  EXPECT_EQ(options.gridCells[0][5]->GetText(), "");
  EXPECT_EQ(options.ControlById<TStatic>(IDC_APF_CROSS_SECTION)->GetText(), FormatText("%.2e", expected.crossSection));
  // The nucleus's own excitation energy with two decimals, in its group beside "Modify".
  EXPECT_EQ(options.ControlById<TStatic>(IDC_APF_OWN_EXCITATION)->GetText(),
            FormatText("%.2f", expected.ownExcitation));
  EXPECT_EQ(options.ControlById<TControl>(IDC_APF_EXCITATION_MODIFY)->GetLayoutCell().group, IDC_APF_EXCITATION_GROUP);
  EXPECT_EQ(options.ControlById<TGroupBox>(IDC_APF_EXCITATION_GROUP)->GetText(), "Excitation energy");
  // A marker no search would write: if it is gone after the edit below, the grid was filled again.
  options.gridCells[0][2]->SetText("stale");
  options.deltaEdit->SetText("10");
  EXPECT_NE(options.gridCells[0][2]->GetText(), "stale");
  options.EvCommand(win::IDCANCEL);
}

}  // namespace
