/*
 * Copies each logged line into one entry and hands it to the sinks in the order they were added.
 * The sinks here either keep entries for later queries or print those at or above a minimum level.
 */
#include "engine/log/log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

// Each result views a string literal, so its data() ends in a null character, which StderrLogSink
// needs to print it with %s.
std::string_view LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

int MemoryLogSink::Count(LogLevel level, std::string_view text) const {
  return static_cast<int>(std::count_if(entries.begin(), entries.end(),
                                        [&](const LogEntry& e) { return e.level == level && e.text == text; }));
}

int MemoryLogSink::Count(LogLevel level) const {
  return static_cast<int>(
      std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

bool MemoryLogSink::Contains(std::string_view fragment) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const LogEntry& e) { return e.text.find(fragment) != std::string::npos; });
}

void StderrLogSink::Write(const LogEntry& entry) {
  // Relies on LogLevel being declared from least to most severe: a minimum of Warning drops Info
  // and keeps Error.
  if (entry.level < minimum_) return;
  if (entry.context.empty())
    std::fprintf(stderr, "[%s] %s\n", LogLevelName(entry.level).data(), entry.text.c_str());
  else
    std::fprintf(stderr, "[%s] %s (%s)\n", LogLevelName(entry.level).data(), entry.text.c_str(),
                 entry.context.c_str());
}

void Log::Write(LogLevel level, std::string_view text, std::string_view context) {
  const LogEntry entry{level, std::string(text), std::string(context)};
  // Sinks must not be added or removed from within a sink's Write, as this loop is walking the
  // list.
  for (const auto& sink : sinks_) sink->Write(entry);
}

void Log::RemoveSink(const LogSink* sink) {
  // Matches by address, so a sink added twice goes entirely and an unknown pointer changes
  // nothing.
  std::erase_if(sinks_, [&](const auto& s) { return s.get() == sink; });
}

}  // namespace engine
