#pragma once
// The level scheme of the spherical shell model (harmonic oscillator with orbit-orbit and
// spin-orbit terms): the sublevels in filling order up to 184 nucleons, highest on top, with
// their places and the nucleon count up to each; the magic numbers are marked.

class TWindow;

// Opens the scheme modeless beside parent; the window is deleted when the user closes it.
void ShowShellScheme(TWindow* parent);
