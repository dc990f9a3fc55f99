// The log in the browser's console: information as console.info, warnings as console.warn,
// errors as console.error, each "text (context)".
#pragma once

#include "engine/log/log.h"

namespace platform {

class ConsoleLogSink final : public engine::LogSink {
 public:
  void Write(const engine::LogEntry& entry) override;
};

// One line to the console at that level.
void ConsolePrint(engine::LogLevel level, const std::string& text);

}  // namespace platform
