// The main window's logic without pixels: the open movie, the five entry lists and their views,
// the modified flag, the background colour, the enabled commands and the settings. Every command
// runs here; the page only shows the state and passes the user's choices in.
#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "editing/MovieStrings.h"
#include "editing/SaveTagSwf.h"
#include "editing/UrlCalls.h"
#include "foundation/BaseObj.h"
#include "foundation/Texts.h"
#include "timeline/SwfMovie.h"
#include "ui/CollectionWindow.h"
#include "ui/EditDialogs.h"
#include "ui/ErrorLogDialog.h"
#include "ui/ListView.h"
#include "ui/SelectSymbolDialog.h"
#include "ui/UndoHistory.h"

namespace lf {

class SwfMovie;
class IniFile;
class ObjList;

// The columns of the URL page: the number the command line gives the action (`linkforge urls`),
// where it is, where it goes (the address, the target, the send method) and its line of script.
enum UrlColumn { UrlColNumber, UrlColLocation, UrlColAddress, UrlColTarget, UrlColMethod, UrlColAction };

// What the settings file keeps; kSettingFields says where each one is written.
struct MainSettings {
  int Top = 0, Left = 0, Width = 584, Height = 440;
  std::string OpenSwfDir = "*", SaveSwfDir = "*", SelectSwfDir = "*";
  int ListActionsCol0Width = 250, ListActionsCol1Width = 600;
  int ListLibraryCol0Width = 250, ListLibraryCol1Width = 400;
  int ListFramesCol0Width = 150;
  int ListLayersCol0Width = 200, ListLayersCol1Width = 400;
  int PanelFramesWidth = 160;
  bool PreviewOpen = true;
  // A save over a file first keeps what the file was as FILE.orig (see MainWindow::SaveCommand).
  bool KeepBackup = true;
  std::string Encoding;  // "": the one of the language
  std::string Language;  // "": the browser's, until one is chosen
  // The preview panel (the section "Preview"): docked at the right edge, or floating at its place.
  int PreviewTop = 45, PreviewLeft = 436, PreviewWidth = 400, PreviewHeight = 300;
  bool PreviewDocked = true;
};

// One value of the settings file: its section, its key and the member that holds it. The same
// table reads, writes, shows and takes the settings.
struct SettingField {
  const char* Section;
  const char* Key;
  std::variant<int MainSettings::*, bool MainSettings::*, std::string MainSettings::*> Member;
  int Min = INT_MIN;             // a smaller number makes the section unreadable
  bool OnlyWhenChanged = false;  // written only when it differs from what was read
  bool (*Valid)(const std::string&) = nullptr;  // a text it refuses keeps the default
  // The name the page knows it by: the key, prefixed by its section outside "Main".
  std::string Name() const;
};
extern const std::vector<SettingField> kSettingFields;

// What the preview panel shows: the player loads File with the background whenever Version
// changes, and is made anew whenever Recreations changes.
struct PreviewState {
  bool Open = false;
  std::string File;        // "" shows nothing
  std::string Background;  // six hexadecimal digits
  bool Play = false;
  unsigned Version = 0;
  unsigned Recreations = 0;
};

struct CommandStates {
  bool Edit = false, Disable = false, Replace = false, Modify = false, ChangeLayer = false, HideLayer = false,
       EditString = false, Undo = false, Redo = false;
};

class MainWindow {
 public:
  // The settings file is read from settingsPath; the screen size centres a first window. The
  // window speaks the language of the settings until another is chosen.
  MainWindow(std::string programFolder, std::string settingsPath, int screenWidth = 1280, int screenHeight = 800);
  ~MainWindow();
  MainWindow(const MainWindow&) = delete;
  MainWindow& operator=(const MainWindow&) = delete;

  // --- files ---
  // Opens a movie, asking first when the open one is modified; false when the user kept it.
  bool OpenSwf(const std::string& file);
  // The Open command after the dialog's OK: remembers the folder, opens, takes the movie's
  // background colour.
  bool OpenCommand(const std::string& file);
  // The Save As command after the dialog's OK; false when writing failed (the movie stays
  // marked modified then, so that its edits are not lost on exit). The movie is written beside
  // the file and put in its place only once read back whole; anything but a regular file (a
  // folder, a device, a pipe) is never replaced. With KeepBackup, the first save over an
  // existing file while the movie is open first copies it to FILE.orig (FILE.orig.1, … when that
  // is taken: an earlier backup is never overwritten); later saves over it keep no more copies.
  bool SaveCommand(const std::string& file);
  void ClearAll();
  void FillAll();
  // Undo's history: what the bounds allow it to keep now.
  const UndoHistory& History() const { return history_; }
  // Whether the window may close (asks when the movie is modified).
  bool CloseQuery();

