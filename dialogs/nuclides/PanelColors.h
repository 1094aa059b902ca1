#pragma once
// The colours of the file dialogs of this folder: a grey background and dark violet static
// text on it; the other controls keep their own.

#include <optional>

#include "platform/owl/Dialog.h"

inline std::optional<TCtlColors> FileDialogPanelColors(TCtlColorKind kind) {
  constexpr TColor kBackground(195, 198, 198);
  constexpr TColor kStaticText(50, 0, 50);
  if (kind == CTLCOLOR_DLG) return TCtlColors{std::nullopt, kBackground};
  if (kind == CTLCOLOR_STATIC) return TCtlColors{kStaticText, kBackground};
  return std::nullopt;
}
