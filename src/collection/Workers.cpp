/*
 * Runs a pool of child processes and also holds the loop those children run, both sides exchanging
 * length-prefixed frames over a socket pair. A worker must greet with kHello before it is given a
 * request, and it holds one request at a time. One thread polls the channels, so the callbacks run
 * on the caller's thread and hold up the loop while they work. Answers go through a map keyed by
 * request index, which restores the order. A crash or timeout becomes an answer and a new process
 * takes the slot, but a worker that ends before greeting ends the run.
 */
#include "collection/Workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>
#include <thread>

extern char** environ;

namespace lf::collection {

namespace {

using Clock = std::chrono::steady_clock;

// A frame: the length as 8 bytes, then the bytes.
constexpr std::string_view kHello = "linkforge worker 1";

// send may take part of the bytes, so the loop drops what went out and goes on with the rest.
// MSG_NOSIGNAL turns a closed peer into a false return; without it SIGPIPE would end the process.
bool SendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool SendFrame(int fd, std::string_view bytes) {
  // The length goes out in the machine's own byte order, which works because both ends run on one
  // machine. An empty text is still a frame: eight zero bytes and nothing after.
  const uint64_t size = bytes.size();
  return SendAll(fd, std::string_view(reinterpret_cast<const char*>(&size), sizeof size)) && SendAll(fd, bytes);
}

// A whole frame from the front of buffer, if it has one.
bool TakeFrame(std::string& buffer, std::string& frame) {
  uint64_t size = 0;
  if (buffer.size() < sizeof size) return false;
  std::memcpy(&size, buffer.data(), sizeof size);
  // The header is subtracted from the buffer instead of added to size, so a huge length cannot
  // overflow the test. With size 5, a buffer of 12 bytes has to wait and one of 13 is taken whole.
  if (buffer.size() - sizeof size < size) return false;
  frame.assign(buffer, sizeof size, size);
  buffer.erase(0, sizeof size + size);
  return true;
}

// "stopped with signal 9 (Killed)".
std::string HowItEnded(int status) {
  if (WIFSIGNALED(status)) {
    const int sig = WTERMSIG(status);
    return "stopped with signal " + std::to_string(sig) + " (" + strsignal(sig) + ")";
  }
  if (WIFEXITED(status)) return "exited with code " + std::to_string(WEXITSTATUS(status));
  return "stopped";
}

struct Worker {
  pid_t pid = -1;
  int fd = -1;
  bool greeted = false;
  std::string buffer;
  // SIZE_MAX marks an idle worker, and the deadline has a meaning only while a request is held.
  size_t job = SIZE_MAX;  // the request it holds
  Clock::time_point deadline;
};

class Pool {
 public:
  explicit Pool(const WorkerSettings& s) : settings_(s) {}
  ~Pool() {
    // Idle workers end when their channel closes; one that does not within a while is killed.
    for (Worker& w : workers_) {
      if (w.pid < 0) continue;
      // A busy worker would not notice the closed channel before its request was done, so it is
      // killed at once.
      if (w.job != SIZE_MAX) ::kill(w.pid, SIGKILL);
      close(w.fd);
    }
    // One deadline covers all the workers, so the grace period does not grow with their number.
    const auto until = Clock::now() + std::chrono::seconds(1);
    for (Worker& w : workers_) {
      if (w.pid < 0) continue;
      while (waitpid(w.pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() >= until) {
          ::kill(w.pid, SIGKILL);
          waitpid(w.pid, nullptr, 0);
          break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
      }
    }
  }

  std::string Start(Worker& w) {
    int pair[2];
    // Close-on-exec keeps this channel out of workers started later. A stray copy of the parent's
    // end in another process would keep the worker from seeing its channel close.
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair) != 0) return std::string("cannot make a channel: ") + strerror(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate on descriptor 0 does not inherit close-on-exec, so it is the end that survives
    // into the program.
    posix_spawn_file_actions_adddup2(&actions, pair[1], 0);
    std::vector<char*> argv;
    for (const std::string& a : settings_.command) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its copy of the child's end, or reading would not report the end of the
    // stream when the worker dies.
    close(pair[1]);
    if (error != 0) {
      close(pair[0]);
      return "cannot start the worker program " + settings_.command[0] + ": " + strerror(error);
    }
    w = Worker{};
    w.pid = pid;
    w.fd = pair[0];
    return "";
  }

