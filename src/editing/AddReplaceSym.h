// Symbol and layer operations: add or replace a symbol from another movie, modify an edit text
// or an import, change or hide the symbol of a layer.
#pragma once

#include <string>
#include <vector>

#include "movie/Tag.h"
#include "platform/TextCodec.h"

namespace lf {

class DefineEditTextTag;
class SwfMovie;
class ImportAssetsTag;
struct LayerItem;

// Copies the symbol and everything it needs into the target under fresh IDs; the symbol's copy.
Tag* AddSymbolFrom(SwfMovie& source, Tag& symbol, SwfMovie& target);
// Adds the symbol and lets it take the old tag's place, ID and key.
void ReplaceSymbolFrom(SwfMovie& source, Tag& symbol, SwfMovie& target, Tag& old);
void SetEditText(DefineEditTextTag& tag, const std::string& text);
void SetImportUrl(ImportAssetsTag& tag, const std::string& text);
// The text that modifying the symbol edits (an edit text's initial text, an import's URL), as
// the movie's bytes; false for any other tag.
bool ModifiableText(const Tag* tag, std::string& bytes);
// Stores a text typed in UTF-8 as that text; false, changing nothing, when the tag has no such
// text or the encoding of the SWF version cannot hold it.
bool SetModifiableText(Tag& tag, const std::string& utf8, const StringEncoding& strings);
// The keys of the tags that writing the symbol would include.
std::vector<ChrKey> UsedKeys(Tag& symbol);
// Shows the symbol on the layer; refuses ("符号将被单独使用. 正中止.") a symbol that would then
// contain itself.
void ChangeLayerSymbol(LayerItem& layer, Tag& symbol);
void HideLayer(LayerItem& layer);

}  // namespace lf
