/*
 * Turns each co_await in a routine into a RoutineWait kept in its promise. Frame, time and
 * condition waits always suspend. Awaiting another routine runs it at once and suspends only if it
 * stops at a wait.
 */
#include "platform/Routine.h"

#include <exception>

#include "platform/Log.h"
#include "platform/Scene.h"

namespace sg {

void Routine::promise_type::unhandled_exception() {
  // Nothing throws to the player: an escaping exception ends this routine with an error line.
  try {
    std::rethrow_exception(std::current_exception());
  } catch (const std::exception& e) {
    Log::Error(std::string("routine ended by exception: ") + e.what());
  } catch (...) {
    Log::Error("routine ended by an unknown exception");
  }
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  wait = {RoutineWait::Kind::Frame, RoutineClock::Frame(), 0, {}};
  return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
  // At game time 10, Seconds{0.5f} stores 10.5.
  wait = {RoutineWait::Kind::Time, RoutineClock::Frame(), RoutineClock::Time() + s.seconds, {}};
  return {};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  wait = {RoutineWait::Kind::Until, RoutineClock::Frame(), 0, std::move(w.condition)};
  return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine childRoutine) {
  // Release gives up the coroutine frame, so it must be destroyed here if it finishes at once, or
  // later through child.
  Handle h = childRoutine.Release();
  if (!h) return {true};
  h.resume();  // a routine runs synchronously up to its first wait
  if (h.done()) {
    h.destroy();
    return {true};
  }
  if (child) child.destroy();
  child = h;
  wait = {RoutineWait::Kind::Child, RoutineClock::Frame(), 0, {}};
  return {false};
}

Routine::promise_type::~promise_type() {
  // A routine destroyed in mid-wait takes its awaited child with it, and so on down the chain.
  if (child) child.destroy();
}

}  // namespace sg
