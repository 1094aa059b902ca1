/*
 * Handles what the curved and custom profile dialogs share: choosing, loading, saving, commenting,
 * erasing and handing over a thickness profile. Two profiles are held: workProfile is the one
 * being computed or viewed, and currentProfile is the one CmOk assigns to the wedge. The traits
 * select the profile type, mode names, file commands and file name slot, so the methods serve both
 * kinds. A derived dialog calls SetupProfileControls from its SetupWindow and raises ready
 * afterwards. File choices go through main window commands, which leave the name in the slot, from
 * which AttachedPath builds the path.
 */
#include "dialogs/blocks/wedge/ProfileDegraderDlg.h"

#include "dialogs/blocks/CellText.h"
#include "dialogs/blocks/wedge/ProfileWindows.h"
#include "dialogs/blocks/wedge/WedgePictures.h"
#include "documents/setup/FileVersion.h"
#include "documents/setup/SetupFolders.h"
#include "documents/startup/FileNameTable.h"
#include "documents/startup/ProfileFileChoice.h"
#include "physics/FormatText.h"
#include "physics/Globals.h"
#include "physics/Paths.h"
#include "platform/owl/MainWindowCommands.h"
#include "platform/win/FileReplacement.h"
#include "plot/dialogs/PlotDialogServices.h"
#include "separator/CurvedProfile.h"
#include "separator/WedgeEditCompanion.h"

namespace {

using K = TControlKind;

// Angle value meaning that none is known; UpdateSharedView shows a blank for it.
constexpr double kUnknown = -777.0;
constexpr const char* kCurrentProfileName = "Current profile";
constexpr const char* kTemporaryFile = "current_temp";

const TControlRow kProfileRows[] = {
    {IDC_PROFILE_GROUP, K::kGroupBox, "Profile", {0, 3, 0}},
    {-1, K::kStatic, "Choose mode", {IDC_PROFILE_GROUP, 0, 0}},
    {IDC_MODE_LIST, K::kComboBox, "", {IDC_PROFILE_GROUP, 0, 1, 1, 2}},
    {-1, K::kStatic, "X0 (mm)", {IDC_PROFILE_GROUP, 1, 0}},
    {IDC_X0, K::kEdit, "", {IDC_PROFILE_GROUP, 1, 1}, "0-9.", 16},
    {-1, K::kStatic, "L (mm)", {IDC_PROFILE_GROUP, 2, 0}},
    {IDC_LENGTH, K::kEdit, "", {IDC_PROFILE_GROUP, 2, 1}, "0-9.", 16},
    {IDC_CALCULATE, K::kGlyphButton, "Calculate", {IDC_PROFILE_GROUP, 5, 0}, nullptr, 0, kPictureWedgeAngle,
     kPictureWedgeAngleDisabled},
    {IDC_PLOT_PROFILE, K::kGlyphButton, "Plot", {IDC_PROFILE_GROUP, 5, 1}, nullptr, 0, kPicturePlotCurve,
     kPicturePlotCurveDisabled},
    {IDC_MAKE_CURRENT, K::kGlyphButton, "Make it as Current", {IDC_PROFILE_GROUP, 5, 2}, nullptr, 0,
     kPictureMakeCurrent, kPictureMakeCurrentDisabled},
    {IDC_RUN, K::kGlyphButton, "Run", {IDC_ANGLES_GROUP, 1, 5}, nullptr, 0, kPictureRun, kPictureRunDisabled},
    {-1, K::kStatic, "Current profile", {IDC_ANGLES_GROUP, 3, 2}},
    {IDC_CURRENT_ANGLE, K::kStatic, "", {IDC_ANGLES_GROUP, 3, 3}},
    {IDC_KEEP_GROUP, K::kGroupBox, "Method to keep the profile", {0, 3, 1}},
    {IDC_KEEP_INSIDE, K::kRadioButton, "Inside ORSO++ file", {IDC_KEEP_GROUP, 0, 0, 1, 2}},
    {IDC_LOAD_PROFILE, K::kGlyphButton, "Load profile from file", {IDC_KEEP_GROUP, 1, 0}, nullptr, 0,
     kPictureOpenFile, kPictureOpenFileDisabled},
    {IDC_SAVE_PROFILE, K::kGlyphButton, "Save current profile", {IDC_KEEP_GROUP, 1, 1}, nullptr, 0,
     kPictureSaveFile, kPictureSaveFileDisabled},
    {IDC_KEEP_ATTACHED, K::kRadioButton, "Attached profile file", {IDC_KEEP_GROUP, 2, 0}},
    {IDC_BROWSE, K::kGlyphButton, "Browse", {IDC_KEEP_GROUP, 2, 1}, nullptr, 0, kPictureOpenFile,
     kPictureOpenFileDisabled},
    {IDC_FILE_NAME, K::kStatic, "", {IDC_KEEP_GROUP, 3, 0, 1, 2}},
    {IDC_SHOW_PROFILE, K::kGlyphButton, " See current profile", {IDC_KEEP_GROUP, 4, 0}, nullptr, 0,
     kPictureShowText, kPictureShowTextDisabled},
    {IDC_COMMENTS, K::kGlyphButton, "Comments", {IDC_KEEP_GROUP, 4, 1}, nullptr, 0, kPictureShowText,
     kPictureShowTextDisabled},
    {IDC_ERASE_PROFILE, K::kGlyphButton, "Erase current profile", {IDC_KEEP_GROUP, 5, 0}, nullptr, 0,
     kPictureErase, kPictureEraseDisabled},
};

// The type made here must match the kind, as WedgeProfile and CmOk make the same distinction; any
// kind other than kProfileCurved gives a CustomShape.
std::unique_ptr<CurvedProfileBase> NewProfile(int kind) {
  if (kind == kProfileCurved) return std::make_unique<CurvedProfile>();
  return std::make_unique<CustomShape>();
}

}  // namespace

