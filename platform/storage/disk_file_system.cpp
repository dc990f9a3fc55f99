/*
 * Turns paths into POSIX calls and reports failures as values: a status with a reason from Read, a
 * listing with a failure text from List, and an optional reason from the writers, where nullopt
 * means success. Read and Append share OpenRegular, which refuses what is not a regular file, and
 * Descriptor owns the opened descriptors. WriteAtomically and DiscardUnfinishedWrites must agree
 * on the temporary's name, since the second finds leftovers of the first by that pattern.
 */
#include "platform/storage/disk_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Failure(std::string_view what, const std::string& path, int error) {
  return std::string(what) + " " + path + ": " + std::strerror(error);
}

// Closes a descriptor on every way out.
class Descriptor {
 public:
  // Takes a negative descriptor too, so the result of a failed open can be wrapped before it is
  // checked.
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, reporting whether the close succeeded.
  bool Close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor does not close the same number again, even when
    // this close fails.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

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

std::optional<std::string> MakeParent(const std::string& path) {
  const fs::path dir = fs::path(path).parent_path();
  if (dir.empty()) return std::nullopt;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) return "cannot create the directory " + dir.string() + ": " + ec.message();
  return std::nullopt;
}

// Compares the resolved paths element by element, so /data/save2 does not count as inside
// /data/save, which a plain text prefix would accept. Links in the existing part of both paths are
// followed first, and a path that cannot be resolved counts as outside.
bool Inside(const std::string& directory, const std::string& file) {
  std::error_code ec;
  const fs::path root = fs::weakly_canonical(fs::absolute(directory, ec), ec);
  if (ec) return false;
  const fs::path resolved = fs::weakly_canonical(fs::absolute(file, ec), ec);
  if (ec) return false;
  auto d = root.begin();
  auto f = resolved.begin();
  for (; d != root.end(); ++d, ++f) {
    if (d->empty()) continue;  // the trailing empty element of "dir/"
    if (f == resolved.end() || *d != *f) return false;
  }
  return true;
}

// Opens only a regular file: O_NONBLOCK keeps a FIFO from blocking the open, and the type is
// checked on the opened descriptor, so nothing can be swapped in between.
int OpenRegular(const std::string& path, int flags, engine::FileContents& out) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    const int error = errno;
    if (error == ENOENT || error == ENOTDIR) {
      // Missing leaves the reason empty, and Append fills in its own words for it.
      out.status = engine::ReadStatus::Missing;
    } else if (error == EISDIR || error == ENXIO) {
      out.status = engine::ReadStatus::NotAFile;
      out.reason = "not a regular file";
    } else {
      out.status = engine::ReadStatus::Failed;
      out.reason = std::string("cannot be opened: ") + std::strerror(error);
    }
    return -1;
  }
  struct stat info {};
  // A directory can be opened read-only without an error, so this check is what turns it away.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    out.status = engine::ReadStatus::NotAFile;
    out.reason = "not a regular file";
    return -1;
  }
  // Reads and writes of a regular file never block anyway; clear the flag for clarity.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

}  // namespace

engine::FileContents DiskFileSystem::Read(const std::string& path, size_t maxBytes, const std::string& within) const {
  engine::FileContents out;
  if (!within.empty()) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link is still checked, while an
    // absent path falls through and is reported as Missing.
    if (fs::exists(fs::symlink_status(path, ec)) && !Inside(within, path)) {
      out.status = engine::ReadStatus::Outside;
      out.reason = "the file leaves its directory (through a link)";
      return out;
    }
  }
  Descriptor fd(OpenRegular(path, O_RDONLY, out));
  if (fd.Get() < 0) return out;
  struct stat info {};
  ::fstat(fd.Get(), &info);
  if (static_cast<uint64_t>(info.st_size) > maxBytes) {
    out.status = engine::ReadStatus::TooLarge;
    out.reason = std::to_string(info.st_size) + " bytes, more than the " + std::to_string(maxBytes) + " bytes allowed";
    return out;
  }
  out.bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.Get(), buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      out.status = engine::ReadStatus::Failed;
      out.reason = std::string("cannot be read: ") + std::strerror(errno);
      // Drops the part already read, so a failed result carries no content.
      out.bytes.clear();
      return out;
    }
    // With maxBytes 100000, a file that has grown to 140000 since the size check is refused at
    // 131072 bytes, after the second full buffer.
    out.bytes.append(buffer, static_cast<size_t>(n));
    // A file growing while it is read stays within the limit all the same.
    if (out.bytes.size() > maxBytes) {
      out.status = engine::ReadStatus::TooLarge;
      out.reason = "more than the " + std::to_string(maxBytes) + " bytes allowed";
      out.bytes.clear();
      return out;
    }
  }
  out.status = engine::ReadStatus::Ok;
  return out;
}