  // --- views ---
  // Selects a row of a view (the timeline's line for Timelines), as a click on it does.
  void SelectRow(View view, int row);
  void SelectUrl(int row);
  void SelectLibrary(int row);
  void SelectTimeline(int index);
  void SelectFrame(int row);
  void SelectLayer(int row);
  void SelectString(int row);
  // A view receives the focus: selects its first row when none is, shows the row count.
  void EnterView(View view);
  // A tab page is shown: the status bar counts its list.
  void ShowPage(int page);
  // The movie of a row of the Collection page's calls, opened in the other pages; false when
  // it could not be.
  bool OpenCollectionCall(int row);
  // Applies the Collection page's replace; the movie open here, when it was one of those changed
  // and has no changes of its own, is opened again, so that a later save does not write back
  // what it held before. "" or the problem.
  std::string ApplyCollectionReplace(const std::function<bool()>& cancelled);
  // A page's filter box: the view is filled again with the rows that hold the text (see
  // ListView::SetFilter), and its first row is selected.
  void SetFilter(View view, const std::string& filter);
  // A click on a column's header: sorts by it, or reverses the order when sorted by it already.
  void SortBy(View view, int column);

  // --- undo ---
  // Every command that changes the movie can be undone and redone until the movie is saved or
  // closed; the view comes back to where the change was made. See UndoHistory for its bounds.
  bool Undo();
  bool Redo();

  // --- URL actions ---
  // Opens the action dialog on the selected row, or returns null without a usable one.
  std::unique_ptr<EditExpDialog> EditAction();
  // The action dialog closed: when it changed the movie, refills and reselects.
  void ActionDialogClosed(const EditExpDialog& dialog);
  // Asks, then disables the selected action; false when nothing was done.
  bool DisableAction();

  // --- symbols and layers ---
  // Add, Replace and Change layer run in two steps: the first opens the symbol selection dialog
  // (on the chosen movie for Add and Replace, on the open movie for Change layer) and returns it,
  // or null when the command cannot run; the second takes the dialog's answer.
  SelectSymbolDialog* BeginAddSymbol(const std::string& file);
  SelectSymbolDialog* BeginReplaceSymbol(const std::string& file);
  SelectSymbolDialog* BeginChangeLayer();
  SelectSymbolDialog* SymbolDialog() const { return select_.get(); }
  // Ends the open selection dialog (ok false: cancelled) and runs its command; true when the
  // movie changed.
  bool FinishSymbolCommand(bool ok);
  // The text Modify selected symbol edits (UTF-8), or none when the selection has none.
  std::optional<std::string> BeginModifySymbol();
  // The string dialog closed; false when nothing changed or the text cannot be stored.
  bool FinishModifySymbol(bool ok, const std::string& text);
  // Asks, then hides the selected layer's symbol; false when nothing was done.
  bool HideLayerCommand();

  // --- strings ---
  // The selected string's text (UTF-8), or none without a selection.
  std::optional<std::string> BeginEditString();
  // The string dialog closed; false when nothing changed. A text the movie's encoding cannot
  // hold is refused with the reason in the error log.
  bool FinishEditString(bool ok, const std::string& text);

  // --- preview ---
  // Writes the partial movie of the entry and loads it into the preview (the blank movie for
  // none or the movie itself); nothing without an open preview.
  void ShowPreviewOf(const PreviewEntry& entry);
  void ShowBlankPreview();
  void RecreatePlayerAfterImports();
  // Shows what the focused view has selected.
  void RefreshPreview();
  void TogglePreview();
  void ToggleEnableActions();
  // The colour dialog's answer: six hexadecimal digits, or "" (Cancel) for the movie's own.
  void SetBackground(const std::string& colour);
  // Selecting a row of the symbol selection dialog previews its symbol.
  void SelectSymbolRow(int row);
  std::string PreviewFile() const;
  std::string BlankFile() const;

  // --- settings ---
  void ReadSettings(int screenWidth, int screenHeight);
  // False when nothing was written (a read-only file, or a failed write).
  bool WriteSettings();
  // The action dialog's size lives in the same file.
  void ReadDialogSettings(EditExpDialog& dialog) const;
  void WriteDialogSettings(const EditExpDialog& dialog);
  void SetEncoding(const std::string& encoding);
  // The code page of versions 1 to 5: the chosen one, else the language's.
  std::string EffectiveEncoding() const;
  // How the window reads a movie it opens.
  ReadOptions Reading() const;
  // The code page the open movies' strings of versions 1 to 5 are read and typed in.
  void ApplyCodePage();

