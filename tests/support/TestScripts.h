#pragma once
// The owner of the scripts a test queues for a dialog's loop. The test main deletes it when a test
// ends, so a script the test never got to run (its dialog did not open) cannot fire in a later test.

#include <QObject>

inline QObject*& TestScriptOwner() {
  static QObject* owner = nullptr;
  if (!owner) owner = new QObject;
  return owner;
}

inline void DropUnrunTestScripts() {
  delete TestScriptOwner();
  TestScriptOwner() = nullptr;
}