TProfileDegraderDlg::TProfileDegraderDlg(TWindow* parent, BLOCK_Wedge_Dlg& shape, int resourceId,
                                         const std::string& caption, const ProfileKindTraits& traits)
    : TCurvedBaseDlg(parent, shape, resourceId, caption), traits(traits) {
  CreateControls(this, kProfileRows);
  modeList = ControlById<TComboBox>(IDC_MODE_LIST);
  x0Edit = ControlById<TEdit>(IDC_X0);
  lengthEdit = ControlById<TEdit>(IDC_LENGTH);
  calculateButton = ControlById<TButton>(IDC_CALCULATE);
  plotProfileButton = ControlById<TButton>(IDC_PLOT_PROFILE);
  makeCurrentButton = ControlById<TButton>(IDC_MAKE_CURRENT);
  runButton = ControlById<TButton>(IDC_RUN);
  currentAngleText = ControlById<TStatic>(IDC_CURRENT_ANGLE);
  keepInside = ControlById<TRadioButton>(IDC_KEEP_INSIDE);
  keepAttached = ControlById<TRadioButton>(IDC_KEEP_ATTACHED);
  loadButton = ControlById<TButton>(IDC_LOAD_PROFILE);
  saveButton = ControlById<TButton>(IDC_SAVE_PROFILE);
  browseButton = ControlById<TButton>(IDC_BROWSE);
  fileName = ControlById<TStatic>(IDC_FILE_NAME);
  commentsButton = ControlById<TButton>(IDC_COMMENTS);
  showButton = ControlById<TButton>(IDC_SHOW_PROFILE);
  eraseButton = ControlById<TButton>(IDC_ERASE_PROFILE);

  // No scan runs on opening; the Run button stays visible as long as this state holds.
  scanState = kScanNotRequested;
  const CurvedProfileBase* own = WedgeProfile();
  currentProfile = NewProfile(traits.kind);
  workProfile = NewProfile(traits.kind);
  // The wedge's profile is copied into both objects, so the dialog can change them without
  // touching the wedge before OK. Without one, only the work profile is created, from X0 and L,
  // and the current profile stays as newly made.
  if (own != nullptr) {
    currentProfile->Assign(*own);
    workProfile->Assign(*own);
  } else {
    workProfile->Create(0, X0, L, true);
  }
  // The wedge keeps a separate storage flag for each kind of profile.
  keepInsideFile = traits.kind == kProfileCurved ? wedge->GetProfileReadInternal() : wedge->GetCustomReadInternal();

  SetChangeHandler(IDC_X0, [this] { ExtentEdited(false); });
  SetChangeHandler(IDC_LENGTH, [this] { ExtentEdited(true); });
  SetCommandHandler(IDC_MODE_LIST, [this] { ModeChanged(); });
  SetCommandHandler(IDC_RUN, [this] { CmRun(); });
  SetCommandHandler(IDC_LOAD_PROFILE, [this] { LoadProfile(); });
  SetCommandHandler(IDC_SAVE_PROFILE, [this] { SaveProfile(); });
  SetCommandHandler(IDC_SHOW_PROFILE, [this] { ShowProfile(); });
  SetCommandHandler(IDC_ERASE_PROFILE, [this] { EraseProfile(); });
  SetCommandHandler(IDC_KEEP_INSIDE, [this] { KeepMethodChanged(); });
  SetCommandHandler(IDC_KEEP_ATTACHED, [this] { KeepMethodChanged(); });
  SetCommandHandler(IDC_BROWSE, [this] { BrowseProfile(); });
  SetCommandHandler(IDC_COMMENTS, [this] { EditComments(); });
}

