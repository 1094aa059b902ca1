// The optics fit dialog driven headless on the quadrupole doublet: the lists, FIT and its
// report, Restore, the report that cannot be written, too few constraints.

#include <gtest/gtest.h>

#include "commands/OpticsFitDlg.h"
#include "documents/setup/SetupDocument.h"
#include "platform/owl/CommandRecorder.h"
#include "platform/owl/MultiLineEdit.h"
#include "platform/win/ScriptedMessageBox.h"
#include "tests/commands/core/OpticsFitLine.h"
#include "tests/support/DialogPictures.h"
#include "tests/support/TemporaryFolder.h"

namespace {

class OpticsFitDlgTest : public OpticsFitTest {
 protected:
  void SetUp() override {
    OpticsFitTest::SetUp();
    SetupDocument.opticsBeam = beam_;
  }
  std::unique_ptr<TOpticsFitDlg> Open() {
    auto d = std::make_unique<TOpticsFitDlg>(nullptr);
    EXPECT_TRUE(d->Create());
    d->SetOutputFile((folder_ / "doublet.fit").string());
    d->UpdateInfoTexts();
    return d;
  }
  static bool Enabled(const TDialog& d, int id) { return d.GetControl(id)->IsWindowEnabled(); }

  TemporaryFolder folder_;
  win::ScriptedMessageBox messages_;
  CommandRecorder commands_;
};

TEST_F(OpticsFitDlgTest, WithoutParametersNothingCanBeFitted) {
  Drift(1.0);
  Fit("F", 1);
  RecomputeLineOptics();
  auto d = Open();
  EXPECT_FALSE(Enabled(*d, IDC_FIT_RUN));
  EXPECT_FALSE(Enabled(*d, IDC_FIT_INITIAL_REPORT));
  EXPECT_FALSE(Enabled(*d, IDC_FIT_RESTORE));
  EXPECT_TRUE(d->GetControl(IDC_FIT_CANNOT)->IsWindowVisible());
  EXPECT_EQ(d->ControlById<TMultiLineEdit>(IDC_FIT_CONSTRAINT_LIST)->GetText().substr(0, 3), "#01");
}

TEST_F(OpticsFitDlgTest, FitWritesTheReportAndRestorePutsTheFieldsBack) {
  Doublet();
  auto d = Open();
  DialogPicture(*d, "optics-fit");
  ASSERT_TRUE(Enabled(*d, IDC_FIT_RUN));
  EXPECT_FALSE(d->GetControl(IDC_FIT_CANNOT)->IsWindowVisible());
  EXPECT_EQ(d->ControlById<TStatic>(IDC_FIT_OUTPUT_TITLE)->GetText(), "doublet.fit");
  d->RunFit();
  ASSERT_GE(d->GetStatus(), 0);
  EXPECT_TRUE(Enabled(*d, IDC_FIT_RESTORE));
  const std::string report = TemporaryFolder::ReadFile(folder_ / "doublet.fit");
  EXPECT_EQ(report.substr(0, 15), "chi2: Initial  ");
  EXPECT_NE(report.find("==>  Results for doublet.fit:\n"), std::string::npos);
  EXPECT_DOUBLE_EQ(q1_->GetMagneticField(), d->LastRun().parameters[0]);
  EXPECT_EQ(commands_.Ids().back(), kCmSetupViewChanged);

  d->WriteInitialReport();
  EXPECT_TRUE(std::filesystem::exists(folder_ / "doublet.fit_init"));

  d->RestorePreviousValues();
  EXPECT_EQ(q1_->GetMagneticField(), 4.0);
  EXPECT_EQ(q2_->GetMagneticField(), -4.0);
  EXPECT_EQ(d->GetStatus(), kFitStatusNone);
  EXPECT_FALSE(Enabled(*d, IDC_FIT_RESTORE));
}

TEST_F(OpticsFitDlgTest, ReportThatCannotBeWrittenStopsTheFit) {
  Doublet();
  auto d = Open();
  d->SetOutputFile((folder_ / "missing" / "doublet.fit").string());
  d->RunFit();
  ASSERT_EQ(messages_.Messages().size(), 1u);
  EXPECT_EQ(messages_.Messages()[0].text, "doublet.fit\n" +
                                              (folder_ / "missing" / "doublet.fit").string() +
                                              "\nNo such file or directory");
  EXPECT_EQ(messages_.Messages()[0].caption, "Couldn't open file!");
  EXPECT_EQ(d->GetStatus(), kFitStatusReportNotOpened);
  EXPECT_EQ(q1_->GetMagneticField(), 4.0);
}

TEST_F(OpticsFitDlgTest, TooFewConstraintsWritesOnlyTheRefusal) {
  Doublet();
  yy_->Active = 0;
  auto d = Open();
  d->BuildFitLists();
  d->RunFit();
  EXPECT_LT(d->GetStatus(), 0);
  EXPECT_FALSE(Enabled(*d, IDC_FIT_RESTORE));
  EXPECT_EQ(TemporaryFolder::ReadFile(folder_ / "doublet.fit"),
            "Number (1) of fitting constraint blocks should be the same or larger\n"
            "than number (2) of blocks with varying parameteres\n\nNo fitting process!!!");
}

}  // namespace
