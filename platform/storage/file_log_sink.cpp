/*
 * Writes log entries to a file opened once in the constructor and closed in the destructor. The
 * constructor throws rather than leave file_ null, so Write and the destructor use it unchecked.
 */
#include "platform/storage/file_log_sink.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform {

FileLogSink::FileLogSink(const std::filesystem::path& file) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  if (ec) throw std::runtime_error("Log file " + file.string() + " cannot be created: " + ec.message());
  // "a" keeps earlier content, and "e" closes the file in programs started by exec.
  file_ = std::fopen(file.c_str(), "ae");
  if (!file_) throw std::runtime_error("Log file " + file.string() + " cannot be opened: " + std::strerror(errno));
}

FileLogSink::~FileLogSink() { std::fclose(file_); }

// A failed write is dropped: the log has nowhere else to report its own trouble.
void FileLogSink::Write(const engine::LogEntry& entry) {
  std::string line;
  line.reserve(entry.text.size() + entry.context.size() + 16);
  line.append("[").append(engine::LogLevelName(entry.level)).append("] ").append(entry.text);
  // An empty context drops the parentheses too.
  if (!entry.context.empty()) line.append(" (").append(entry.context).append(")");
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), file_);
  std::fflush(file_);
}

}  // namespace platform
