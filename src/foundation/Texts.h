// The program's own texts in each language it speaks: one table per language, one key each.
// The Chinese table holds the program's original texts; English is the second table.
#pragma once

#include <optional>
#include <string_view>

namespace lf {

enum class Language { Chinese, English };

enum class Txt {
  AppTitle,
  Ready,
  AskLoadAnother,
  AskExit,
  AskDisable,
  AskHideLayer,
  ItemsListed,  // follows a count
  ItemListed,   // follows a count of one
  Errors,       // follows a count
  BusyClearing,
  BusyActions,
  BusyLibrary,
  BusyStrings,
  BusyTimelines,
  BusyFrames,
  BusyLayers,
  BusyDataList,
  BusyErrorLog,
  BusySymbolList,
  BusyPreview,
  BusyLoading,
  BusySaving,
  BusyReadingFrames,
  BusyWritingFrames,
  BusyCopyingTags,
  BusyScanning,
  BusyReplacing,
  ProgressRows,
  ChooseHosts,
  NoHostToReplace,
  NotAFolder,
  NotWritten,
  Skipped,
  SelectToAdd,
  SelectToReplace,
  SelectToChangeLayer,
  BothMethods,
  MethodNone,
  MethodGet,
  MethodPost,
  MainTimeline,
  NoSymbol,  // follows a layer's name
  UnexpectedId,
  RemoveSymbolFailed,
  InputTagNotFound,
  SymbolWouldStandAlone,
  Count_
};

// The language this thread gives texts in; Chinese until one is chosen.
Language CurrentLanguage();
void SetLanguage(Language language);
const char* Text(Txt key);
// The text of a key in a given language, whatever the current one is.
const char* TextIn(Language language, Txt key);

// "en", "zh", and locale or browser forms of them ("zh_CN.UTF-8", "en-US"); none for others.
std::optional<Language> ParseLanguage(std::string_view code);
// The default for a locale or browser language: Chinese for zh*, English for anything else.
Language LanguageOfLocale(std::string_view locale);
// The short code written to settings and JSON ("en", "zh").
const char* LanguageCode(Language language);
// The code page strings of versions 1 to 5 are read with unless the user chose one.
const char* DefaultEncoding(Language language);

}  // namespace lf
