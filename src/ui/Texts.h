// The window's own texts that its logic uses (the page's captions live in the page's table).
#pragma once

namespace lf::text {

inline constexpr const char* kAppTitle = "Linkforge 2.0";
inline constexpr const char* kAskLoadAnother = "载入的 SWF 被修改了. 你想要载入另一个文件吗?";
inline constexpr const char* kAskExit = "载入的 SWF 被修改了. 你想要退出吗?";
inline constexpr const char* kAskDisable = "禁用这个动作脚本吗? (它将被从列表中删除并且不能完成)";
inline constexpr const char* kItemsListed = " 个项目被列出";
inline constexpr const char* kErrors = " 个错误";

inline constexpr const char* kBusyClearing = "正清除";
inline constexpr const char* kBusyActions = "更新动作脚本";
inline constexpr const char* kBusyLibrary = "更新库";
inline constexpr const char* kBusyStrings = "更新字符串";
inline constexpr const char* kBusyTimelines = "更新时间轴";
inline constexpr const char* kBusyFrames = "更新帧";
inline constexpr const char* kBusyLayers = "更新层";
inline constexpr const char* kBusyDataList = "更新数据列表";
inline constexpr const char* kBusyErrorLog = "产生错误日志";

inline constexpr const char* kBusySymbolList = "更新符号列表";
inline constexpr const char* kAskHideLayer = "隐藏这一层吗?";
inline constexpr const char* kSelectToAdd = "选择符号进行添加";
inline constexpr const char* kSelectToReplace = "选择符号来替换选择的符号通过";
inline constexpr const char* kSelectToChangeLayer = "选择符号来改变层通过";

inline constexpr const char* kBusyPreview = "更新预览...";
inline constexpr const char* kPreviewFile = "lkf20tmp.lkf";
inline constexpr const char* kBlankFile = "lkf20clr.lkf";

inline constexpr const char* kBothMethods = "所有的 GET 和 POST 方法标签被设定";

}  // namespace lf::text
