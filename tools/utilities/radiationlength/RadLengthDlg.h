#pragma once
// TRadLengthDlg (resource 11440, "Radiation length"): the radiation length of a material by the
// two methods, for a copy of the production target's material that the "Material" button edits
// (composition only). The copy never reaches the target. Opened modeless from the Utilities
// menu (28848).

#include "physics/Compound.h"
#include "platform/owl/Dialog.h"

inline constexpr int kRadLengthResource = 11440;

enum RadLengthDlgIds {
  IDC_RADLEN_MATERIAL_NAME = 11441,
  IDC_RADLEN_MATERIAL = 11442,
  IDC_RADLEN_SCREENING = 11443,
  IDC_RADLEN_COMPACT = 11444,
  IDC_RADLEN_GROUP = 11445,
};

class TRadLengthDlg : public TDialog {
 public:
  explicit TRadLengthDlg(TWindow* parent, int resourceId = kRadLengthResource);

  void SetupWindow() override;
  // "Quit" (id 1) closes.
  void CmOk() override { CmCancel(); }

  // The material's name and both lengths [g/cm2] shown again.
  void Refresh();
  // "Material": the composition editor on the dialog's material, then Refresh.
  void CmMaterial();
  Compound& GetMaterial() { return material_; }

 private:
  Compound material_;
};
