#include "platform/owl/FileDialogs.h"

#include <QFileDialog>
#include <QStringList>

#include "platform/owl/SharedStandardIcons.h"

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

win::ChosenFile ShowQtFolderDialog(const win::FileChoiceRequest& request) {
  const win::FileDialogData& data = *request.data;
  QFileDialog dialog(static_cast<QWidget*>(request.owner), QString::fromStdString(request.title),
                     QString::fromStdString(data.initialFolder));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  ShareHeadingIcon(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().front().toStdString()};
}

win::ChosenFile ShowQtFileDialog(const win::FileChoiceRequest& request) {
  if (request.kind == win::FileChoiceKind::Folder) return ShowQtFolderDialog(request);
  const win::FileDialogData& data = *request.data;
  const bool save = request.kind == win::FileChoiceKind::Save;
  QFileDialog dialog(static_cast<QWidget*>(request.owner), QString::fromStdString(request.title),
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
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return {dialog.selectedFiles().front().toStdString(),
          static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}

}  // namespace

void InstallQtFileDialogs() { win::SetFileChoiceHandler(ShowQtFileDialog); }
