// The kind registry: every model object carries one of these numbers as its run-time type.
#pragma once

#include <cstdint>

namespace lf {

inline constexpr uint8_t ObjID_ObjList = 1;
inline constexpr uint8_t ObjID_LongList = 2;
inline constexpr uint8_t ObjID_WordList = 3;
inline constexpr uint8_t ObjID_PtrList = 6;
inline constexpr uint8_t ObjID_BitStream = 7;
inline constexpr uint8_t ObjID_SwfStream = 8;
inline constexpr uint8_t ObjID_Tag = 9;
inline constexpr uint8_t ObjID_Frame = 10;
inline constexpr uint8_t ObjID_FrameList = 11;
inline constexpr uint8_t ObjID_Act = 12;
inline constexpr uint8_t ObjID_ActScript = 13;
inline constexpr uint8_t ObjID_SwfColor = 14;
inline constexpr uint8_t ObjID_CXForm = 15;
inline constexpr uint8_t ObjID_SwfRect = 16;
inline constexpr uint8_t ObjID_SwfMatrix = 17;
inline constexpr uint8_t ObjID_Dict = 18;
inline constexpr uint8_t ObjID_SwfHeader = 19;
inline constexpr uint8_t ObjID_SwfMovie = 20;
inline constexpr uint8_t ObjID_SoundEnv = 21;
inline constexpr uint8_t ObjID_SoundEnvList = 22;
inline constexpr uint8_t ObjID_SoundInfo = 23;
inline constexpr uint8_t ObjID_ClipAction = 24;
inline constexpr uint8_t ObjID_ClipActionList = 25;
inline constexpr uint8_t ObjID_ButtonCondition = 26;
inline constexpr uint8_t ObjID_ButtonConditionList = 27;
inline constexpr uint8_t ObjID_ButtonRecord = 28;
inline constexpr uint8_t ObjID_Button2Record = 29;
inline constexpr uint8_t ObjID_ButtonRecordList = 30;
inline constexpr uint8_t ObjID_Button2RecordList = 31;
inline constexpr uint8_t ObjID_MorphLineStyle = 32;
inline constexpr uint8_t ObjID_MorphLineStyleList = 33;
inline constexpr uint8_t ObjID_MorphGradRec = 34;
inline constexpr uint8_t ObjID_MorphGradRecList = 35;
inline constexpr uint8_t ObjID_MorphFillStyle = 36;
inline constexpr uint8_t ObjID_MorphFillStyleList = 37;
inline constexpr uint8_t ObjID_LineStyle = 38;
inline constexpr uint8_t ObjID_LineStyleList = 39;
inline constexpr uint8_t ObjID_FillStyle = 40;
inline constexpr uint8_t ObjID_FillStyleList = 41;
inline constexpr uint8_t ObjID_GradientRecord = 42;
inline constexpr uint8_t ObjID_GradientRecordList = 43;
inline constexpr uint8_t ObjID_CurvedEdgeRec = 44;
inline constexpr uint8_t ObjID_StraightEdgeRec = 45;
inline constexpr uint8_t ObjID_StyleChangeRec = 46;
inline constexpr uint8_t ObjID_ShapeRecordList = 47;
inline constexpr uint8_t ObjID_ShapeWithStyle = 48;
inline constexpr uint8_t ObjID_GlyphRecord = 49;
inline constexpr uint8_t ObjID_TextStyleRecord = 50;
inline constexpr uint8_t ObjID_TextRecordList = 51;
inline constexpr uint8_t ObjID_PushData = 54;
inline constexpr uint8_t ObjID_Exp = 55;
inline constexpr uint8_t ObjID_Layer = 57;
inline constexpr uint8_t ObjID_LayerList = 58;
inline constexpr uint8_t ObjID_ScriptLocation = 59;
inline constexpr uint8_t ObjID_UrlCallRow = 60;
inline constexpr uint8_t ObjID_SymbolItem = 61;
inline constexpr uint8_t ObjID_TimelineItem = 62;
inline constexpr uint8_t ObjID_FrameItem = 63;
inline constexpr uint8_t ObjID_LayerItem = 64;
inline constexpr uint8_t ObjID_UrlDatumRow = 65;
// An exclusive bound, one above the highest number, 65: a table indexed by ObjID needs 66 entries,
// 0 to 65. It has to rise when a kind is added at the end, and uint8_t stops at 255.
inline constexpr uint8_t MaxObjID = 66;

}  // namespace lf
