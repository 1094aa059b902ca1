// The transmission-characteristics command on a few stored records: curves of the calculated
// chains, a map with the column's unit, the plot modes back afterwards, Cancel draws nothing.

#include "plot/maps/PlotTransmissionCharacteristics.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "plot/chains/PlotChoice.h"
#include "plot/chains/TransmissionCharacteristics.h"
#include "plot/window/OpenPlotWindows.h"
#include "plot/window/PlotWindow.h"
#include "separator/CalcBlock.h"
#include "settings/MechanismOptions.h"
#include "tests/support/DialogTesting.h"
#include "tests/transport/engine/FreshTransportState.h"
#include "transport/records/CalcList.h"

namespace {

// The records sit in the global CalcList and the plot settings in the global CSPlotMemory, so each
// test starts from the same eight records and from isotope curves over N for Z = 40 to 42.
class PlotTransmissionCharacteristicsTest : public TransportLine {
 protected:
  void SetUp() override {
    TransportLine::SetUp();
    ResetCSPlotMemory();
    TransCharacteristicMemory = kColumnCrossSectionTarget;
    CSPlotMemory.plotType = kPlotIsotopes;
    CSPlotMemory.axis = kAxisN;
    CSPlotMemory.lower = 40;
    CSPlotMemory.upper = 42;
    // Seven records at Z = 40 rise from 0.1 at N = 50 to 0.7 at N = 56; with the one at Z = 42
    // they make the eight cells of the map test.
    for (int N = 50; N <= 56; ++N) Store(40, N, 0.1 * (N - 49));
    Store(42, 52, 0.05);
  }
  // Windows are closed and the globals put back before the base fixture is torn down, because
  // these settings outlive a test.
  void TearDown() override {
    CloseOpenPlotWindows();
    ResetCSPlotMemory();
    TransCharacteristicMemory = kInitialTransCharacteristic;
    TransportLine::TearDown();
  }
  static void Store(int Z, int N, double crossSection) {
    Ccalc record(Z, N);
    record.SetReactionMechanism(0);
    record.SetResult(kColumnCrossSectionTarget, crossSection);
    CalcList.Append(record);
  }
};

}  // namespace

TEST_F(PlotTransmissionCharacteristicsTest, CurvesOfTheCalculatedChainsAndTheModesBackAfterwards) {
  // Set to 0 and 1 beforehand so that the last two checks notice if the command leaves a mode of
  // its own behind.
  MechanismOptions.plotChargeStates = 0;
  MechanismOptions.plotReaction = 1;
  // The answer is arranged before the call, since the dialog runs inside the command.
  ConfirmNextModal();
  TGraph* window = PlotTransmissionCharacteristics(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->titleCopy, "[4] X-Section in target    (mb)");
  ASSERT_EQ(window->panes[0]->curves.size(), 2u);  // Z = 41 never calculated
  EXPECT_EQ(window->panes[0]->curves[0].name, "Z=40");
  EXPECT_EQ(window->panes[0]->curves[1].name, "Z=42");
  EXPECT_EQ(*window->GetHeaderText(2), "Z=40-42");
  EXPECT_EQ(MechanismOptions.plotChargeStates, 0);
  EXPECT_EQ(MechanismOptions.plotReaction, 1);
}

TEST_F(PlotTransmissionCharacteristicsTest, AMapOfTheChartCarriesTheColumnsUnit) {
  // This setting alone turns the curves of the fixture into a map of all stored records.
  CSPlotMemory.Dimension = 1;
  ConfirmNextModal();
  TGraph* window = PlotTransmissionCharacteristics(nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->panes[0]->cells.size(), 8u);
  EXPECT_EQ(window->panes[0]->valueUnit, "mb");
}

TEST_F(PlotTransmissionCharacteristicsTest, CancelDrawsNothing) {
  OnNextModal([](QDialog& dialog) { dialog.reject(); });
  EXPECT_EQ(PlotTransmissionCharacteristics(nullptr), nullptr);
  EXPECT_EQ(OpenPlotWindowCount(), 0);
}
