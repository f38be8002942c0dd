// Replaying placement tags; layer bounds, texts and their PlaceObject2 form.
#include "timeline/DisplayList.h"

#include "foundation/ErrorManager.h"
#include "foundation/TextFormat.h"
#include "movie/ChrRef.h"
#include "movie/Dict.h"
#include "movie/TagIDs.h"
#include "swfstream/CXForm.h"
#include "swfstream/SwfMatrix.h"
#include "swfstream/SwfRect.h"
#include "swfstream/SwfStream.h"
#include "timeline/ClipActions.h"
#include "timeline/DisplayTags.h"
#include "timeline/Frame.h"
#include "timeline/FrameList.h"

namespace lf {


// Rebuilds what a timeline shows by applying its placement tags one after another to a list of
// layers, then measures, describes or writes out the result. Tags must come in timeline order,
// since a move or removal acts on layers that earlier tags left. A layer's Flags say which of its
// other fields are in force, and the bounds, texts and export all go by them. Layers and
// FrameActions point into the tags, which must outlive them.
void Layer::GetBounds(SwfRect& rect, const lf::Dict& dict) const {
  if (!(Flags & PO2_HasCharacter)) return rect.SetMinimal();
  PlacedBounds(&dict, ChrKey, (Flags & PO2_HasMatrix) ? &Matrix : nullptr, rect);
}

void Layer::ExportAsPo2Tag(SwfStream& stream, bool dropClipDepth, lf::Dict& dict) const {
  if (Flags & PO2_HasCharacter) dict.ExportVirtualTagTo(ChrKey, stream);
  // The layer is written as a fresh placement, but an earlier move may have left PO2_Move in its
  // flags.
  uint8_t flags = Flags & ~PO2_Move;
  if (dropClipDepth) flags &= ~PO2_HasClipDepth;
  // The body gets its own stream because a tag record states its length ahead of its contents. The
  // fields below follow the fixed PlaceObject2 order, and the flags byte tells a reader which are
  // there.
  Owned<SwfStream> body = MakeOwned<SwfStream>();
  body->WriteByte(flags);
  body->WriteWord(Depth);
  if (flags & PO2_HasCharacter)
    body->WriteWord(ChrIDForWrite(&dict, ChrKey, ChrID, "Layer.ExportAsPo2Tag:recovering ChrID"));
  if (flags & PO2_HasMatrix) Matrix.ExportTo(*body);
  if (flags & PO2_HasColorTransform) CXForm.ExportTo(*body);
  if (flags & PO2_HasRatio) body->WriteWord(Ratio);
  if (flags & PO2_HasName) body->WriteString(Name);
  if (flags & PO2_HasClipDepth) body->WriteWord(ClipDepth);
  if ((flags & PO2_HasClipActions) && ClipActions) ClipActions->ExportTo(*body, WideClipEvents(dict.Version()));
  WriteTagRecord(stream, TagID_PlaceObject2, *body);
}

std::string Layer::PositionText() const { return (Flags & PO2_HasMatrix) ? Matrix.TranslateText() + " " : ""; }

std::string Layer::ColorText() const {
  return (Flags & PO2_HasColorTransform) ? CXForm.CXFormText() + " " : "";
}

std::string Layer::TransformText() const {
  std::string text;
  if (Flags & PO2_HasMatrix) text += Matrix.MatrixText() + " ";
  // Ratio runs from 0 to 65535, so 32768 shows as 50.
  if (Flags & PO2_HasRatio) text += "tween%" + FloatText(RoundEven(Ratio / 655.35)) + " ";
  if (Flags & PO2_HasClipDepth) text += "clip<=" + std::to_string(ClipDepth);
  return text;
}

void LayerList::Clear() {
  Layers.clear();
  FrameActions.clear();
}

// Positions count from 1, which leaves 0 for "none". If layers share a depth, the one placed first
// is found.
int32_t LayerList::IndexOfDepth(uint16_t depth) const {
  for (int32_t i = 1; i <= Count(); ++i)
    if (LayerAt(i)->Depth == depth) return i;
  return 0;
}

// Falls back to the depth alone, so a removal naming another character still takes a layer at that
// depth.
int32_t LayerList::IndexOfDepthAndKey(uint16_t depth, lf::ChrKey key) const {
  for (int32_t i = 1; i <= Count(); ++i)
    if (LayerAt(i)->Depth == depth && LayerAt(i)->ChrKey == key) return i;
  return IndexOfDepth(depth);
}

namespace {

// Copies the parts a PlaceObject2 carries into a layer; a move keeps the layer's alpha terms.
void CopyParts(Layer& layer, const PlaceObject2Tag& tag, bool withAlpha) {
  if (tag.Flags & PO2_HasMatrix) layer.Matrix = *tag.Matrix();
  if (tag.Flags & PO2_HasColorTransform) layer.CXForm.Assign(*tag.CXForm(), withAlpha);
  if (tag.Flags & PO2_HasRatio) layer.Ratio = tag.Ratio;
  if (tag.Flags & PO2_HasName) layer.Name = tag.Name();
  if (tag.Flags & PO2_HasClipDepth) layer.ClipDepth = tag.ClipDepth;
}

}  // namespace

void LayerList::ApplyTag(Tag* tag) {
  switch (tag->TagID) {
    case TagID_PlaceObject: {
      auto* po = static_cast<PlaceObjectTag*>(tag);
      Layer layer;
      layer.Depth = po->Depth;
      // PlaceObject has no flags of its own, so they are made up here from what it carries.
      layer.Flags = PO2_HasCharacter | PO2_HasMatrix;
      layer.ChrID = po->PlacedChrID;
      layer.ChrKey = po->PlacedKey;
      layer.Matrix = po->Matrix;
      if (po->HasCXForm) {
        layer.Flags |= PO2_HasColorTransform;
        // This tag's transform has no alpha terms; the layer keeps its neutral 0 and 256.
        layer.CXForm.Assign(po->CXForm, false);
      }
      layer.PlacedBy = tag;
      Layers.push_back(std::move(layer));
      return;
    }
    case TagID_PlaceObject2:
    case TagID_PlaceObject3: {
      auto* po = static_cast<PlaceObject2Tag*>(tag);
      const bool move = po->Flags & PO2_Move;
      const bool character = po->Flags & PO2_HasCharacter;
      if (!move && !character) return;
      if (!move) {
        Layer layer;
        layer.Depth = po->Depth;
        layer.Flags = po->Flags;
        layer.ChrID = po->PlacedChrID;
        layer.ChrKey = po->PlacedKey;
        CopyParts(layer, *po, true);
        // Shared with the tag, not copied.
        if (po->Flags & PO2_HasClipActions) layer.ClipActions = po->ClipActions();
        layer.PlacedBy = tag;
        Layers.push_back(std::move(layer));
        return;
      }
      const int32_t no = IndexOfDepth(po->Depth);
      // A move at a depth with no layer does nothing.
      if (no == 0) return;
      Layer* layer = LayerAt(no);
      // Flags are added, not replaced, so parts the move leaves out stay in force: a layer with a
      // matrix keeps it when a move brings only a ratio.
      layer->Flags |= po->Flags;
      if (character) {
        layer->ChrID = po->PlacedChrID;
        layer->ChrKey = po->PlacedKey;
        // Changes only with the character; a plain move leaves the tag that placed it.
        layer->PlacedBy = tag;
      } else if (po->Flags & PO2_HasClipActions) {
        Warning("LayerList.ApplyTag:PO2_Move and HasMCActs");
      }
      // A new character brings its own alpha terms, while a plain move keeps the layer's.
      CopyParts(*layer, *po, character);
      if (po->Flags & PO2_HasClipActions) layer->ClipActions = po->ClipActions();
      return;
    }
    case TagID_RemoveObject: {
      auto* ro = static_cast<RemoveObjectTag*>(tag);
      if (int32_t no = IndexOfDepthAndKey(ro->Depth, ro->PlacedKey)) Layers.erase(Layers.begin() + (no - 1));
      return;
    }
    case TagID_RemoveObject2:
      if (int32_t no = IndexOfDepth(static_cast<RemoveObject2Tag*>(tag)->Depth)) Layers.erase(Layers.begin() + (no - 1));
      return;
    case TagID_DoAction:
      // Tags only pile up here until Clear empties the list.
      FrameActions.push_back(tag);
      return;
    default:
      return;
  }
}

void LayerList::GetBounds(SwfRect& rect, const lf::Dict& dict) const {
  if (Count() == 0) return rect.SetMinimal();
  // Starts from a real layer, because a default SwfRect is the whole stage and would swell the
  // union.
  LayerAt(1)->GetBounds(rect, dict);
  SwfRect scratch;
  for (int32_t i = 2; i <= Count(); ++i) {
    LayerAt(i)->GetBounds(scratch, dict);
    rect.Union(&scratch);
  }
}

void LayerList::ExportAsPo2Tags(SwfStream& stream, bool dropClipDepth, lf::Dict& dict) const {
  // Layers go out in placement order, then the frame's actions.
  for (const Layer& layer : Layers) layer.ExportAsPo2Tag(stream, dropClipDepth, dict);
  for (Tag* action : FrameActions) action->ExportTo(stream);
}

}  // namespace lf
