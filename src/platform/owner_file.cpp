#include "platform/owner_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace platform {
namespace {

[[noreturn]] void fail(std::string_view what, const std::filesystem::path& file) {
  throw std::system_error(errno, std::generic_category(), std::string(what) + " " + file.string());
}

// Closes on every path out, so that a failed write leaks no descriptor.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Reports the error of close itself: on some file systems that is where a failed write shows.
  bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& file) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      fail("cannot write", file);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void syncFolder(const std::filesystem::path& folder) {
  Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0 || ::fsync(dir.get()) != 0) fail("cannot flush the folder", folder);
}

}  // namespace

void replaceFile(const std::filesystem::path& file, std::string_view bytes) {
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  Descriptor out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, S_IRUSR | S_IWUSR));
  if (out.get() < 0) fail("cannot create", temporary);
  // An older temporary may have been made with other rights; the umask may also have narrowed them.
  if (::fchmod(out.get(), S_IRUSR | S_IWUSR) != 0) fail("cannot restrict", temporary);
  try {
    writeAll(out.get(), bytes, temporary);
    if (::fsync(out.get()) != 0) fail("cannot flush", temporary);
    if (!out.close()) fail("cannot close", temporary);
    if (::rename(temporary.c_str(), file.c_str()) != 0) fail("cannot replace", file);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  syncFolder(file.has_parent_path() ? file.parent_path() : std::filesystem::path("."));
}

std::optional<std::string> readFile(const std::filesystem::path& file, std::size_t maxBytes) {
  Descriptor in(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    fail("cannot open", file);
  }
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(in.get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      fail("cannot read", file);
    }
    if (got == 0) return bytes;
    if (bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
      throw std::length_error(file.string() + " is larger than " + std::to_string(maxBytes) + " bytes");
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

void makePrivateFolder(const std::filesystem::path& folder) {
  // A folder that the player named and that already exists keeps its rights: its files are private anyway.
  if (std::filesystem::exists(folder)) return;
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

}  // namespace platform
