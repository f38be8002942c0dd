// The one-character partial movie.
#include "editing/SaveTagSwf.h"

#include "actions/ActScript.h"
#include "chartags/ButtonRecords.h"
#include "chartags/ButtonTags.h"
#include "chartags/FillStyles.h"
#include "chartags/FontTags.h"
#include "chartags/ShapeRecs.h"
#include "chartags/ShapeTags.h"
#include "chartags/Shapes.h"
#include "chartags/SoundTags.h"
#include "editing/CharacterReferences.h"
#include "editing/UrlCalls.h"
#include "foundation/ErrorManager.h"
#include "foundation/Files.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"
#include "movie/ControlTags.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfColor.h"
#include "swfstream/SwfMatrix.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"
#include "timeline/DisplayTags.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"
#include "timeline/SpriteTags.h"
#include "timeline/SwfMovie.h"

namespace lf {

// Builds small movies that show one character or one view entry, checks them and writes them to a
// file. BuildTagMovie starts from StartPartialMovie's empty frame, writes the character with what
// it needs into a stream, reads that stream into the new movie, adds placements or a sound start
// by the kind of tag, and sets the stage last. SavePartialMovie serializes the movie and opens the
// target file after the character check has passed. SavePreviewSwf picks the saver by the type of
// the entry. The source dictionary is shared state: its export marks are reset before an export.
void StartPartialMovie(SwfMovie& movie, const Dict& source, const SwfRect& frameSize) {
  movie.Clear();
  SwfHeader& header = movie.Dict->Header;
  header.Version = source.Header.Version;
  header.FrameRate = source.Header.FrameRate;
  header.FrameSize.Assign(&frameSize);
  if (auto* colour = dynamic_cast<const SetBkgColorTag*>(source.FindSpecialTag(TagID_SetBkgColor))) {
    Owned<SetBkgColorTag> copy = MakeOwned<SetBkgColorTag>();
    copy->Color.Assign(&colour->Color);
    movie.Dict->AddSpecialTag(std::move(copy));
  }
  movie.Frames->Emplace<Frame>();
}

void ReadIntoFirstFrame(SwfMovie& movie, SwfStream& stream) {
  // A tag header holds the code above six bits of length, so the shift alone gives a ShowFrame of
  // length 0. It closes the frame for the import below.
  stream.WriteWord(TagID_ShowFrame << 6);
  stream.SetPos(1);
  movie.Frames->FrameAt(1)->ImportFrom(stream, *movie.Dict);
}

namespace {

// A placement of the character id at depth 1 in frame, made in code.
template <class PlaceTag>
PlaceTag* Place(SwfMovie& movie, Frame& frame, int32_t id) {
  Owned<PlaceTag> tag = MakeOwned<PlaceTag>();
  tag->Dict = movie.Dict.get();
  tag->PlacedChrID = id;
  // The key is looked up by ID, so the character must already be in the movie's dictionary when
  // Place is called.
  tag->PlacedKey = movie.Dict->KeyOfChrID(id);
  tag->Depth = 1;
  return frame.AddNew(std::move(tag));
}

bool Is(uint16_t id, std::initializer_list<uint16_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// A sprite's frames as the frames of a movie, each tag after what it needs, then End. Not as a
// whole movie writes its own timeline: that leaves each character where the file had it, in a
// frame of the main timeline, which the sprite's frames are not (a character the sprite places
// could come after the placement, or not at all).
void ExportFramesWithNeeds(FrameList& frames, Dict& dict, SwfStream& stream) {
  // Puts KeepHomes back to its former value on any way out, an exception from ExportTo included;
  // the dictionary belongs to the source movie, which goes on using it.
  struct Restore {
    bool& flag;
    bool was;
    ~Restore() { flag = was; }
  } restore{dict.KeepHomes, dict.KeepHomes};
  dict.KeepHomes = false;
  for (int32_t f = 1; f <= frames.Count(); ++f) frames.FrameAt(f)->ExportTo(stream);
  stream.WriteWord(TagID_End);
}

}  // namespace

// The kind of tag decides the frames: a sprite's own frames become the movie's, a font gets one
// frame per glyph, a morph sixteen steps, and the other kinds a single frame.
void BuildTagMovie(Tag* tag, SwfMovie& movie, bool stripActions) {
  movie.Clear();
  if (!tag || !tag->Dict) return;
  StripActions strip(stripActions);
  Dict& source = *tag->Dict;
  SwfRect rect;
  // The source's stage is the fallback: a sound keeps it, while the other kinds overwrite rect
  // with their own bounds before it is assigned at the end.
  rect.Assign(&source.Header.FrameSize);
  Owned<SwfStream> stream = MakeOwned<SwfStream>();
  stream->SetCapacity(4096);
  StartPartialMovie(movie, source, rect);
  Frame& first = *movie.Frames->FrameAt(1);
  source.ResetExported();
  const uint16_t id = tag->TagID;
  const int32_t chr = static_cast<uint16_t>(tag->ChrID());
  if (id == TagID_DefineSprite) {
    auto* sprite = static_cast<DefineSpriteTag*>(tag);
    ExportFramesWithNeeds(*sprite->Frames, source, *stream);
    stream->SetPos(1);
    movie.Frames->ImportFrom(*stream, *movie.Dict, sprite->Frames->ShownFrameCount());
    tag->GetBounds(rect);
  } else if (id == TagID_DefineFont || id == TagID_DefineFont2 || id == TagID_DefineFont3) {
    auto* font = static_cast<FontTag*>(tag);
    movie.Dict->Header.FrameRate = 0x0200;
    if (auto* colour = dynamic_cast<SetBkgColorTag*>(movie.Dict->FindSpecialTag(TagID_SetBkgColor))) colour->Color.Clear();
    tag->GetBounds(rect);
    for (int32_t i = 1; i <= font->GlyphCount(); ++i) {
      Frame* frame = &first;
      // From the second glyph on, the frame first removes what stands at depth 1, since the next
      // glyph is placed at that same depth.
      if (i > 1) {
        frame = movie.Frames->Emplace<Frame>();
        Owned<RemoveObject2Tag> remove = MakeOwned<RemoveObject2Tag>();
        remove->Depth = 1;
        frame->AddNew(std::move(remove));
      }
      // The glyph filled black: one solid fill, no line styles, the glyph's records.
      {
        Owned<SwfStream> glyph = MakeOwned<SwfStream>();
        Owned<DefineShapeTag> shape = MakeOwned<DefineShapeTag>();
        glyph->WriteByte(1);
        glyph->WriteByte(0x00);
        for (int k = 0; k < 3; ++k) glyph->WriteByte(0);
        glyph->WriteByte(0);
        font->Glyph(i).ExportTo(*glyph, 1, 0);
        glyph->SetPos(1);
        shape->Dict = movie.Dict.get();
        shape->Shapes().ImportFrom(*glyph, movie.Dict.get());
        shape->ShapeBounds.Assign(&rect);
        // The glyph's number serves as its character ID, which is what Place is given below; the
        // shape has to enter the dictionary before that.
        shape->SetChrID(static_cast<int16_t>(i));
        movie.Dict->AddChrTag(std::move(shape));
      }
      auto* place = Place<PlaceObject2Tag>(movie, *frame, i);
      place->Flags = PO2_HasCharacter | PO2_HasMatrix;
      if (id == TagID_DefineFont3) {  // its glyphs are drawn at 20 times the size
        place->Matrix()->HasScale = true;
        // Scales are 16.16 fixed point with 0x10000 as 1; 65536 / 20 is 3276 in whole numbers, a
        // shade under one twentieth.
        place->Matrix()->ScaleX = place->Matrix()->ScaleY = 0x10000 / 20;
      }
    }
  } else {
    tag->ExportFullTo(*stream);
    ReadIntoFirstFrame(movie, *stream);
    if (Is(id, {TagID_DefineShape, TagID_DefineShape2, TagID_DefineShape3, TagID_DefineShape4, TagID_DefineButton,
                TagID_DefineButton2, TagID_DefineText, TagID_DefineText2, TagID_DefineEditText, TagID_DefineMovie,
                TagID_ImportAssets, TagID_ImportAssets2, TagID_DefineVideoStream})) {
      Place<PlaceObjectTag>(movie, first, chr);
      tag->GetBounds(rect);
    } else if (id == TagID_DefineSound) {
      Owned<StartSoundTag> start = MakeOwned<StartSoundTag>();
      start->Dict = movie.Dict.get();
      start->Sound.ID = chr;
      start->Sound.Key = movie.Dict->KeyOfChrID(chr);
      first.AddNew(std::move(start));
    } else if (id == TagID_DefineMorph || id == TagID_DefineMorphShape2) {
      auto* place = Place<PlaceObject2Tag>(movie, first, chr);
      place->Flags = 0x16;
      // Fifteen more frames take the same depth through the morph. Ratio rises evenly to its
      // 16-bit limit: k = 1 gives 4369 and k = 15 gives 65535.
      for (int k = 1; k <= 15; ++k) {
        Frame* frame = movie.Frames->Emplace<Frame>();
        Owned<PlaceObject2Tag> move = MakeOwned<PlaceObject2Tag>();
        move->Dict = movie.Dict.get();
        move->Flags = 0x15;
        move->Depth = 1;
        move->Ratio = static_cast<uint16_t>(k * 0x1111);
        frame->AddNew(std::move(move));
      }
      tag->GetBounds(rect);
    } else if (Is(id, {TagID_DefineBits, TagID_DefineBitsLossless, TagID_DefineBitsJpeg2, TagID_DefineBitsJpeg3,
                       TagID_DefineBitsLossless2})) {
      tag->GetBounds(rect);
      // The bitmap as a clipped bitmap fill of a rectangle of its size.
      const int32_t shapeID = chr <= 1 ? 2 : chr > 0xFFF9 ? chr - 1 : chr + 1;
      Owned<DefineShapeTag> shape = MakeOwned<DefineShapeTag>();
      shape->Dict = movie.Dict.get();
      // The shape needs an ID other than the bitmap's: bitmap 7 gives shape 8, bitmap 1 gives 2,
      // and bitmap 65530 gives 65529, so that adding 1 cannot run past 16 bits.
      shape->SetChrID(static_cast<int16_t>(shapeID));
      shape->ShapeBounds.Assign(&rect);
      ShapeWithStyle& shapes = shape->Shapes();
      auto& fill = shapes.FillStyles.Add<BitmapFill>();
      fill.Dict = movie.Dict.get();
      fill.Bitmap.ID = chr;
      fill.Bitmap.Key = movie.Dict->KeyOfChrID(chr);
      fill.Matrix.HasScale = true;
      // 0x140000 is 20 in 16.16 fixed point: one bitmap pixel covers 20 twips, the unit of shape
      // coordinates.
      fill.Matrix.ScaleX = fill.Matrix.ScaleY = 0x140000;
      shapes.Add(StyleChange{.Flags = StateFillStyle0, .FillStyle0 = 1});
      const int32_t w = rect.Xmax - rect.Xmin, h = rect.Ymax - rect.Ymin;
      // The four edges go right, down, left and up and add up to zero, so the outline closes where
      // it began.
      for (auto [dx, dy] : {std::pair{w, 0}, std::pair{0, h}, std::pair{-w, 0}, std::pair{0, -h}})
        shapes.Add(StraightEdge{.DeltaX = dx, .DeltaY = dy});
      movie.Dict->AddChrTag(std::move(shape));
      Place<PlaceObjectTag>(movie, first, shapeID);
    } else {
      tag->GetBounds(rect);
    }
  }
  movie.Dict->Header.FrameSize.Assign(&rect);
}

void SaveTagSwf(Tag* tag, const std::string& file, bool overwrite, bool stripActions) {
  Owned<SwfMovie> movie = MakeOwned<SwfMovie>();
  // BuildTagMovie has a StripActions of its own that ends when it returns; this one lasts until
  // the file is saved.
  StripActions strip(stripActions);
  BuildTagMovie(tag, *movie, stripActions);
  SavePartialMovie(*movie, file, overwrite);
}

IncompletePartialMovie::IncompletePartialMovie(const std::string& text, std::vector<MissingCharacter> missing)
    : MyException(text), Missing(std::move(missing)) {}

// Three missing characters give the first one's text and " (and 2 more)"; one gives its text
// alone, and none an empty string.
std::string MissingCharactersText(const std::vector<MissingCharacter>& missing) {
  if (missing.empty()) return {};
  std::string text = MissingCharacterText(missing.front());
  if (missing.size() > 1) text += " (and " + std::to_string(missing.size() - 1) + " more)";
  return text;
}

// The bytes are checked in memory before the file is touched, so a failed check leaves an existing
// file as it was.
void SavePartialMovie(SwfMovie& movie, const std::string& file, bool overwrite) {
  BusySession busy(Text(Txt::BusySaving));
  Owned<SwfStream> bytes = MakeOwned<SwfStream>();
  movie.SaveToStream(*bytes);
  // A view into bytes, not a copy: bytes must outlive both the check and the write.
  const std::span<const uint8_t> written(bytes->Data(), static_cast<size_t>(bytes->Size()));
  CharacterCheck check = CheckCharacterReferences(written);
  if (!check.notAMovie.empty()) CriticalError(file + ": the partial movie does not read back: " + check.notAMovie);
  if (!check.missing.empty()) {
    const std::string text = file + ": " + MissingCharactersText(check.missing);
    // Logged as every failure is, then thrown as its own kind: a front end may name the file as
    // its user knows it.
    try {
      CriticalError(text);
    } catch (const MyException&) {
      throw IncompletePartialMovie(text, std::move(check.missing));
    }
  }
  // A tag that could not be checked is logged and does not stop the save, unlike a character known
  // to be missing.
  for (const UnreadableTag& tag : check.unreadable)
    WarningOnce("SavePartialMovie:the characters that a " + TagName(tag.code) + " tag refers to could not be checked");
  FileReplacement out(file, overwrite);
  out.Write(written.data(), written.size());
  out.Commit();
}

}  // namespace lf

namespace lf {

bool SavePreviewSwf(const PreviewEntry& entry, const std::string& file, bool stripActions) {
  // One overload for each alternative of PreviewEntry; those for view entries unwrap the entry and
  // call the Tag overload or a saver. A null pointer in any alternative gives false.
  struct Save {
    const std::string& file;
    bool strip;
    bool operator()(std::monostate) const { return false; }
    bool operator()(const UrlCallRow* item) const {
      if (!item) return false;
      // A call in a frame needs the timeline's owner as well, since SaveFrameSwf finds the stage
      // through it; a call on a button has the button's tag here and previews the whole button.
      if (auto* const* frame = std::get_if<Frame*>(&item->Shown); frame && *frame && item->Owner) {
        SaveFrameSwf(*frame, *item->Owner, file, strip, false);
        return true;
      }
      if (auto* const* button = std::get_if<Tag*>(&item->Shown); button && *button) return (*this)(*button);
      return false;
    }
    bool operator()(Tag* tag) const {
      if (!tag) return false;
      SaveTagSwf(tag, file, true, strip);
      return true;
    }
    bool operator()(const SymbolItem* symbol) const { return symbol && (*this)(symbol->Tag); }
    bool operator()(const TimelineItem* timeline) const {
      // The main timeline shows as the movie itself, which needs no preview of its own.
      return timeline && (*this)(TimelineTag(timeline->Timeline));
    }
    bool operator()(const FrameItem* frame) const {
      if (!frame) return false;
      if (auto* const* record = std::get_if<ButtonRecord*>(&frame->Row); record && *record) {
        SaveButRecSwf(*record, ButtonOf(frame->Owner), file, strip);
        return true;
      }
      auto* const* f = std::get_if<Frame*>(&frame->Row);
      if (!f || !*f || ButtonOf(frame->Owner)) return false;
      SaveFrameSwf(*f, frame->Owner, file, strip, false);
      return true;
    }
    bool operator()(const LayerItem* layer) const {
      if (!layer) return false;
      if (layer->Record) {
        SaveButRecSwf(layer->Record, ButtonOf(layer->Owner), file, strip);
        return true;
      }
      if (!layer->Snapshot) return false;
      // A single layer is shown unmasked; a whole frame keeps its masks.
      SaveLayerSwf(&*layer->Snapshot, layer->Dict, &layer->Rect, strip, true, file);
      return true;
    }
  };
  return std::visit(Save{file, stripActions}, entry);
}

}  // namespace lf
