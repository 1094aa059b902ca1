// The fission information window: the rows of a reaction without a fissile nucleus, the
// warning picture of a negligible cross section.

#include "dialogs/montecarlo/MCFisInfDlg.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<TMCFisInfDlg> Open(const McFissionInformation& info) {
  auto dialog = std::make_unique<TMCFisInfDlg>(nullptr, info);
  EXPECT_TRUE(dialog->Create());
  return dialog;
}

TEST(MCFisInfDlg, TwoBodyReactionNamesTheProjectile) {
  McFissionInformation info;
  info.source = "48Ca";
  info.fragment = "46Ar";
  info.maxLabAngle = 12.34;
  info.crossSection = 2.5;
  auto d = Open(info);
  EXPECT_EQ(d->sourceLabel->GetText(), "Projectile");
  EXPECT_EQ(d->sourceEnergyLabel->GetText(), "Projectile energy =");
  EXPECT_EQ(d->ControlById<TStatic>(IDC_FISINF_ANGLE)->GetText(), "12.3");
  EXPECT_EQ(d->ControlById<TStatic>(IDC_FISINF_FRAGMENT)->GetText(), "46Ar");
  info.hasFissileNucleus = true;
  d = Open(info);
  EXPECT_EQ(d->sourceLabel->GetText(), "Fissile nucleus");
  EXPECT_EQ(d->sourceEnergyLabel->GetText(), "Fissile nucleus energy =");
}

TEST(MCFisInfDlg, PictureOnlyForANegligibleCrossSection) {
  McFissionInformation info;
  info.crossSection = 1e-90;
  EXPECT_TRUE(Open(info)->picture->IsWindowVisible());
  info.crossSection = 1e-70;
  EXPECT_FALSE(Open(info)->picture->IsWindowVisible());
}

}  // namespace
