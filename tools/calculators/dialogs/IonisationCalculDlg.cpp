#include "tools/calculators/dialogs/IonisationCalculDlg.h"

#include <QPainter>

#include "dialogs/blocks/line/LineList.h"
#include "physics/Globals.h"
#include "platform/owl/LinkOpening.h"
#include "platform/owl/Pictures.h"
#include "settings/ExternalLinks.h"
#include "settings/MechanismOptions.h"
#include "tools/calculators/CalculatorGlobals.h"
#include "tools/calculators/IonMassCalculator.h"

namespace {

constexpr int kHeader = 9990;
constexpr int kConfigurationCell0 = 9950;
constexpr int kBindingCell0 = 9955;
constexpr int kMassGeVCell0 = 9960;
constexpr int kMassCell0 = 9965;
constexpr int kLinkButton = 9;
constexpr int kCommandSelectionChanged = 111;
constexpr int kMassGroup = 9601;  // a group box id apart from the buttons' 1 and 2
constexpr int kShellPicture0 = 9980;
constexpr int kShellPictures = 8;

const TColor kListText{50, 0, 100};
const TColor kListBackground{220, 230, 249};
const TColor kDialogColour{210, 220, 235};
const TColor kStaticText{85, 0, 0};

struct ListColumn {
  const char* title;
  int weight;
  TListWindColumn::TFormat format;
};
constexpr ListColumn kColumns[] = {{"Shl.   Z", 90, TListWindColumn::Left},   {"Q   ", 60, TListWindColumn::Right},
                                   {"IsoelSeq", 90, TListWindColumn::Center}, {"  Ground Shells", 200, TListWindColumn::Left},
                                   {"Ioniz,Energy", 120, TListWindColumn::Left}, {"Total BE", 120, TListWindColumn::Left}};
constexpr int kColumnExtraWeight = 3;

// The shell pictures: the principal quantum number of the outer shell in a disc of its own
// colour (0: no shell).
void RegisterShellPictures() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  static const QColor kColours[kShellPictures] = {Qt::lightGray, QColor(230, 80, 80),   QColor(240, 160, 40),
                                                  QColor(200, 200, 40), QColor(60, 170, 60), QColor(50, 150, 220),
                                                  QColor(90, 90, 210),  QColor(160, 80, 200)};
  for (int n = 0; n < kShellPictures; ++n)
    RegisterPicture(kShellPicture0 + n, [n](QPainter& painter) {
      painter.setBrush(kColours[n]);
      painter.setPen(Qt::NoPen);
      painter.drawEllipse(2, 2, 16, 16);
      painter.setPen(Qt::white);
      painter.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, n > 0 ? QString::number(n) : QString());
    });
}

}  // namespace

TIonisationCalculDlg* OpenIonisationCalculator(TWindow* parent) {
  if (!IonisationTableAvailable()) {
    if (parent)
      parent->MessageBox("Ionisation Database is not opened!", "Error!", win::MB_OK | win::MB_ICONERROR);
    else
      win::MessageBox(nullptr, "Ionisation Database is not opened!", "Error!", win::MB_OK | win::MB_ICONERROR);
    return nullptr;
  }
  return new TIonisationCalculDlg(parent);
}

TIonisationCalculDlg::TIonisationCalculDlg(TWindow* parent, int resource)
    : TCN1Dlg(parent, &SettingFragment, "Ion Mass Calculator  /  Ionization Energy Database",
              kNucleusKindWaitingPick, nullptr, /*deferCharge=*/false, resource),
      shellImages_(15, 16, 15, 5) {
  RegisterShellPictures();
  Celement& ion = WorkingNucleus();
  ion.SetQFromDouble(ion.GetZ() - MechanismOptions.GetSectionElectrons(0));

  (new TStatic(this, kHeader, ""))->SetLayoutCell({0, 1, 0});
  (new TGroupBox(this, kMassGroup, "Atom && Ion Masses"))->SetLayoutCell({0, 2, 0});
  const char* headings[] = {"", "Ground shells", "TBE [keV]", "Mass [u]", "Mass [GeV]"};
  for (int c = 0; c < 5; ++c) (new TStatic(this, -1, headings[c]))->SetLayoutCell({kMassGroup, 0, c});
  const char* rowLabels[] = {"Q=0\natom", "Q=\nthe ion", "Q=Z\nfull stripped"};
  for (int i = 0; i < 3; ++i) {
    (new TStatic(this, -1, rowLabels[i]))->SetLayoutCell({kMassGroup, i + 1, 0});
    (new TStatic(this, kConfigurationCell0 + i, ""))->SetLayoutCell({kMassGroup, i + 1, 1});
    (new TStatic(this, kBindingCell0 + i, ""))->SetLayoutCell({kMassGroup, i + 1, 2});
    (new TStatic(this, kMassCell0 + i, ""))->SetLayoutCell({kMassGroup, i + 1, 3});
    (new TStatic(this, kMassGeVCell0 + i, ""))->SetLayoutCell({kMassGroup, i + 1, 4});
  }
  (new TStatic(this, -1,
               "Mi(A,Z,Q) = Ma(A,Z) - Q*Me+TBE(0)-TBE(Q)   (1 <= Z <= 110; no electron binding corrections for "
               "heavier ions).\nTBE: total binding energy of the electrons left; [Ne] = 1s2.2s2.2p6 ... [Rn]."))
      ->SetLayoutCell({0, 4, 0});

  list_ = new TMListWindow(this, kIonisationList);
  list_->SetLayoutCell({0, 3, 0});
  list_->SetSize(620, 220);
  list_->SetBkColor(kListBackground);
  list_->SetDispInfoHandler([this](int item, int column) {
    return IonisationListText(GetTypedNucleus().GetZ(), item, column);
  });
  SetCommandHandler(kCommandSelectionChanged, [this] { ReadListSelection(); });
  (new TButton(this, kLinkButton, "Link"));
  (new TButton(this, win::IDCANCEL, "Quit"));
  SetCommandHandler(kLinkButton, [this] { CmLink(); });
}

