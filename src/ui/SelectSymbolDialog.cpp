// The symbol selection dialog's rows.
#include "ui/SelectSymbolDialog.h"

#include "editing/TagNames.h"
#include "editing/UrlCalls.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"
#include "movie/Dict.h"
#include "movie/Tag.h"
#include "timeline/SwfMovie.h"

namespace lf {

SelectSymbolDialog::SelectSymbolDialog(const SwfMovie* movie, std::string caption) : Caption(std::move(caption)) {
  BusySession busy(Text(Txt::BusySymbolList));
  if (!movie) return;
  for (int32_t i = 1; i <= movie->Dict->ChrTagCount(); ++i) {
    Tag* tag = movie->Dict->ChrTag(i);
    List.Add({SymbolText(tag), {SymbolInfoText(tag)}, TagKindImage(tag->TagID)});
    symbols_.push_back(tag);
  }
}

Tag* SelectSymbolDialog::Selected() const {
  const int source = List.SelectedSource();
  return source >= 0 && static_cast<size_t>(source) < symbols_.size() ? symbols_[static_cast<size_t>(source)] : nullptr;
}

Tag* SelectSymbolDialog::Result(bool ok) const { return ok ? Selected() : nullptr; }

}  // namespace lf
