#pragma once
// The kind of file behind a path, checked before the file is opened: opening a
// named pipe waits until something writes to it, and a device or a folder holds
// no drawing.

#include <string>

namespace cad {

// Throws ReadError naming the file unless `path` leads to a regular file.
void requireRegularFile(const std::string& path);

} // namespace cad
