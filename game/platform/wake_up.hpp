#pragma once
// The main thread's wake-up. SDL wakes only a sleep inside its own event wait when another
// thread queues an event; the main thread's sleep on the X display (x_event_wait.hpp) is not
// one, so a thread that queues an event for it (a termination signal's quit request) also
// calls wakeMainThread(). Wake-ups not taken yet are kept; one is as good as many.

namespace dv {

// Safe from any thread.
void wakeMainThread();
// Readable while a wake-up is pending.
int mainThreadWakeFd();
// Takes the pending wake-ups, if any.
void takeMainThreadWakeUps();

}  // namespace dv
