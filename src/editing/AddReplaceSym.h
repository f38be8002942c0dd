// Symbol and layer operations: add or replace a symbol from another movie, modify an edit text
// or an import, change or hide the symbol of a layer.
#pragma once

#include <string>
#include <vector>

#include "movie/Tag.h"

namespace lf {

class DefineEditTextTag;
class Flash;
class ImportAssetsTag;
class LayerItem;

// Copies the symbol and everything it needs into the target under fresh IDs.
void AddSymbolFrom(Flash& source, Tag& symbol, Flash& target);
// Adds the symbol and lets it take the old tag's place, ID and key.
void ReplaceSymbolFrom(Flash& source, Tag& symbol, Flash& target, Tag& old);
void SetEditText(DefineEditTextTag& tag, const std::string& text);
void SetImportUrl(ImportAssetsTag& tag, const std::string& text);
// The keys of the tags that writing the symbol would include.
std::vector<ChrKey> UsedKeys(Tag& symbol);
// Shows the symbol on the layer; refuses ("符号将被单独使用. 正中止.") a symbol that would then
// contain itself.
void ChangeLayerSymbol(LayerItem& layer, Tag& symbol);
void HideLayer(LayerItem& layer);

}  // namespace lf
