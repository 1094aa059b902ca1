/*
 * Runs the form in which the user lays out the ray file of a Monte Carlo run. The constructor
 * copies the caller's record into copy_ and builds the controls, and SetupWindow fills them from
 * that copy. Handlers for counts, mode and unit change copy_ and then call RefreshFields, which
 * redraws the rows from it, so field picks still held by the combo boxes have to be stored first.
 * The flag ready_ keeps these handlers quiet while the controls are being rewritten. CmOk checks
 * the numbers, collects the remaining controls and writes the result to the caller's record.
 */
#include "dialogs/montecarlo/CN_MC_file_Dlg.h"

#include <algorithm>

#include "documents/startup/FileNameTable.h"
#include "montecarlo/ParameterKinds.h"
#include "physics/LocaleFreeNumbers.h"
#include "physics/Paths.h"
#include "platform/owl/LayoutCells.h"
#include "platform/owl/Pictures.h"
#include "plot/pane/RayFile.h"
#include "separator/Block.h"
#include "separator/BlockLine.h"
#include "separator/BlockWalk.h"
#include "settings/MakeDefaultMask.h"

namespace {

// Used both as the length of the number edits and as the length handed to ReadLeadingInteger, so
// what can be typed and what is read stay in step.
constexpr std::size_t kCountCharacters = 20;
// Plotted kinds are numbered from 0 to kLastPlottedRayKind, so their count is one more than the
// last number.
constexpr int kPlottedKinds = kLastPlottedRayKind + 1;
// Column 15 counts as a length in RayFieldName, next to X, Y and the radial position.
constexpr int kRangeField = 15;
// The order is the meaning: the list index of a name is the number kept in the record's separator,
// so tab is 0 and space is 3.
constexpr const char* kSeparatorNames[] = {"tab", "semicolon", "comma", "space"};
// Entry i labels the radio button whose index is stored as the output mode, so the order must
// match the mode numbers.
constexpr const char* kModeNames[] = {"0: User mode", "1: no coordinate system\n    modifications",
                                      "2:  X n = - X   ;   Y' n = - Y'   (OT)",
                                      "3:  X' n = - X' ;   Y' n = - Y'   (MP)"};
// Indexed by the isotope source. Entry 0 is a placeholder, because source 0 shows the caller's
// fragment text instead.
constexpr const char* kSourceTexts[] = {"", "[2] Group of Isotopes already calculated by the Distribution method",
                                        "[3] List of isotopes from file to produce inside target",
                                        "[4] Input ions rays from file emitted from target"};


}  // namespace

// Takes the column name from RayParameterNames and, for a length column, replaces the first "cm"
// by "mm" when unit is 0, or "mm" by "cm" otherwise. A name already in the wanted unit has nothing
// to find and stays as it is. The column number is clamped before the table is read.
std::string RayFieldName(int field, int unit) {
  std::string name = RayParameterNames[static_cast<std::size_t>(std::clamp(field, 0, kRayFileColumns - 1))];
  const char* from = unit == 0 ? "cm" : "mm";
  const char* to = unit == 0 ? "mm" : "cm";
  const bool spatial = field == kKindX || field == kKindY || field == kKindRadial || field == kRangeField;
  if (const auto at = name.find(from); spatial && at != std::string::npos) name.replace(at, 2, to);
  return name;
}

