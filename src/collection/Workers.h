// Work on many files done in worker processes: each request goes to a worker, which answers it
// with a record; a worker that crashes, runs past its time or is killed costs only the request it
// held, which is answered for it, and the next one takes its place. Answers are handed on in the
// order of the requests, whatever order the workers finish in.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lf::collection {

struct WorkerSettings {
  // The program and arguments of a worker: it answers requests with ServeRequests.
  std::vector<std::string> command;
  unsigned count = 0;           // 0: one for each core
  double secondsPerRequest = 60;  // then the worker is killed and the request answered as timed out
};

struct WorkerAnswer {
  enum class Kind { Done, Crashed, TimedOut };
  Kind kind = Kind::Done;
  std::string record;  // Done: what the worker answered
  std::string why;     // otherwise: "the worker stopped with signal 9 (Killed)"
};

// Hands each of `count` requests to the workers and each answer to `answered`, in the order of the
// requests. `started(index, pid)` tells which worker took a request. Stops early, without answers
// for the requests left, when `cancelled` says so. "" when the run went through, else why it could
// not (a worker that does not start).
std::string RunRequests(const WorkerSettings& settings, size_t count, const std::function<std::string(size_t index)>& request,
                        const std::function<void(size_t index, WorkerAnswer&& answer)>& answered,
                        const std::function<bool()>& cancelled = {},
                        const std::function<void(size_t index, int pid)>& started = {});

// The worker's side, on the channel it was given as standard input: answers each request until
// the channel closes. Standard output is sent to standard error first, so that nothing printed
// by the way can break into the records.
int ServeRequests(const std::function<std::string(std::string_view request)>& answer);

// How many workers "every core" is.
unsigned CoreCount();

}  // namespace lf::collection