  // --- language ---
  // Options → Language: switches at once and is kept in the settings.
  void ChooseLanguage(Language language);
  // The language given when the program starts: wins over the settings and the browser for this
  // run, and is not written to the settings.
  void StartInLanguage(Language language);
  // The browser's language ("zh-CN", "en-US"); taken only when nothing else chose one.
  void OfferBrowserLanguage(const std::string& code);
  // Whether the settings or the start chose the language (then the browser's is not asked).
  bool LanguageChosen() const { return !Settings.Language.empty() || startLanguage_; }

  SwfMovie* Movie() const { return movie_.get(); }

  std::string ProgramFolder;
  std::string SettingsPath;
  std::string Caption;
  std::string FileName;
  std::string BkgColor = "FFFFFF";
  bool Modified = false;
  // Movies opened so far: what the window shows of the log starts anew with each one.
  unsigned MoviesOpened = 0;
  bool EnableActionsInPreview = false;
  int ActivePage = 0;
  View Focused = View::Other;  // the view that has the focus
  PreviewState Preview;
  // The first panel of the status bar: the row count of the view that has the focus.
  std::string StatusText() const;
  MainSettings Settings;
  CommandStates Enabled;
  // The last chosen file of each dialog ("" until one is chosen).
  std::string OpenFile, SaveFile, SelectFile;

  ListView ListActions, ListLibrary, ListFrames, ListLayers, ListStrings;
  // The Collection page: a folder of movies, its hosts and calls.
  CollectionWindow Collection;
  ComboBox ComboTimeline;
  ErrorLogDialog ErrorLog;
  // Called when the error log has rows to show.
  std::function<void(const ErrorLogDialog&)> OnErrorLog;

  void ShowErrorLog();
  // Edit → Error Log: shows the last log again (an empty one before any).
  void ReopenErrorLog();

 private:
  void FillUrlList();
  // A script changed: the URL list and the strings list, at the rows they were on.
  void RefillScriptViews();
  void FillLibraryList();
  void FillTimelineCombo();
  void FillFrameList();
  void FillLayerList();
  void FillStringList();
  void SetCaption();
  ListView* ViewOf(View view);
  void Fill(View view);
  // Fills a list view again and selects the row at the position the selected one had.
  void RefillAtSamePosition(View view);
  void ClearViews();
  // The movie and the window's place before a change, or none (logged) when the movie cannot be
  // written; Changed then marks the movie modified and keeps the snapshot for Undo.
  std::optional<MovieSnapshot> Before();
  void Changed(std::optional<MovieSnapshot> before);
  WindowPlace Place() const;
  void GoTo(const WindowPlace& place);
  // Undo (back) or Redo: the window as the history's next step has it.
  bool StepThroughHistory(bool back);
  void ShowSnapshot(const MovieSnapshot& snapshot);
  void ShowUndoStates();
  SelectSymbolDialog* OpenSelection(const std::string& file, const char* caption);
  void EndSelection();
  void AfterLayerChange();
  void ApplyLanguage(Language language);

  enum class Pending { None, Add, Replace, ChangeLayer };
  Pending pending_ = Pending::None;
  Owned<SwfMovie> other_;  // the movie a symbol is chosen from, while the dialog is open
  std::unique_ptr<SelectSymbolDialog> select_;
  std::string movieBkgColor_;
  MainSettings read_;  // as the file had them
  bool startLanguage_ = false;
  bool previewHadImports_ = false;  // the movie the player shows has an ImportAssets tag

  Owned<SwfMovie> movie_;
  std::vector<MovieString> strings_;  // by the rows' Source
  UndoHistory history_;
  std::optional<MovieSnapshot> dialogBefore_;  // the movie when the action dialog opened
  std::set<std::string> backedUp_;  // the files a save has kept a backup of since the movie opened
  // The entries of the views, by their rows' Source.
  std::vector<UrlCallRow> urlItems_;
  // The ActionScript 3 calls follow the rows of urlItems_ in ListActions: how many there are.
  int as3Rows_ = 0;
  // The ActionScript 3 call of a row of ListActions, or -1 for another row.
  int As3CallOfRow(int row) const;
  std::vector<SymbolItem> symbolItems_;
  std::vector<TimelineItem> timelineItems_;  // by the timeline combo's items
  std::vector<FrameItem> frameItems_;
  std::vector<LayerItem> layerItems_;
  const TimelineItem* SelectedTimeline() const;
};

}  // namespace lf
