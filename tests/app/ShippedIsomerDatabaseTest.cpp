// The isomer database the program ships, as the started application opens it: 43S's isomer of
// NUBASE2020 at 320.7 keV (415 ns) in the isomer database dialog.

#include <gtest/gtest.h>

#include <memory>

#include "dialogs/nuclides/DIDlg.h"
#include "physics/NuclideDatabase.h"
#include "tests/app/ExampleDocumentFixture.h"

namespace {

using ShippedIsomerDatabase = ExampleDocumentApp;

TEST_F(ShippedIsomerDatabase, ShowsTheIsomerOf43S) {
  ASSERT_NE(IsomerDatabase.handle, nullptr) << "the isomer database is open";
  auto dialog = std::make_unique<TDIDlg>(nullptr, Celement(16, 27));
  ASSERT_TRUE(dialog->Create());
  EXPECT_EQ(dialog->GetCount(), 1);
  const auto text = [&dialog](int id) { return dialog->ControlById<TEdit>(id)->GetText(); };
  EXPECT_EQ(text(IsomerValueCell(kIsomerRowGammaEnergy)), "320.7");
  EXPECT_EQ(text(IsomerValueCell(2)), "0.415");  // T 1/2 [us]
  EXPECT_EQ(text(IsomerValueCell(4)), "(7/2-)");
  EXPECT_EQ(text(IsomerValueCell(9)), "NUBASE2020");
}

}  // namespace
