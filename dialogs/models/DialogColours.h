#pragma once
// The colours of the reaction-model dialogs with a tinted background: the dialog and its static
// texts on the background brush, static texts in dark red, buttons, check boxes and group boxes
// transparent, the other controls in their default colours.

#include <optional>

#include "platform/owl/Dialog.h"

inline std::optional<TCtlColors> TintedDialogColours(TCtlColorKind kind, TColor background) {
  switch (kind) {
    case CTLCOLOR_DLG: return TCtlColors{std::nullopt, background};
    case CTLCOLOR_STATIC: return TCtlColors{TColor(40, 0, 0), background};
    case CTLCOLOR_BTN: return TCtlColors{};
    default: return std::nullopt;
  }
}
