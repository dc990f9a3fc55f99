// An optional output file written line by line (the log, the analytics events): writing it is
// best effort and never stops the game. The first failed write is reported once; from then on
// the run's lines are held in memory instead, the newest kMaxHeldLines of them.
//
// The file rotates so a long-lived install never fills the disk: a line that would take it past
// kRotateBytes first renames "name.1.ext" to "name.2.ext" and the file to "name.1.ext", so at most
// kKeptFiles files exist. A last line cut short by an earlier crash is ended before new lines.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class FileSystem;

class BestEffortFile {
 public:
  static constexpr size_t kRotateBytes = size_t{10} << 20;
  static constexpr int kKeptFiles = 3;
  static constexpr size_t kMaxHeldLines = 1000;

  using Report = std::function<void(const std::string& text)>;

  // Nothing is opened until the first line. `files` must outlive this.
  BestEffortFile(FileSystem& files, std::string path, Report report);

  // `line` without its newline. True when it reached the file.
  bool Append(std::string_view line);

  const std::string& Path() const { return path_; }
  // Lines written to the file in this run.
  long Written() const { return written_; }
  // Lines kept in memory because the file failed; the oldest go past kMaxHeldLines.
  const std::deque<std::string>& Held() const { return held_; }
  // Lines that were neither written nor could be held.
  long Dropped() const { return dropped_; }
  bool Failed() const { return failed_; }

  // "name.ext" → "name.<n>.ext": the n-th older file of `path`.
  static std::string RotatedPath(std::string_view path, int n);

 private:
  void Open();
  bool Rotate();
  // Reports the failure; called once, as nothing is written after it.
  void Fail(const std::string& why);
  void Hold(std::string_view line);

  FileSystem& files_;
  std::string path_;
  Report report_;
  bool opened_ = false;
  bool failed_ = false;
  bool endLineFirst_ = false;  // the file ends in a line cut short
  size_t size_ = 0;
  long written_ = 0;
  long dropped_ = 0;
  std::deque<std::string> held_;
  std::string buffer_;
};

}  // namespace engine
