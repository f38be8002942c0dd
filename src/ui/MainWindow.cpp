// The main window's commands and views.
#include "ui/MainWindow.h"

#include <algorithm>

#include <filesystem>
#include <stdexcept>

#include "actions/ActScript.h"
#include "chartags/AssetTags.h"
#include "decompiler/Decompile.h"
#include "decompiler/Exp.h"
#include "editing/AddReplaceSym.h"
#include "editing/As3Urls.h"
#include "editing/MovieCensus.h"
#include "editing/SaveTagSwf.h"
#include "editing/TagNames.h"
#include "editing/UrlCalls.h"
#include "editing/UrlSummary.h"
#include "foundation/ErrorManager.h"
#include "foundation/Files.h"
#include "foundation/ObjList.h"
#include "foundation/StatusManager.h"
#include "foundation/Texts.h"
#include "movie/Dict.h"
#include "movie/SwfHeader.h"
#include "movie/Tag.h"
#include "movie/TagIDs.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/TextCodec.h"
#include "timeline/SwfMovie.h"
#include "ui/Texts.h"

namespace lf {

namespace {

// Runs the window's commands on one open movie and keeps the lists, preview, undo history and
// settings in step with it. A fill lists entries that point into the movie and adds their rows;
// selecting a row finds its entry by Source, sets the enabled commands and previews it. A command
// that changes the movie takes a snapshot with Before, makes the change, passes the snapshot to
// Changed and refills the views, because the old entries may no longer match. Problems go to the
// log, which ShowErrorLog presents and empties.
constexpr const char* kMain = "Main";
constexpr const char* kPreview = "Preview";

// Empty is accepted because EffectiveEncoding then takes the default of the current language.
bool ValidEncoding(const std::string& value) { return value.empty() || IsKnownEncoding(value); }
bool ValidLanguage(const std::string& value) { return value.empty() || ParseLanguage(value).has_value(); }

// Reads one section's values into s; false when one cannot be read (s is then partly filled).
bool ReadSection(const IniFile& ini, const char* section, MainSettings& s) {
  try {
    for (const SettingField& f : kSettingFields) {
      if (std::string_view(f.Section) != section) continue;
      // The member pointer may be to an int, a bool or a string, and the visitor picks the reader
      // by that type.
      std::visit(
          [&](auto member) {
            using T = std::remove_reference_t<decltype(s.*member)>;
            if constexpr (std::is_same_v<T, int>) {
              const int v = ini.ReadInteger(f.Section, f.Key, s.*member);
              // A number below its minimum fails the whole section, as an unreadable one does: a
              // column width of -3 throws, since the least allowed is -2.
              if (v < f.Min) throw std::out_of_range(f.Key);
              s.*member = v;
            } else if constexpr (std::is_same_v<T, bool>) {
              s.*member = ini.ReadBool(f.Section, f.Key, s.*member);
            } else {
              const std::string v = ini.ReadString(f.Section, f.Key, s.*member);
              // A string that fails its check is milder than a bad number: the field keeps its
              // value and the reading goes on.
              if (!f.Valid || f.Valid(v)) s.*member = v;
            }
          },
          f.Member);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool Confirm(const std::string& question) {
  // With no prompter the answer is no, so a command that has to ask does not go ahead.
  Prompter* p = CurrentPrompter();
  return p && p->Confirm(question);
}

// Runs the fill under its busy text, then shows what it logged.
template <class Fill>
void Filling(MainWindow& window, const char* busyText, Fill fill) {
  {
    // The inner block ends the busy session before the log's callback runs.
    BusySession busy(busyText);
    fill();
  }
  window.ShowErrorLog();
}

// Refills a view from its entries: one row per entry, as rowOf makes it, in their order (a
// row's Source is its entry's place).
template <class Item, class RowOf>
void AddRows(ListView& view, const std::vector<Item>& items, RowOf rowOf) {
  for (const Item& item : items) view.Add(rowOf(&item));
}

// The entry of the view's selected row, or null.
template <class Item>
Item* SelectedEntry(const ListView& view, std::vector<Item>& items) {
  // The Source is checked against the entries too, since a list may have rows beyond them: the
  // ActionScript 3 rows of ListActions give null here.
  const int source = view.SelectedSource();
  return source >= 0 && static_cast<size_t>(source) < items.size() ? &items[static_cast<size_t>(source)] : nullptr;
}
template <class Item>
const Item* SelectedEntry(const ListView& view, const std::vector<Item>& items) {
  // The cast lets both forms share one body; nothing is written through it, and the result is
  // const again.
  return SelectedEntry(view, const_cast<std::vector<Item>&>(items));
}

// What a view's selected row previews: its entry, or nothing.
template <class Item>
PreviewEntry PreviewOf(Item* entry) {
  return entry ? PreviewEntry(entry) : PreviewEntry();
}

}  // namespace

// ReadSection and WriteSettings both walk this table, so a setting added here is loaded and saved
// alike. After the member come the least number allowed, whether the value is written only when
// this run changed it, and the check for a string.
const std::vector<SettingField> kSettingFields = {
    {kMain, "Top", &MainSettings::Top},
    {kMain, "Left", &MainSettings::Left},
    {kMain, "Width", &MainSettings::Width},
    {kMain, "Height", &MainSettings::Height},
    {kMain, "OpenSwfDir", &MainSettings::OpenSwfDir, INT_MIN, true},
    {kMain, "SaveSwfDir", &MainSettings::SaveSwfDir, INT_MIN, true},
    {kMain, "SelectSwfDir", &MainSettings::SelectSwfDir, INT_MIN, true},
    {kMain, "ListActionsCol0Width", &MainSettings::ListActionsCol0Width, -2},
    {kMain, "ListActionsCol1Width", &MainSettings::ListActionsCol1Width, -2},
    {kMain, "ListLibraryCol0Width", &MainSettings::ListLibraryCol0Width, -2},
    {kMain, "ListLibraryCol1Width", &MainSettings::ListLibraryCol1Width, -2},
    {kMain, "ListFramesCol0Width", &MainSettings::ListFramesCol0Width, -2},
    {kMain, "ListLayersCol0Width", &MainSettings::ListLayersCol0Width, -2},
    {kMain, "ListLayersCol1Width", &MainSettings::ListLayersCol1Width, -2},
    {kMain, "PanelFramesWidth", &MainSettings::PanelFramesWidth},
    {kMain, "PreviewOpen", &MainSettings::PreviewOpen},
    {kMain, "KeepBackup", &MainSettings::KeepBackup},
    {kMain, "Encoding", &MainSettings::Encoding, INT_MIN, true, ValidEncoding},
    {kMain, "Language", &MainSettings::Language, INT_MIN, true, ValidLanguage},
    {kPreview, "Top", &MainSettings::PreviewTop},
    {kPreview, "Left", &MainSettings::PreviewLeft},
    {kPreview, "Width", &MainSettings::PreviewWidth, 64},
    {kPreview, "Height", &MainSettings::PreviewHeight, 64},
    {kPreview, "Docked", &MainSettings::PreviewDocked},
};

// Keys repeat between the sections, so those outside Main carry the section in front: Width is the
// window's and PreviewWidth the preview's.
std::string SettingField::Name() const { return std::string_view(Section) == kMain ? Key : std::string(Section) + Key; }

MainWindow::MainWindow(std::string programFolder, std::string settingsPath, int screenWidth, int screenHeight)
    : ProgramFolder(std::move(programFolder)),
      SettingsPath(std::move(settingsPath)),
      movie_(MakeOwned<SwfMovie>()) {
  // The settings come first because the language and the code page are taken from them, and the
  // caption is a text of that language. Preview.Open must be set before ClearAll, which shows the
  // blank movie only in an open preview.
  ReadSettings(screenWidth, screenHeight);
  if (const auto language = ParseLanguage(Settings.Language)) lf::SetLanguage(*language);
  ApplyCodePage();
  Caption = Text(Txt::AppTitle);
  Preview.Open = Settings.PreviewOpen;
  ClearAll();
}

MainWindow::~MainWindow() {
  // The selection dialog may list this movie's own symbols, so it goes before the movie is
  // cleared.
  EndSelection();
  WriteSettings();
  ClearAll();
}

void MainWindow::ShowErrorLog() {
  // Fill empties the log, so a second call shows nothing unless something was logged in between.
  if (ErrorLog.Fill() && OnErrorLog) OnErrorLog(ErrorLog);
}

void MainWindow::ReopenErrorLog() {
  // Anything logged since shows; else the last log again, or an empty one before any.
  if (!ErrorLog.Fill() && ErrorLog.Rows.empty()) ErrorLog.CountText = std::string("0") + Text(Txt::Errors);
  if (OnErrorLog) OnErrorLog(ErrorLog);
}

void MainWindow::SetCaption() {
  Caption = FileName.empty() ? std::string(Text(Txt::AppTitle)) : std::string(Text(Txt::AppTitle)) + " - " + FileName;
}

// --- files ------------------------------------------------------------------------------------

bool MainWindow::OpenSwf(const std::string& file) {
  // Asked before anything is cleared, so a No keeps the movie and its changes. This is the only
  // way to return false.
  if (Modified && !Confirm(Text(Txt::AskLoadAnother))) return false;
  ClearAll();
  ++MoviesOpened;
  // A failed load keeps what was read; the log says why.
  TryLoad(*movie_, file, Reading());
  Modified = false;
  FileName = file;
  SetCaption();
  FillAll();
  ShowPage(0);
  ShowErrorLog();
  return true;
}

bool MainWindow::OpenCommand(const std::string& file) {
  OpenFile = file;
  Settings.OpenSwfDir = ExtractDir(file);
  if (!OpenSwf(file)) return false;
  BkgColor = movie_->Dict->BackgroundColorText();
  ShowErrorLog();
  return true;
}

bool MainWindow::SaveCommand(const std::string& file) {
  SaveFile = file;
  Settings.SaveSwfDir = ExtractDir(file);
  const int32_t logged = ErrorCount();
  std::error_code ec;
  // One backup for a path until ClearAll: once a save has made it, later saves to that path make
  // no other. A path with no file yet has nothing to back up, and the error code keeps the test
  // from throwing.
  const bool backUp = Settings.KeepBackup && !backedUp_.contains(file) && std::filesystem::is_regular_file(file, ec);
  std::string backup;
  const std::string problem = ReplaceChecked(*movie_, file, backUp ? kBackupSuffix : "", backup);
  // A write that failed has logged its reason already; a file that reads back short has not.
  if (!problem.empty() && ErrorCount() == logged) Warning(problem);
  if (problem.empty()) {
    Modified = false;
    if (backUp) backedUp_.insert(file);
    // Undo does not reach back past a successful save; a failed one keeps the steps and the
    // Modified mark.
    history_.Clear();
    ShowUndoStates();
  }
  FileName = file;
  SetCaption();
  ShowErrorLog();
  return problem.empty();
}

void MainWindow::ClearAll() {
  BusySession busy(Text(Txt::BusyClearing));
  // Comes before movie_->Clear(), or the entries would for a moment point at objects that are
  // gone.
  ClearViews();
  history_.Clear();
  // A snapshot kept for the action dialog belongs to the movie being dropped.
  dialogBefore_.reset();
  backedUp_.clear();
  ShowUndoStates();
  movie_->Clear();
  Modified = false;
  FileName.clear();
  SetCaption();
  ShowBlankPreview();
}

// The rows and the entries behind them, which point into the movie.
void MainWindow::ClearViews() {
  ListActions.Clear();
  as3Rows_ = 0;
  ListLibrary.Clear();
  ListFrames.Clear();
  ListLayers.Clear();
  ListStrings.Clear();
  strings_.clear();
  ComboTimeline.Clear();
  // Turns every command off, Undo and Redo among them. Those two depend on the history and not on
  // the rows, so they are worked out again at once.
  Enabled = CommandStates{};
  ShowUndoStates();
  // Emptied in the reverse of the order in which FillAll builds them.
  layerItems_.clear();
  frameItems_.clear();
  timelineItems_.clear();
  symbolItems_.clear();
  urlItems_.clear();
}

void MainWindow::FillAll() {
  RefillAtSamePosition(View::Urls);
  RefillAtSamePosition(View::Library);

  // Filling the timelines and frames resets these positions to -1, so they are read beforehand.
  const int timelineAt = ComboTimeline.ItemIndex;
  const int frameAt = ListFrames.Selected;
  const int layerAt = ListLayers.Selected;
  FillTimelineCombo();
  // Selecting a timeline fills the frames, and selecting a frame fills the layers, so a position
  // can be restored only after the level above it. After ClearViews the positions are -1 and
  // become 0, which selects the first of each.
  SelectTimeline(ReselectPosition(timelineAt, static_cast<int>(ComboTimeline.Items.size())));
  if (const int f = ReselectPosition(frameAt, ListFrames.Count()); f >= 0) {
    SelectListItem(ListFrames, f);
    SelectFrame(f);
  }
  if (const int l = ReselectPosition(layerAt, ListLayers.Count()); l >= 0) {
    SelectListItem(ListLayers, l);
    SelectLayer(l);
  }
  RefillAtSamePosition(View::Strings);
  ShowErrorLog();
}

void MainWindow::RefillAtSamePosition(View view) {
  // The view must be one that ViewOf knows; Timelines and Other have no list and would give null
  // here.
  ListView& list = *ViewOf(view);
  const int at = list.Selected;
  Fill(view);
  // The position is kept, not the entry: row 7 of a list that now has 5 rows becomes row 4.
  SelectListItem(list, ReselectPosition(at, list.Count()));
  // SelectListItem moves the selection only; this sets the commands and the preview to match, also
  // with -1 for an empty list.
  SelectRow(view, list.Selected);
}

bool MainWindow::CloseQuery() { return !Modified || Confirm(Text(Txt::AskExit)); }

// --- the fills --------------------------------------------------------------------------------

void MainWindow::FillUrlList() {
  Filling(*this, Text(Txt::BusyActions), [&] {
    ListActions.Clear();
    urlItems_ = FindUrlActs(movie_.get());
    // Numbered as `linkforge urls` numbers them: the calls of ActionScript 1 and 2, then those
    // of ActionScript 3, one after another.
    int number = 0;
    AddRows(ListActions, urlItems_, [&number](const UrlCallRow* item) {
      const UrlSummary to = SummarizeUrlAct(*item, LocationStrings(&item->Location));
      return ListRow{std::to_string(++number),
                     {LocationText(&item->Location), to.Address, to.Target, to.Method, UrlActText(item)},
                     UrlActImage(item)};
    });
    // These rows follow those of urlItems_ in the same fill. With 3 entries there, the first
    // ActionScript 3 call has Source 3, which As3CallOfRow turns back into call 0.
    as3Rows_ = 0;
    as3::ForEachUrlCall(*movie_, [](const Diagnostic& d) { Warning("FindUrlActs:" + d.text); },
                        [&](const as3::MovieUrlCalls& as3, const as3::UrlCall& call) {
                          const UrlSummary to = SummarizeUrlCall(call);
                          ListActions.Add({std::to_string(++number),
                                           {as3::CallLocationText(as3, call), to.Address, to.Target, to.Method, call.text},
                                           kFrameIcon});
                          // Counted whether or not the filter kept the row, because Source counts
                          // both.
                          ++as3Rows_;
                        });
    ListActions.Sort();
  });
}

int MainWindow::As3CallOfRow(int row) const {
  if (row < 0 || row >= ListActions.Count()) return -1;
  const auto first = static_cast<int>(urlItems_.size());
  const int source = ListActions.Rows[static_cast<size_t>(row)].Source;
  // -1 tells the caller that the row, if there is one, belongs to urlItems_ instead.
  if (source < first || source >= first + as3Rows_) return -1;
  return source - first;
}

void MainWindow::FillLibraryList() {
  Filling(*this, Text(Txt::BusyLibrary), [&] {
    ListLibrary.Clear();
    symbolItems_ = SymbolItems(movie_.get());
    AddRows(ListLibrary, symbolItems_, [](const SymbolItem* item) {
      // An entry without a tag keeps -1, the image a row has by default.
      return ListRow{SymbolText(item->Tag), {SymbolInfoText(item->Tag)}, item->Tag ? TagKindImage(item->Tag->TagID) : -1};
    });
    ListLibrary.Sort();
  });
}

void MainWindow::FillTimelineCombo() {
  Filling(*this, Text(Txt::BusyTimelines), [&] {
    ComboTimeline.Clear();
    timelineItems_ = TimelineItems(movie_.get());
    // The drop-down has neither filter nor order, so its ItemIndex is directly the index in
    // timelineItems_.
    for (const TimelineItem& timeline : timelineItems_) ComboTimeline.Items.push_back(TimelineText(&timeline));
  });
}

void MainWindow::FillFrameList() {
  Filling(*this, Text(Txt::BusyFrames), [&] {
    // The layers shown belong to a frame of the old list, so they go before the frames are
    // replaced.
    ListLayers.Clear();
    layerItems_.clear();
    ListFrames.Clear();
    const TimelineItem* timeline = SelectedTimeline();
    if (!timeline) {
      frameItems_.clear();
      // Leaves the lambda only; Filling still ends the busy text and shows the log.
      return;
    }
    frameItems_ = FrameItems(timeline);
    AddRows(ListFrames, frameItems_, [](const FrameItem* item) { return ListRow{FrameText(item), {}, kFrameIcon}; });
    ListFrames.Sort();
  });
}

void MainWindow::FillLayerList() {
  Filling(*this, Text(Txt::BusyLayers), [&] {
    ListLayers.Clear();
    // The frame comes from the list's own selection, so SelectFrame selects the row before it
    // calls this.
    const FrameItem* frame = SelectedEntry(ListFrames, frameItems_);
    if (!frame) {
      layerItems_.clear();
      return;
    }
    layerItems_ = LayerItems(frame);
    AddRows(ListLayers, layerItems_, [](const LayerItem* item) {
      return ListRow{LayerText(item), {LayerInfoText(item)}, LayerImage(item)};
    });
    ListLayers.Sort();
  });
}

void MainWindow::FillStringList() {
  Filling(*this, Text(Txt::BusyStrings), [&] {
    ListStrings.Clear();
    strings_ = ListMovieStrings(*movie_);
    const StringEncoding encoding = movie_->Dict->Strings();
    for (const MovieString& string : strings_) {
      std::string kind = StringKindName(string.Kind);
      // The mark is part of a column's text, so the filter "url" finds these rows.
      if (string.UrlDatum) kind += ", URL";
      ListStrings.Add(ListRow{string.Location, {kind, MovieStringText(string, encoding)}});
    }
    ListStrings.Sort();
  });
}

// --- selection --------------------------------------------------------------------------------

void MainWindow::SelectRow(View view, int row) {
  switch (view) {
    case View::Urls: SelectUrl(row); break;
    case View::Library: SelectLibrary(row); break;
    case View::Timelines: SelectTimeline(row); break;
    case View::Frames: SelectFrame(row); break;
    case View::Layers: SelectLayer(row); break;
    case View::Strings: SelectString(row); break;
    case View::Hosts:
      Collection.Hosts.Select(row);
      // Passes on what is selected now and not `row`, since Select ignores a row out of range.
      Collection.SelectHosts({Collection.Hosts.Selected});
      break;
    case View::Calls: Collection.Calls.Select(row); break;
    case View::Changes: Collection.Changes.Select(row); break;
    default: break;
  }
}

void MainWindow::SelectUrl(int row) {
  ListActions.Select(row);
  // Selected is tested and not `row`: a row out of range leaves the earlier selection, and the
  // commands with it.
  Enabled.Edit = Enabled.Disable = ListActions.Selected >= 0;
  // An ActionScript 3 row has no entry in urlItems_, so it passes an empty preview entry.
  ShowPreviewOf(PreviewOf(SelectedEntry(ListActions, urlItems_)));
}

void MainWindow::SelectLibrary(int row) {
  ListLibrary.Select(row);
  Enabled.Replace = ListLibrary.Selected >= 0;
  const SymbolItem* item = SelectedEntry(ListLibrary, symbolItems_);
  if (item && item->Tag) {
    Enabled.Modify = item->Tag->TagID == TagID_DefineEditText || item->Tag->TagID == TagID_ImportAssets ||
                     item->Tag->TagID == TagID_ImportAssets2;
  }
  ShowPreviewOf(PreviewOf(item));
}

void MainWindow::SelectTimeline(int index) {
  // -1 is allowed and means no timeline; FillFrameList then leaves both the frames and the layers
  // empty.
  if (index < -1 || index >= static_cast<int>(ComboTimeline.Items.size())) return;
  ComboTimeline.ItemIndex = index;
  ComboTimeline.Text = index >= 0 ? ComboTimeline.Items[static_cast<size_t>(index)] : "";
  FillFrameList();
  Enabled.ChangeLayer = Enabled.HideLayer = false;
  ShowPreviewOf(PreviewOf(SelectedTimeline()));
}

void MainWindow::SelectFrame(int row) {
  // -1 is accepted and goes on to empty the layers; a row past the end stops here with the layers
  // untouched.
  if (!ListFrames.Select(row)) return;
  FillLayerList();
  // The refill has dropped the layer selection, so the layer commands stay off until a layer is
  // selected.
  Enabled.ChangeLayer = Enabled.HideLayer = false;
  ShowPreviewOf(PreviewOf(SelectedEntry(ListFrames, frameItems_)));
}

void MainWindow::SelectLayer(int row) {
  ListLayers.Select(row);
  const LayerItem* layer = SelectedEntry(ListLayers, layerItems_);
  Enabled.ChangeLayer = layer != nullptr;
  // Changing the symbol needs just a layer, while hiding needs one that has a character.
  Enabled.HideLayer = layer && layer->Character() != nullptr;
  ShowPreviewOf(PreviewOf(layer));
}

void MainWindow::SelectString(int row) {
  ListStrings.Select(row);
  Enabled.EditString = ListStrings.Selected >= 0;
}

ListView* MainWindow::ViewOf(View view) {
  switch (view) {
    case View::Strings: return &ListStrings;
    case View::Urls: return &ListActions;
    case View::Library: return &ListLibrary;
    case View::Frames: return &ListFrames;
    case View::Layers: return &ListLayers;
    case View::Hosts: return &Collection.Hosts;
    case View::Calls: return &Collection.Calls;
    case View::Changes: return &Collection.Changes;
    // The timelines are a drop-down and not a ListView, so they give null, as Other does;
    // EnterView, SetFilter and SortBy test for it.
    default: return nullptr;
  }
}

void MainWindow::EnterView(View view) {
  Focused = view;
  if (view == View::Timelines) {
    // With nothing chosen yet the first timeline is selected, which previews it as well; otherwise
    // the preview is shown again for the view now in focus.
    if (ComboTimeline.ItemIndex < 0 && !ComboTimeline.Items.empty()) SelectTimeline(0);
    else RefreshPreview();
    return;
  }
  ListView* list = ViewOf(view);
  if (!list) return;
  // The preview is shown once either way: here when a row is selected or there are none, and
  // through SelectRow below when the first row has to be chosen.
  if (list->Selected >= 0 || list->Count() == 0) RefreshPreview();
  if (list->Selected < 0 && list->Count() > 0) {
    SelectListItem(*list, 0);
    SelectRow(view, 0);
  }
}

void MainWindow::Fill(View view) {
  switch (view) {
    case View::Urls: FillUrlList(); break;
    case View::Library: FillLibraryList(); break;
    case View::Frames: FillFrameList(); break;
    case View::Layers: FillLayerList(); break;
    case View::Strings: FillStringList(); break;
    case View::Hosts: Collection.FillHosts(); break;
    case View::Calls: Collection.FillCalls(); break;
    case View::Changes: Collection.FillChanges(); break;
    default: break;
  }
}

void MainWindow::SetFilter(View view, const std::string& filter) {
  ListView* list = ViewOf(view);
  if (!list) return;
  list->SetFilter(filter);
  // The filter works inside Add, so setting it changes no row until the view is filled again.
  Fill(view);
  SelectListItem(*list, 0);
  // When the filter keeps no row, SelectListItem does nothing and the selection passed on is the
  // one the fill left.
  SelectRow(view, list->Selected);
  Focused = view;
}

void MainWindow::SortBy(View view, int column) {
  // No refill is needed: the rows move, but their Sources still lead to the same entries.
  if (ListView* list = ViewOf(view)) list->SortBy(column);
}

void MainWindow::ShowPage(int page) {
  ActivePage = page;
  const bool onTimelines = Focused == View::Timelines || Focused == View::Frames || Focused == View::Layers;
  switch (page) {
    case 0: Focused = View::Urls; break;
    case 1: Focused = View::Library; break;
    // Coming back to this page keeps whichever of its three views had the focus; from any other
    // view the frames get it.
    case 2: Focused = onTimelines ? Focused : View::Frames; break;
    case 3: Focused = View::Strings; break;
    case 4: Focused = View::Hosts; break;
    default: break;
  }
}

std::string MainWindow::ApplyCollectionReplace(const std::function<bool()>& cancelled) {
  const std::string problem = Collection.ApplyReplace(cancelled);
  const auto& written = Collection.Written();
  const bool open = !FileName.empty() && std::find(written.begin(), written.end(), FileName) != written.end();
  // The open movie is read again when the replace rewrote its file, but not over unsaved changes,
  // which loading would drop.
  if (open && !Modified) {
    // OpenSwf goes to page 0, so the page is remembered and shown again.
    const int page = ActivePage;
    const std::string file = FileName;  // opening empties FileName first
    OpenCommand(file);
    ShowPage(page);
  }
  return problem;
}

bool MainWindow::OpenCollectionCall(int row) {
  const std::string file = Collection.FileOfCall(row);
  // OpenCommand is false only when the user keeps a modified movie; a file that cannot be read
  // well still opens with what was read.
  if (file.empty() || !OpenCommand(file)) return false;
  ShowPage(0);
  return true;
}

// --- URL actions ------------------------------------------------------------------------------

std::unique_ptr<EditExpDialog> MainWindow::EditAction() {
  // Tried first, because an ActionScript 3 row has no entry in urlItems_ for the code further
  // down.
  if (const int call = As3CallOfRow(ListActions.Selected); call >= 0) {
    dialogBefore_ = Before();
    // The call is passed by its number, since the dialog lists the movie's calls itself and lists
    // them again at an edit.
    auto dialog = std::make_unique<EditExpDialog>(*movie_, static_cast<size_t>(call));
    ReadDialogSettings(*dialog);
    ShowErrorLog();
    return dialog;
  }
  UrlCallRow* item = SelectedEntry(ListActions, urlItems_);
  if (!item || !item->Exp || !item->Location.Script) return nullptr;
  // The dialog changes the movie as its data are typed: the movie as it was is kept now.
  dialogBefore_ = Before();
  // The dialog borrows the expression held by the list's entry. A refill drops that entry, so it
  // waits for ActionDialogClosed.
  auto dialog = std::make_unique<EditExpDialog>(item->Exp.get(), LocationSwfVersion(&item->Location),
                                           LocationStrings(&item->Location));
  ReadDialogSettings(*dialog);
  ShowErrorLog();
  return dialog;
}

void MainWindow::ActionDialogClosed(const EditExpDialog& dialog) {
  WriteDialogSettings(dialog);
  std::optional<MovieSnapshot> before = std::move(dialogBefore_);
  // An optional that was moved from still holds a value, so it is emptied explicitly.
  dialogBefore_.reset();
  // With no edit made, the snapshot is dropped here and no undo step appears.
  if (!dialog.Changed) return;
  Changed(std::move(before));
  RefillScriptViews();
}

void MainWindow::RefillScriptViews() {
  // The two lists that show script texts are refilled; the library, frames and layers keep their
  // rows and entries.
  RefillAtSamePosition(View::Urls);
  RefillAtSamePosition(View::Strings);
}

bool MainWindow::DisableAction() {
  if (const int n = As3CallOfRow(ListActions.Selected); n >= 0) {
    // Read anew: the action dialog may have written the files since the list was filled.
    as3::MovieUrlCalls now = as3::ListMovieUrlCalls(*movie_, {});
    // The number comes from the list as it was filled, so a new listing with fewer calls is
    // refused rather than indexed past its end.
    if (static_cast<size_t>(n) >= now.calls.size()) return false;
    const as3::UrlCall& call = now.calls[static_cast<size_t>(n)];
    // The question quotes the call from the new listing, the same one that is then disabled.
    if (!Confirm(std::string(Text(Txt::AskDisable)) + "\n" + call.text)) return false;
    // Taken after the question, so a No costs no snapshot, and before the first step that changes
    // anything.
    std::optional<MovieSnapshot> before = Before();
    std::string why = as3::DisableCall(now.scripts[call.script], call);
    // Writing is tried only if disabling gave no reason against it. A reason from either returns
    // before Changed, so there is no undo step and Modified stays as it was.
    if (why.empty()) why = as3::WriteScripts(now.scripts);
    if (!why.empty()) {
      Warning("MainWindow.DisableAction:" + why);
      ShowErrorLog();
      return false;
    }
    Changed(std::move(before));
    RefillScriptViews();
    return true;
  }
  UrlCallRow* item = SelectedEntry(ListActions, urlItems_);
  if (!item || !item->Exp || !item->Location.Script || !item->Exp->Act) return false;
  // An index of 0 is the script's first action; that and anything below it are refused before the
  // question is asked.
  if (item->Location.Script->IndexOf(item->Exp->Act) < 1) return false;
  if (!Confirm(std::string(Text(Txt::AskDisable)) + "\n" + UrlActText(item))) return false;
  std::optional<MovieSnapshot> before = Before();
  DisableUrlAct(item);
  Changed(std::move(before));
  // This fills urlItems_ anew, so item is not to be used after it.
  RefillScriptViews();
  return true;
}

// --- symbols and layers -----------------------------------------------------------------------

SelectSymbolDialog* MainWindow::OpenSelection(const std::string& file, const char* caption) {
  // Must come first: it closes the dialog before the movie it lists is released, and gives
  // BkgColor back, so that the colour saved below is the open movie's and not that of an earlier
  // selection.
  EndSelection();
  // An empty name means the symbols of the open movie itself, as BeginChangeLayer asks; other_
  // then stays null.
  if (!file.empty()) {
    SelectFile = file;
    Settings.SelectSwfDir = ExtractDir(file);
    other_ = MakeOwned<SwfMovie>();
    // A movie that fails to load offers what was read of it.
    TryLoad(*other_, file, Reading());
    ShowErrorLog();
    // While the dialog is open the preview shows the other movie's background.
    movieBkgColor_ = BkgColor;
    BkgColor = other_->Dict->BackgroundColorText();
  }
  select_ = std::make_unique<SelectSymbolDialog>(other_ ? other_.get() : movie_.get(), caption);
  ShowErrorLog();
  return select_.get();
}

void MainWindow::EndSelection() {
  // The dialog goes before other_, whose symbols it may be listing.
  select_.reset();
  if (other_) {
    BkgColor = movieBkgColor_;
    other_.reset();
  }
  pending_ = Pending::None;
}

SelectSymbolDialog* MainWindow::BeginAddSymbol(const std::string& file) {
  SelectSymbolDialog* dialog = OpenSelection(file, Text(Txt::SelectToAdd));
  // Set after OpenSelection, which goes through EndSelection and so resets pending_ to None.
  pending_ = Pending::Add;
  return dialog;
}

SelectSymbolDialog* MainWindow::BeginReplaceSymbol(const std::string& file) {
  const SymbolItem* item = SelectedEntry(ListLibrary, symbolItems_);
  // Without a tag to replace, nothing is opened and a selection already under way goes on.
  if (!item || !item->Tag) return nullptr;
  SelectSymbolDialog* dialog = OpenSelection(file, Text(Txt::SelectToReplace));
  pending_ = Pending::Replace;
  return dialog;
}

SelectSymbolDialog* MainWindow::BeginChangeLayer() {
  if (!SelectedEntry(ListLayers, layerItems_)) return nullptr;
  SelectSymbolDialog* dialog = OpenSelection("", Text(Txt::SelectToChangeLayer));
  pending_ = Pending::ChangeLayer;
  return dialog;
}

bool MainWindow::FinishSymbolCommand(bool ok) {
  // The chosen tag belongs to the movie the dialog lists, so it is used only before EndSelection
  // lets the dialog and other_ go.
  Tag* chosen = select_ ? select_->Result(ok) : nullptr;
  // Kept because EndSelection resets pending_, while the refill below still depends on the
  // command.
  const Pending command = pending_;
  // touched: the movie may have changed (an add that failed half-way leaves what it added);
  // done: the command succeeded.
  bool touched = false, done = false;
  std::optional<MovieSnapshot> before;
  try {
    // Adding and replacing copy from another movie and so need other_; changing a layer uses the
    // open movie's own symbols.
    if (chosen && command == Pending::Add && other_) {
      before = Before();
      // Set before the call that may throw: a failed add then has touched true and done false, so
      // it still gets its undo step and refill while the result is false.
      touched = true;
      AddSymbolFrom(*other_, *chosen, *movie_);
      done = true;
    } else if (chosen && command == Pending::Replace && other_) {
      if (const SymbolItem* item = SelectedEntry(ListLibrary, symbolItems_); item && item->Tag) {
        before = Before();
        touched = true;
        ReplaceSymbolFrom(*other_, *chosen, *movie_, *item->Tag);
        done = true;
      }
    } else if (chosen && command == Pending::ChangeLayer) {
      if (LayerItem* layer = SelectedEntry(ListLayers, layerItems_)) {
        before = Before();
        // A refusal changes nothing.
        ChangeLayerSymbol(*layer, *chosen);
        // Set after the call, unlike above, so a refusal that throws leaves both false and makes
        // no undo step.
        touched = done = true;
      }
    }
  } catch (const MyException&) {
    // Logged where it was raised; the log shown below says why.
  }
  // Comes before the refill so that the previews shown by FillAll have the open movie's background
  // again.
  EndSelection();
  if (touched) {
    Changed(std::move(before));
    FillAll();
    if (command == Pending::Add) {
      // The symbol added is the last of the dictionary, wherever the order shows it.
      SelectListItem(ListLibrary, ListLibrary.RowOfSource(ListLibrary.Filled() - 1));
      // With 12 symbols filled, the new one has Source 11. If the filter hides it, RowOfSource
      // gives -1, SelectListItem does nothing, and the row that FillAll selected is shown instead.
      SelectLibrary(ListLibrary.Selected);
    } else if (command == Pending::Replace) {
      // FillAll goes on to preview timelines, frames and layers after the library, so the symbol
      // is selected again to bring its preview back.
      SelectLibrary(ListLibrary.Selected);
    } else {
      EnterView(View::Layers);
    }
  }
  ShowErrorLog();
  return done;
}

std::optional<std::string> MainWindow::BeginModifySymbol() {
  const SymbolItem* item = SelectedEntry(ListLibrary, symbolItems_);
  std::string bytes;
  if (!item || !ModifiableText(item->Tag, bytes)) return std::nullopt;
  // Decoded with the movie's own encoding, the one FinishModifySymbol passes when it stores the
  // text.
  return movie_->Dict->Strings().Decode(bytes);
}

bool MainWindow::FinishModifySymbol(bool ok, const std::string& text) {
  // Reading the present text again also checks that the selected symbol still has one; nullopt
  // ends the command.
  const std::optional<std::string> old = BeginModifySymbol();
  // An unchanged text counts as nothing done, so it makes no undo step.
  if (!ok || !old || *old == text) return false;
  const SymbolItem* item = SelectedEntry(ListLibrary, symbolItems_);
  std::optional<MovieSnapshot> before = Before();
  // A text that is refused returns before Changed, and the snapshot is dropped with it.
  if (!SetModifiableText(*item->Tag, text, movie_->Dict->Strings())) return false;
  Changed(std::move(before));
  // The text shows in the library, the layers and the strings.
  FillAll();
  return true;
}

bool MainWindow::HideLayerCommand() {
  LayerItem* layer = SelectedEntry(ListLayers, layerItems_);
  if (!layer || !Confirm(Text(Txt::AskHideLayer))) return false;
  std::optional<MovieSnapshot> before = Before();
  HideLayer(*layer);
  Changed(std::move(before));
  // Builds layerItems_ anew, so `layer` is not to be used after this.
  FillAll();
  EnterView(View::Layers);
  return true;
}

// --- strings ----------------------------------------------------------------------------------

std::optional<std::string> MainWindow::BeginEditString() {
  // strings_ is indexed by Source, so a filtered or sorted list still reaches the string shown in
  // the row.
  const int source = ListStrings.SelectedSource();
  if (source < 0 || source >= static_cast<int>(strings_.size())) return std::nullopt;
  return MovieStringText(strings_[static_cast<size_t>(source)], movie_->Dict->Strings());
}

bool MainWindow::FinishEditString(bool ok, const std::string& text) {
  const std::optional<std::string> old = BeginEditString();
  if (!ok || !old || *old == text) return false;
  // BeginEditString gave a text, so the Source is known to be within strings_.
  const auto index = static_cast<size_t>(ListStrings.SelectedSource());
  std::optional<MovieSnapshot> before = Before();
  // A refusal comes back as a reason and not as an exception; it is logged here, and Changed is
  // not reached.
  if (const std::string why = SetMovieString(*movie_, strings_, index, text); !why.empty()) {
    Warning("MainWindow.FinishEditString:" + why);
    ShowErrorLog();
    return false;
  }
  Changed(std::move(before));
  FillAll();
  return true;
}

// --- undo -------------------------------------------------------------------------------------

std::optional<MovieSnapshot> MainWindow::Before() {
  try {
    MovieSnapshot snapshot = SnapshotOf(*movie_);
    // The mark travels with the movie: undoing the first edit made after a save gives an
    // unmodified movie again.
    snapshot.Modified = Modified;
    snapshot.Place = Place();
    return snapshot;
  } catch (const MyException&) {
    // Logged: the change goes on, and cannot be undone.
    return std::nullopt;
  }
}

// To be called once the change is made, with what Before returned ahead of it; the caller then
// refills the views.
void MainWindow::Changed(std::optional<MovieSnapshot> before) {
  Modified = true;
  // Without the movie as it was, nothing earlier can be reached in order either.
  if (before) history_.Remember(std::move(*before));
  else history_.Clear();
  ShowUndoStates();
}

bool MainWindow::Undo() { return StepThroughHistory(true); }

bool MainWindow::Redo() { return StepThroughHistory(false); }

bool MainWindow::StepThroughHistory(bool back) {
  if (!(back ? history_.CanUndo() : history_.CanRedo())) return false;
  // The selection dialog may show the movie's own symbols, which the step replaces.
  EndSelection();
  // The present movie is handed to the history in exchange for the step: given to Undo, it is what
  // Redo can return to, and the other way round. If it cannot be taken, the step is not made.
  std::optional<MovieSnapshot> now = Before();
  if (!now) return false;
  ShowSnapshot(*(back ? history_.Undo(std::move(*now)) : history_.Redo(std::move(*now))));
  return true;
}

void MainWindow::ShowSnapshot(const MovieSnapshot& snapshot) {
  // The entries point into the movie about to be replaced. ClearAll would not do here, as it
  // clears the history too.
  ClearViews();
  try {
    LoadSnapshot(*movie_, snapshot);
  } catch (const MyException& e) {
    // A failed load is logged and the views are filled from whatever the movie then holds.
    Warning(std::string("MainWindow.Undo:") + e.what());
  }
  Modified = snapshot.Modified;
  FillAll();
  // Comes after FillAll, since it looks the rows up in the filled lists; the refill alone would
  // leave the first rows selected.
  GoTo(snapshot.Place);
  ShowUndoStates();
  ShowErrorLog();
}

// Rows are noted by Source and not by position, so the place can be found again under another
// filter or order. The timeline is noted by its index, having neither.
WindowPlace MainWindow::Place() const {
  return {ActivePage,
          Focused,
          ListActions.SelectedSource(),
          ListLibrary.SelectedSource(),
          ComboTimeline.ItemIndex,
          ListFrames.SelectedSource(),
          ListLayers.SelectedSource(),
          ListStrings.SelectedSource()};
}

void MainWindow::GoTo(const WindowPlace& place) {
  // A row that is no longer shown leaves the one the refill chose.
  const auto reselect = [this](View view, int source) {
    ListView& list = *ViewOf(view);
    const int row = list.RowOfSource(source);
    // Skipping a row already selected avoids filling the lists below it and writing its preview
    // again.
    if (row < 0 || row == list.Selected) return;
    SelectListItem(list, row);
    SelectRow(view, row);
  };
  reselect(View::Urls, place.Url);
  reselect(View::Library, place.Library);
  if (place.Timeline >= 0 && place.Timeline < static_cast<int>(ComboTimeline.Items.size()) &&
      place.Timeline != ComboTimeline.ItemIndex)
    SelectTimeline(place.Timeline);
  // Follows the timeline and precedes the layer, because selecting one refills the list of the
  // next.
  reselect(View::Frames, place.Frame);
  reselect(View::Layers, place.Layer);
  reselect(View::Strings, place.String);
  // Page and focus are set directly and last: ShowPage would pick a focus of its own.
  ActivePage = place.Page;
  Focused = place.Focused;
}

void MainWindow::ShowUndoStates() {
  Enabled.Undo = history_.CanUndo();
  Enabled.Redo = history_.CanRedo();
}

// --- preview ----------------------------------------------------------------------------------

std::string MainWindow::PreviewFile() const { return ProgramFilePath(ProgramFolder, text::kPreviewFile); }

std::string MainWindow::BlankFile() const { return (std::filesystem::path(ProgramFolder) / text::kBlankFile).string(); }

const TimelineItem* MainWindow::SelectedTimeline() const {
  const int at = ComboTimeline.ItemIndex;
  return at >= 0 && static_cast<size_t>(at) < timelineItems_.size() ? &timelineItems_[static_cast<size_t>(at)] : nullptr;
}

void MainWindow::ShowPreviewOf(const PreviewEntry& entry) {
  // A closed preview writes no file; TogglePreview catches up when it is opened.
  if (!Preview.Open) return;
  // Acts on the imports of the preview shown before, so it runs ahead of the assignment that
  // replaces that note below.
  RecreatePlayerAfterImports();
  bool written = false;
  {
    BusySession busy(Text(Txt::BusyPreview));
    ImportWrites imports;
    try {
      written = SavePreviewSwf(entry, PreviewFile(), !EnableActionsInPreview);
    } catch (const MyException&) {
      // Logged; the preview shows the blank movie instead.
    }
    // Read after the catch, so a write that threw is asked about its imports as well.
    previewHadImports_ = imports.Seen();
  }
  // An entry that gave no file and a write that threw both end in the blank movie.
  if (!written) {
    ShowBlankPreview();
  } else {
    Preview.File = PreviewFile();
    Preview.Background = BkgColor;
    Preview.Play = true;
    // Previews of entries share one file name, so this count is what tells a new one from the
    // last.
    ++Preview.Version;
  }
  ShowErrorLog();
}

// A player shown a movie with an import has fetched the imported movie: it is made anew before it
// shows the next one.
void MainWindow::RecreatePlayerAfterImports() {
  if (previewHadImports_) ++Preview.Recreations;
  previewHadImports_ = false;
}

void MainWindow::ShowBlankPreview() {
  if (!Preview.Open) return;
  RecreatePlayerAfterImports();
  Preview.File = BlankFile();
  Preview.Background = "FFFFFF";
  Preview.Play = false;
  ++Preview.Version;
}

void MainWindow::RefreshPreview() {
  switch (Focused) {
    case View::Urls: ShowPreviewOf(PreviewOf(SelectedEntry(ListActions, urlItems_))); break;
    case View::Library: ShowPreviewOf(PreviewOf(SelectedEntry(ListLibrary, symbolItems_))); break;
    case View::Timelines: ShowPreviewOf(PreviewOf(SelectedTimeline())); break;
    case View::Frames: ShowPreviewOf(PreviewOf(SelectedEntry(ListFrames, frameItems_))); break;
    case View::Layers: ShowPreviewOf(PreviewOf(SelectedEntry(ListLayers, layerItems_))); break;
    // Strings and the collection's views have no entry to preview and show the blank movie.
    default: ShowBlankPreview(); break;
  }
}

void MainWindow::TogglePreview() {
  // Flipped first, because RefreshPreview does nothing while Open is false.
  Preview.Open = !Preview.Open;
  Settings.PreviewOpen = Preview.Open;
  if (Preview.Open) {
    ++Preview.Recreations;
    RefreshPreview();
  }
}

void MainWindow::ToggleEnableActions() {
  EnableActionsInPreview = !EnableActionsInPreview;
  // Whether actions run is settled when the preview file is written, so it has to be written
  // again.
  RefreshPreview();
}

void MainWindow::SetBackground(const std::string& colour) {
  // Exactly six hex digits are taken: "ff8000" becomes FF8000, while "#ff8000" with its seven
  // characters, or an empty text, goes back to the movie's own colour.
  const bool valid = colour.size() == 6 && colour.find_first_not_of("0123456789ABCDEFabcdef") == std::string::npos;
  BkgColor = valid ? colour : movie_->Dict->BackgroundColorText();
  for (char& c : BkgColor) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The colour lies beside the file, so the preview file need not be written again.
  if (Preview.Open && !Preview.File.empty()) {
    Preview.Background = BkgColor;
    ++Preview.Version;
  }
}

void MainWindow::SelectSymbolRow(int row) {
  if (!select_ || !select_->List.Select(row)) return;
  ShowPreviewOf(PreviewOf(select_->Selected()));
  ShowErrorLog();
}

// --- settings ---------------------------------------------------------------------------------

void MainWindow::ReadSettings(int screenWidth, int screenHeight) {
  IniFile ini;
  // Asked before loading, because a missing file can still count as readable; the defaults are
  // then centred on the screen.
  const bool existed = std::filesystem::exists(SettingsPath);
  const bool readable = ini.Load(SettingsPath);
  MainSettings s;
  if (readable && ReadSection(ini, kMain, s)) {
    if (!existed) {
      s.Left = std::max(0, (screenWidth - s.Width) / 2);
      s.Top = std::max(0, (screenHeight - s.Height) / 2);
    }
  } else {
    // Anything unreadable gives the safe layout: centred, default columns, no preview.
    const MainSettings partly = s;
    // A failed read may have filled s in part, so all of it is reset, and just these two texts are
    // carried over as far as they were read.
    s = MainSettings{};
    s.Encoding = partly.Encoding;
    s.Language = partly.Language;
    s.Width = 580;
    s.Height = 440;
    // On a 1024 by 768 screen the window lands at Left 222 and Top 164; on a screen smaller than
    // the window the maximum keeps its corner at 0.
    s.Left = std::max(0, (screenWidth - s.Width) / 2);
    s.Top = std::max(0, (screenHeight - s.Height) / 2);
    s.OpenSwfDir = s.SaveSwfDir = s.SelectSwfDir = ProgramFolder;
    s.PreviewOpen = false;
  }
  // The preview's section: any value that cannot be read leaves all of it at its defaults.
  MainSettings preview = s;
  if (readable && ReadSection(ini, kPreview, preview)) s = preview;
  // read_ keeps the values as loaded, for WriteSettings to tell which of them this run changed.
  Settings = read_ = s;
}

bool MainWindow::WriteSettings() {
  if (IsReadOnlyFile(SettingsPath)) return false;
  IniFile ini;
  // The file is loaded again so that what the table does not cover, such as the action dialog's
  // sizes, is saved back along with the rest.
  if (!ini.Load(SettingsPath)) return false;
  for (const SettingField& f : kSettingFields) {
    std::visit(
        [&](auto member) {
          // A value this run left alone is not written: if the file was given another folder or
          // language in the meantime, that one stays.
          if (f.OnlyWhenChanged && Settings.*member == read_.*member) return;
          using T = std::remove_reference_t<decltype(Settings.*member)>;
          if constexpr (std::is_same_v<T, int>) ini.WriteInteger(f.Section, f.Key, Settings.*member);
          else if constexpr (std::is_same_v<T, bool>) ini.WriteBool(f.Section, f.Key, Settings.*member);
          else ini.WriteString(f.Section, f.Key, Settings.*member);
        },
        f.Member);
  }
  return ini.Save(SettingsPath);
}

void MainWindow::ReadDialogSettings(EditExpDialog& dialog) const {
  IniFile ini;
  // When the file cannot be loaded the dialog opens with its built-in sizes.
  if (ini.Load(SettingsPath)) dialog.ReadSettings(ini);
}

void MainWindow::WriteDialogSettings(const EditExpDialog& dialog) {
  if (IsReadOnlyFile(SettingsPath)) return;
  IniFile ini;
  // Loaded afresh and saved at once when the dialog closes, so the main window's settings in the
  // file pass through unchanged.
  if (!ini.Load(SettingsPath)) return;
  dialog.WriteSettings(ini);
  ini.Save(SettingsPath);
}

void MainWindow::SetEncoding(const std::string& encoding) {
  if (!IsKnownEncoding(encoding)) return;
  Settings.Encoding = encoding;
  ApplyCodePage();
  // The rows hold texts decoded with the old encoding, so they are made again. The movie itself is
  // not edited, and Modified stays as it was.
  FillAll();
}

std::string MainWindow::EffectiveEncoding() const {
  // A change of language therefore changes the encoding only while none has been chosen.
  return Settings.Encoding.empty() ? DefaultEncoding(CurrentLanguage()) : Settings.Encoding;
}

ReadOptions MainWindow::Reading() const { return ReadOptions{EffectiveEncoding()}; }

void MainWindow::ApplyCodePage() {
  movie_->Dict->CodePage = EffectiveEncoding();
  // A movie open for a symbol selection follows along, so its names are decoded in the same way as
  // the open movie's.
  if (other_) other_->Dict->CodePage = movie_->Dict->CodePage;
}

// --- language ---------------------------------------------------------------------------------

void MainWindow::ApplyLanguage(Language language) {
  // Comes before ApplyCodePage, which may take its encoding from the current language.
  lf::SetLanguage(language);
  ApplyCodePage();
  SetCaption();
  // The rows hold texts of the language (and strings read with its code page).
  if (!FileName.empty()) FillAll();
}

void MainWindow::ChooseLanguage(Language language) {
  // Stored in the settings and so written when the window closes, unlike a language set by
  // StartInLanguage or OfferBrowserLanguage.
  Settings.Language = LanguageCode(language);
  ApplyLanguage(language);
}

void MainWindow::StartInLanguage(Language language) {
  // Settings.Language is left alone, so this language is not written to the file.
  startLanguage_ = true;
  ApplyLanguage(language);
}

void MainWindow::OfferBrowserLanguage(const std::string& code) {
  // A browser's language is a suggestion: it is dropped once a language has been chosen.
  if (!LanguageChosen()) ApplyLanguage(LanguageOfLocale(code));
}

std::string MainWindow::StatusText() const {
  // -1 stands for a view without a count and gives an empty text, which keeps it apart from a list
  // of 0 rows.
  int count = -1;
  switch (Focused) {
    case View::Timelines: count = static_cast<int>(ComboTimeline.Items.size()); break;
    case View::Urls: count = ListActions.Count(); break;
    case View::Library: count = ListLibrary.Count(); break;
    case View::Frames: count = ListFrames.Count(); break;
    case View::Layers: count = ListLayers.Count(); break;
    case View::Strings: count = ListStrings.Count(); break;
    default: break;
  }
  // The singular text is for exactly 1; both 0 and 2 take the plural.
  return count < 0 ? "" : std::to_string(count) + Text(count == 1 ? Txt::ItemListed : Txt::ItemsListed);
}

}  // namespace lf