TProfileDegraderDlg::~TProfileDegraderDlg() = default;

// Returns the wedge's own profile of this kind, or null if it has none, which both the constructor
// and CmOk test for.
CurvedProfileBase* TProfileDegraderDlg::WedgeProfile() const {
  if (traits.kind == kProfileCurved) return wedge->GetCurvedProfile();
  return wedge->GetCustomShape();
}

// Modes 0 to 2 are named by the kind, and kCurrentProfileMode has a common name. Other values give
// an empty string, so the array is not read out of range.
const char* TProfileDegraderDlg::ModeName(int m) const {
  if (m >= 0 && m < 3) return traits.modeNames[static_cast<std::size_t>(m)];
  return m == kCurrentProfileMode ? kCurrentProfileName : "";
}

double TProfileDegraderDlg::WedgeThicknessMicron() const {
  return wedge->GetMaterial().GetThicknessInUnit(kMicronAlongBeam);
}

// Leaves the profile controls alone, because the derived dialog must first decide which mode to
// pass to SetupProfileControls.
void TProfileDegraderDlg::SetupWindow() { TCurvedBaseDlg::SetupWindow(); }

// Fills the mode list and picks the starting mode. An existing profile overrides wedgeMode: with
// wedgeMode 1 and data the mode becomes kCurrentProfileMode, without data it stays 1. The method
// returns with ready still false, so the caller has to raise it.
void TProfileDegraderDlg::SetupProfileControls(int wedgeMode) {
  ready = false;
  mode = wedgeMode;
  ShowExtent(false);
  modeList->ClearList();
  for (const char* name : traits.modeNames) modeList->AddString(name);
  // Must be set before AppendCurrentProfileMode, which adds its entry only when the count is 3.
  modeCount = 3;
  const std::string& ownName =
      traits.kind == kProfileCurved ? wedge->GetProfileFileName() : wedge->GetCustomFileName();
  SetFileNameText(traits.fileSlot, ownName.empty() ? kNoAttachedFile : ownName);
  if (currentProfile->HasData()) {
    mode = kCurrentProfileMode;
    TakeProfileValues();
    // The current profile mode without a profile, or a negative mode, has no entry in the list, so
    // the first mode is taken.
    AppendCurrentProfileMode();
  } else if (mode == kCurrentProfileMode || mode < 0) {
    mode = 0;
  }
  modeList->SetSelIndex(mode);
  keepInside->SetChecked(keepInsideFile);
  keepAttached->SetChecked(!keepInsideFile);
}

// The fourth entry exists only while there is a current profile. The count check makes repeated
// calls harmless, as loading and making current may both ask for it.
void TProfileDegraderDlg::AppendCurrentProfileMode() {
  if (modeCount != 3) return;
  modeCount = 4;
  modeList->AddString(kCurrentProfileName);
}

