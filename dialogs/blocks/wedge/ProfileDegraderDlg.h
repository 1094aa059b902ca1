#pragma once
// TProfileDegraderDlg: what the curved-profile and the custom-shape degrader dialogs share on
// top of the wedge-profile base: the mode list, the profile's extent X0 and L, the work profile
// being computed and the current profile that OK gives the wedge, and how the current profile is
// kept: inside the set-up document, or in a profile file of its own in the "degrader" folder
// (loaded, saved, shown, erased, browsed for and commented here). File names come from the main
// window's open and save commands of the profile kind.

#include <array>
#include <memory>
#include <string>

#include "dialogs/blocks/wedge/CurvedBaseDlg.h"
#include "transport/wedge/ProfileDesign.h"
#include "transport/wedge/ProfilePlots.h"

class CurvedProfileBase;

inline constexpr int kCurrentProfileMode = 3;

enum ProfileDegraderIds {
  IDC_MODE_LIST = 16560,
  IDC_X0,
  IDC_LENGTH,
  IDC_CALCULATE,
  IDC_PLOT_PROFILE,
  IDC_MAKE_CURRENT,
  IDC_RUN,
  IDC_CURRENT_ANGLE,
  IDC_KEEP_GROUP,
  IDC_KEEP_INSIDE,
  IDC_KEEP_ATTACHED,
  IDC_LOAD_PROFILE,
  IDC_SAVE_PROFILE,
  IDC_BROWSE,
  IDC_FILE_NAME,
  IDC_COMMENTS,
  IDC_SHOW_PROFILE,
  IDC_ERASE_PROFILE,
  IDC_PROFILE_GROUP,
};

// What differs between the two kinds of profile.
struct ProfileKindTraits {
  int kind;          // kProfileCurved or kProfileCustom
  int openCommand;   // main-window command that asks for a file to open
  int saveCommand;   // ... to save
  int fileSlot;      // file-name table slot of the current file
  bool* fileChosen;  // set by the commands when the user chose a file
  std::array<const char*, 3> modeNames;
};

class TProfileDegraderDlg : public TCurvedBaseDlg {
 public:
  ~TProfileDegraderDlg() override;

  void SetupWindow() override;
  void CmOk() override;

  void ModeChanged();
  // Asks for a file and reads it into the current profile; false when no file was chosen.
  bool LoadProfile();
  void SaveProfile();
  void ShowProfile();
  virtual void EraseProfile();
  void BrowseProfile();
  void KeepMethodChanged();
  // Edits the current profile's comment line; an attached file gets it too (as
  // SaveCommentsToAttachedFile allows).
  void EditComments();

  int GetMode() const { return mode; }
  CurvedProfileBase& GetCurrentProfile() const { return *currentProfile; }
  CurvedProfileBase& GetWorkProfile() const { return *workProfile; }
  double GetCurrentAngle() const { return currentAngle; }

  TComboBox* modeList;
  TEdit* x0Edit;
  TEdit* lengthEdit;
  TButton* calculateButton;
  TButton* plotProfileButton;
  TButton* makeCurrentButton;
  TButton* runButton;
  TStatic* currentAngleText;
  TRadioButton* keepInside;
  TRadioButton* keepAttached;
  TButton* loadButton;
  TButton* saveButton;
  TButton* browseButton;
  TStatic* fileName;
  TButton* commentsButton;
  TButton* showButton;
  TButton* eraseButton;

 protected:
  TProfileDegraderDlg(TWindow* parent, BLOCK_Wedge_Dlg& shape, int resourceId, const std::string& caption,
                      const ProfileKindTraits& traits);

  const char* ModeName(int mode) const override;
  // The wedge's profile of this kind (null when it has none) and its stored settings.
  CurvedProfileBase* WedgeProfile() const;
  // The wedge's mode (2 becomes 0 where the kind has no user-defined angle), 3 only with a
  // current profile; the lists and fields from the wedge.
  void SetupProfileControls(int wedgeMode);
  // X0, L, e0, h and the angle of the work profile scaled to the wedge.
  virtual void TakeProfileValues();
  // The comment lines of the work profile, then it becomes the current profile, kept inside or
  // saved under a file name asked for; "Current profile" joins the list. False when no file was
  // chosen (nothing changed beyond the comment lines).
  bool MakeWorkProfileCurrent(const ProfileDescription& description, double h, double e0);
  // What the comment lines and plot headers say; plot headers name the fragment in the raised
  // form and a missing setting block "NULL".
  ProfileDescription Describe(double angle, bool forPlot) const;
  ProfileWindow Window() const;
  // Buttons that only depend on the current profile and the keeping method; the file field;
  // "Run" and the scan plot button by the scan state; the current angle.
  void UpdateSharedView();
  // X0 and L shown; read-only in the current-profile mode.
  void ShowExtent(bool readOnly);
  double WedgeThicknessMicron() const;

  ProfileKindTraits traits;
  int mode = 0;
  int modeCount = 3;
  double X0 = 150.0;  // [mm]
  double L = 300.0;
  double h = 50.0;
  double e0 = 0.0;              // [micron]
  double currentAngle = -777.0;  // [mrad]
  std::unique_ptr<CurvedProfileBase> currentProfile;
  std::unique_ptr<CurvedProfileBase> workProfile;

 private:
  void ExtentEdited(bool length);
  // The file-name slot's name under the "degrader" folder; empty without an attached file.
  std::string AttachedPath() const;
  bool AskFileName(int command) const;
  void AppendCurrentProfileMode();
  // Writes the current profile to the attached file after a comment edit: as it stands when the
  // user chose that file in the save dialog; otherwise (a name the document gave) replacing a
  // link at the name rather than writing through it, and outside the "degrader" folder only when
  // the user agrees.
  void SaveCommentsToAttachedFile();

  // The file the user chose last in the save dialog here, as a path; empty before.
  std::string pathChosenForSaving;
};
