/*
 * Formats each log entry into a reused line buffer and passes it to the best-effort file, leaving
 * out the parentheses when the context is empty.
 */
#include "engine/log/file_log_sink.h"

#include <utility>

namespace engine {

FileLogSink::FileLogSink(FileSystem& files, std::string file, BestEffortFile::Report report)
    : file_(files, std::move(file), std::move(report)) {}

void FileLogSink::Write(const LogEntry& entry) {
  line_.clear();
  line_.append("[").append(LogLevelName(entry.level)).append("] ").append(entry.text);
  if (!entry.context.empty()) line_.append(" (").append(entry.context).append(")");
  file_.Append(line_);
}

}  // namespace engine
