#include "foundation/Texts.h"

#include <array>

#include "foundation/TextFormat.h"

namespace lf {
namespace {

struct Entry {
  Txt key;
  const char* zh;
  const char* en;
};

// In the order of Txt; checked below, so that a key added without its texts fails to compile.
constexpr Entry kTable[] = {
    {Txt::AppTitle, "Linkforge 2.0", "Linkforge 2.0"},
    {Txt::Ready, "就绪.", "Ready."},
    {Txt::AskLoadAnother, "载入的 SWF 被修改了. 你想要载入另一个文件吗?",
     "The loaded SWF has been modified. Do you want to load another file?"},
    {Txt::AskExit, "载入的 SWF 被修改了. 你想要退出吗?", "The loaded SWF has been modified. Do you want to exit?"},
    {Txt::AskDisable, "禁用这个动作脚本吗? (它将被从列表中删除并且不能完成)",
     "Disable this action? (It is removed from the list and will not run)"},
    {Txt::AskHideLayer, "隐藏这一层吗?", "Hide this layer?"},
    {Txt::ItemsListed, " 个项目被列出", " items listed"},
    {Txt::ItemListed, " 个项目被列出", " item listed"},
    {Txt::Errors, " 个错误", " errors"},
    {Txt::BusyClearing, "正清除", "Clearing"},
    {Txt::BusyActions, "更新动作脚本", "Updating actions"},
    {Txt::BusyLibrary, "更新库", "Updating the library"},
    {Txt::BusyStrings, "更新字符串", "Updating strings"},
    {Txt::BusyTimelines, "更新时间轴", "Updating timelines"},
    {Txt::BusyFrames, "更新帧", "Updating frames"},
    {Txt::BusyLayers, "更新层", "Updating layers"},
    {Txt::BusyDataList, "更新数据列表", "Updating the data list"},
    {Txt::BusyErrorLog, "产生错误日志", "Making the error log"},
    {Txt::BusySymbolList, "更新符号列表", "Updating the symbol list"},
    {Txt::BusyPreview, "更新预览...", "Updating the preview..."},
    {Txt::BusyLoading, "正载入 SWF", "Loading SWF"},
    {Txt::BusySaving, "正保存 SWF", "Saving SWF"},
    {Txt::BusyReadingFrames, "输入帧", "Reading frames"},
    {Txt::BusyWritingFrames, "输出帧", "Writing frames"},
    {Txt::BusyCopyingTags, "传递标签", "Copying tags"},
    {Txt::BusyScanning, "扫描", "Scanning"},
    {Txt::BusyReplacing, "替换", "Replacing"},
    {Txt::ProgressRows, "行", "rows"},
    {Txt::ChooseHosts, "请先选择主机", "Choose the hosts first"},
    {Txt::NoHostToReplace, "所选的主机没有可替换的地址", "The hosts chosen have no address to replace"},
    {Txt::NotAFolder, "不是文件夹", "not a folder"},
    {Txt::NotWritten, "未写入", "not written"},
    {Txt::Skipped, "已跳过", "skipped"},
    {Txt::SelectToAdd, "选择符号进行添加", "Select a symbol to add"},
    {Txt::SelectToReplace, "选择符号来替换选择的符号通过", "Select a symbol to replace the selected symbol with"},
    {Txt::SelectToChangeLayer, "选择符号来改变层通过", "Select a symbol to change the layer with"},
    {Txt::BothMethods, "所有的 GET 和 POST 方法标签被设定", "Both the GET and the POST flags are set"},
    {Txt::MethodNone, "不发送", "Don't send"},
    {Txt::MethodGet, "发送使用 GET", "Send using GET"},
    {Txt::MethodPost, "发送使用 POST", "Send using POST"},
    {Txt::MainTimeline, "主时间轴", "Main timeline"},
    {Txt::NoSymbol, ", 无符号", ", no symbol"},
    {Txt::UnexpectedId, "意外的 ID", "Unexpected ID"},
    {Txt::RemoveSymbolFailed, "删除符号错误", "Error removing the symbol"},
    {Txt::InputTagNotFound, "输入的标签未找到", "The tag to add was not found"},
    {Txt::SymbolWouldStandAlone, "符号将被单独使用. 正中止.", "The symbol would be used on its own. Aborting."},
};

// Since entry i must have key number i, a duplicate, a gap or a swapped pair fails.
constexpr bool InKeyOrder() {
  for (size_t i = 0; i < std::size(kTable); ++i)
    if (static_cast<size_t>(kTable[i].key) != i) return false;
  // The loop sees only entries that exist; the size comparison catches keys missing at the end.
  return std::size(kTable) == static_cast<size_t>(Txt::Count_);
}
static_assert(InKeyOrder(), "every text key has one entry, in the order of Txt");

// A thread's own: each session sets it on the thread that works for it (the command line's, the
// window's command thread), so that another thread never changes a session's texts.
thread_local Language current = Language::Chinese;

}  // namespace

Language CurrentLanguage() { return current; }
void SetLanguage(Language language) { current = language; }

const char* TextIn(Language language, Txt key) {
  // The key must be below Count_, as the index is not checked. The returned pointers are to
  // literals and stay valid for the whole run.
  const Entry& entry = kTable[static_cast<size_t>(key)];
  return language == Language::English ? entry.en : entry.zh;
}

const char* Text(Txt key) { return TextIn(CurrentLanguage(), key); }

// Accepts a bare code or one followed by a region or encoding: "zh_CN.UTF-8" and "EN-us" pass,
// while "english" fails on its third character.
std::optional<Language> ParseLanguage(std::string_view code) {
  // substr stops at the end of the text, so an empty or one-letter code is no error; it just
  // matches nothing.
  const std::string lower = LowerAscii(std::string(code.substr(0, 2)));
  if (code.size() > 2 && code[2] != '_' && code[2] != '-' && code[2] != '.') return std::nullopt;
  if (lower == "zh") return Language::Chinese;
  if (lower == "en") return Language::English;
  return std::nullopt;
}

// Unlike ParseLanguage this always gives an answer: "C", "fr_FR" and an empty locale all become
// English.
Language LanguageOfLocale(std::string_view locale) {
  return ParseLanguage(locale) == Language::Chinese ? Language::Chinese : Language::English;
}

// The result can be read back by ParseLanguage.
const char* LanguageCode(Language language) { return language == Language::English ? "en" : "zh"; }

const char* DefaultEncoding(Language language) { return language == Language::English ? "windows-1252" : "GBK"; }

}  // namespace lf
