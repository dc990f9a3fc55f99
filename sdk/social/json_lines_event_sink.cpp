#include "sdk/social/json_lines_event_sink.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/files/file_system.h"

namespace sdk {

namespace {

using Json = nlohmann::ordered_json;

// UTC wall-clock time with milliseconds, e.g. "2024-05-01T12:00:00.123Z".
std::string NowUtc() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  const size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
  return text;
}

// The float's shortest decimal form, so 0.1f reads back as 0.1 rather than 0.100000001490116.
// JSON has no infinity or NaN: they are written as null.
Json FloatNumber(float value) {
  if (!std::isfinite(value)) return nullptr;
  // The fewest significant digits that read back as the same float; nine always do.
  char text[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  return Json::parse(text, nullptr, /*allow_exceptions=*/false);
}

Json ValueJson(const AppEventValue& value) {
  if (const int* i = std::get_if<int>(&value)) return *i;
  if (const float* f = std::get_if<float>(&value)) return FloatNumber(*f);
  return std::get<std::string>(value);
}

}  // namespace

JsonLinesEventSink::JsonLinesEventSink(engine::FileSystem& files, const std::string& dataDirectory,
                                       engine::BestEffortFile::Report report)
    : file_(files, engine::JoinPath(dataDirectory, kFileName), std::move(report)) {}

void JsonLinesEventSink::Write(const AppEvent& event) {
  Json parameters = Json::object();
  for (const auto& [key, value] : event.parameters) parameters[key] = ValueJson(value);
  Json line;
  line["time"] = NowUtc();
  line["name"] = event.name;
  line["valueToSum"] = FloatNumber(event.valueToSum);
  line["parameters"] = std::move(parameters);
  // Text that is not UTF-8 (an SDK's error description, say) is kept with replacement
  // characters rather than losing the event.
  file_.Append(line.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace sdk
