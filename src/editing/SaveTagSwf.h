// Partial movies for the preview: one character, one frame, one layer or one button record,
// each as a small stand-alone movie.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "editing/CharacterReferences.h"
#include "editing/UrlCalls.h"
#include "foundation/ErrorManager.h"

namespace lf {

struct ButtonRecord;
class ButtonTag;
class Dict;
class SwfMovie;
class Frame;
struct Layer;
class SwfRect;
class SwfStream;
class Tag;

// Builds into movie a movie that shows the tag (movie is cleared first).
void BuildTagMovie(Tag* tag, SwfMovie& movie, bool stripActions);
void SaveTagSwf(Tag* tag, const std::string& file, bool overwrite, bool stripActions);
// A frame of the movie's timeline or a sprite's; nothing for a button's.
void SaveFrameSwf(Frame* frame, const TimelineOwner& owner, const std::string& file, bool stripActions,
                  bool dropClipDepth);
void SaveLayerSwf(const Layer* layer, Dict* dict, const SwfRect* rect, bool stripActions, bool dropClipDepth,
                  const std::string& file);
void SaveButRecSwf(ButtonRecord* record, ButtonTag* button, const std::string& file, bool stripActions);
// What a view's entry previews: a URL call, a library, timeline, frame or layer entry, or a
// character.
using PreviewEntry = std::variant<std::monostate, const UrlCallRow*, Tag*, const SymbolItem*, const TimelineItem*,
                                  const FrameItem*, const LayerItem*>;
// Writes the partial movie that previews the entry; false, writing nothing, for an entry that
// shows the blank movie (the movie itself, or none).
bool SavePreviewSwf(const PreviewEntry& entry, const std::string& file, bool stripActions);

// Writes a partial movie to file once a reading of its bytes of its own (CheckCharacterReferences)
// finds in it every character that its parts refer to; otherwise writes nothing and fails with
// IncompletePartialMovie. Every partial movie is written so.
void SavePartialMovie(SwfMovie& movie, const std::string& file, bool overwrite);

// A partial movie that would lack characters; the text is "<file>: <the first of them>".
class IncompletePartialMovie final : public MyException {
 public:
  IncompletePartialMovie(const std::string& text, std::vector<MissingCharacter> missing);
  std::vector<MissingCharacter> Missing;
};
// The first missing character's text, and how many more there are.
std::string MissingCharactersText(const std::vector<MissingCharacter>& missing);

// A fresh movie with the source's version, frame rate and background colour, one empty frame,
// and the given stage.
void StartPartialMovie(SwfMovie& movie, const Dict& source, const SwfRect& frameSize);
// Ends what was written into stream with a ShowFrame and reads it into the first frame.
void ReadIntoFirstFrame(SwfMovie& movie, SwfStream& stream);

}  // namespace lf