TCN_MC_file_Dlg::TCN_MC_file_Dlg(TWindow* parent, s_RayFileData& data, int* blockIndex, int mode,
                                 const std::string& fragmentText, int)
    : TDialog(parent, "Rays generator"), data_(data), blockIndex_(blockIndex), mode_(mode), fragment_(fragmentText) {
  // Defaults go in first and the caller's settings over them, so the order of these two calls
  // matters. From here on the dialog edits copy_, and data_ stays untouched until CmOk.
  SetMCRayGeneratorDefaults(copy_);
  CopyRayFileData(copy_, data_);

  PlaceLabel(this, "Setting Fragment", {0, 0, 0});
  this->fragmentText = Place(new TStatic(this, IDC_RAYS_FRAGMENT, " "), TLayoutCell{0, 0, 1, 1, 3});
  Place(new TGroupBox(this, 7250, "Gate"), TLayoutCell{0, 1, 0, 1, 4});
  gateText = Place(new TStatic(this, IDC_RAYS_GATE, "no gate"), 7250, 0, 0);
  gateQuantity = Place(new TStatic(this, IDC_RAYS_GATE_QUANTITY, " "), 7250, 0, 1);
  PlaceLabel(this, "X-axis", {0, 2, 0});
  xAxis = Place(new TComboBox(this, IDC_RAYS_X_AXIS), 0, 2, 1);
  PlaceLabel(this, "Y-axis", {0, 2, 2});
  yAxis = Place(new TComboBox(this, IDC_RAYS_Y_AXIS), 0, 2, 3);
  PlaceLabel(this, "after BLOCK", {0, 3, 0});
  blockList = Place(new TComboBox(this, IDC_RAYS_BLOCK), 0, 3, 1);
  PlaceLabel(this, "Output Ray file", {0, 3, 2});
  fileButton = Place(new TButton(this, IDC_RAYS_FILE, " "), 0, 3, 3);

  Place(new TGroupBox(this, IDC_RAYS_LOCATIONS_GROUP, "Locations"), TLayoutCell{0, 4, 0, 1, 2});
  PlaceLabel(this, "Number of locations = (1..10)", {IDC_RAYS_LOCATIONS_GROUP, 0, 0});
  locationCount = PlaceNumberEdit(this, IDC_RAYS_LOCATIONS, "0-9", kCountCharacters, {IDC_RAYS_LOCATIONS_GROUP, 0, 1});
  // Rows are numbered from 1 on screen but from 0 in the arrays and control ids, so row 1 is
  // locations[0] with the id IDC_RAYS_LOCATION0.
  for (int i = 0; i < kRayLocationCount; ++i) {
    locationLabels[static_cast<std::size_t>(i)] =
        PlaceLabel(this, std::to_string(i + 1), {IDC_RAYS_LOCATIONS_GROUP, i + 1, 0}, 17301 + i);
    locations[static_cast<std::size_t>(i)] =
        Place(new TComboBox(this, IDC_RAYS_LOCATION0 + i), IDC_RAYS_LOCATIONS_GROUP, i + 1, 1);
  }
  Place(new TGroupBox(this, IDC_RAYS_FIELDS_GROUP, "Fields"), TLayoutCell{0, 4, 2, 1, 2});
  PlaceLabel(this, "Number of fields = (1..15)", {IDC_RAYS_FIELDS_GROUP, 0, 0});
  fieldCount = PlaceNumberEdit(this, IDC_RAYS_FIELDS, "0-9", kCountCharacters, {IDC_RAYS_FIELDS_GROUP, 0, 1});
  for (int i = 0; i < kRayFieldCount; ++i) {
    fieldLabels[static_cast<std::size_t>(i)] =
        PlaceLabel(this, std::to_string(i + 1), {IDC_RAYS_FIELDS_GROUP, i + 1, 0}, 7201 + i);
    fields[static_cast<std::size_t>(i)] = Place(new TComboBox(this, IDC_RAYS_FIELD0 + i), IDC_RAYS_FIELDS_GROUP, i + 1, 1);
  }

  PlaceLabel(this, "Number of Rays = (1.. 1 000 000 )", {0, 5, 0});
  rayCount = PlaceNumberEdit(this, IDC_RAYS_COUNT, "0-9", kCountCharacters, {0, 5, 1});
  PlaceLabel(this, "Field separator =", {0, 5, 2});
  separator = Place(new TComboBox(this, IDC_RAYS_SEPARATOR), 0, 5, 3);
  header = Place(new TCheckBox(this, IDC_RAYS_HEADER, "Header (settings, field names)"), 0, 6, 0, 2);
  numbering = Place(new TCheckBox(this, IDC_RAYS_NUMBERING, "Column for event number"), 0, 6, 2, 2);

  Place(new TGroupBox(this, IDC_RAYS_MODE_GROUP, "Output Mode"), TLayoutCell{0, 7, 0, 1, 2});
  for (int i = 0; i < 4; ++i) {
    modeRadios[static_cast<std::size_t>(i)] =
        Place(new TRadioButton(this, IDC_RAYS_MODE0 + i, kModeNames[i]), IDC_RAYS_MODE_GROUP, i, 0);
    // The index is captured by value, so each button keeps its own mode number after the loop has
    // ended.
    SetCommandHandler(IDC_RAYS_MODE0 + i, [this, i] { CmModeRadio(i); });
  }
  PlaceLabel(this, "1 - 3: Compatible with ORSO++ MC  input format", {IDC_RAYS_MODE_GROUP, 4, 0});
  Place(new TGroupBox(this, IDC_RAYS_PASSED_GROUP, "Passed/Unpassed rays"), TLayoutCell{0, 7, 2, 1, 2});
  passedOnly = Place(new TRadioButton(this, IDC_RAYS_PASSED, "Write only passed rays"), IDC_RAYS_PASSED_GROUP, 0, 0);
  allRays = Place(new TRadioButton(this, IDC_RAYS_ALL, "Write all rays (including unpassed)"), IDC_RAYS_PASSED_GROUP, 1, 0);
  Place(new TGroupBox(this, IDC_RAYS_UNIT_GROUP, "Unit of Spatial fields"), TLayoutCell{0, 8, 2, 1, 2});
  millimetres = Place(new TRadioButton(this, IDC_RAYS_MM, "mm"), IDC_RAYS_UNIT_GROUP, 0, 0);
  centimetres = Place(new TRadioButton(this, IDC_RAYS_CM, "cm"), IDC_RAYS_UNIT_GROUP, 0, 1);
  makeDefault = Place(new TCheckBox(this, IDC_RAYS_MAKE_DEFAULT, "Make Default"), 0, 8, 0);
  new TGlyphButton(this, win::IDOK, "Run", kPictureOk, 0, true);
  new TGlyphButton(this, win::IDCANCEL, "Quit", kPictureCancel);

  // Both unit buttons share one handler, which looks only at the mm button to tell which of the
  // two is on.
  for (int id : {IDC_RAYS_MM, IDC_RAYS_CM}) SetCommandHandler(id, [this] { CmUnitRadio(); });
  SetCommandHandler(IDC_RAYS_FIELDS, [this] { CmFieldCount(); });
  SetCommandHandler(IDC_RAYS_LOCATIONS, [this] { CmLocationCount(); });
  SetCommandHandler(IDC_RAYS_FILE, [this] { CmFile(); });
  // The save dialog asks before an existing file is replaced and accepts only folders that exist.
  fileData_.flags = win::OFN_OVERWRITEPROMPT | win::OFN_PATHMUSTEXIST | win::OFN_HIDEREADONLY;
  fileData_.filter = "Output rays (*.ray)|*.ray|Output rays (*.rays)|*.rays|All files (*.*)|*.*";
  fileData_.defaultExtension = "ray";
  fileData_.initialFolder = FileNameText(kSlotDocumentsFolder);
}

