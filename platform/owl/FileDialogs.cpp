#include "platform/owl/FileDialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QStringList>

#include "platform/owl/DialogBody.h"
#include "platform/owl/GuiServices.h"
#include "platform/owl/SharedStandardIcons.h"
#include "platform/win/MessageBox.h"

int TFileOpenDialog::Execute() {
  return win::ChooseFileToOpen(Owner(), data_, title_) ? win::IDOK : win::IDCANCEL;
}

int TFileSaveDialog::Execute() {
  return win::ChooseFileToSave(Owner(), data_, title_) ? win::IDOK : win::IDCANCEL;
}

std::string QtNameFilters(const std::string& filter) {
  std::string names;
  for (const win::FileFilter& pair : win::SplitFileFilter(filter)) {
    std::string patterns = pair.patterns;
    for (char& c : patterns)
      if (c == ';') c = ' ';
    std::string name = pair.description;
    // Qt reads the patterns from the parentheses that end the name.
    if (name.empty() || name.back() != ')') name += " (" + patterns + ")";
    if (!names.empty()) names += ";;";
    names += name;
  }
  return names;
}

namespace {

// Qt's file dialog, where a typed name of a folder goes into that folder. Qt reads such a name,
// unless it is a folder of the program's working folder, as that of a file and adds the default
// extension ("examples" becomes "examples.zad", "examples/" ".zad"): a file to open is then not
// found, and a file to save would be written under the folder's name.
class ProgramFileDialog final : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

 protected:
  void accept() override {
    if (!TookTypedFolder()) QFileDialog::accept();
  }

 private:
  // A typed folder, relative to the folder shown or absolute, is entered; a typed name in a
  // folder that does not exist is told. True when the name was taken so.
  bool TookTypedFolder() {
    auto* nameEdit = findChild<QLineEdit*>("fileNameEdit");
    if (!nameEdit || nameEdit->text().isEmpty() || nameEdit->text().contains('"')) return false;
    const QString path = QDir(directory()).absoluteFilePath(WithHomeFolder(nameEdit->text()));
    const QFileInfo typed(path);
    if (typed.isDir()) {
      setDirectory(QDir::cleanPath(path));
      nameEdit->clear();
      if (QCompleter* completer = nameEdit->completer()) completer->popup()->hide();  // the old folder's names
      return true;
    }
    const QString folder = path.endsWith('/') ? path : typed.absolutePath();
    if (QFileInfo(folder).isDir()) return false;
    win::MessageBox(this, "The folder\n" + QDir::cleanPath(folder).toStdString() + "\ndoes not exist.",
                    windowTitle().toStdString(), win::MB_OK | win::MB_ICONWARNING);
    return true;
  }

  // "~" at the start of a typed name stands for the home folder, as in a shell.
  static QString WithHomeFolder(const QString& name) {
    if (name == "~" || name.startsWith("~/")) return QDir::homePath() + name.mid(1);
    return name;
  }
};

// Qt's dialog opens at a size of its own, on a scaled screen taller than a laptop's: its lowest
// row (the file types, Cancel) would lie below the screen.
void FitToScreen(QFileDialog& dialog) { dialog.resize(dialog.sizeHint().boundedTo(RoomForWindow(dialog))); }

win::ChosenFile ShowQtFolderDialog(const win::FileChoiceRequest& request) {
  const win::FileDialogData& data = *request.data;
  QFileDialog dialog(static_cast<QWidget*>(request.owner), QString::fromStdString(request.title),
                     QString::fromStdString(data.initialFolder));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  ShareHeadingIcon(dialog);
  FitToScreen(dialog);
  if (RunStandardDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().front().toStdString()};
}

win::ChosenFile ShowQtFileDialog(const win::FileChoiceRequest& request) {
  if (request.kind == win::FileChoiceKind::Folder) return ShowQtFolderDialog(request);
  const win::FileDialogData& data = *request.data;
  const bool save = request.kind == win::FileChoiceKind::Save;
  ProgramFileDialog dialog(static_cast<QWidget*>(request.owner), QString::fromStdString(request.title),
                           QString::fromStdString(data.initialFolder),
                           QString::fromStdString(QtNameFilters(data.filter)));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (!(data.flags & win::OFN_OVERWRITEPROMPT)) dialog.setOption(QFileDialog::DontConfirmOverwrite);
  ShareHeadingIcon(dialog);
  const QStringList filters = dialog.nameFilters();
  // A name typed without an extension gets the one of the file type chosen at the moment.
  const auto suffixFor = [&data](int filterIndex) {
    return QString::fromStdString(win::SaveExtension(data, filterIndex));
  };
  dialog.setDefaultSuffix(suffixFor(data.filterIndex));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
    dialog.setDefaultSuffix(suffixFor(static_cast<int>(filters.indexOf(filter)) + 1));
  });
  if (data.filterIndex >= 1 && data.filterIndex <= filters.size())
    dialog.selectNameFilter(filters[data.filterIndex - 1]);
  if (!data.fileName.empty()) dialog.selectFile(QString::fromStdString(data.fileName));
  FitToScreen(dialog);
  if (RunStandardDialog(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().front().toStdString(),
          static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace

void InstallQtFileDialogs() { win::SetFileChoiceHandler(ShowQtFileDialog); }
