#pragma once

// The thumbnailer's time and memory budget, kept by the system whatever the drawing makes
// the reader and the renderer do: at most kAddressSpaceLimit bytes of address space (past it
// allocations fail, and the drawing gets no thumbnail) and kProcessorSecondsLimit seconds of
// processor time (past it the process ends with status 1 and a message). Limits already set
// lower are kept.
inline constexpr unsigned long long kAddressSpaceLimit = 1024ULL * 1024 * 1024;
inline constexpr unsigned kProcessorSecondsLimit = 10;

// Returns false, with errno set, when a limit cannot be set.
bool LimitThisProcess();
