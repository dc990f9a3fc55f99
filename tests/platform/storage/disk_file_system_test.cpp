/*
 * Exercises the file system against real files, links, FIFOs and devices in a temporary directory
 * made anew for each test. Reads take a size limit and an optional directory they must stay
 * within, and answer with a status; appends answer with an error text or nothing. The cases centre
 * on paths that could block, never end or lead elsewhere, then on listing order and on clearing up
 * after interrupted writes.
 */
#include "platform/storage/disk_file_system.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

class DiskFileSystemTest : public testing::Test {
 protected:
  DiskFileSystemTest() {
    // mkdtemp replaces the six X's in place, so it needs a writable buffer, and the string holds
    // the real name afterwards.
    std::string templ = (fs::temp_directory_path() / "hop-files-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    dir = templ;
  }
  // remove_all deletes symbolic links themselves and not their targets, so the links to devices
  // made by the tests are harmless here.
  ~DiskFileSystemTest() override { fs::remove_all(dir); }
  std::string At(const std::string& name) const { return (dir / name).string(); }
  void Write(const std::string& name, const std::string& bytes) const {
    fs::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }

  fs::path dir;
  DiskFileSystem files;
};

TEST_F(DiskFileSystemTest, ReadsOnlyRegularFilesWithinTheLimitAndNeverWaitsOnAFifo) {
  Write("small.json", "{}");
  Write("large.json", std::string(100, 'x'));
  fs::create_directory(dir / "folder");
  // Nobody holds the other end of this FIFO, so a plain blocking open for reading would hang the
  // test.
  ASSERT_EQ(::mkfifo(At("fifo.json").c_str(), 0644), 0);
  // /dev/zero never reaches an end. The link has to be judged by what it points to, hence NotAFile
  // and not TooLarge.
  fs::create_symlink("/dev/zero", dir / "device.json");
  const struct {
    const char* name;
    engine::ReadStatus status;
  } cases[] = {
      {"small.json", engine::ReadStatus::Ok},      {"large.json", engine::ReadStatus::TooLarge},
      {"folder", engine::ReadStatus::NotAFile},    {"fifo.json", engine::ReadStatus::NotAFile},
      {"device.json", engine::ReadStatus::NotAFile}, {"absent.json", engine::ReadStatus::Missing},
      {"small.json/below", engine::ReadStatus::Missing},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The limit is 10 bytes: "{}" fits with 2, large.json has 100. The empty last argument leaves
    // the read unconfined.
    const engine::FileContents read = files.Read(At(c.name), 10, {});
    EXPECT_EQ(read.status, c.status) << read.reason;
    if (c.status != engine::ReadStatus::Ok) {
      EXPECT_TRUE(read.bytes.empty());
    }
  }
  EXPECT_EQ(files.Read(At("small.json"), 10, {}).bytes, "{}");
}

TEST_F(DiskFileSystemTest, AReadConfinedToADirectoryRefusesALinkLeadingOut) {
  Write("outside.json", "{}");
  Write("pack/inside.json", "{}");
  fs::create_symlink(dir / "outside.json", dir / "pack" / "escape.json");
  // A relative target is resolved from the link's own directory, so this one stays inside pack
  // while escape.json leaves it.
  fs::create_symlink("inside.json", dir / "pack" / "alias.json");
  EXPECT_EQ(files.Read(At("pack/escape.json"), 10, At("pack")).status, engine::ReadStatus::Outside);
  EXPECT_EQ(files.Read(At("pack/alias.json"), 10, At("pack")).status, engine::ReadStatus::Ok);
  // The same link is readable once no directory is given: the confinement refuses it, not the fact
  // that it is a link.
  EXPECT_EQ(files.Read(At("pack/escape.json"), 10, {}).status, engine::ReadStatus::Ok);
}

TEST_F(DiskFileSystemTest, AppendingToSomethingOtherThanARegularFileFailsWithoutBlocking) {
  ASSERT_EQ(::mkfifo(At("fifo.log").c_str(), 0644), 0);
  // Writes to /dev/full fail with "no space left", and opening a FIFO for writing normally waits
  // for a reader. Both must come back as an error naming the path.
  fs::create_symlink("/dev/full", dir / "full.log");
  for (const char* name : {"fifo.log", "full.log"}) {
    SCOPED_TRACE(name);
    const std::optional<std::string> failure = files.Append(At(name), "line\n");
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find(At(name)), std::string::npos) << *failure;
  }
  // An empty optional means success. The first call also has to create new/dir, and the second
  // must add to the file, not replace it.
  EXPECT_FALSE(files.Append(At("new/dir/file.log"), "a\n"));
  EXPECT_FALSE(files.Append(At("new/dir/file.log"), "b\n"));
  EXPECT_EQ(files.Read(At("new/dir/file.log"), 10, {}).bytes, "a\nb\n");
}

TEST_F(DiskFileSystemTest, ListsEntriesByNameWithoutFollowingDirectoryLinks) {
  Write("b.json", "");
  fs::create_directory(dir / "a");
  // Named "loop" so that it sorts last, after a, b.json and c.json. It is listed as Other, so a
  // walk that enters only Directory entries will not follow it.
  fs::create_directory_symlink(dir / "a", dir / "loop");
  fs::create_symlink(dir / "b.json", dir / "c.json");
  const engine::DirectoryListing listing = files.List(dir.string());
  ASSERT_TRUE(listing.exists);
  ASSERT_EQ(listing.entries.size(), 4u);
  EXPECT_EQ(listing.entries[0].name, "a");
  EXPECT_EQ(listing.entries[0].kind, engine::EntryKind::Directory);
  EXPECT_EQ(listing.entries[1].kind, engine::EntryKind::File);
  EXPECT_EQ(listing.entries[2].kind, engine::EntryKind::File) << "a link to a file is a file";
  EXPECT_EQ(listing.entries[3].name, "loop");
  EXPECT_EQ(listing.entries[3].kind, engine::EntryKind::Other);
  EXPECT_FALSE(files.List(At("absent")).exists);
}

TEST_F(DiskFileSystemTest, UnfinishedAtomicWritesOfAFileAreDiscardedAndNothingElse) {
  Write("preferences.json", "{}");
  Write("preferences.json.tmp.Ab12Cd", "{\"cut");
  // Only the target's name, ".tmp." and a six-character ending such as Ab12Cd mark a leftover.
  // This ending is longer, and the next file belongs to another target, so both stay.
  Write("preferences.json.tmp.longer-name", "kept");
  Write("other.json.tmp.Ab12Cd", "kept");
  files.DiscardUnfinishedWrites(At("preferences.json"));
  EXPECT_FALSE(fs::exists(dir / "preferences.json.tmp.Ab12Cd"));
  EXPECT_TRUE(fs::exists(dir / "preferences.json.tmp.longer-name"));
  EXPECT_TRUE(fs::exists(dir / "other.json.tmp.Ab12Cd"));
  EXPECT_TRUE(fs::exists(dir / "preferences.json"));
}

}  // namespace
}  // namespace platform
