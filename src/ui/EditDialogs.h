// The action editing dialogs' logic: the action dialog on one URL call, the method dialog and
// the string dialog. Their choices come in as arguments.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editing/UrlCalls.h"
#include "foundation/BaseObj.h"
#include "platform/RichText.h"
#include "platform/TextCodec.h"
#include "ui/ListView.h"

namespace lf {

namespace as3 {
struct MovieUrlCalls;
}
class Exp;
class SwfMovie;
class IniFile;
class ObjList;

class EditExpDialog {
 public:
  // Borrows the expression; shows it.
  EditExpDialog(Exp* expression, uint8_t swfVersion, StringEncoding strings);
  // ActionScript 3 call `call` of the movie's listing: its line and its data, whose literals are
  // changed in the movie as they are typed.
  EditExpDialog(SwfMovie& movie, size_t call);
  ~EditExpDialog();
  EditExpDialog(const EditExpDialog&) = delete;
  EditExpDialog& operator=(const EditExpDialog&) = delete;

  // Prints the script text and rebuilds the data list.
  void ShowExpression();
  const UrlDatumRow* Datum(int row) const;
  UrlDatumRow* Datum(int row) { return const_cast<UrlDatumRow*>(std::as_const(*this).Datum(row)); }
  // Whether the row's caption may be edited in place (the method row uses the method dialog).
  bool CanEditInPlace(int row) const;
  bool IsMethodRow(int row) const;
  // The method byte of a method row (0 for other rows).
  uint8_t MethodFlags(int row) const;
  // Applies an in-place edit typed in UTF-8. False, changing nothing, when the row takes no
  // text or the movie's encoding cannot hold it.
  bool FinishEdit(int row, const std::string& utf8);
  // The method dialog's OK on a method row: stores the method and shows the expression again
  // with the same row selected.
  void ChooseMethod(int row, int method);

  void ReadSettings(const IniFile& ini);
  void WriteSettings(IniFile& ini) const;

  RichText Script;
  ListView Data;
  bool Changed = false;
  int Width = 500, Height = 500, PanelHeight = 72;

 private:
  void PrintScript();
  void ShowAs3Call();
  bool FinishAs3Edit(int row, const std::string& utf8);
  Exp* exp_ = nullptr;
  std::vector<UrlDatumRow> data_;  // the rows of Data, in the order filled
  uint8_t version_ = 0;
  StringEncoding strings_ = StringEncoding::Utf8();
  SwfMovie* movie_ = nullptr;
  size_t call_ = 0;
  std::unique_ptr<as3::MovieUrlCalls> as3_;  // the movie's ActionScript 3 calls, read anew after each change
};

// The method dialog: the radio button checked for a method byte (0 don't send, 1 GET, 2 POST;
// -1, with a warning in the log, when both flags are set), and the method a checked button
// gives (0 when none is).
int MethodDialogChecked(uint8_t flags);
int MethodDialogResult(int checked);

// The string dialog: the result is the box's text also on Cancel.
struct EditStringResult {
  bool Ok;
  std::string Text;
};

}  // namespace lf
