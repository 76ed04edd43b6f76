#pragma once
// Work over the rows of a picture cut into bands, shared out among threads:
// each thread takes the next band not yet taken until none is left, so that a
// band full of drawing does not hold the others up.

#include <functional>

namespace cad::render {

// The number of cores the system has, at least 1.
int coreCount();

// Calls draw(firstRow, endRow) for consecutive bands of `bandRows` rows over
// [0, height), on the calling thread and up to threads - 1 more. Once a call returns false no band
// is started any more, and the result is false.
bool drawInBands(int height, int bandRows, int threads,
                 const std::function<bool(int firstRow, int endRow)>& draw);

} // namespace cad::render