  // Ends the worker: killed when it is in the middle of something, else told by its channel
  // closing. The exit status, for a worker that stopped by itself.
  int Stop(Worker& w, bool kill) {
    int status = 0;
    if (w.pid < 0) return status;
    if (kill) ::kill(w.pid, SIGKILL);
    close(w.fd);
    while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The job is left in place because replace still needs it to answer the request. Clearing pid
    // makes the destructor pass over this slot if the next Start fails.
    w.pid = -1;
    w.fd = -1;
    return status;
  }

  std::string Run(size_t count, const std::function<std::string(size_t)>& request,
                  const std::function<void(size_t, WorkerAnswer&&)>& answered, const std::function<bool()>& cancelled,
                  const std::function<void(size_t, int)>& started) {
    // No more workers than requests are started, and at least one: 8 cores and 3 requests give 3
    // workers.
    const unsigned n = std::max(1u, std::min<unsigned>(settings_.count ? settings_.count : CoreCount(),
                                                       static_cast<unsigned>(std::max<size_t>(count, 1))));
    workers_.resize(n);
    for (Worker& w : workers_)
      if (std::string problem = Start(w); !problem.empty()) return problem;
    // Answers that came before those of earlier requests wait here; requests are handed out no
    // further ahead than this, so that one slow file does not make the others pile up.
    const size_t ahead = 16 * n + 16;
    std::map<size_t, WorkerAnswer> waiting;
    size_t next = 0, emitted = 0;
    const auto timeout = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(settings_.secondsPerRequest));
    // Stores the answer, then hands on the unbroken run that starts at emitted. If 1 and 2 arrive
    // before 0, they wait in the map; when 0 comes, all three go out and emitted becomes 3.
    auto finish = [&](Worker& w, WorkerAnswer&& a) {
      waiting.emplace(w.job, std::move(a));
      w.job = SIZE_MAX;
      for (auto it = waiting.begin(); it != waiting.end() && it->first == emitted; it = waiting.erase(it), ++emitted)
        answered(emitted, std::move(it->second));
    };
    auto replace = [&](Worker& w, WorkerAnswer::Kind kind, const std::string& why) -> std::string {
      const bool wasGreeted = w.greeted;
      const int status = Stop(w, true);
      // A program that ends before its greeting would most likely do so again, so the run stops
      // here instead of restarting it forever.
      if (!wasGreeted) return "the worker program " + settings_.command[0] + " did not start: it " + HowItEnded(status);
      if (w.job != SIZE_MAX) finish(w, {kind, "", why.empty() ? "the worker reading it " + HowItEnded(status) : why});
      return Start(w);
    };
    while (emitted < count) {
      if (cancelled && cancelled()) return "";
      for (Worker& w : workers_) {
        // With 4 workers ahead is 80, so request 80 is not handed out until the answer to request
        // 0 has been passed on.
        if (w.greeted && w.job == SIZE_MAX && next < count && next < emitted + ahead) {
          w.job = next++;
          w.deadline = Clock::now() + timeout;
          if (started) started(w.job, w.pid);
          if (!SendFrame(w.fd, request(w.job))) {
            if (std::string problem = replace(w, WorkerAnswer::Kind::Crashed, ""); !problem.empty()) return problem;
          }
        }
      }
      std::vector<pollfd> fds;
      // Waiting at most 200 ms keeps the check of cancelled frequent. The extra millisecond below
      // makes up for the cast rounding down: with 0.4 ms left, poll waits 1 ms instead of spinning
      // at 0.
      auto wait = std::chrono::milliseconds(200);
      const auto now = Clock::now();
      for (Worker& w : workers_) {
        fds.push_back({w.fd, POLLIN, 0});
        if (w.job != SIZE_MAX)
          wait = std::min(wait, std::max(std::chrono::milliseconds(0),
                                         std::chrono::duration_cast<std::chrono::milliseconds>(w.deadline - now) +
                                             std::chrono::milliseconds(1)));
      }
      if (poll(fds.data(), fds.size(), static_cast<int>(wait.count())) < 0 && errno != EINTR)
        return std::string("cannot wait for the workers: ") + strerror(errno);
      for (size_t i = 0; i < workers_.size(); ++i) {
        Worker& w = workers_[i];
        // fds was filled in the order of workers_, so the index pairs them even after replace has
        // given an earlier slot a new descriptor.
        if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
          char chunk[65536];
          const ssize_t got = read(w.fd, chunk, sizeof chunk);
          if (got < 0 && errno == EINTR) continue;
          if (got <= 0) {
            if (std::string problem = replace(w, WorkerAnswer::Kind::Crashed, ""); !problem.empty()) return problem;
            continue;
          }
          w.buffer.append(chunk, static_cast<size_t>(got));
          std::string frame;
          while (TakeFrame(w.buffer, frame)) {
            if (!w.greeted) {
              if (frame != kHello) return "the worker program " + settings_.command[0] + " is not a worker of this version";
              w.greeted = true;
            } else if (w.job != SIZE_MAX) {
              finish(w, {WorkerAnswer::Kind::Done, std::move(frame), ""});
            }
          }
        } else if (w.job != SIZE_MAX && Clock::now() >= w.deadline) {
          std::ostringstream why;
          why << "it took longer than " << settings_.secondsPerRequest << " s and was stopped";
          if (std::string problem = replace(w, WorkerAnswer::Kind::TimedOut, why.str()); !problem.empty()) return problem;
        }
      }
    }
    return "";
  }

