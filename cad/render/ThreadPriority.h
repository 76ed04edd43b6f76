#pragma once
// Work the user waits on in the background yields to the user-interface thread:
// on a machine whose cores are all busy drawing, the window still answers at
// once.

namespace cad::render {

// Lowers the scheduling priority of the calling thread (and of the threads it
// starts from now on) below that of the user-interface thread.
void yieldToInteractiveThreads();

} // namespace cad::render
