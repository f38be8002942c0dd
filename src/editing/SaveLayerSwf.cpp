// The one-layer partial movies.
#include "editing/SaveLayerSwf.h"

#include "actions/ActScript.h"
#include "chartags/ButtonRecords.h"
#include "chartags/ButtonTags.h"
#include "movie/Dict.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"
#include "timeline/DisplayList.h"
#include "timeline/SwfMovie.h"

namespace lf {

namespace {
// Builds a one-frame movie from what write puts into the stream, and saves it.
template <class Write>
void SaveOneFrame(const Dict& dict, const SwfRect& rect, bool stripActions, const std::string& file, Write write) {
  Owned<SwfMovie> movie = MakeOwned<SwfMovie>();
  Owned<SwfStream> stream = MakeOwned<SwfStream>();
  StripActions strip(stripActions);
  // StartPartialMovie supplies the empty frame that ReadIntoFirstFrame fills, so it has to come
  // first; write runs between them and leaves the closing ShowFrame to ReadIntoFirstFrame.
  StartPartialMovie(*movie, dict, rect);
  stream->SetCapacity(8192);
  write(*stream);
  ReadIntoFirstFrame(*movie, *stream);
  SavePartialMovie(*movie, file, true);
}
}  // namespace

void SaveLayerSwf(const Layer* layer, Dict* dict, const SwfRect* rect, bool stripActions, bool dropClipDepth,
                  const std::string& file) {
  // Without a layer, a dictionary or a stage no file is written.
  if (!layer || !dict || !rect) return;
  SaveOneFrame(*dict, *rect, stripActions, file, [&](SwfStream& s) {
    dict->ResetExported();
    layer->ExportAsPo2Tag(s, dropClipDepth, *dict);
  });
}

// The stage is the bounds of the whole button, not of the record, so the record keeps its place
// within the button.
void SaveButRecSwf(ButtonRecord* record, ButtonTag* button, const std::string& file, bool stripActions) {
  // IndexOf gives 0 for a record that is not among this button's, and then nothing is saved.
  if (!record || !button || !button->Dict || button->Records()->IndexOf(record) == 0) return;
  SwfRect bounds;
  button->GetBounds(bounds);
  SaveOneFrame(*button->Dict, bounds, stripActions, file, [&](SwfStream& s) {
    button->Dict->ResetExported();
    record->ExportAsPo2Tag(s);
  });
}

}  // namespace lf
