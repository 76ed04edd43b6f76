#pragma once
// Work the user has to wait for (reading a drawing, recording it for drawing)
// done on another thread while the calling user-interface thread keeps
// painting its windows: the wait stays modal (input waits until it is done),
// but no window freezes or turns blank.

#include <functional>

// Runs `work` on another thread and returns when it has
// finished, handling paint and other non-input events meanwhile. An exception
// thrown by `work` is thrown again here.
void workWhilePainting(const std::function<void()>& work);