TIonisationCalculDlg::~TIonisationCalculDlg() {
  if (list_) list_->SetImageList(nullptr, LVSIL_SMALL);
}

void TIonisationCalculDlg::SetupWindow() {
  TCN1Dlg::SetupWindow();
  TakeApplicationIcons(*this);
  if (TControl* ok = GetControl(win::IDOK)) ok->Show(false);
  ready_ = false;
  list_->SetTextColor(kListText);
  list_->SetTextBkColor(kListBackground);
  list_->SetImageList(&shellImages_, LVSIL_SMALL);
  int weights = kColumnExtraWeight;
  for (const ListColumn& column : kColumns) weights += column.weight;
  const int width = list_->GetClientWidth();
  int index = 0;
  for (const ListColumn& column : kColumns)
    list_->InsertColumn(index++, {column.title, column.weight * width / weights, column.format});
  selectedRow_ = 0;
  ready_ = true;
  CheckNucleus(0);
}

void TIonisationCalculDlg::CheckNucleus(int forceReject) {
  TCN1Dlg::CheckNucleus(forceReject);
  if (!ready_) return;
  const Celement& nucleus = GetTypedNucleus();
  const int Z = nucleus.GetZ();
  if (Z != filledZ_) {
    filledZ_ = Z;
    FillList(Z);
  }
  const auto rows = IonMassRows(nucleus);
  for (int i = 0; i < 3; ++i) {
    const IonMassRow& row = rows[static_cast<std::size_t>(i)];
    ControlById<TStatic>(kConfigurationCell0 + i)->SetText(row.configuration);
    ControlById<TStatic>(kBindingCell0 + i)->SetText(row.bindingKeV);
    ControlById<TStatic>(kMassCell0 + i)->SetText(row.massU);
    ControlById<TStatic>(kMassGeVCell0 + i)->SetText(row.massGeV);
  }
  ready_ = false;
  selectedRow_ = nucleus.GetQ();
  if (selectedRow_ < list_->GetItemCount()) list_->SetSel(selectedRow_, true);
  ready_ = true;
}

void TIonisationCalculDlg::FillList(int Z) {
  shellImages_.RemoveAll();
  if (list_->GetItemCount() > 0) list_->DeleteAllItems();
  ControlById<TStatic>(kHeader)->SetText(IonisationHeader(Z));
  const int rows = IonisationListRowCount(Z);
  list_->SetImageList(&shellImages_, LVSIL_SMALL);
  for (int i = 0; i < rows; ++i) {
    const int q = Z - 1 - i;
    const int picture = shellImages_.Add(PictureById(kShellPicture0 + IonisationShellIcon(Z, q)));
    list_->InsertItem({IonisationListText(Z, q, 0), picture}, 0);
  }
}

void TIonisationCalculDlg::ReadListSelection() {
  if (!ready_) return;
  const int selected = list_->GetNextItem(-1, LVNI_SELECTED);
  if (selected < 0 || selected >= shellImages_.GetImageCount()) return;
  selectedRow_ = selected;
  SetCharge(selected);  // validates again and shows the ion of that charge
}

void TIonisationCalculDlg::CmLink() {
  OpenUserLink(this, ExternalLinks.ionisationEnergies, LinkNotSetUpText("Ionisation energies", "IonisationEnergies"));
}

std::optional<TCtlColors> TIonisationCalculDlg::EvCtlColor(TControl* control, TCtlColorKind kind) {
  if (kind == CTLCOLOR_DLG) return TCtlColors{std::nullopt, kDialogColour};
  if (kind == CTLCOLOR_STATIC) return TCtlColors{kStaticText, std::nullopt};
  return std::nullopt;
}