// Fills the lists and selects from copy_. RefreshFields comes last because it fills the field rows
// and sets ready_, and until then the handlers that test this flag return without acting.
void TCN_MC_file_Dlg::SetupWindow() {
  TDialog::SetupWindow();
  // Kinds are added in number order starting at 0, so a list index is the kind itself and CmOk can
  // store it without a lookup.
  for (int k = 0; k < kPlottedKinds; ++k)
    for (TComboBox* axis : {xAxis, yAxis}) axis->AddString(MCParameterKindOf(k).title);
  xAxis->SetSelIndex(std::clamp(copy_.xAxis, 0, kPlottedKinds - 1));
  yAxis->SetSelIndex(std::clamp(copy_.yAxis, 0, kPlottedKinds - 1));
  const BLOCK* stripper = LineStripper();
  // Collects the active non-fit blocks behind the stripper, up to and including the first Faraday
  // cup. Without a stripper the list stays empty. List indices count from the first block after
  // the stripper, as the caller's block index does.
  for (BLOCK* b = stripper ? NextActiveNonFitBlock(stripper) : nullptr; b; b = NextActiveNonFitBlock(b)) {
    blocks_.push_back(b);
    if (b->IsFaradayCup()) break;
  }
  // Is -1 when there are no blocks, which leaves the location lists without a selection. With five
  // blocks it is 4, so a stored location number 7 selects the fifth block.
  const int last = static_cast<int>(blocks_.size()) - 1;
  for (TComboBox* list : locations)
    for (BLOCK* b : blocks_) list->AddString(b->GetName());
  for (BLOCK* b : blocks_) blockList->AddString(b->GetName());
  for (int i = 0; i < kRayLocationCount; ++i)
    locations[static_cast<std::size_t>(i)]->SetSelIndex(std::min(copy_.locationNumbers[static_cast<std::size_t>(i)], last));
  // The inner max keeps the upper bound of the clamp from falling below the lower one when there
  // are no blocks. A null blockIndex_ selects the first entry.
  blockList->SetSelIndex(blockIndex_ ? std::clamp(*blockIndex_, 0, std::max(last, 0)) : 0);
  for (const char* name : kSeparatorNames) separator->AddString(name);
  separator->SetSelIndex(std::clamp(copy_.separator, 0, 3));
  rayCount->SetText(std::to_string(copy_.rayCount));
  fragmentText->SetText(mode_ == 0 ? fragment_ : kSourceTexts[std::clamp(mode_, 1, 3)]);
  DescribeFirstGate();
  makeDefault->Uncheck();
  header->SetChecked(copy_.header);
  passedOnly->SetChecked(copy_.writeMode == 0);
  allRays->SetChecked(copy_.writeMode != 0);
  millimetres->SetChecked(copy_.unit == 0);
  centimetres->SetChecked(copy_.unit != 0);
  modeRadios[static_cast<std::size_t>(std::clamp(copy_.mode, 0, 3))]->Check();
  RefreshFields();
}

