#pragma once
// The colours of the Monte Carlo file dialogs (isotope list, input rays) and of the CATCHER
// utility: dark purple texts and a grey dialog background.

#include <optional>

#include "platform/owl/Dialog.h"

inline std::optional<TCtlColors> MonteCarloDialogColours(TCtlColorKind kind) {
  const TColor background(195, 198, 198);
  switch (kind) {
    case CTLCOLOR_DLG: return TCtlColors{std::nullopt, background};
    case CTLCOLOR_STATIC: return TCtlColors{TColor(50, 0, 50), background};
    default: return std::nullopt;
  }
}
