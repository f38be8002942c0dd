// Partial movies for the preview: one character, one frame, one layer or one button record,
// each as a small stand-alone movie.
#pragma once

#include <string>

namespace lf {

class ButRec;
class ButtonTag;
class Dict;
class Flash;
class Frame;
class Layer;
class SwfRect;
class Tag;
class BaseObj;

// Builds into movie a movie that shows the tag (movie is cleared first).
void BuildTagMovie(Tag* tag, Flash& movie, bool stripActions);
void SaveTagSwf(Tag* tag, const std::string& file, bool overwrite, bool stripActions);
// owner: the movie (Flash) or a DefineSprite.
void SaveFrameSwf(Frame* frame, BaseObj* owner, const std::string& file, bool stripActions, bool dropClipDepth);
void SaveLayerSwf(const Layer* layer, Dict* dict, const SwfRect* rect, bool stripActions, bool dropClipDepth,
                  const std::string& file);
void SaveButRecSwf(ButRec* record, ButtonTag* button, const std::string& file, bool stripActions);
// Writes the partial movie that previews a view's entry (a URL action, library, timeline, frame
// or layer entry, or a character tag); false, writing nothing, for an entry that shows the blank
// movie (the movie itself, or none).
bool SavePreviewSwf(BaseObj* entry, const std::string& file, bool stripActions);

// A fresh movie with the source's version, frame rate and background colour, one empty frame,
// and the given stage.
void StartPartialMovie(Flash& movie, const Dict& source, const SwfRect& frameSize);
// Ends what was written into stream with a ShowFrame and reads it into the first frame.
void ReadIntoFirstFrame(Flash& movie, BaseObj* stream);

}  // namespace lf
