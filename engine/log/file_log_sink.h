// A log sink appending "[level] text (context)" lines to a file, one write per line, so the
// file is complete up to a crash. The file is best effort (engine/files/best_effort_file.h): a
// failure is reported once through the given report, never through the log it serves, and the
// lines are kept in memory; the file rotates at 10 MB.
#pragma once

#include <string>

#include "engine/files/best_effort_file.h"
#include "engine/log/log.h"

namespace engine {

class FileSystem;

class FileLogSink final : public LogSink {
 public:
  FileLogSink(FileSystem& files, std::string file, BestEffortFile::Report report);

  void Write(const LogEntry& entry) override;

  const BestEffortFile& File() const { return file_; }

 private:
  BestEffortFile file_;
  std::string line_;
};

}  // namespace engine
