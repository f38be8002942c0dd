// The undo history and the snapshots it holds.
#include "ui/UndoHistory.h"

#include "chartags/AssetTags.h"
#include "foundation/BaseObj.h"
#include "foundation/ErrorManager.h"
#include "swfstream/SwfStream.h"
#include "timeline/SwfMovie.h"

namespace lf {

MovieSnapshot SnapshotOf(SwfMovie& movie) {
  MovieSnapshot snapshot;
  snapshot.Compressed = movie.Compression;
  struct Restore {
    SwfMovie& movie;
    Compression compression;
    ~Restore() { movie.Compression = compression; }
  } restore{movie, movie.Compression};
  movie.Compression = Compression::None;
  Owned<SwfStream> out = MakeOwned<SwfStream>();
  movie.SaveToStream(*out);
  snapshot.Bytes = out->Bytes();
  return snapshot;
}

void LoadSnapshot(SwfMovie& movie, const MovieSnapshot& snapshot) {
  movie.Clear();
  {
    MutedDiagnostics quiet(true);
    movie.LoadFromBytes(snapshot.Bytes.data(), snapshot.Bytes.size(), "the undo history");
  }
  movie.Compression = snapshot.Compressed;
}

void UndoHistory::Remember(MovieSnapshot before) {
  while (!redo_.empty()) Pop(redo_);
  Push(undo_, std::move(before));
  Trim();
}

std::optional<MovieSnapshot> UndoHistory::Undo(MovieSnapshot now) { return Move(undo_, redo_, std::move(now)); }

std::optional<MovieSnapshot> UndoHistory::Redo(MovieSnapshot now) { return Move(redo_, undo_, std::move(now)); }

std::optional<MovieSnapshot> UndoHistory::Move(std::deque<MovieSnapshot>& from, std::deque<MovieSnapshot>& to, MovieSnapshot now) {
  if (from.empty()) return std::nullopt;
  MovieSnapshot step = Pop(from);
  Push(to, std::move(now));
  Trim();
  return step;
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

void UndoHistory::Push(std::deque<MovieSnapshot>& side, MovieSnapshot step) {
  bytes_ += step.Bytes.size();
  side.push_back(std::move(step));
}

MovieSnapshot UndoHistory::Pop(std::deque<MovieSnapshot>& side) {
  MovieSnapshot step = std::move(side.back());
  side.pop_back();
  bytes_ -= step.Bytes.size();
  return step;
}

void UndoHistory::Trim() {
  const auto over = [this] { return Steps() > maxSteps_ || bytes_ > maxBytes_; };
  const auto dropOldest = [this](std::deque<MovieSnapshot>& side) {
    bytes_ -= side.front().Bytes.size();
    side.pop_front();
  };
  while (over() && undo_.size() > 1) dropOldest(undo_);
  while (over() && redo_.size() > 1) dropOldest(redo_);
}

}  // namespace lf
