/*
 * Checks the log file sink against real files in a fresh temporary directory: entries from
 * successive logs add up in one file, and a path that cannot be opened raises an error naming it.
 */
#include "platform/storage/file_log_sink.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace platform {
namespace {

namespace fs = std::filesystem;

class FileLogSinkTest : public testing::Test {
 protected:
  FileLogSinkTest() {
    std::string templ = (fs::temp_directory_path() / "hop-log-XXXXXX").string();
    // mkdtemp replaces the trailing X characters in place, so it needs the string's own writable
    // buffer.
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    dir = templ;
  }
  ~FileLogSinkTest() override { fs::remove_all(dir); }

  std::string Contents(const fs::path& file) const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir;
};

TEST_F(FileLogSinkTest, AppendsOneLinePerEntryAcrossRuns) {
  const fs::path file = dir / "new" / "data" / "hoprace.log";  // the directory is created
  {
    // Each log lives in its own block, so the first sink is released before the second opens the
    // same file, as in two runs of a program.
    engine::Log log;
    log.AddSink(std::make_shared<FileLogSink>(file));
    log.Info("started");
    log.Warning("<color=yellow>late</color> frame", "RoundTimer");
  }
  {
    engine::Log log;
    log.AddSink(std::make_shared<FileLogSink>(file));
    log.Error("Scene 9 is not in the manifest");
  }
  EXPECT_EQ(Contents(file),
            "[info] started\n"
            "[warning] <color=yellow>late</color> frame (RoundTimer)\n"
            "[error] Scene 9 is not in the manifest\n");
}

TEST_F(FileLogSinkTest, AFileThatCannotBeOpenedIsAnErrorNamingIt) {
  try {
    FileLogSink sink(dir);  // a directory
    ADD_FAILURE() << "opened a directory as the log file";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find(dir.string()), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace platform
