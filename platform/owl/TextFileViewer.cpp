#include "platform/owl/TextFileViewer.h"

#include "platform/owl/Geometry.h"

namespace {

// Where a file viewed from a dialog opens (screen pixels): wide enough for ray-file lines.
const TRect kViewerFrame(40, 40, 40 + 760, 40 + 520);

}  // namespace

void ShowTextFileWindow(TWindow* parent, const std::string& path) {
  OpenTextFileWindow(parent, path, kViewerFrame);
}
