#include "app/ModelDialogServices.h"

#include "app/CommandWindows.h"
#include "app/CommentsDlg.h"

CSfileDlgServices ApplicationCSfileServices() {
  return {[](TWindow* parent, const std::string& path) { OpenListWindowOnFile(parent, path, TRect(60, 60, 700, 560)); },
          [](TWindow* parent, std::string& comment) { return TCommentsDlg(parent, comment).Execute() == win::IDOK; }};
}