// Shows the first active gate and returns, so later active gates are not displayed. Any mode other
// than kGateNot is printed as "AND". Kinds measured between two blocks name both the start and the
// stop block, the others name one block after "into" or "after".
void TCN_MC_file_Dlg::DescribeFirstGate() {
  for (const o_gate& g : MCGates) {
    if (!IsMCGateActive(g)) continue;
    const TransPlot_component& p = g.parameter;
    gateText->SetText("\"" + std::string(g.mode == kGateNot ? "NOT" : "AND") + "\"      [" +
                      FormattedNumber("%.4g", g.min) + ", " + FormattedNumber("%.4g", g.max) + "]");
    const bool between = IsBetweenBlocksKind(p.kind);
    std::string text = "< " + std::string(MCParameterKindOf(p.kind).title) + " >  " +
                       (between ? "between" : IsIntoBlockKind(p.kind) ? "into" : "after") + "  ";
    // A gate may hold a null block pointer, which is shown as an empty name.
    const auto name = [](const BLOCK* b) { return b ? b->GetName() : std::string(); };
    text += between ? name(p.startBlock) + " and " + name(p.stopBlock) : name(p.block);
    gateQuantity->SetText(text);
    return;
  }
  gateText->SetText("no gate");
  // Reached only when the loop found no active gate: the text is greyed and the quantity line,
  // which would have nothing to show, is hidden.
  gateText->EnableWindow(false);
  gateQuantity->Show(false);
}

