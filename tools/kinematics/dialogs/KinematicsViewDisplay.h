#pragma once
// Shows what the kinematics calculation asks of a window (texts, captions, shown, enabled,
// writable and checked controls) on the dialog's controls of those ids.

class TDialog;
struct KinematicsView;

void ShowKinematicsView(TDialog& dialog, const KinematicsView& view);
