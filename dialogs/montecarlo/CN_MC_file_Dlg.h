#pragma once
// TCN_MC_file_Dlg ("Rays generator", resource 1058): the settings of the rays a Monte Carlo run
// writes into the output ray file: the fields and their order, the locations (blocks) they are
// taken at, the number of rays, separator, header, event numbers, output mode, passed or all
// rays, spatial unit, the two plotted quantities and the output file. "Run" stores them and
// lets the Monte Carlo dialog start the run.

#include <array>
#include <string>
#include <vector>

#include "montecarlo/MonteCarloRecords.h"
#include "platform/owl/Dialog.h"
#include "platform/win/FileChoice.h"

inline constexpr int kRaysGeneratorResource = 1058;

enum CN_MC_file_DlgIds {
  IDC_RAYS_FRAGMENT = 7257,
  IDC_RAYS_GATE = 7253,
  IDC_RAYS_GATE_QUANTITY = 7254,
  IDC_RAYS_X_AXIS = 8325,
  IDC_RAYS_Y_AXIS = 8326,
  IDC_RAYS_BLOCK = 8103,
  IDC_RAYS_FILE = 7259,
  IDC_RAYS_LOCATIONS = 17346,
  IDC_RAYS_LOCATION0 = 17331,  // .. 17340
  IDC_RAYS_FIELDS = 7251,
  IDC_RAYS_FIELD0 = 7231,  // .. 7245
  IDC_RAYS_COUNT = 7258,
  IDC_RAYS_SEPARATOR = 7252,
  IDC_RAYS_HEADER = 7260,
  IDC_RAYS_NUMBERING = 7180,
  IDC_RAYS_MODE_GROUP = 7186,
  IDC_RAYS_MODE0 = 7190,  // .. 7193
  IDC_RAYS_PASSED_GROUP = 9136,
  IDC_RAYS_PASSED = 9137,
  IDC_RAYS_ALL = 9138,
  IDC_RAYS_UNIT_GROUP = 7181,
  IDC_RAYS_MM = 7182,
  IDC_RAYS_CM = 7183,
  IDC_RAYS_MAKE_DEFAULT = 10519,
  IDC_RAYS_FIELDS_GROUP = 7200,
  IDC_RAYS_LOCATIONS_GROUP = 17300,
};

inline constexpr int kRayCountLimit = kMostGeneratedRays;

// The name of ray-file column `field` with positions in the unit (0 mm, else cm).
std::string RayFieldName(int field, int unit);

class TCN_MC_file_Dlg : public TDialog {
 public:
  // data: the caller's settings (written on "Run"); blockIndex: the Monte Carlo dialog's block,
  // counted from the first block after the stripper; mode: its isotope source (0..3);
  // fragmentText: the nucleus and reaction shown for mode 0.
  TCN_MC_file_Dlg(TWindow* parent, s_RayFileData& data, int* blockIndex, int mode,
                  const std::string& fragmentText, int resourceId = kRaysGeneratorResource);

  void SetupWindow() override;
  void CmOk() override;
  void CmModeRadio(int mode);
  void CmUnitRadio();
  void CmFieldCount();
  void CmLocationCount();
  void CmFile();
  // The field and location rows shown, their names in the unit, the layout enabled in mode 0.
  void RefreshFields();

  const s_RayFileData& Working() const { return copy_; }

  TStatic* fragmentText;
  TStatic* gateText;
  TStatic* gateQuantity;
  TComboBox* xAxis;
  TComboBox* yAxis;
  TComboBox* blockList;
  TButton* fileButton;
  TEdit* locationCount;
  std::array<TComboBox*, kRayLocationCount> locations{};
  std::array<TStatic*, kRayLocationCount> locationLabels{};
  TEdit* fieldCount;
  std::array<TComboBox*, kRayFieldCount> fields{};
  std::array<TStatic*, kRayFieldCount> fieldLabels{};
  TEdit* rayCount;
  TComboBox* separator;
  TCheckBox* header;
  TCheckBox* numbering;
  std::array<TRadioButton*, 4> modeRadios{};
  TRadioButton* passedOnly;
  TRadioButton* allRays;
  TRadioButton* millimetres;
  TRadioButton* centimetres;
  TCheckBox* makeDefault;

 private:
  void StoreFieldSelections();
  void DescribeFirstGate();

  s_RayFileData& data_;
  s_RayFileData copy_;
  int* blockIndex_;
  int mode_;
  std::string fragment_;
  std::vector<BLOCK*> blocks_;
  win::FileDialogData fileData_;
  bool ready_ = false;
};
