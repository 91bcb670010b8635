#pragma once
// Timed routines as C++20 coroutines:
//   Routine Blink() { for (;;) { Toggle(); co_await Seconds{0.5f}; } }
//   handle_ = StartRoutine(Blink());
// A routine runs synchronously up to its first wait. `co_await NextFrame{}` resumes on the next
// frame; `co_await Seconds{s}` on the first frame at which s seconds of game time have passed
// since the wait began; `co_await WaitUntil{pred}` on the first later frame where pred() holds;
// `co_await Child()` runs another routine to its end first. Routines belong to the component that
// started them and end when it is disabled with its node, stopped or destroyed.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace sg {

struct NextFrame {};
struct Seconds {
  float seconds = 0;
};
struct WaitUntil {
  std::function<bool()> condition;
};

class Routine;

/// The wait a suspended routine is in; the scheduler checks it each frame.
struct RoutineWait {
  enum class Kind { None, Frame, Time, Until, Child } kind = Kind::None;
  std::uint64_t sinceFrame = 0;  // frame counter when the wait began
  double untilTime = 0;          // game time at which a Time wait is over
  std::function<bool()> condition;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct promise_type {
    RoutineWait wait;
    Handle child;  // owned: a routine being awaited by this one
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    struct WaitAwaiter {
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(Seconds s);
    WaitAwaiter await_transform(WaitUntil w);
    struct ChildAwaiter {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine child);
    ~promise_type();
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  Handle Release() { return std::exchange(handle_, {}); }
  bool Valid() const { return static_cast<bool>(handle_); }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

/// Identifies a started routine; 0 means none.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

}  // namespace sg
