/*
 * Turns each log entry into one line of text and hands it, with a number for its level, to a
 * JavaScript function that picks the matching console method.
 */
#include "platform/web/browser/console_log_sink.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, hop_console, (int level, const char* text), {
  var line = UTF8ToString(text);
  if (level == 2) console.error(line);
  else if (level == 1) console.warn(line);
  else console.info(line);
});
// clang-format on

int Level(engine::LogLevel level) {
  switch (level) {
    case engine::LogLevel::Error: return 2;
    case engine::LogLevel::Warning: return 1;
    default: return 0;
  }
}

}  // namespace

namespace platform {

void ConsolePrint(engine::LogLevel level, const std::string& text) { hop_console(Level(level), text.c_str()); }

void ConsoleLogSink::Write(const engine::LogEntry& entry) {
  // An entry without context is printed as bare text, with no empty brackets.
  ConsolePrint(entry.level, entry.context.empty() ? entry.text : entry.text + " (" + entry.context + ")");
}

}  // namespace platform
