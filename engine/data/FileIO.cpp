/*
 * Replaces whole files so that a reader finds either the old content or the new, and reads regular
 * files up to a size limit. Writing goes through a temporary file beside the target: fill it,
 * flush it to disk, close it, then rename it over the target. Errors come back as results and
 * texts, with no exceptions thrown for failed system calls.
 */
#include "engine/data/FileIO.h"

#include <cerrno>
#include <cstring>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/data/Json.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

std::string ErrnoText(int err) { return std::string(std::strerror(err)); }

std::string PathText(const std::filesystem::path& path) { return SanitizeUtf8(path.string()); }

// One write may accept only part of the bytes, so it continues from the count done so far, and a
// signal interruption just repeats the call. On false, errno still holds the cause for the caller.
bool WriteAll(int fd, std::string_view bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* why) {
    // The reason goes either to the caller or to the log, never both.
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        else LogError(reason);
        return false;
    };
    std::error_code ec;
    std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) return fail("Cannot create folder " + PathText(folder) + ": " + ec.message());
    }
    // Kept in the target's own folder, since rename cannot cross file systems: save.json is
    // written as save.json.tmp.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return fail("Cannot write " + PathText(tmp) + ": " + ErrnoText(errno));
    bool ok = WriteAll(fd, bytes);
    // Saved at once, because the close and unlink calls below may overwrite errno.
    int err = ok ? 0 : errno;
    // The content must reach the disk before the rename; otherwise a power loss could leave the
    // final name on an incomplete file.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        err = errno;
    }
    // The descriptor is closed even after a failed write, but a close error counts only when
    // nothing failed earlier, so the first cause is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return fail("Cannot write " + PathText(tmp) + ": " + ErrnoText(err));
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return fail("Cannot replace " + PathText(path) + ": " + ErrnoText(err));
    }
    // The rename is only durable once the folder entry is on disk too.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new content is already in place by now, so failing to open the folder does not turn the
    // result into a failure.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

FileReadResult ReadFileCapped(const std::filesystem::path& path, std::size_t maxBytes, std::string& out,
                              std::string* why) {
    // Only Failed comes with a reason; Missing and TooLarge leave the caller's text untouched, and
    // nothing is logged here.
    auto fail = [why](std::string reason) {
        if (why) *why = std::move(reason);
        return FileReadResult::Failed;
    };
    // Non-blocking, so opening a FIFO without a writer returns at once; fstat then refuses it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        int err = errno;
        if (err == ENOENT) return FileReadResult::Missing;
        return fail(ErrnoText(err));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        return fail(ErrnoText(err));
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail("not a regular file");
    }
    // Refuses an oversized file before reading any of it; a file of exactly maxBytes is accepted.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        ::close(fd);
        return FileReadResult::TooLarge;
    }
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            int err = errno;
            if (err == EINTR) continue;
            ::close(fd);
            return fail(ErrnoText(err));
        }
        if (n == 0) break;
        // The size can grow after fstat; the cap holds for what is read.
        if (data.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return FileReadResult::TooLarge;
        }
        data.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // The output is assigned only here, so every other result leaves the caller's string as it
    // was.
    out = std::move(data);
    return FileReadResult::Ok;
}

}  // namespace engine
