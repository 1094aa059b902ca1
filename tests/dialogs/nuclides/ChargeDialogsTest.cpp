// The choose-a-nucleus dialogs with charges: one charge reset by every change of the nuclide
// but A, and one charge per section of the line, reset only when the nuclide changes.

#include "dialogs/nuclides/CN1Dlg.h"
#include "dialogs/nuclides/CN2Dlg.h"
#include "separator/Sections.h"
#include "tests/dialogs/nuclides/NucleusDialogFixture.h"

namespace {

class CN1DlgTest : public NucleusDialogTest {};

TEST_F(CN1DlgTest, ChargeFollowsZButNotATypedChargeIsBoundedByZ) {
  Celement uranium(92, 146, 92);
  TCN1Dlg d(nullptr, &uranium, "", kNucleusKindNoChart, nullptr, false, kChooseNucleusResource);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Text(d, IDC_NUCLEUS_CHARGE), "92");
  Write(d, IDC_NUCLEUS_CHARGE, "80");
  EXPECT_EQ(d.GetTypedNucleus().GetQ(), 80);
  d.EvCommand(IDC_NUCLEUS_Z_UP);  // 239Np
  EXPECT_TRUE(d.GetTypedNucleus().IsNuclide(239, 93));
  EXPECT_EQ(d.GetTypedNucleus().GetQ(), 93);
  EXPECT_EQ(Text(d, IDC_NUCLEUS_CHARGE), "93");
  Write(d, IDC_NUCLEUS_CHARGE, "90");
  Write(d, IDC_NUCLEUS_A, "240");  // typing A keeps the charge
  EXPECT_TRUE(d.GetTypedNucleus().IsNuclide(240, 93));
  EXPECT_EQ(d.GetTypedNucleus().GetQ(), 90);
  Write(d, IDC_NUCLEUS_Z, "92");
  EXPECT_EQ(Text(d, IDC_NUCLEUS_CHARGE), "92");
  Write(d, IDC_NUCLEUS_CHARGE, "95");
  EXPECT_EQ(Text(d, IDC_NUCLEUS_CHARGE), "92");
  EXPECT_EQ(d.GetNucleusState(), kNucleusUnknownToTable);  // 240U is not in the table
}

TEST_F(CN1DlgTest, ChargeZeroIsRefusedUntilCorrectedAndOkStoresTheCharge) {
  Celement uranium(92, 146, 92);
  TCN1Dlg d(nullptr, &uranium, "", kNucleusKindNoChart, nullptr, false, kChooseNucleusResource);
  ASSERT_TRUE(d.Create());
  Write(d, IDC_NUCLEUS_CHARGE, "0");
  EXPECT_EQ(Text(d, IDC_NUCLEUS_STATE), "ERROR!!");
  d.CmOk();
  EXPECT_EQ(messages_.Messages().size(), 1u);
  Write(d, IDC_NUCLEUS_CHARGE, "88");
  d.CmOk();
  EXPECT_EQ(uranium.GetQ(), 88);
  EXPECT_EQ(CurrentNucleus.GetStageCharge(0), 92);  // the current nucleus is fully stripped
}

class CN2DlgTest : public NucleusDialogTest {
 protected:
  // Two dipoles in two sections; the ion keeps no electron in the first, two in the second.
  void TwoDipoles() {
    MechanismOptions.chargeStateOption = 1;
    Add(kBlockDipole, "D1");
    Add(kBlockDrift, "drift");
    Add(kBlockDipole, "D2");
    NumberSections();
    MechanismOptions.sectionElectrons = {0, 2};
  }
  static std::vector<std::string> Lines(const TDialog& d) {
    auto* list = d.ControlById<TComboBox>(IDC_CHARGE_STATES_LIST);
    std::vector<std::string> lines;
    for (int i = 0; i < list->GetCount(); ++i) {
      list->SetSelIndex(i);
      lines.push_back(list->GetText());
    }
    return lines;
  }
};

