#pragma once
// The reaction-selection mask: which mechanisms (0 to 8) the transmission, rate, plot and
// Monte Carlo commands compute. The mask word is MechanismOptions.reactionSelection (bit m for
// mechanism m, never stored in a file); beside it one saved copy. Mechanisms 4, 5 and 6 are
// the three excitation regions of abrasion-fission and count as one reaction.

#include <cstdint>

// Mechanism m is in the selection.
bool IsReactionSelected(int mechanism);
void SelectReaction(int mechanism);
void DeselectReaction(int mechanism);
// The mask becomes the main mechanism (MechanismOptions.reaction) alone.
void SelectMainReactionOnly();
// The main mechanism alone when its bit is clear; otherwise the mask stays.
void EnsureMainReactionSelected();
// Any of the abrasion-fission regions (bits 4 to 6) is selected.
bool IsAbrasionFissionSelected();
// The selected reactions, the abrasion-fission regions counted once: 0 to 7.
int CountSelectedReactions();
void SaveReactionSelection();
void RestoreReactionSelection();

// The abrasion-fission region (0 low, 1 middle, 2 high) that the one "Abrasion-Fission" choice
// of the production-mechanism dialog stands for; it outlives the dialog.
extern int AbrasionFissionRegion;
// Set while the production-mechanism dialog is open: the setup panel then keeps the mechanism
// it showed, since the dialog writes every click into the settings.
extern bool MechanismDialogOpen;

// Called when another user database file has been named; a hook for the database views.
int UserDatabaseChanged(int value);

// The saved copy, the region and the open flag as in a fresh start (the mask itself belongs
// to MechanismOptions).
void ResetReactionSelectionState();
