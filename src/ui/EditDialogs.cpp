// The action editing dialogs.
#include "ui/EditDialogs.h"

#include <stdexcept>

#include "decompiler/Decompile.h"
#include "editing/As3Urls.h"
#include "editing/UrlCalls.h"
#include "foundation/ErrorManager.h"
#include "foundation/ObjList.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"
#include "platform/IniFile.h"
#include "platform/TextCodec.h"

namespace lf {

namespace {
// Shows one URL call as script text with a list of its data, and writes what is typed straight
// into the movie. The constructor settles which of two kinds of call is shown: as3_ stays null for
// a borrowed expression and is set for an ActionScript 3 call, and the row tests and FinishEdit
// branch on it. A successful edit sets Changed, shows the call anew, and leaves it to the owner to
// record the change when the dialog closes.
constexpr const char* kSection = "EditExp";
}  // namespace

EditExpDialog::EditExpDialog(Exp* expression, uint8_t swfVersion, StringEncoding strings)
    : exp_(expression), version_(swfVersion), strings_(std::move(strings)) {
  ShowExpression();
}

EditExpDialog::EditExpDialog(SwfMovie& movie, size_t call) : movie_(&movie), call_(call) {
  ShowAs3Call();
}

void EditExpDialog::ShowAs3Call() {
  as3_ = std::make_unique<as3::MovieUrlCalls>(as3::ListMovieUrlCalls(*movie_, {}));
  Script.Clear();
  Data.Clear();
  // A listing with fewer calls than expected leaves both views empty instead of being indexed past
  // its end.
  if (call_ >= as3_->calls.size()) return;
  const as3::UrlCall& call = as3_->calls[call_];
  Script.Lines.push_back(call.text);
  for (const as3::UrlDatum& d : call.data) Data.Add({as3::DatumDisplayText(d), {}, d.role});
}

bool EditExpDialog::FinishAs3Edit(int row, const std::string& utf8) {
  // Read anew: another command may have rewritten the movie's ActionScript 3 since.
  as3_ = std::make_unique<as3::MovieUrlCalls>(as3::ListMovieUrlCalls(*movie_, {}));
  // Checked against the new listing, so a call or row that has gone since is refused before the
  // indexing below.
  if (!CanEditInPlace(row)) return false;
  std::string bytes;
  if (!StringEncoding::Utf8().Encode(utf8, bytes)) return false;
  as3::UrlCall& call = as3_->calls[call_];
  as3::Script& script = as3_->scripts[call.script];
  if (std::string why = as3::SetLiteral(script, call.data[static_cast<size_t>(row)].place, bytes); !why.empty()) {
    Warning("EditExpDialog.FinishEdit:" + why);
    return false;
  }
  // A reason from either step ends the edit before Changed is set.
  if (std::string why = as3::WriteScripts(as3_->scripts); !why.empty()) {
    Warning("EditExpDialog.FinishEdit:" + why);
    return false;
  }
  Changed = true;
  // ShowAs3Call clears Data, which resets Selected to -1, so the position is taken first.
  const int selected = Data.Selected;
  ShowAs3Call();
  SelectListItem(Data, ReselectPosition(selected, Data.Count()));
  return true;
}

EditExpDialog::~EditExpDialog() {
  Data.Clear();
  Script.Clear();
}

void EditExpDialog::PrintScript() {
  Script.Clear();
  DecompileTo(exp_, &Script, true, version_, strings_);
}

void EditExpDialog::ShowExpression() {
  PrintScript();
  {
    BusySession busy(Text(Txt::BusyDataList));
    Data.Clear();
    data_ = UrlDataOf(exp_);
    // The list is filled in the order of data_, so a row's Source is its index there; Datum
    // depends on this.
    for (const UrlDatumRow& d : data_) Data.Add({UrlDatumDisplayText(&d, strings_), {}, d.Argument});
  }
}

// Goes by the row's Source and not by its place in the list. For an ActionScript 3 call data_
// stays empty, so the result is null and IsMethodRow is false.
const UrlDatumRow* EditExpDialog::Datum(int row) const {
  if (row < 0 || row >= Data.Count()) return nullptr;
  const int source = Data.Rows[static_cast<size_t>(row)].Source;
  return source >= 0 && static_cast<size_t>(source) < data_.size() ? &data_[static_cast<size_t>(source)] : nullptr;
}

bool EditExpDialog::CanEditInPlace(int row) const {
  if (as3_) return row >= 0 && call_ < as3_->calls.size() && static_cast<size_t>(row) < as3_->calls[call_].data.size() &&
                   as3_->calls[call_].data[static_cast<size_t>(row)].Editable();
  return CanTypeUrlDatum(Datum(row));
}

bool EditExpDialog::IsMethodRow(int row) const {
  const UrlDatumRow* d = Datum(row);
  return d && d->Kind == UrlData_Method && d->Method;
}

uint8_t EditExpDialog::MethodFlags(int row) const { return IsMethodRow(row) ? *Datum(row)->Method : 0; }

bool EditExpDialog::FinishEdit(int row, const std::string& utf8) {
  if (as3_) return FinishAs3Edit(row, utf8);
  UrlDatumRow* d = Datum(row);
  // A method row is let through as well; whether the text suits it is then up to SetUrlDatumTyped.
  if (!d || (!CanEditInPlace(row) && !IsMethodRow(row))) return false;
  if (!SetUrlDatumTyped(d, utf8, strings_)) return false;
  Data.Rows[static_cast<size_t>(row)].Caption = UrlDatumDisplayText(d, strings_);
  // The caption was changed without Clear or Add, so the page learns of it by this count.
  ++Data.Version;
  Changed = true;
  PrintScript();
  return true;
}

void EditExpDialog::ChooseMethod(int row, int method) {
  UrlDatumRow* d = Datum(row);
  if (!IsMethodRow(row)) return;
  SetSendMethod(d, method);
  Changed = true;
  // This replaces data_, into which d points, so d must not be used afterwards.
  ShowExpression();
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
  // The low two bits hold the method: 0x42 gives 2, POST, while 0x43 has both flags set.
  const int method = flags & 3;
  if (method == 3) {
    Warning(Text(Txt::BothMethods));
    return -1;
  }
  return method;
}

int MethodDialogResult(int checked) { return checked >= 0 && checked <= 2 ? checked : 0; }

}  // namespace lf
