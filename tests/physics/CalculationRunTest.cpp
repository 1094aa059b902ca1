// One command at a time: the stop request belongs to the outermost calculation run, which starts
// and ends without one; a run that an event of a running calculation's Esc poll would start is
// refused with a message, one the calculation starts itself is not.

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "physics/CalculationRun.h"
#include "physics/EscapeKeyCheck.h"
#include "platform/win/EscapeKey.h"
#include "platform/win/ScriptedMessageBox.h"

namespace {

class CalculationRuns : public ::testing::Test {
 protected:
  void TearDown() override {
    win::SetEscapeKeyPoller({});
    ResetCalculationRuns();
    StopRequested = false;
  }
  // The poll of a running calculation: what it lets through runs inside it.
  static void InstallPoll(std::function<void()> events) {
    win::SetEscapeKeyPoller([events = std::move(events)] {
      win::ListenForEscapeKeyDuring(events);
      return false;
    });
  }
  win::ScriptedMessageBox box_;
};

TEST_F(CalculationRuns, StopRequestOfAnEarlierCommandIsGoneAtTheStartAndTheStopAtTheEnd) {
  StopRequested = true;  // left by an Esc in a command before
  {
    const CalculationRun run;
    EXPECT_FALSE(run.Refused());
    EXPECT_FALSE(StopRequested);
    EXPECT_TRUE(CalculationInProgress);
    StopRequested = true;  // Esc in this one
    EXPECT_TRUE(run.Stopped());
  }
  EXPECT_FALSE(StopRequested);
  EXPECT_FALSE(CalculationInProgress);
  EXPECT_TRUE(box_.Messages().empty());
}

TEST_F(CalculationRuns, RunTheCalculationStartsItselfSharesItsStopRequest) {
  const CalculationRun scan;
  {
    const CalculationRun area;  // a scan that calculates an area
    EXPECT_FALSE(area.Refused());
    StopRequested = true;
  }
  EXPECT_TRUE(scan.Stopped()) << "the scan stops with its area";
  EXPECT_TRUE(CalculationInProgress);
}

TEST_F(CalculationRuns, CommandThatAPollLetsThroughIsRefusedAndChangesNothing) {
  std::optional<bool> refused;
  InstallPoll([&refused] {
    const CalculationRun other;  // a menu command clicked meanwhile
    refused = other.Refused();
    EXPECT_FALSE(other.Stopped());
  });
  const CalculationRun run;
  StopRequested = true;
  win::PollEscapeKey();
  ASSERT_TRUE(refused.has_value());
  EXPECT_TRUE(*refused);
  EXPECT_TRUE(StopRequested) << "the refused command takes the running one's stop request away";
  EXPECT_TRUE(CalculationInProgress);
  ASSERT_EQ(box_.Messages().size(), 1u);
  EXPECT_EQ(box_.Messages()[0].text, kCalculationRunningText);
}

TEST_F(CalculationRuns, InsideOnlyWhileACalculationLetsEventsThrough) {
  bool insideDuringPoll = false;
  InstallPoll([&insideDuringPoll] { insideDuringPoll = IsInsideCalculation(); });
  win::PollEscapeKey();  // a poll without a calculation (a dialog's own)
  EXPECT_FALSE(insideDuringPoll);
  const CalculationRun run;
  EXPECT_FALSE(IsInsideCalculation()) << "the calculation's own code";
  EXPECT_FALSE(RefuseInsideCalculation());
  win::PollEscapeKey();
  EXPECT_TRUE(insideDuringPoll);
  EXPECT_TRUE(box_.Messages().empty());
}

TEST_F(CalculationRuns, ActionsWaitForTheOutermostRunToEnd) {
  std::vector<int> done;
  AfterCalculation([&done] { done.push_back(1); });  // no calculation: at once
  {
    const CalculationRun scan;
    {
      const CalculationRun area;
      AfterCalculation([&done] {
        EXPECT_FALSE(CalculationInProgress);
        done.push_back(2);
      });
    }
    EXPECT_EQ(done, std::vector<int>{1}) << "the scan still runs";
  }
  EXPECT_EQ(done, (std::vector<int>{1, 2}));
}

}  // namespace
