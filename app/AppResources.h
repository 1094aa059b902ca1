#pragma once
// The application's own resources by id: the frame's icons and the context-help cursor.

inline constexpr int kIconFrameLarge = 23011;
inline constexpr int kIconFrameSmall = 23012;
inline constexpr int kCursorContextHelp = 23005;

// Registers them with TModule (once per process).
void RegisterAppResources();
