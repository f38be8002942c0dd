// Stream helpers for tests: build a stream from bytes, read its bytes back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/BaseObj.h"
#include "support/SwfBuilder.h"
#include "swfstream/SwfStream.h"

namespace lf::test {


// A stream that frees itself.
struct StreamPtr {
  SwfStream* s = NewObj<SwfStream>(nullptr);
  StreamPtr() = default;
  explicit StreamPtr(const Bytes& bytes) {
    s->WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
    s->SetPos(1);
  }
  ~StreamPtr() { FreeObj(s, nullptr); }
  StreamPtr(const StreamPtr&) = delete;
  StreamPtr& operator=(const StreamPtr&) = delete;
  SwfStream* operator->() const { return s; }
  SwfStream& operator*() const { return *s; }
};

// An object of kind T freed at the end of the scope.
template <class T>
struct Scoped {
  T* p;
  template <class... A>
  explicit Scoped(A&&... a) : p(NewObj<T>(nullptr, std::forward<A>(a)...)) {}
  ~Scoped() { FreeObj(p, nullptr); }
  Scoped(const Scoped&) = delete;
  Scoped& operator=(const Scoped&) = delete;
  T* operator->() const { return p; }
  T& operator*() const { return *p; }
};

}  // namespace lf::test
