#include "documents/setup/CrossSectionListSave.h"

#include "models/CSfile.h"
#include "models/CrossSectionsFolder.h"
#include "platform/win/MessageBox.h"

bool IsNameInsideCrossSectionsFolder(const std::string& name) {
  const std::string relative = CrossSectionsFilePath(name, false);
  if (relative.empty() || relative.front() == '/' || relative.front() == '\\') return false;
  if (relative.find(':') != std::string::npos) return false;  // a drive or a device
  std::size_t start = 0;
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", start);
    if (end == std::string::npos) end = relative.size();
    if (relative.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
}

void SaveCrossSectionListBeforeDocument(CSfile& list) {
  if (list.AttachedInside) return;
  const std::string name = list.GetFileName().value_or("");
  // A list without a file of its own has nowhere else to go.
  if (name.empty()) {
    list.AttachedInside = 1;
    return;
  }
  if (!IsNameInsideCrossSectionsFolder(name)) {
    win::MessageBox(nullptr,
                    "The cross-section list file \"" + name +
                        "\" lies outside the \"CrossSections\" folder.\n"
                        "The list is stored inside the document instead.",
                    "Warning!", win::MB_OK | win::MB_ICONWARNING);
    list.AttachedInside = 1;
    return;
  }
  if (list.Write() != 1) list.AttachedInside = 1;
}
