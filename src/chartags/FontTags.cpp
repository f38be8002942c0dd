// Font tags.
#include "chartags/FontTags.h"

#include "chartags/Shapes.h"
#include "foundation/ErrorManager.h"
#include "foundation/WordList.h"
#include "movie/ChrRef.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"

namespace lf {

// Keeps fonts as raw bytes and parses those bytes only for viewing. ImportFont takes the ID,
// stores the rest in Body and runs the subclass's Parse on a separate view, while export writes
// the ID and Body and never looks at the parsed fields. Changing Glyphs, FontName or the tables
// therefore does not change the movie. Font info is a tag of its own, written after its font.
DefineFontInfoTag::DefineFontInfoTag() {
  TagID = TagID_DefineFontInfo;
}

std::string DefineFontInfoTag::GetFontName() const {
  try {
    // Positions count from 1. The body is a length byte and then that many characters, so 5 and
    // "Arial" take six bytes.
    Body()->SetPos(1);
    const uint8_t n = Body()->ReadByte();
    std::string name;
    for (uint8_t i = 0; i < n; ++i) name += static_cast<char>(Body()->ReadByte());
    return name;
  } catch (const MyException&) {
    return "???";
  }
}

FontTag::FontTag() {
  Body = MakeChild<SwfStream>(this);
}

void FontTag::Clear() {
  Tag::Clear();
  Body->Clear();
  Glyphs.clear();
}

void FontTag::ExportBodyTo(SwfStream& s) {
  s.WriteWord(static_cast<uint16_t>(ChrID()));
  // Rewinds first, as the position may have been left anywhere by an earlier use.
  Body->SetPos(1);
  Body->CopyTo(s, Body->Size());
}

void FontTag::ExportPostTagsTo(SwfStream& s) {
  if (Dict) Dict->ExportRelatedTagTo(TagID_DefineFontInfo, GetChrKey(), false, s);
}

void FontTag::GetBounds(SwfRect& rect) { rect.Set(-1600, 1600, -1600, 1600); }

void FontTag::ImportFont(SwfStream& s, int32_t length, const std::function<void(SwfStream&)>& parse) {
  SetChrID(static_cast<int16_t>(s.ReadWord()));
  // The length covers the whole tag body, and the ID just read took two bytes of it.
  Body->TakeBytes(s, length - 2);
  // Parsed from a view of its own: reading the glyphs cannot move or change the body.
  Owned<SwfStream> glyphs = MakeOwned<SwfStream>();
  try {
    glyphs->View(Body->Data(), Body->Size());
    // What was parsed before a failure stays, so the later fields may be empty while the first
    // ones are filled.
    parse(*glyphs);
  } catch (const MyException&) {
    // The glyphs are only looked at: a damaged table costs them, not the font.
  }
}

// Glyphs can end up shorter than count, and after a dropped glyph the later ones move down. A
// glyph's number then no longer matches its place in the code table.
void FontTag::ReadGlyphs(SwfStream& body, int32_t count, const char* failure) {
  for (int32_t i = 0; i < count && body.Remaining() > 0; ++i) {
    ShapeRecordList glyph(false);
    try {
      glyph.ImportFrom(body, Dict);
    } catch (const std::exception&) {
      Warning(failure);
      continue;
    }
    Glyphs.push_back(std::move(glyph));
  }
}

DefineFontTag::DefineFontTag() {
  TagID = TagID_DefineFont;
}

void DefineFontTag::ImportBodyFrom(SwfStream& s, int32_t length) {
  ImportFont(s, length, [this](SwfStream& body) { Parse(body); });
}

void DefineFontTag::Parse(SwfStream& body) {
  // The offset table has one word a glyph and the glyphs follow it, so the first offset is also
  // the table's size in bytes: 6 means 3 glyphs. It is only looked at, as the loop below reads the
  // whole table.
  const int32_t count = body.ExamineWord() / 2;
  for (int32_t i = 0; i < count; ++i) body.ReadWord();
  ReadGlyphs(body, count, "DefineFontTag.ImportBodyFrom:error importing shape");
}

DefineFont2Tag::DefineFont2Tag() {
  TagID = TagID_DefineFont2;
  CodeTable = MakeChild<WordList>(this);
  CodeTable->SetGrowBy(32);
  Advances = MakeChild<WordList>(this);
  Advances->SetGrowBy(32);
  Kerning = MakeChild<WordList>(this);
  Kerning->SetGrowBy(32);
}

void DefineFont2Tag::Clear() {
  FontTag::Clear();
  FontFlags = 0;
  FontName.clear();
  CodeTable->Clear();
  Ascent = Descent = Leading = 0;
  Advances->Clear();
  Bounds.clear();
  Kerning->Clear();
}

void DefineFont2Tag::ImportBodyFrom(SwfStream& s, int32_t length) {
  ImportFont(s, length, [this](SwfStream& body) { Parse(body); });
}

// Reads the fields in file order, each found only by having read the one before. It adds to
// FontName and the lists rather than replacing them, so it expects a new or cleared tag.
void DefineFont2Tag::Parse(SwfStream& body) {
  FontFlags = body.ReadWord();
  const bool wideOffsets = FontFlags & 0x08;
  const bool wideCodes = FontFlags & 0x04;
  const uint8_t nameLength = body.ReadByte();
  for (uint8_t i = 0; i < nameLength; ++i) FontName += static_cast<char>(body.ReadByte());
  const uint16_t glyphs = body.ReadWord();
  // One more entry than there are glyphs: 3 glyphs have 4 entries, 8 bytes as words or 16 as
  // longs. The values are dropped, since the glyphs are read in sequence.
  for (int32_t i = 0; i <= glyphs; ++i) wideOffsets ? body.ReadLong() : body.ReadWord();  // offsets, code table offset
  ReadGlyphs(body, glyphs, "DefineFont2Tag.ImportBodyFrom:error importing shape");
  for (uint16_t i = 0; i < glyphs; ++i) CodeTable->AddItem(wideCodes ? body.ReadWord() : body.ReadByte());
  // Without the layout flag the font ends at its code table, and the metrics, advances, bounds and
  // kerning stay empty.
  if (!(FontFlags & 0x80)) return;
  Ascent = body.ReadWord();
  Descent = body.ReadWord();
  Leading = body.ReadWord();
  for (uint16_t i = 0; i < glyphs; ++i) Advances->AddItem(body.ReadWord());
  for (uint16_t i = 0; i < glyphs && body.Remaining() > 0; ++i) {
    SwfRect rect;
    try {
      rect.ImportFrom(body);
    } catch (const std::exception&) {
      Warning("DefineFont2Tag.ImportBodyFrom:error in bounds rectangle");
      continue;
    }
    Bounds.push_back(rect);
  }
  const uint16_t kerning = body.ReadWord();
  for (uint16_t i = 0; i < kerning; ++i) {
    // Three items a pair, so pair k, from 0, starts at item 3k of the list; the codes are as wide
    // as those in the code table, the adjustment always a word.
    Kerning->AddItem(wideCodes ? body.ReadWord() : body.ReadByte());
    Kerning->AddItem(wideCodes ? body.ReadWord() : body.ReadByte());
    Kerning->AddItem(body.ReadWord());
  }
}

}  // namespace lf
