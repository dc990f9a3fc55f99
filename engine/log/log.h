// The engine log: levels, a context naming the object a line is about, and pluggable sinks.
// The text is kept exactly as given, rich-text colour tags included.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };
std::string_view LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
  std::string context;  // name of the object, component or asset the line is about; may be empty
};

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void Write(const LogEntry& entry) = 0;
};

// Keeps every line; for tests.
class MemoryLogSink : public LogSink {
 public:
  void Write(const LogEntry& entry) override { entries.push_back(entry); }
  int Count(LogLevel level, std::string_view text) const;
  int Count(LogLevel level) const;
  bool Contains(std::string_view fragment) const;
  std::vector<LogEntry> entries;
};

// Writes "[level] text (context)" lines to standard error.
class StderrLogSink : public LogSink {
 public:
  explicit StderrLogSink(LogLevel minimum = LogLevel::Info) : minimum_(minimum) {}
  void Write(const LogEntry& entry) override;

 private:
  LogLevel minimum_;
};

class Log {
 public:
  void Info(std::string_view text, std::string_view context = {}) { Write(LogLevel::Info, text, context); }
  void Warning(std::string_view text, std::string_view context = {}) { Write(LogLevel::Warning, text, context); }
  void Error(std::string_view text, std::string_view context = {}) { Write(LogLevel::Error, text, context); }
  void Write(LogLevel level, std::string_view text, std::string_view context);

  void AddSink(std::shared_ptr<LogSink> sink) { sinks_.push_back(std::move(sink)); }
  void RemoveSink(const LogSink* sink);

 private:
  std::vector<std::shared_ptr<LogSink>> sinks_;
};

}  // namespace engine