 private:
  WorkerSettings settings_;
  std::vector<Worker> workers_;
};

bool ReadAll(int fd, char* into, size_t size) {
  while (size > 0) {
    const ssize_t n = read(fd, into, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    into += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

unsigned CoreCount() {
  // The processors this process may run on, which a container or `taskset` may make fewer than the machine's.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) return std::max(1, CPU_COUNT(&set));
  // hardware_concurrency may return 0 when the number is not known, hence the floor of 1.
  return std::max(1u, std::thread::hardware_concurrency());
}

std::string RunRequests(const WorkerSettings& settings, size_t count, const std::function<std::string(size_t)>& request,
                        const std::function<void(size_t, WorkerAnswer&&)>& answered, const std::function<bool()>& cancelled,
                        const std::function<void(size_t, int)>& started) {
  if (count == 0) return "";
  if (settings.command.empty()) return "no worker program";
  Pool pool(settings);
  return pool.Run(count, request, answered, cancelled, started);
}

int ServeRequests(const std::function<std::string(std::string_view)>& answer) {
  // The channel moves to descriptor 3 or higher, so that 0 can become /dev/null and code that
  // reads standard input cannot swallow part of a request.
  const int channel = fcntl(0, F_DUPFD_CLOEXEC, 3);
  if (channel < 0) return 1;
  const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (null >= 0) dup2(null, 0);
  dup2(2, 1);
  if (!SendFrame(channel, kHello)) return 1;
  std::string request;
  for (;;) {
    uint64_t size = 0;
    // The channel ending between requests is the normal end and gives 0; ending inside a request
    // gives 1.
    if (!ReadAll(channel, reinterpret_cast<char*>(&size), sizeof size)) return 0;
    if (size > (uint64_t{1} << 30)) return 1;
    request.resize(size);
    if (!ReadAll(channel, request.data(), size)) return 1;
    if (!SendFrame(channel, answer(request))) return 1;
  }
}

}  // namespace lf::collection
