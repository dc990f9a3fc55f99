/*
 * Appends lines to a file that is first looked at when the first line arrives, and from then on
 * tracks its size in memory. Append runs Open once, rotates when the line would not fit, then
 * writes. A failure in any of these steps sets failed_, which is never cleared, so that line and
 * the later ones go to Hold.
 */
#include "engine/files/best_effort_file.h"

#include <utility>

#include "engine/files/file_system.h"

namespace engine {

BestEffortFile::BestEffortFile(FileSystem& files, std::string path, Report report)
    : files_(files), path_(std::move(path)), report_(std::move(report)) {}

std::string BestEffortFile::RotatedPath(std::string_view path, int n) {
  const std::string_view name = FileName(path);
  const size_t dot = name.rfind('.');
  // Only dots in the name count, not those in directories, and a leading dot starts no extension.
  // For "logs/game.log" the cut is 13 - 8 + 4 = 9, giving "logs/game.1.log" for n = 1; ".log"
  // gives ".log.1".
  const size_t cut = dot == std::string_view::npos || dot == 0 ? path.size() : path.size() - name.size() + dot;
  return std::string(path.substr(0, cut)) + "." + std::to_string(n) + std::string(path.substr(cut));
}

void BestEffortFile::Open() {
  opened_ = true;
  // The size decides rotation; the last byte tells whether a crash cut the last line short.
  const FileContents existing = files_.Read(path_, kRotateBytes);
  switch (existing.status) {
    case ReadStatus::Ok:
      size_ = existing.bytes.size();
      endLineFirst_ = !existing.bytes.empty() && existing.bytes.back() != '\n';
      return;
    case ReadStatus::Missing: return;
    case ReadStatus::TooLarge: size_ = kRotateBytes; return;  // rotated before the first line
    case ReadStatus::NotAFile:
    case ReadStatus::Outside:
    case ReadStatus::Failed: Fail(path_ + ": " + existing.reason); return;
  }
}

bool BestEffortFile::Rotate() {
  // Runs from the oldest name down so that each target has been moved on before it is replaced:
  // ".1" goes to ".2", then the file itself to ".1".
  for (int n = kKeptFiles - 1; n >= 1; --n) {
    const std::string from = n == 1 ? path_ : RotatedPath(path_, n - 1);
    // The older files may not exist yet; only the file itself must move.
    if (std::optional<std::string> failure = files_.Move(from, RotatedPath(path_, n)); failure && n == 1) {
      Fail(*failure);
      return false;
    }
  }
  size_ = 0;
  endLineFirst_ = false;
  return true;
}

void BestEffortFile::Fail(const std::string& why) {
  failed_ = true;
  report_(path_ + " cannot be written (" + why + "); this run's lines stay in memory");
}

void BestEffortFile::Hold(std::string_view line) {
  if (held_.size() == kMaxHeldLines) {
    held_.pop_front();
    ++dropped_;
  }
  held_.emplace_back(line);
}

bool BestEffortFile::Append(std::string_view line) {
  if (!opened_) Open();
  // The 1 is the newline. An empty file is not rotated, so a line longer than the limit is still
  // written; a failed Rotate sets failed_, which the next check catches.
  if (!failed_ && size_ > 0 && size_ + line.size() + 1 > kRotateBytes) Rotate();
  if (failed_) {
    Hold(line);
    return false;
  }
  buffer_.clear();
  if (endLineFirst_) buffer_ += '\n';
  buffer_.append(line);
  buffer_ += '\n';
  if (std::optional<std::string> failure = files_.Append(path_, buffer_)) {
    Fail(*failure);
    Hold(line);
    return false;
  }
  size_ += buffer_.size();
  endLineFirst_ = false;
  ++written_;
  return true;
}

}  // namespace engine
