// The desktop app-event log: one JSON object a line in "analytics.jsonl" of the user's data
// directory, {"time", "name", "valueToSum", "parameters"}, appended and flushed line by line.
// Lines already in the file are never rewritten; a last line cut short by an earlier crash is
// closed first, so every new line parses on its own.
#pragma once

#include <filesystem>
#include <fstream>

#include "sdk/social/app_event_sink.h"

namespace sdk {

class JsonLinesEventSink final : public AppEventSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // Creates the directory when needed; throws std::runtime_error naming the file when it
  // cannot be opened for appending.
  explicit JsonLinesEventSink(const std::filesystem::path& dataDirectory);

  // Throws std::runtime_error naming the file when the line cannot be written.
  void Write(const AppEvent& event) override;

  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::ofstream out_;
};

}  // namespace sdk
