// What a reader returns: the value it read, or the error that stopped it with the byte offset where
// it did; and the typed diagnostics a reader hands to a sink it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>

namespace lf {

struct ReadError {
  size_t offset = 0;  // from the start of the data the reader was given
  std::string what;   // plain words: "the method body count runs past the data"
};

template <class T>
class Result {
 public:
  Result(T value) : state_(std::move(value)) {}  // NOLINT: a reader returns its value as it is
  Result(ReadError error) : state_(std::move(error)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const ReadError& error() const { return std::get<1>(state_); }

 private:
  std::variant<T, ReadError> state_;
};

enum class Severity : uint8_t { Warning, Error };

struct Diagnostic {
  Severity severity = Severity::Warning;
  std::string code;   // stable, for scripts and --verbose: "abc.unreadable"
  size_t offset = 0;  // where in the data it concerns
  std::string text;   // plain English; a front end may put it in the user's language by its code
};

using DiagnosticSink = std::function<void(const Diagnostic&)>;

}  // namespace lf
