// The action editing dialogs.
#include "ui/EditDialogs.h"

#include <stdexcept>

#include "decompiler/Decompile.h"
#include "editing/FindActScr.h"
#include "foundation/ErrorManager.h"
#include "foundation/ObjList.h"
#include "foundation/StatusManager.h"
#include "platform/IniFile.h"
#include "foundation/Texts.h"

namespace lf {

namespace {
// Shows one URL call as script text beside a list of its data items, and applies edits to it.
// ShowExpression prints the script, then rebuilds items_ and Data together, because the rows
// borrow their items. An edit finds its item through Datum, changes it and sets Changed, which
// tells the caller that the expression was altered. A caption edit refreshes one row, while a new
// method rebuilds the list.
constexpr const char* kSection = "EditExp";
}  // namespace

EditExpDialog::EditExpDialog(Exp* expression, uint8_t swfVersion)
    : exp_(expression), items_(MakeOwned<ObjList>()), version_(swfVersion) {
  ShowExpression();
}

EditExpDialog::~EditExpDialog() {
  Data.Clear();
  Script.Clear();
}

void EditExpDialog::PrintScript() {
  Script.Clear();
  DecompileExp5To(exp_, &Script, true, version_);
}

void EditExpDialog::ShowExpression() {
  PrintScript();
  {
    BusySession busy(Text(Txt::BusyDataList));
    // The rows point into items_, so they go before the fill touches the items. ObjList counts
    // from 1 and Data from 0: row 0 shows item 1.
    Data.Clear();
    FillUrlDataItems(exp_, items_.get());
    for (int32_t i = 1; i <= items_->Count(); ++i) {
      auto* d = items_->Get<UrlDataItem>(i);
      Data.Add({UrlDatumDisplayText(d, version_), {}, d->Argument, d});
    }
  }
}

UrlDataItem* EditExpDialog::Datum(int row) const {
  return row >= 0 && row < Data.Count() ? dynamic_cast<UrlDataItem*>(Data.Rows[static_cast<size_t>(row)].Data) : nullptr;
}

bool EditExpDialog::CanEditInPlace(int row) const { return CanTypeUrlDatum(Datum(row)); }

bool EditExpDialog::IsMethodRow(int row) const {
  const UrlDataItem* d = Datum(row);
  return d && d->Kind == UrlData_Method && d->Method;
}

uint8_t EditExpDialog::MethodFlags(int row) const { return IsMethodRow(row) ? *Datum(row)->Method : 0; }

bool EditExpDialog::FinishEdit(int row, const std::string& utf8) {
  UrlDataItem* d = Datum(row);
  if (!d || (!CanEditInPlace(row) && !IsMethodRow(row))) return false;
  if (!SetUrlDatumTyped(d, utf8, version_)) return false;
  Data.Rows[static_cast<size_t>(row)].Caption = UrlDatumDisplayText(d, version_);
  // The caption was written straight into the row, so the redraw counter has to be bumped by hand.
  ++Data.Version;
  Changed = true;
  PrintScript();
  return true;
}

void EditExpDialog::ChooseMethod(int row, int method) {
  UrlDataItem* d = Datum(row);
  if (!IsMethodRow(row)) return;
  SetSendMethod(d, method);
  Changed = true;
  ShowExpression();
  // The rebuild dropped the selection. Row 4 is selected again, or row 2 if only three rows
  // remain.
  SelectListItem(Data, ReselectPosition(row, Data.Count()));
}

void EditExpDialog::ReadSettings(const IniFile& ini) {
  // A bad value leaves the defaults: the dialog opens either way.
  try {
    Width = ini.ReadInteger(kSection, "Width", Width);
    Height = ini.ReadInteger(kSection, "Height", Height);
    PanelHeight = ini.ReadInteger(kSection, "PanelHeight", PanelHeight);
  } catch (const std::exception&) {
  }
}

void EditExpDialog::WriteSettings(IniFile& ini) const {
  ini.WriteInteger(kSection, "Width", Width);
  ini.WriteInteger(kSection, "Height", Height);
  ini.WriteInteger(kSection, "PanelHeight", PanelHeight);
}

int MethodDialogChecked(uint8_t flags) {
  // Only the two low bits choose the method: 0x42 gives 2, and 0x43 gives 3, which no button
  // stands for.
  const int method = flags & 3;
  if (method == 3) {
    Warning(Text(Txt::BothMethods));
    return -1;
  }
  return method;
}

int MethodDialogResult(int checked) { return checked >= 0 && checked <= 2 ? checked : 0; }

}  // namespace lf
