#pragma once
// Collects the warnings Qt gives while it lives (warnings, criticals), so a test can require
// that a scenario runs without any. The offscreen platform's notes that it cannot do a window
// request ("This plugin does not support raise()", on every dialog shown) say nothing about the
// program and are left out.

#include <QString>
#include <QtGlobal>
#include <string>
#include <vector>

class QtWarnings {
 public:
  QtWarnings() {
    Seen().clear();
    previous_ = qInstallMessageHandler(&Collect);
  }
  ~QtWarnings() { qInstallMessageHandler(previous_); }
  QtWarnings(const QtWarnings&) = delete;
  QtWarnings& operator=(const QtWarnings&) = delete;

  const std::vector<std::string>& Texts() const { return Seen(); }

 private:
  static std::vector<std::string>& Seen() {
    static std::vector<std::string> seen;
    return seen;
  }
  static void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    if (text.startsWith("This plugin does not support")) return;
    Seen().push_back(text.toStdString());
  }

  QtMessageHandler previous_;
};