// Rewrites the rows from copy_, never the other way round, so a caller must first save any list
// selections it wants to keep. While ready_ is false, notifications raised by the new texts cannot
// run the count, mode and unit handlers again.
void TCN_MC_file_Dlg::RefreshFields() {
  ready_ = false;
  fieldCount->SetText(std::to_string(copy_.fieldCount));
  locationCount->SetText(std::to_string(copy_.locationCount));
  numbering->SetChecked(copy_.numbering);
  for (int i = 0; i < kRayFieldCount; ++i) {
    TComboBox* list = fields[static_cast<std::size_t>(i)];
    // The names depend on the unit, so each list is rebuilt, which loses its selection. The
    // selection is then restored from fieldOrder.
    list->ClearList();
    for (int f = 0; f < kRayFileColumns; ++f) list->AddString(RayFieldName(f, copy_.unit));
    list->SetSelIndex(std::clamp(copy_.fieldOrder[static_cast<std::size_t>(i)], 0, kRayFileColumns - 1));
  }
  ready_ = true;
  const bool userMode = copy_.mode == 0;
  // Rows beyond the count are hidden, not cleared. Going from 8 fields to 5 and back shows the
  // same columns in rows 6 to 8 again.
  for (int i = 0; i < kRayFieldCount; ++i) {
    const bool shown = i < copy_.fieldCount;
    fields[static_cast<std::size_t>(i)]->Show(shown);
    fieldLabels[static_cast<std::size_t>(i)]->Show(shown);
    fields[static_cast<std::size_t>(i)]->EnableWindow(userMode);
  }
  for (int i = 0; i < kRayLocationCount; ++i) {
    const bool shown = i < copy_.locationCount;
    locations[static_cast<std::size_t>(i)]->Show(shown);
    locationLabels[static_cast<std::size_t>(i)]->Show(shown);
  }
  const std::string file = FileNameText(kSlotRayFile);
  fileButton->SetText(file.empty() ? "-- no file --" : FileTitle(file, true));
  // Modes 1 to 3 prescribe the layout, so these controls can be changed in user mode only. The
  // element type is spelled out because the pointers have different classes and could not be
  // deduced as one list.
  for (TWindow* w : std::initializer_list<TWindow*>{fieldCount, locationCount, numbering, passedOnly, allRays,
                                                     millimetres, centimetres})
    w->EnableWindow(userMode);
}

// Saves all rows, hidden ones included, so that lowering the count does not lose them. A list
// without a selection reports a negative index, which becomes column 0.
void TCN_MC_file_Dlg::StoreFieldSelections() {
  for (int i = 0; i < kRayFieldCount; ++i)
    copy_.fieldOrder[static_cast<std::size_t>(i)] = std::max(0, fields[static_cast<std::size_t>(i)]->GetSelIndex());
}

// Acts on a count as soon as it is in range. Other values, such as 0 or 20, are ignored without a
// message, because the user may still be typing, and CmOk does the reporting.
void TCN_MC_file_Dlg::CmFieldCount() {
  if (!ready_) return;
  const long n = ReadLeadingInteger(fieldCount->GetText(), kCountCharacters);
  if (n < 1 || n > kRayFieldCount) return;
  StoreFieldSelections();
  copy_.fieldCount = static_cast<int>(n);
  RefreshFields();
}

void TCN_MC_file_Dlg::CmLocationCount() {
  if (!ready_) return;
  const long n = ReadLeadingInteger(locationCount->GetText(), kCountCharacters);
  if (n < 1 || n > kRayLocationCount) return;
  // The field picks are saved even though only the location count changes, because RefreshFields
  // rebuilds the field lists too. The location lists are only shown or hidden and keep their own
  // selections.
  StoreFieldSelections();
  copy_.locationCount = static_cast<int>(n);
  RefreshFields();
}

// A radio button can also notify when it loses its check, so only the one now checked applies its
// mode. The field lists are not stored first: the rows are redrawn from what ApplyRayFileMode
// leaves in copy_.
void TCN_MC_file_Dlg::CmModeRadio(int mode) {
  if (!ready_ || !modeRadios[static_cast<std::size_t>(mode)]->IsChecked()) return;
  ApplyRayFileMode(copy_, mode);
  // ready_ is still true here, but copy_.unit already holds the new unit, so a CmUnitRadio call
  // set off by these lines finds no difference and returns.
  millimetres->SetChecked(copy_.unit == 0);
  centimetres->SetChecked(copy_.unit != 0);
  RefreshFields();
}

