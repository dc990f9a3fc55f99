// The desktop app-event log: one JSON object a line in "analytics.jsonl" of the user's data
// directory, {"time", "name", "valueToSum", "parameters"}, appended line by line. Lines already
// in the file are never rewritten. The file is best effort (engine/files/best_effort_file.h): a
// failure is reported once and the events stay in memory; it rotates at 10 MB, three files kept.
#pragma once

#include <string>

#include "engine/files/best_effort_file.h"
#include "sdk/social/app_event_sink.h"

namespace sdk {

class JsonLinesEventSink final : public AppEventSink {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";

  // `report` tells of the first failure to write; `files` must outlive the sink.
  JsonLinesEventSink(engine::FileSystem& files, const std::string& dataDirectory, engine::BestEffortFile::Report report);

  void Write(const AppEvent& event) override;

  const std::string& Path() const { return file_.Path(); }
  const engine::BestEffortFile& File() const { return file_; }

 private:
  engine::BestEffortFile file_;
};

}  // namespace sdk
