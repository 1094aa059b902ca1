// The start of the application from the build's installation into a fresh user folder, up to
// the shown and usable main window with the default option file and configuration loaded (the
// frame on the screen, the start-up finished in the first turn of the event loop), and its
// close. Runs on Qt's offscreen platform when there is no display.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QElapsedTimer>
#include <filesystem>
#include <string>

#include "app/App.h"
#include "documents/startup/FileNameTable.h"
#include "platform/win/MessageBox.h"

namespace {

void BM_StartToUsableMainWindow(benchmark::State& state) {
  if (!getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string home = (std::filesystem::temp_directory_path() / "orso-bench-XXXXXX").string();
  if (!mkdtemp(home.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  setenv("HOME", home.c_str(), 1);
  int messages = 0;
  for (auto _ : state) {
    QElapsedTimer clock;
    clock.start();
    int argc = 1;
    char program[] = "orso";
    char* argv[] = {program, nullptr};
    TApp app(argc, argv);
    RecordCommandLine(argc, argv);
    win::SetMessageBoxHandler([&messages](const win::MessageRequest&) {
      ++messages;
      return win::IDOK;
    });
    app.InitMainWindow();
    TFrameWindow* frame = app.GetMainWindow();
    if (!frame || !frame->Create()) {
      state.SkipWithError("the start-up failed");
      break;
    }
    frame->Show();
    QApplication::processEvents();  // the rest of the start-up, after the window is shown
    state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
    // The close (the program INI file written, the model torn down) is not measured.
  }
  state.counters["messages"] = messages;
  std::filesystem::remove_all(home);
}
BENCHMARK(BM_StartToUsableMainWindow)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace
