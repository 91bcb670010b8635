#include "editor/LevelFileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace sg::editor {

namespace fs = std::filesystem;

namespace {

constexpr int kMostLinks = 40;  // as the system's own limit on links followed in a path
constexpr int kMostFreeNames = 1000;

std::string Reason() { return std::strerror(errno); }

// What a path holds that is not a regular file, in the words of the message.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  /// Closes now; false when the close reports a failed write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

fs::path FileNamedBy(const fs::path& path) {
  fs::path at = path;
  for (int i = 0; i < kMostLinks; ++i) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(at, ec))) return at;
    const fs::path link = fs::read_symlink(at, ec);
    if (ec) return at;
    at = link.is_absolute() ? link : at.parent_path() / link;
  }
  return at;
}

FileStamp StampOf(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {true, static_cast<std::uintmax_t>(st.st_dev), static_cast<std::uintmax_t>(st.st_ino),
          static_cast<std::uintmax_t>(st.st_size),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

std::optional<std::string> ReadRegularFile(const fs::path& path, std::size_t maxBytes, std::string& error) {
  // Without O_NONBLOCK, opening a named pipe waits for a writer that may never come.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) {
    error = fmt::format("cannot read {}: {}", path.string(), Reason());
    return std::nullopt;
  }
  struct stat st {};
  if (::fstat(fd.Get(), &st) != 0) {
    error = fmt::format("cannot read {}: {}", path.string(), Reason());
    return std::nullopt;
  }
  if (!S_ISREG(st.st_mode)) {
    error = fmt::format("{} is {}, not a level file", path.string(), KindOf(st.st_mode));
    return std::nullopt;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    error = fmt::format("{} is larger than {} bytes", path.string(), maxBytes);
    return std::nullopt;
  }
  std::string bytes;
  char chunk[64 * 1024];
  // One byte past the limit is enough to know a file that grew is too large.
  while (bytes.size() <= maxBytes) {
    const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = fmt::format("cannot read {}: {}", path.string(), Reason());
      return std::nullopt;
    }
    if (n == 0) break;
    bytes.append(chunk, static_cast<std::size_t>(n));
  }
  if (bytes.size() > maxBytes) {
    error = fmt::format("{} is larger than {} bytes", path.string(), maxBytes);
    return std::nullopt;
  }
  return bytes;
}

bool ReplaceRegularFile(const fs::path& path, const std::string& text, std::string& error) {
  const fs::path target = FileNamedBy(path);
  const auto fail = [&](const std::string& why) {
    error = fmt::format("cannot save {}: {}", path.string(), why);
    return false;
  };
  struct stat st {};
  const bool exists = ::stat(target.c_str(), &st) == 0;
  if (exists && !S_ISREG(st.st_mode))
    return fail(target == path ? fmt::format("it is {}", KindOf(st.st_mode))
                               : fmt::format("it names {}, which is {}", target.string(), KindOf(st.st_mode)));
  std::error_code ec;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  if (!fs::is_directory(folder, ec)) return fail(fmt::format("the folder {} does not exist", folder.string()));

  const fs::path temp = folder / fmt::format(".{}.{}.tmp", target.filename().string(), ::getpid());
  ::unlink(temp.c_str());  // left by an earlier run of this process id that was killed mid-save
  Descriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
  if (fd.Get() < 0) return fail(fmt::format("the folder cannot be written ({})", Reason()));
  // The file keeps who may read and write it; a new one gets the usual permissions.
  bool written = !exists || ::fchmod(fd.Get(), st.st_mode & 07777) == 0;
  written = written && WriteAll(fd.Get(), text) && ::fsync(fd.Get()) == 0;
  const std::string writeError = written ? std::string() : Reason();
  if (!fd.Close() && written) written = false;
  if (!written) {
    ::unlink(temp.c_str());
    return fail(fmt::format("the file cannot be written ({})", writeError.empty() ? Reason() : writeError));
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const std::string why = Reason();  // before the clean-up sets errno again
    ::unlink(temp.c_str());
    return fail(why);
  }
  // The rename itself reaches the disk with the folder.
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.Get() >= 0) ::fsync(dir.Get());
  return true;
}

fs::path FreeNameBeside(const fs::path& path) {
  for (int n = 1; n < kMostFreeNames; ++n) {
    fs::path candidate = path.parent_path() / fmt::format("{}-{}{}", path.stem().string(), n, path.extension().string());
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(candidate, ec))) return candidate;
  }
  return path.parent_path() / fmt::format("{}-{}{}", path.stem().string(), ::getpid(), path.extension().string());
}

}  // namespace sg::editor