void TCN_MC_file_Dlg::CmUnitRadio() {
  if (!ready_) return;
  const int unit = millimetres->IsChecked() ? 0 : 1;
  // Switching units can notify once for each button. The second call sees the unit already stored
  // and does not rebuild the lists again.
  if (unit == copy_.unit) return;
  StoreFieldSelections();
  copy_.unit = unit;
  RefreshFields();
}

// Cancelling the file dialog changes nothing. A chosen name goes straight into the kSlotRayFile
// slot instead of copy_, so it does not wait for CmOk.
void TCN_MC_file_Dlg::CmFile() {
  const std::string current = FileNameText(kSlotRayFile);
  if (!current.empty()) fileData_.fileName = RayFilePath(current);
  if (!win::ChooseFileToSave(GetHandle(), fileData_)) return;
  std::string chosen = fileData_.fileName;
  // The documents folder is cut from the front of the path before it is stored, and RayFilePath
  // builds the path for the file dialog from the stored name next time.
  RemovePathPrefix(chosen, FileNameText(kSlotDocumentsFolder));
  SetFileNameText(kSlotRayFile, chosen);
  StoreFieldSelections();
  RefreshFields();
}

// All three numbers are checked before anything is written to copy_ or to the caller. A value out
// of range shows a message and leaves the dialog open.
void TCN_MC_file_Dlg::CmOk() {
  const long nFields = ReadLeadingInteger(fieldCount->GetText(), kCountCharacters);
  if (nFields < 1 || nFields > kRayFieldCount) {
    MessageBox("Range is 1 .. 15", "Check \"Number of fields\" cell!", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  const long nLocations = ReadLeadingInteger(locationCount->GetText(), kCountCharacters);
  if (nLocations < 1 || nLocations > kRayLocationCount) {
    MessageBox("Range is 1 .. 10", "Check \"Number of locations\" cell!", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  const long nRays = ReadLeadingInteger(rayCount->GetText(), kCountCharacters);
  if (nRays < 1 || nRays > kRayCountLimit) {
    MessageBox("Range is 1 .. 1e6", "Check \"Number of rays\" cell!", win::MB_OK | win::MB_ICONSTOP);
    return;
  }
  copy_.fieldCount = static_cast<int>(nFields);
  copy_.locationCount = static_cast<int>(nLocations);
  copy_.rayCount = static_cast<int>(nRays);
  // Here and below, max turns the negative index of an empty selection into 0, the first entry.
  // The output mode and the unit are not read here, because their handlers already keep them
  // current in copy_.
  copy_.separator = std::max(0, separator->GetSelIndex());
  copy_.header = static_cast<std::uint8_t>(header->IsChecked());
  copy_.numbering = numbering->IsChecked();
  // The block index belongs to the caller and may be null, in which case the choice of block is
  // dropped.
  if (blockIndex_) *blockIndex_ = std::max(0, blockList->GetSelIndex());
  StoreFieldSelections();
  for (int i = 0; i < kRayLocationCount; ++i)
    copy_.locationNumbers[static_cast<std::size_t>(i)] = std::max(0, locations[static_cast<std::size_t>(i)]->GetSelIndex());
  copy_.xAxis = std::max(0, xAxis->GetSelIndex());
  copy_.yAxis = std::max(0, yAxis->GetSelIndex());
  copy_.writeMode = passedOnly->IsChecked() ? 0 : 1;
  // The only place where the caller's settings are overwritten. Leaving the dialog without CmOk
  // keeps them as they were.
  CopyRayFileData(data_, copy_);
  if (makeDefault->IsChecked()) SetMakeDefaultBit(kMakeDefaultRayFile);
  Destroy(win::IDOK);
}
