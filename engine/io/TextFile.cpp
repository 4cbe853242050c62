/*
 * Reads whole files into strings and replaces files through a temporary one, on POSIX calls.
 * Reading opens the file first, checks type and size on the open descriptor, then loops until end
 * of file or the byte limit. Replacing goes in a fixed order: create the folder, write and sync
 * the temporary, close it, rename it, sync the folder. The rename must come after the sync, or a
 * power cut could leave the new name on incomplete data. Failures that stop the work put their
 * reason in the caller's error string.
 */
#include "engine/io/TextFile.h"

#include "engine/io/StorageSync.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

// Reads errno at the moment of the call, so it has to run before another system call overwrites
// the value.
std::string ErrnoText() {
    return std::strerror(errno);
}

// Closes on every path out of a function, including early returns on error.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor() {
        // Negative after a failed open and after Close, so neither case closes anything here.
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int Get() const { return fd; }
    // Closing can report a delayed write error, so a writer must check it.
    bool Close() {
        // The member is cleared before closing, so the destructor cannot close the same number
        // again, which by then may belong to another open file.
        const int closing = fd;
        fd = -1;
        return ::close(closing) == 0;
    }

private:
    int fd;
};

// A write may take only part of the text: if 3000 of 5000 bytes go out, the view shrinks to the
// last 2000 and the loop goes on. Empty text succeeds without a write.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool WriteDurably(const std::filesystem::path& file, std::string_view text, std::string& error) {
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.Get() < 0) {
        error = "cannot create '" + file.string() + "': " + ErrnoText();
        return false;
    }
    // Stops at the first step that fails, so errno still belongs to that step when the message is
    // built.
    if (!WriteAll(fd.Get(), text) || ::fsync(fd.Get()) != 0 || !fd.Close()) {
        error = "cannot write '" + file.string() + "': " + ErrnoText();
        return false;
    }
    return true;
}

// Makes the rename itself survive a power cut. Best effort: some file systems refuse it.
void SyncFolder(const std::filesystem::path& folder) {
    FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY));
    if (fd.Get() >= 0) {
        ::fsync(fd.Get());
    }
}

std::string KindName(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a directory";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

std::string TooLarge(std::size_t maxBytes) {
    return "larger than " + std::to_string(maxBytes) + " bytes";
}

}  // namespace

std::optional<std::string> TextFile::Read(const std::filesystem::path& file, std::string& error,
                                          std::size_t maxBytes) {
    // Non-blocking, so that opening a FIFO with no writer returns at once.
    FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (fd.Get() < 0) {
        error = "cannot open: " + ErrnoText();
        return std::nullopt;
    }
    struct stat info {};
    // Asking the descriptor rather than the path describes the very file that will be read, even
    // if the path is replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0) {
        error = "cannot read: " + ErrnoText();
        return std::nullopt;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "is " + KindName(info.st_mode) + ", not a regular file";
        return std::nullopt;
    }
    // Turns away an oversized file before any of it is read. A file of exactly maxBytes passes.
    if (static_cast<std::size_t>(info.st_size) > maxBytes) {
        error = TooLarge(maxBytes);
        return std::nullopt;
    }
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            error = "cannot read: " + ErrnoText();
            return std::nullopt;
        }
        if (count == 0) {
            return text;
        }
        // A file that grows while it is read is held to the same limit.
        if (text.size() + static_cast<size_t>(count) > maxBytes) {
            error = TooLarge(maxBytes);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(count));
    }
}

std::optional<std::string> TextFile::NotRegular(const std::filesystem::path& path) {
    struct stat info {};
    // A path that cannot be examined for whatever reason gives the same empty answer as a regular
    // file.
    if (::stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return KindName(info.st_mode);
}

bool TextFile::ReplaceAtomically(const std::filesystem::path& target, std::string_view text,
                                 std::string& error) {
    const std::filesystem::path folder = target.parent_path();
    std::error_code ec;
    // A bare name such as "a.txt" has no parent path, and there is no folder to create.
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            error = "cannot create folder '" + folder.string() + "': " + ec.message();
            return false;
        }
    }
    const std::filesystem::path temp = TempPathFor(target);
    if (!WriteDurably(temp, text, error)) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        error =
            "cannot rename '" + temp.string() + "' to '" + target.string() + "': " + ec.message();
        // The message is built first because this call overwrites ec.
        std::filesystem::remove(temp, ec);
        return false;
    }
    SyncFolder(folder);
    StorageSync::Written();
    return true;
}

std::filesystem::path TextFile::TempPathFor(const std::filesystem::path& target) {
    std::filesystem::path temp = target;
    // With process id 4321, "saves/a.txt" becomes "saves/a.txt.tmp-4321". Staying in the target's
    // folder keeps the rename within one directory.
    temp += ".tmp-" + std::to_string(::getpid());
    return temp;
}

}  // namespace engine
