// Accelerator tables: the keys they hold and the commands that keys typed in a window give.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "platform/owl/Accelerators.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/Messages.h"

namespace {

const TAcceleratorTable kTable{{VK_BACK, 8}, {VK_RETURN, 13}, {VK_ESCAPE, 27}, {'C', 67}, {'c', 67}, {'+', 43}};

struct KeyRow {
  int qtKey;
  const char* text;
  int command;
};

const KeyRow kKeys[] = {
    {Qt::Key_Backspace, "", 8}, {Qt::Key_Return, "\r", 13}, {Qt::Key_Enter, "\r", 13},
    {Qt::Key_Escape, "", 27},   {Qt::Key_C, "c", 67},       {Qt::Key_C, "C", 67},
    {Qt::Key_Plus, "+", 43},    {Qt::Key_Minus, "-", -1},   {Qt::Key_F1, "", -1},
};

TEST(Accelerators, TableFindsTheCommandOfAKey) {
  for (const KeyRow& row : kKeys)
    EXPECT_EQ(kTable.Find(AcceleratorKeyOf(row.qtKey, row.text)), row.command) << row.text;
}

TEST(Accelerators, KeysTypedInTheWindowBecomeCommands) {
  TDialog dialog(nullptr, "keys");
  auto* edit = new TEdit(&dialog, 100);
  ASSERT_TRUE(dialog.Create());
  std::vector<int> commands;
  InstallAccelerators(dialog, kTable, [&](int command) { commands.push_back(command); });
  QTest::keyClick(dialog.GetWidget(), Qt::Key_Plus, Qt::NoModifier);
  QTest::keyClicks(edit->LineEdit(), "c1");  // a child's keys too; "1" is no accelerator
  QTest::keyClick(dialog.GetWidget(), Qt::Key_C, Qt::AltModifier);  // Alt stays for mnemonics
  QTest::keyClick(dialog.GetWidget(), Qt::Key_Escape);
  EXPECT_EQ(commands, (std::vector<int>{43, 67, 27}));
  EXPECT_EQ(edit->GetText(), "1");
}

TEST(Accelerators, ButtonTextMarksTheMnemonic) {
  TDialog dialog(nullptr, "mnemonic");
  auto* button = new TButton(&dialog, 81, "s&qrt");
  ASSERT_TRUE(dialog.Create());
  auto* widget = static_cast<QAbstractButton*>(button->GetWidget());
  EXPECT_EQ(widget->shortcut(), QKeySequence(Qt::ALT | Qt::Key_Q));
}

}  // namespace
