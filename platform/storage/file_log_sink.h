// A log sink appending "[level] text (context)" lines to a file, for the desktop front end.
// Each line is flushed as it is written, so the file is complete up to a crash.
#pragma once

#include <cstdio>
#include <filesystem>

#include "engine/log/log.h"

namespace platform {

class FileLogSink final : public engine::LogSink {
 public:
  // Opens `file` for appending, creating its directory when missing. Throws
  // std::runtime_error naming the file and the reason when it cannot.
  explicit FileLogSink(const std::filesystem::path& file);
  ~FileLogSink() override;
  FileLogSink(const FileLogSink&) = delete;
  FileLogSink& operator=(const FileLogSink&) = delete;

  void Write(const engine::LogEntry& entry) override;

 private:
  std::FILE* file_;
};

}  // namespace platform
