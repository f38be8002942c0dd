// Undo and Redo of the changes to the open movie: before each change the window keeps the movie
// as its own writer saves it, with the place the window showed; going back loads those bytes
// again. Kept until the movie is saved or closed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "movie/Compression.h"
#include "ui/ListView.h"

namespace lf {

class SwfMovie;

// Where the window was: the page, the focused view and each list's selected row by its place
// in the fill (ListRow::Source), which sorting and filtering do not change.
struct WindowPlace {
  int Page = 0;
  View Focused = View::Other;
  int Url = -1, Library = -1, Timeline = -1, Frame = -1, Layer = -1, String = -1;
};

struct MovieSnapshot {
  // The saved bytes, uncompressed: they are read back, never written to a file, and compressing
  // them (LZMA above all) would make every change wait.
  std::vector<uint8_t> Bytes;
  Compression Compressed = Compression::None;  // what a save of the movie writes
  bool Modified = false;
  WindowPlace Place;
};

// The movie as its writer saves it; CriticalError (logged) when it cannot be written. Leaves
// the movie as it was, the marks of what it writes aside.
MovieSnapshot SnapshotOf(SwfMovie& movie);
// Loads the snapshot's movie in the place of the movie's, silently: its questions were answered
// when the movie was first read.
void LoadSnapshot(SwfMovie& movie, const MovieSnapshot& snapshot);

// The two stacks. Bounded: at most maxSteps snapshots and maxBytes of them in all, the oldest
// undo steps forgotten first, then the farthest redo steps; the last step of each side is always
// kept, so that one change can be undone whatever its size (a movie larger than maxBytes then
// costs one copy a side).
class UndoHistory {
 public:
  static constexpr size_t kMaxSteps = 100;
  static constexpr size_t kMaxBytes = size_t{256} << 20;
  explicit UndoHistory(size_t maxSteps = kMaxSteps, size_t maxBytes = kMaxBytes) : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

  // A change was made from `before`: it can be undone, and what was undone can no longer be
  // redone.
  void Remember(MovieSnapshot before);
  // The step to go back to, with `now` kept for Redo; none when there is nothing to undo.
  std::optional<MovieSnapshot> Undo(MovieSnapshot now);
  // The step to go forward to, with `now` kept for Undo; none when there is nothing to redo.
  std::optional<MovieSnapshot> Redo(MovieSnapshot now);
  void Clear();
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  size_t Steps() const { return undo_.size() + redo_.size(); }
  size_t Bytes() const { return bytes_; }

 private:
  // The newest step of `from`, with `now` kept on `to`.
  std::optional<MovieSnapshot> Move(std::deque<MovieSnapshot>& from, std::deque<MovieSnapshot>& to, MovieSnapshot now);
  void Push(std::deque<MovieSnapshot>& side, MovieSnapshot step);
  MovieSnapshot Pop(std::deque<MovieSnapshot>& side);
  void Trim();
  size_t maxSteps_, maxBytes_;
  // The newest step at the back of each.
  std::deque<MovieSnapshot> undo_, redo_;
  size_t bytes_ = 0;
};

}  // namespace lf
