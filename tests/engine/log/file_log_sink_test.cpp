/*
 * Sends lines through a Log into a FileLogSink that writes to the real disk, then reads the file
 * back as raw bytes. Each test gets its own temporary directory, removed afterwards, and failures
 * reach a vector through the sink's report callback.
 */
#include "engine/log/file_log_sink.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/disk_files.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class FileLogSinkTest : public testing::Test {
 protected:
  FileLogSinkTest() {
    // mkdtemp replaces the X's in place, so it needs a writable string; the finished name is read
    // back from the same buffer.
    std::string templ = (fs::temp_directory_path() / "hop-log-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    dir = templ;
  }
  ~FileLogSinkTest() override { fs::remove_all(dir); }

  std::shared_ptr<FileLogSink> Sink(const fs::path& file) {
    return std::make_shared<FileLogSink>(hop_test::DiskFiles(), file,
                                         [this](const std::string& text) { reports.push_back(text); });
  }

  std::string Contents(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir;
  std::vector<std::string> reports;
};

TEST_F(FileLogSinkTest, AppendsOneLinePerEntryAcrossRuns) {
  const fs::path file = dir / "new" / "data" / "hoprace.log";  // the directory is created
  {
    // Each block stands for one run: its Log and sink are gone before the next block opens the
    // same file, which must be appended to and not truncated.
    Log log;
    log.AddSink(Sink(file));
    log.Info("started");
    log.Warning("<color=yellow>late</color> frame", "RoundTimer");
  }
  {
    Log log;
    log.AddSink(Sink(file));
    log.Error("Scene 9 is not in the manifest");
  }
  EXPECT_EQ(Contents(file),
            "[info] started\n"
            "[warning] <color=yellow>late</color> frame (RoundTimer)\n"
            "[error] Scene 9 is not in the manifest\n");
  EXPECT_TRUE(reports.empty());
}

// The log is optional output: a file that cannot be written is told once, never through the log itself.
TEST_F(FileLogSinkTest, AFileThatCannotBeOpenedIsReportedOnceNamingIt) {
  Log log;
  // Kept in a variable so that the lines it holds can be checked after logging.
  const auto sink = Sink(dir);  // a directory
  log.AddSink(sink);
  log.Info("one");
  log.Info("two");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find(dir.string()), std::string::npos) << reports[0];
  // Neither line is lost: the one whose write failed is held along with the one after it.
  EXPECT_EQ(sink->File().Held().size(), 2u);
}

}  // namespace
}  // namespace engine