engine::DirectoryListing DiskFileSystem::List(const std::string& directory) const {
  engine::DirectoryListing out;
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) {
    // A directory that is not there is an answer, not a failure: exists stays false and failure
    // empty.
    out.exists = errno != ENOENT && errno != ENOTDIR;
    if (out.exists) out.failure = Failure("cannot list", directory, errno);
    return out;
  }
  out.exists = true;
  // readdir returns null both at the end and on an error, and errno alone tells them apart, so it
  // must be zero before the call; lstat and stat in the loop may have set it.
  errno = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string full = engine::JoinPath(directory, name);
    struct stat own {};
    struct stat target {};
    engine::EntryKind kind = engine::EntryKind::Other;
    // lstat does not follow links, so a link to a directory stays Other, and walking down
    // Directory entries does not follow links out of the tree or into a loop. A link to a regular
    // file counts as File; a dangling one is Other.
    if (::lstat(full.c_str(), &own) == 0) {
      if (S_ISDIR(own.st_mode)) kind = engine::EntryKind::Directory;
      else if (::stat(full.c_str(), &target) == 0 && S_ISREG(target.st_mode)) kind = engine::EntryKind::File;
    }
    out.entries.push_back({std::string(name), kind});
    errno = 0;
  }
  if (errno != 0) out.failure = Failure("cannot list", directory, errno);
  ::closedir(dir);
  std::sort(out.entries.begin(), out.entries.end(),
            [](const engine::DirectoryEntry& a, const engine::DirectoryEntry& b) { return a.name < b.name; });
  return out;
}

std::optional<std::string> DiskFileSystem::WriteAtomically(const std::string& path, std::string_view bytes) {
  if (std::optional<std::string> failure = MakeParent(path)) return failure;
  const std::string parent = engine::ParentPath(path);
  const std::string dir = parent.empty() ? "." : parent;

  std::string temp = path + ".tmp.XXXXXX";
  const int raw = ::mkostemp(temp.data(), O_CLOEXEC);
  if (raw < 0) return Failure("cannot create a temporary file in", dir, errno);
  Descriptor fd(raw);
  // errno is saved before unlink can change it; Descriptor closes the file when the function
  // returns.
  const auto abandon = [&](std::string_view what) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Failure(what, temp, error);
  };
  if (!WriteAll(fd.Get(), bytes)) return abandon("cannot write");
  if (::fsync(fd.Get()) != 0) return abandon("cannot flush");
  if (!fd.Close()) return abandon("cannot close");
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return "cannot replace " + path + ": " + std::strerror(error);
  }
  // The rename itself is only durable once the directory entry is on disk.
  Descriptor dirFd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dirFd.Get() < 0) return Failure("the file was replaced but cannot open its directory", dir, errno);
  if (::fsync(dirFd.Get()) != 0) return Failure("the file was replaced but cannot flush its directory", dir, errno);
  return std::nullopt;
}

// Adds at the end of the file, creating it if needed. Unlike WriteAtomically it writes in place
// without a flush to disk, so a failure can leave part of the bytes behind.
std::optional<std::string> DiskFileSystem::Append(const std::string& path, std::string_view bytes) {
  if (std::optional<std::string> failure = MakeParent(path)) return failure;
  engine::FileContents opened;
  Descriptor fd(OpenRegular(path, O_WRONLY | O_APPEND | O_CREAT, opened));
  if (fd.Get() < 0) return path + ": " + (opened.reason.empty() ? "cannot be opened" : opened.reason);
  if (!WriteAll(fd.Get(), bytes)) return Failure("cannot write", path, errno);
  if (!fd.Close()) return Failure("cannot close", path, errno);
  return std::nullopt;
}

std::optional<std::string> DiskFileSystem::Move(const std::string& from, const std::string& to) {
  // rename replaces an existing target file and fails across file systems; the target's directory
  // must already exist.
  if (::rename(from.c_str(), to.c_str()) != 0) return "cannot move " + from + " to " + to + ": " + std::strerror(errno);
  return std::nullopt;
}

void DiskFileSystem::DiscardUnfinishedWrites(const std::string& path) {
  const std::string parent = engine::ParentPath(path);
  // For save.json the prefix is "save.json.tmp.", 14 characters, so a 20-character name such as
  // save.json.tmp.Ab12Cd is removed and save.json.tmp.old is kept. It must not run while a write
  // of the same path is in progress, whose temporary matches too.
  const std::string prefix = std::string(engine::FileName(path)) + ".tmp.";
  // mkostemp's six characters replace the XXXXXX.
  const engine::DirectoryListing listing = List(parent.empty() ? "." : parent);
  for (const engine::DirectoryEntry& entry : listing.entries)
    if (entry.kind == engine::EntryKind::File && entry.name.size() == prefix.size() + 6 && entry.name.starts_with(prefix))
      ::unlink(engine::JoinPath(parent, entry.name).c_str());
}

}  // namespace platform