void TProfileDegraderDlg::TakeProfileValues() {
  // The present wedge thickness goes in before the values are read, so that whatever the profile
  // derives from it matches the wedge.
  workProfile->SetThickness(WedgeThicknessMicron());
  X0 = workProfile->GetX0();
  L = workProfile->GetLength();
  e0 = workProfile->GetReferenceThickness();
  h = workProfile->GetMaxHeight();
  currentAngle = workProfile->GetSlopeAngle();
}

// Writing the edits would otherwise run ExtentEdited and mark the profile as changed. The former
// value of ready is restored, so the method can also be used during set-up.
void TProfileDegraderDlg::ShowExtent(bool readOnly) {
  const bool wasReady = ready;
  ready = false;
  x0Edit->SetText(CellNumber("%.4f", X0));
  lengthEdit->SetText(CellNumber("%.4f", L));
  x0Edit->SetReadOnly(readOnly);
  lengthEdit->SetReadOnly(readOnly);
  ready = wasReady;
}

// The argument tells which edit changed: true for L, false for X0. Either way the computed profile
// no longer fits, so dirty is set before the view is refreshed.
void TProfileDegraderDlg::ExtentEdited(bool length) {
  if (!ready) return;
  const double value = CellDouble((length ? lengthEdit : x0Edit)->GetText());
  (length ? L : X0) = value;
  dirty = true;
  UpdateView();
}

void TProfileDegraderDlg::ModeChanged() {
  if (!ready) return;
  mode = modeList->GetSelIndex();
  // Returning to the current profile replaces the work copy, so a computed shape that was not made
  // current is lost.
  if (mode == kCurrentProfileMode) workProfile->Assign(*currentProfile);
  dirty = true;
  UpdateView();
}

// Load and Save serve a profile kept inside the set-up, Browse an attached one, so keepInsideFile
// enables one group and disables the other. Save also needs an existing profile, and the angle
// plot needs a finished scan.
void TProfileDegraderDlg::UpdateSharedView() {
  const bool current = currentProfile->HasData();
  for (TButton* b : {showButton, eraseButton, commentsButton}) b->EnableWindow(current);
  loadButton->EnableWindow(keepInsideFile);
  saveButton->EnableWindow(current && keepInsideFile);
  browseButton->EnableWindow(!keepInsideFile);
  runButton->Show(scanState == kScanNotRequested);
  plotButton->EnableWindow(scanState == kScanDone);
  currentAngleText->SetText(currentAngle == kUnknown ? " " : CellNumber("%.4f", currentAngle));
  if (keepInsideFile) {
    fileName->SetText(current ? "= internal profile =" : "no current profile!");
  } else {
    fileName->SetText(FileTitle(FileNameText(traits.fileSlot), true));
  }
}

// Returns an empty string when no file is attached; otherwise the name from the slot is completed
// with the degrader folder.
std::string TProfileDegraderDlg::AttachedPath() const {
  std::string name = FileNameText(traits.fileSlot);
  if (name.empty() || name == kNoAttachedFile) return {};
  AppendPath(name, DegraderFolder());
  return name;
}

// The flag is lowered first because it may still be raised from an earlier choice. The command
// then has to raise it and fill the slot before it returns; a cancelled choice or an empty name
// gives false.
bool TProfileDegraderDlg::AskFileName(int command) const {
  *traits.fileChosen = false;
  SendMainWindowCommand(command);
  return *traits.fileChosen && !FileNameText(traits.fileSlot).empty();
}

// The return value says whether a file was chosen, not whether it could be read: a read error that
// erases the profile still returns true. BrowseProfile relies on this.
bool TProfileDegraderDlg::LoadProfile() {
  if (!AskFileName(traits.openCommand)) {
    UpdateView();
    return false;
  }
  const int result = currentProfile->LoadFile(GetHandle(), AttachedPath(), nullptr);
  if (result > 0) {
    currentProfile->SetThickness(WedgeThicknessMicron());
    // The work copy has to be replaced first, since TakeProfileValues reads its values from there.
    workProfile->Assign(*currentProfile);
    TakeProfileValues();
    AppendCurrentProfileMode();
    // The entry must be in the list before it can be selected; ModeChanged then reads the mode
    // back from the list.
    modeList->SetSelIndex(kCurrentProfileMode);
    ModeChanged();
  } else if (result < kProfileNotProfileFile) {
    MessageBox(FormatText("Error = %d", result), "The profile file could not be read",
               win::MB_OK | win::MB_ICONSTOP);
    EraseProfile();
  }
  UpdateView();
  return true;
}