TEST_F(CN2DlgTest, EachOpticalBlockListsTheChargeOfItsSection) {
  TwoDipoles();
  Creglage nucleus(82, 126);
  TCN2Dlg d(nullptr, &nucleus, "Choose nucleus", kNucleusKindClosingPick, nullptr, kChooseNucleusWithChargesResource);
  ASSERT_TRUE(d.Create());
  Write(d, IDC_NUCLEUS_A, "48");
  Write(d, IDC_NUCLEUS_ELEMENT, "Ca");
  EXPECT_EQ(Lines(d), (std::vector<std::string>{"20+   D1", "18+   D2"}));
  Write(d, IDC_NUCLEUS_A, "2");
  Write(d, IDC_NUCLEUS_ELEMENT, "H");
  EXPECT_EQ(Lines(d), (std::vector<std::string>{"1+   D1", "1+   D2"}));  // more electrons than Z - 1
}

TEST_F(CN2DlgTest, ChargesChangeOnlyWithTheNuclide) {
  TwoDipoles();
  Creglage nucleus(20, 28);
  TCN2Dlg d(nullptr, &nucleus, "", kNucleusKindNoChart, nullptr, kChooseNucleusWithChargesResource);
  ASSERT_TRUE(d.Create());
  // "Set": the charge-state dialog on the working charges; changed here as its OK would.
  const_cast<Creglage&>(d.GetCharges()).SetStageCharge(1, 15);
  Write(d, IDC_NUCLEUS_A, "48");  // the same A again
  EXPECT_EQ(d.GetCharges().GetStageCharge(1), 15);
  d.EvCommand(IDC_NUCLEUS_Z_UP);
  d.EvCommand(IDC_NUCLEUS_Z_DOWN);
  EXPECT_EQ(d.GetCharges().GetStageCharge(1), 18);
  const_cast<Creglage&>(d.GetCharges()).SetStageCharge(1, 16);
  d.CmOk();
  EXPECT_EQ(nucleus.GetStageCharge(1), 16);
  EXPECT_EQ(CurrentNucleus.GetStageCharge(1), 16);  // the current nucleus keeps the charges
  EXPECT_TRUE(CurrentNucleus.IsSameNuclide(Celement(20, 28)));
}

TEST_F(CN2DlgTest, ALineWithoutOpticalBlocksStillStoresTheNuclide) {
  Creglage nucleus(20, 28);
  TCN2Dlg d(nullptr, &nucleus, "", kNucleusKindNoChart, nullptr, kChooseNucleusWithChargesResource);
  ASSERT_TRUE(d.Create());
  EXPECT_EQ(Lines(d), std::vector<std::string>{"No charge states"});
  EXPECT_FALSE(d.GetControl(IDC_CHARGE_STATES_SET)->IsWindowEnabled());  // charge-state option off
  Write(d, IDC_NUCLEUS_A, "208");
  Write(d, IDC_NUCLEUS_ELEMENT, "Pb");
  d.CmOk();
  EXPECT_TRUE(nucleus.IsSameNuclide(Celement(82, 126)));
}

TEST_F(CN2DlgTest, SetOpensTheChargeStateDialogOnTheWorkingCharges) {
  TwoDipoles();
  Creglage nucleus(20, 28);
  TCN2Dlg d(nullptr, &nucleus, "", kNucleusKindNoChart, nullptr, kChooseNucleusWithChargesResource);
  ASSERT_TRUE(d.Create());
  EXPECT_TRUE(d.GetControl(IDC_CHARGE_STATES_SET)->IsWindowEnabled());
  CloseNextModal(true);
  d.EvCommand(IDC_CHARGE_STATES_SET);
  // The caller's charges stay until the nuclide changes.
  EXPECT_EQ(Lines(d), (std::vector<std::string>{"20+   D1", "20+   D2"}));
}

}  // namespace
