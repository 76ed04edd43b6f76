/*
 * Checks with stat that a path names a regular file and throws ReadError otherwise. The message
 * quotes the system error when stat fails, or names the kind of entry found.
 */
#include "cad/FileKind.h"

#include "cad/ReadError.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace cad {

void requireRegularFile(const std::string& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes.
    if (::stat(path.c_str(), &info) != 0)
        throw ReadError(path + ": cannot open the file: " + std::strerror(errno));
    if (S_ISREG(info.st_mode))
        return;
    const char* kind = "something other than a file";
    if (S_ISDIR(info.st_mode))
        kind = "a folder";
    else if (S_ISFIFO(info.st_mode))
        kind = "a named pipe";
    else if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        kind = "a device";
    throw ReadError(path + ": this is " + kind + ", not a drawing file");
}

} // namespace cad