void TProfileDegraderDlg::SaveProfile() {
  if (!AskFileName(traits.saveCommand)) return;
  // Remembered so that a later comment edit can write to this same path without asking.
  pathChosenForSaving = AttachedPath();
  currentProfile->SaveFile(GetHandle(), pathChosenForSaving, nullptr);
}

// Displays the profile by writing it to a scratch file in the degrader folder and opening that
// text; nothing opens if the writing fails.
void TProfileDegraderDlg::ShowProfile() {
  std::string path = kTemporaryFile;
  AppendPath(path, DegraderFolder());
  // The program's own scratch file: a link planted at its name is replaced, not written through.
  if (currentProfile->SaveFile(GetHandle(), path, nullptr, win::LinkAtName::kReplaced) != kProfileLoaded) return;
  OpenTextFileLinesWindow(this, path);
}

void TProfileDegraderDlg::EraseProfile() {
  currentProfile->Clear();
  // Clearing the slot makes CmOk store an empty file name. A profile kept inside does not use the
  // slot, so its name is left alone.
  if (!keepInsideFile) SetFileNameText(traits.fileSlot, kNoAttachedFile);
  if (modeCount == 4) {
    // Lowering the count lets AppendCurrentProfileMode add the entry again later. If the removed
    // entry was the chosen one, mode 0 takes its place.
    modeCount = 3;
    modeList->DeleteString(kCurrentProfileMode);
    if (mode == kCurrentProfileMode) mode = 0;
    modeList->SetSelIndex(mode);
    ModeChanged();
  } else {
    UpdateView();
  }
}

void TProfileDegraderDlg::BrowseProfile() {
  // Without a chosen file there is nothing to attach, so the current profile is erased as well.
  if (!LoadProfile()) EraseProfile();
}

void TProfileDegraderDlg::KeepMethodChanged() {
  if (!ready) return;
  const bool inside = keepInside->IsChecked();
  // A click on the method already in use changes nothing (and erases nothing).
  if (inside == keepInsideFile) return;
  // Set before the calls below, because EraseProfile and the view decide by it which storage
  // method applies.
  keepInsideFile = inside;
  if (inside) {
    // Changing to inside storage starts without a profile; changing to an attached file asks for
    // one at once.
    EraseProfile();
  } else {
    BrowseProfile();
  }
  UpdateView();
}

// The user edits a copy of the line, so cancelling leaves the profile's comment as it was. For an
// attached profile the file is rewritten too, or it would differ from the profile held here.
void TProfileDegraderDlg::EditComments() {
  const std::string* comment = currentProfile->GetComment(CurvedProfileBase::kEditableComment);
  if (comment == nullptr) return;
  std::string line = *comment;
  if (!::EditComments(this, line)) return;
  currentProfile->SetComment(CurvedProfileBase::kEditableComment, line.c_str());
  if (!keepInsideFile) SaveCommentsToAttachedFile();
}

void TProfileDegraderDlg::SaveCommentsToAttachedFile() {
  const std::string path = AttachedPath();
  if (path.empty()) return;
  // A path picked for saving in this dialog was already the user's choice, so it is written
  // directly.
  if (path == pathChosenForSaving) {
    currentProfile->SaveFile(GetHandle(), path, nullptr);
    return;
  }
  // The name came from the set-up document (or an open dialog): it chooses no other file to be
  // written. A link at the name is replaced; outside the degrader folder only the user decides.
  if (!LiesInFolder(path, DegraderFolder())) {
    const std::string question = "The profile file\n" + path + "\nlies outside the folder of the profiles\n" +
                                 DegraderFolder() + "\n\nWrite the edited comments into it?";
    // The second button, No, is the default, so pressing Enter leaves the file unchanged.
    if (MessageBox(question, "Comments", win::MB_YESNO | win::MB_ICONQUESTION | win::MB_DEFBUTTON2) != win::IDYES)
      return;
  }
  currentProfile->SaveFile(GetHandle(), path, nullptr, win::LinkAtName::kReplaced);
}

