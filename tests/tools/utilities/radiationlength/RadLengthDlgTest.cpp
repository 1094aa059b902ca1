// The radiation-length dialog: a copy of the target's material, both methods shown in g/cm2,
// and edits of the copy that never reach the target.

#include <gtest/gtest.h>

#include "physics/matter/CompoundRadiationLength.h"
#include "platform/owl/Controls.h"
#include "separator/BlockCompound.h"
#include "separator/BlockLine.h"
#include "tests/separator/LineTestSupport.h"
#include "tests/support/DialogTesting.h"
#include "tools/utilities/radiationlength/RadLengthDlg.h"

namespace {

class RadLengthDialog : public FreshLine {
 protected:
  static Compound& TargetMaterial() { return static_cast<BLOCK_Compound*>(LineTarget())->GetMaterial(); }
};

TEST_F(RadLengthDialog, ShowsBothLengthsOfTheTargetMaterialInGramsPerSquareCentimetre) {
  TargetMaterial().SetIngredientZ(0, 82, true);
  TRadLengthDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_RADLEN_MATERIAL_NAME)->GetText(), "Pb");
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_RADLEN_SCREENING)->GetText(), "6.37");
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_RADLEN_COMPACT)->GetText(), "6.31");
}

TEST_F(RadLengthDialog, TheEditedMaterialIsTheDialogsOwn) {
  TargetMaterial().SetIngredientZ(0, 82, true);
  TRadLengthDlg dialog(nullptr);
  ASSERT_TRUE(dialog.Create());
  dialog.GetMaterial().SetIngredientZ(0, 6, true);  // as the material editor would
  dialog.Refresh();
  EXPECT_EQ(dialog.ControlById<TStatic>(IDC_RADLEN_SCREENING)->GetText(), "42.70");
  EXPECT_EQ(TargetMaterial().GetIngredientZ(0), 82) << "the target keeps its material";
  CloseNextModal(false);
  dialog.CmMaterial();  // the editor cancelled: the dialog's material unchanged
  EXPECT_EQ(dialog.GetMaterial().GetIngredientZ(0), 6);
}

}  // namespace
