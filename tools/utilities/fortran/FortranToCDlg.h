#pragma once
// TFortranToCDlg ("Assistant to convert FORTRAN-files to C", command 19007 of the Utilities
// menu, modeless): a list of FORTRAN files, where their C files go (beside each file or into a
// chosen folder), and "Convert", which hands each file to the converter f2c and shows what it
// said: the C file written, or the file's errors with their lines. An existing C file is
// replaced only after a question. Without the converter the dialog says how to install it and
// converts nothing.

#include <filesystem>
#include <string>
#include <vector>

#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"
#include "tools/utilities/fortran/FortranToC.h"

class TListWindow;
class TMultiLineEdit;

inline constexpr int kCmFortranToC = 19007;

enum FortranToCDlgIds {
  IDC_F2C_FILES_GROUP = 19101,
  IDC_F2C_FILES = 19102,
  IDC_F2C_ADD = 19103,
  IDC_F2C_REMOVE = 19104,
  IDC_F2C_CLEAR = 19105,
  IDC_F2C_OUTPUT_GROUP = 19106,
  IDC_F2C_BESIDE = 19107,
  IDC_F2C_INTO_FOLDER = 19108,
  IDC_F2C_FOLDER = 19109,
  IDC_F2C_FOLDER_BROWSE = 19110,
  IDC_F2C_ANSI = 19111,
  IDC_F2C_CONVERTER = 19112,
  IDC_F2C_MESSAGES_GROUP = 19113,
  IDC_F2C_MESSAGES = 19114,
  IDC_F2C_CONVERT = win::IDOK,  // Enter converts too
  IDC_F2C_HELP = 9,
};

// What the dialog says when the converter is not installed.
extern const char* const kFortranConverterMissingText;

class TFortranToCDlg : public TDialog {
 public:
  // converter: the converter's program file; empty looks for f2c on PATH.
  explicit TFortranToCDlg(TWindow* parent, std::filesystem::path converter = {});

  void SetupWindow() override;
  // "Convert" and Enter; "Close" (Esc, the close box) closes.
  void CmOk() override { CmConvert(); }

  // "Add...": one more FORTRAN file (a file listed already is not listed twice).
  void CmAdd();
  // "Remove": the selected file leaves the list; "Clear": every file.
  void CmRemove();
  void CmClear();
  // "Browse...": the folder of the C files.
  void CmBrowseFolder();
  // "Convert": every listed file, the report in the messages; false when nothing was converted
  // because the settings are unusable (no converter, no file, a folder that does not exist).
  bool CmConvert();

  const std::vector<std::filesystem::path>& Files() const { return files_; }
  // Lists a file as "Add..." does.
  void AddFile(const std::filesystem::path& file);
  std::string MessagesText() const;
  const std::vector<FortranConversion>& LastConversions() const { return conversions_; }

 private:
  void UpdateControls();
  void ShowFiles();

  std::filesystem::path converter_;
  std::vector<std::filesystem::path> files_;
  std::vector<FortranConversion> conversions_;
  win::FileDialogData sourceData_;
  win::FileDialogData folderData_;
  TListWindow* list_ = nullptr;
  TMultiLineEdit* messages_ = nullptr;
};
