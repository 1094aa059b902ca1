/*
 * Checks helpers shared by the settings dialogs: conversion between numbers and field texts, the
 * ready flag, the notifier, snapshots of settings and the charge-suppression thresholds. The first
 * three work on local values only. Snapshots and thresholds act on the global ChargeSuppression,
 * so those tests that change it hold it in a ScopedValue to keep it from leaking into others.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "dialogs/models/settings/ChargeSuppressionValues.h"
#include "dialogs/models/settings/SettingsNotifications.h"
#include "dialogs/models/settings/SettingsSnapshot.h"
#include "dialogs/models/settings/SettingsText.h"
#include "numerics/ScopedValue.h"
#include "settings/MechanismOptions.h"
#include "transport/TransportSettings.h"

namespace {

struct NumberCase {
  const char* format;
  double value;
  const char* text;
};

TEST(FormattedNumber, PrintsAndTrimsWithAPoint) {
  // Trailing zeros go, along with a point left bare, and so do leading zeros of the exponent: 70
  // prints as 70.000 and becomes 70, and 1.000e-03 becomes 1e-3.
  const NumberCase cases[] = {
      {"%.3f", 0.217, "0.217"}, {"%.3f", 70, "70"},        {"%.6f", 0.477, "0.477"},
      {"%.3e", 1e-3, "1e-3"},   {"%.3e", 1e-11, "1e-11"},  {"%d", 29, "29"},
      {"%.2f", -2.5, "-2.5"},
  };
  for (const NumberCase& c : cases) EXPECT_EQ(FormattedNumber(c.format, c.value), c.text) << c.format;
}

TEST(FormattedNumber, ReadsLeadingNumbers) {
  EXPECT_DOUBLE_EQ(ReadLeadingNumber(" 1e-3"), 1e-3);
  EXPECT_DOUBLE_EQ(ReadLeadingNumber("abc"), 0);
  // The second argument limits how many characters are read: 11 of the 14 digits count here.
  EXPECT_DOUBLE_EQ(ReadLeadingNumber("12345678901234", 11), 12345678901.0);
  // The fraction is cut off, not rounded.
  EXPECT_EQ(ReadLeadingInteger("40.9"), 40);
  EXPECT_EQ(ReadLeadingInteger("+7"), 7);
  EXPECT_EQ(EditCharacters(14), 13u);
}

TEST(ReadyFlag, PauseClearsForItsScope) {
  ReadyFlag flag;
  flag.Set();
  {
    ReadyFlag::Pause pause(flag);
    EXPECT_FALSE(flag.IsReady());
  }
  EXPECT_TRUE(flag.IsReady());
}

TEST(SettingsNotifier, SendsInOrder) {
  std::vector<int> sent;
  SettingsNotifier notifier([&](int id) { sent.push_back(id); });
  notifier.Notify({kCmMechanismChanged, kCmSetupChanged, kCmMechanismRefresh});
  EXPECT_EQ(sent, (std::vector<int>{26203, 26208, 26202}));
}

TEST(SettingsSnapshot, RestoresEveryKeyOfASection) {
  // Taken before the snapshot, so the thresholds are put back even if Restore fails.
  ScopedValue<ChargeSuppressionThresholds> keep(ChargeSuppression);
  SettingsSnapshot snapshot = SettingsSnapshot::OfSections({"ChargeSuppression"});
  EXPECT_EQ(snapshot.Size(), 4u);
  const ChargeSuppressionThresholds before = ChargeSuppression;
  ChargeSuppression = {0.5, 0.5, 0.5, 0.5};
  EXPECT_FALSE(snapshot.Unchanged());
  snapshot.Restore();
  EXPECT_EQ(ChargeSuppression.fragmentIndividual, before.fragmentIndividual);
  EXPECT_EQ(ChargeSuppression.beamTotal, before.beamTotal);
  EXPECT_TRUE(snapshot.Unchanged());
}

TEST(SettingsSnapshot, UnknownFieldIsAProgrammingError) {
  // An unknown name throws at creation; otherwise a misspelt key would go unnoticed and its
  // setting would not be restored.
  EXPECT_THROW(SettingsSnapshot::OfFields({{"Mechanism", "NoSuchKey"}}), std::logic_error);
  EXPECT_THROW(SettingsSnapshot::OfSections({"NoSuchSection"}), std::logic_error);
  EXPECT_EQ(SettingsSnapshot::OfFields({{"Mechanism", "ChargeState"}}).Size(), 1u);
}

class ChargeSuppressionValuesTest : public ::testing::Test {
 protected:
  // The second argument puts the defaults in force for the test, whatever was set before.
  ScopedValue<ChargeSuppressionThresholds> keep_{ChargeSuppression, ChargeSuppressionThresholds{}};
};

TEST_F(ChargeSuppressionValuesTest, DefaultsShowTrimmed) {
  EXPECT_EQ(ChargeSuppressionTextsInForce(), (ChargeSuppressionTexts{"1e-3", "1e-5", "1e-9", "1e-11"}));
}

TEST_F(ChargeSuppressionValuesTest, ValuesInsideZeroToOneAreStored) {
  // -1 means that no field was refused; otherwise the result is the index of the refused one.
  EXPECT_EQ(StoreChargeSuppression({"1e-3", "1e-3", "1e-3", "1e-3"}), -1);
  EXPECT_EQ(ChargeSuppression.beamTotal, 1e-3);
}

TEST_F(ChargeSuppressionValuesTest, ARefusedFieldStoresNothing) {
  // Each position is tried because all four texts must be checked before any is stored: with the
  // last one bad, the first must still hold 0.001 and not 0.5. Both limits are exclusive, so "0"
  // and "1" are refused.
  for (int refused = 0; refused < kChargeSuppressionValues; ++refused)
    for (const char* bad : {"1", "0", "-1e-3", "x"}) {
      ChargeSuppressionTexts texts{"0.5", "0.5", "0.5", "0.5"};
      texts[static_cast<std::size_t>(refused)] = bad;
      EXPECT_EQ(StoreChargeSuppression(texts), refused) << bad;
      EXPECT_EQ(ChargeSuppression.fragmentIndividual, 0.001);
      EXPECT_EQ(ChargeSuppression.beamTotal, 1e-11);
    }
}

}  // namespace
