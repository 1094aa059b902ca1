#include "dialogs/blocks/material/CompoundDlg.h"

#include <QComboBox>
#include <QFontDatabase>

#include "physics/Compound.h"
#include "platform/owl/Pictures.h"
#include "platform/owl/PostedMessages.h"

TCompoundDlg::TCompoundDlg(TWindow* parent, Compound& material, int resourceId)
    : TDialog(parent, "Compounds"), material_(material) {
  for (int c = 0; c < kCompoundCategories; ++c) {
    (new TStatic(this, -1, CompoundCategoryName(c)))->SetLayoutCell({0, 2 * c, 0, 1, 2});
    lists[c] = new TComboBox(this, IDC_COMPOUND_LIST + c, false, true);
    lists[c]->SetLayoutCell({0, 2 * c + 1, 0});
    (new TButton(this, IDC_COMPOUND_INPUT + c, "Input"))->SetLayoutCell({0, 2 * c + 1, 1});
    SetCommandHandler(IDC_COMPOUND_INPUT + c, [this, c] { Input(c); });
  }
  new TGlyphButton(this, win::IDCANCEL, "Cancel", kPictureCancel);
  // No OK of its own: "Input" closes with OK.
  (new TButton(this, win::IDOK, "OK"))->Show(false);
}

void TCompoundDlg::SetupWindow() {
  TDialog::SetupWindow();
  const std::filesystem::path path = CompoundDictionaryPath();
  const auto dictionary = ReadCompoundDictionaryFile(path);
  if (!dictionary) {
    MessageBox(path.string(), "Can't open file!", win::MB_OK | win::MB_ICONSTOP);
    PostCommand(this, win::IDCANCEL);
    return;
  }
  for (int c = 0; c < kCompoundCategories; ++c) {
    // The rows are columns of text.
    lists[c]->Combo()->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const CompoundEntry& entry : (*dictionary)[static_cast<std::size_t>(c)]) {
      const int index = lists[c]->AddString(entry.ListRow());
      entries_[c].insert(entries_[c].begin() + index, entry);
    }
    lists[c]->SetSelIndex(0);
  }
}

void TCompoundDlg::Input(int category) {
  const int selected = lists[category]->GetSelIndex();
  if (selected < 0 || selected >= static_cast<int>(entries_[category].size())) return;  // an empty list
  ApplyCompoundEntry(entries_[category][static_cast<std::size_t>(selected)], category, material_);
  Destroy(win::IDOK);
}
