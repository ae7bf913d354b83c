#pragma once
// A display server that accepts the connection and then never answers (a stopped X server
// or compositor, a window that is never shown) would keep the game waiting for ever. Until
// a first picture of ours has reached the display, a watcher bounds that wait.

namespace dv {

// Ends the process with status 1 and "<program>: the display did not answer in N s" on
// stderr unless displayAnswered() is called within `seconds`. Called once, before the
// display is opened.
void limitDisplayWait(int seconds);

// A picture of ours has reached the display: lifts the limit (cheap once it is lifted).
void displayAnswered();

}  // namespace dv