// Gathers the texts and numbers for a plot or for the profile's comments. The plot names the block
// found by FindSettingBlock, or "NULL"; the comments name the one stored in the wedge, or nothing.
ProfileDescription TProfileDegraderDlg::Describe(double angle, bool forPlot) const {
  ProfileDescription d;
  // The qualified call uses BLOCK's own GetName, whatever a derived class may define.
  d.wedgeName = wedge->BLOCK::GetName();
  d.fragmentName = SettingFragment.GetName(forPlot ? 10 : 1);
  d.thicknessText = ThicknessText();
  d.modeName = ModeName(mode);
  const BLOCK* setting = forPlot ? FindSettingBlock() : wedge->GetCalculateForBlock();
  d.settingBlockName = setting != nullptr ? setting->GetName() : (forPlot ? "NULL" : "");
  d.energyBefore = shape.GetEnergyBefore();
  d.dispersion = shape.GetDispersion();
  d.angle = angle;
  return d;
}

ProfileWindow TProfileDegraderDlg::Window() const {
  return {X0, L, shape.GetLowerBound(), shape.GetUpperBound()};
}

// Copies the work profile into the current one and, for attached storage, also saves it to a file
// the user picks. It returns false when no file is picked; currentProfile is then unchanged, and
// the caller must keep its mode.
bool TProfileDegraderDlg::MakeWorkProfileCurrent(const ProfileDescription& description, double height,
                                                 double thinnest) {
  // The comments are written into the work profile before it is copied, so the current profile and
  // the saved file both carry them.
  WriteProfileComments(*workProfile, kSetupVersionLine, ProfileTimeNow(), description, X0, L, height, thinnest);
  if (keepInsideFile) {
    currentProfile->Assign(*workProfile);
  } else {
    if (!AskFileName(traits.saveCommand)) return false;
    const std::string path = AttachedPath();
    pathChosenForSaving = path;
    currentProfile->Assign(*workProfile);
    currentProfile->SaveFile(GetHandle(), path, nullptr);
    std::string relative = path;
    // The slot keeps the name without the degrader folder, which AttachedPath puts back when the
    // path is needed.
    RemovePathPrefix(relative, DegraderFolder());
    SetFileNameText(traits.fileSlot, relative);
  }
  AppendCurrentProfileMode();
  return true;
}

// Until this point the wedge's own profile object has not been changed by this class. An empty
// current profile removes the wedge's, and otherwise its contents are copied over.
void TProfileDegraderDlg::CmOk() {
  if (!currentProfile->HasData()) {
    if (traits.kind == kProfileCurved) {
      wedge->SetCurvedProfile(nullptr);
    } else {
      wedge->SetCustomShape(nullptr);
    }
  } else {
    // A wedge without a profile of this kind first receives a new object, which it then owns;
    // WedgeProfile would otherwise return null for the assignment below.
    if (WedgeProfile() == nullptr) {
      if (traits.kind == kProfileCurved) {
        wedge->SetCurvedProfile(std::make_unique<CurvedProfile>());
      } else {
        wedge->SetCustomShape(std::make_unique<CustomShape>());
      }
    }
    WedgeProfile()->Assign(*currentProfile);
  }
  // Stays empty for inside storage, so no old file name remains in the wedge.
  std::string name;
  if (!keepInsideFile) {
    name = FileNameText(traits.fileSlot);
    if (name == kNoAttachedFile) name.clear();
    RemovePathPrefix(name, DegraderFolder());
  }
  if (traits.kind == kProfileCurved) {
    wedge->SetProfileReadInternal(keepInsideFile ? 1 : 0);
    wedge->SetCurvedFileName(name.c_str());
  } else {
    wedge->SetCustomReadInternal(keepInsideFile ? 1 : 0);
    wedge->SetCustomFileName(name.c_str());
  }
  // Called last, when the profile, storage flag and file name are already in the wedge.
  TCurvedBaseDlg::CmOk();
}
