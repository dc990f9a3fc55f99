/*
 * Replaces a file in one step: create the directory, write a temporary beside the target, flush
 * it, close it, rename it over the target, then flush the directory. The order matters, since
 * renaming before the flush could leave the new name pointing at incomplete data after a crash. A
 * step that fails returns its reason as text.
 */
#include "platform/storage/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

std::string Failure(std::string_view what, const std::filesystem::path& path, int error) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(error);
}

// write may take fewer bytes than offered, so the loop drops what was taken and offers the rest;
// on false, errno still holds the cause.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
  const std::filesystem::path dir = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return "cannot create the directory " + dir.string() + ": " + ec.message();

  // The temporary shares the target's directory because rename cannot cross file systems.
  std::string templ = (dir / (file.filename().string() + ".tmp.XXXXXX")).string();
  const int fd = ::mkostemp(templ.data(), O_CLOEXEC);
  if (fd < 0) return Failure("cannot create a temporary file in", dir, errno);
  const std::filesystem::path temp(templ);

  const auto abandon = [&](std::string_view what, bool stillOpen) {
    // Saved first, as close and unlink can overwrite errno.
    const int error = errno;
    if (stillOpen) ::close(fd);
    ::unlink(temp.c_str());
    return Failure(what, temp, error);
  };
  if (!WriteAll(fd, bytes)) return abandon("cannot write", true);
  if (::fsync(fd) != 0) return abandon("cannot flush", true);
  // close has given up the descriptor even when it reports an error, so abandon must not close it
  // again.
  if (::close(fd) != 0) return abandon("cannot close", false);
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return "cannot replace " + file.string() + ": " + std::strerror(error);
  }

  // The rename itself is only durable once the directory entry is on disk.
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // From here on a returned reason means the new content is already in place.
  if (dirFd < 0) return Failure("the file was replaced but cannot open its directory", dir, errno);
  const bool flushed = ::fsync(dirFd) == 0;
  const int error = errno;
  ::close(dirFd);
  if (!flushed) return Failure("the file was replaced but cannot flush its directory", dir, error);
  return std::nullopt;
}

}  // namespace platform
