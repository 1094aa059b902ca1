#pragma once
// The application's own resources by id: the frame's icons, the context-help and slit-gauge
// cursors, the tool bar glyphs and the picture of the progress window.

inline constexpr int kIconFrameLarge = 23011;
inline constexpr int kIconFrameSmall = 23012;
inline constexpr int kCursorContextHelp = 23005;
inline constexpr int kCursorSlitGauge = 13202;  // a pointing hand: a click opens the slits

// Registers them with TModule (once per process).
void RegisterAppResources();
// The glyphs and the progress window's picture (ToolbarGlyphs.cpp).
void RegisterToolbarGlyphs();
