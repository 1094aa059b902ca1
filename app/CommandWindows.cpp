#include "app/CommandWindows.h"

#include <QWidget>
#include <algorithm>

#include "app/ListWindows.h"

void OpenListWindowOnFile(TWindow* parent, const std::string& path, const TRect& frame) {
  auto* window = new TListWin(parent, path, true);
  window->MoveWindow(frame.left, frame.top, frame.Width(), frame.Height());
  window->SetDeleteOnClose(true);
  window->Show();
}

namespace {

// Shows a new text window with its caption and lines; it is deleted when the user closes it.
template <class ListWindow>
void ShowLinesIn(ListWindow* window, const std::string& caption, const std::vector<std::string>& lines) {
  window->SetDeleteOnClose(true);
  window->Create();
  window->SetCaption(caption);
  for (const std::string& line : lines) window->AddLine(line);
  window->UpdateExtent();
  window->Show();
}

}  // namespace

void OpenListWindowOnLines(TWindow* parent, const std::string& caption, const std::vector<std::string>& lines,
                           bool maximised) {
  auto* window = new TListWin(parent, "", false);
  ShowLinesIn(window, caption, lines);
  if (maximised) window->GetWidget()->showMaximized();
}

void OpenListShowWindowOnLines(TWindow* parent, const std::string& caption,
                               const std::vector<std::string>& lines) {
  ShowLinesIn(new TListShowWindow(parent, std::max(60, static_cast<int>(lines.size())), 1), caption, lines);
}
