/*
 * Shows desktop notifications by running the notify-send program, looked up on PATH once, when the
 * object is made. Show starts a child and returns without waiting for it, noting its pid in
 * running_. Collect clears out children that have ended, at the next Show or, blocking, in the
 * destructor.
 */
#include "platform/notify/notify_send.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

extern char** environ;

namespace platform {

namespace {

std::optional<std::filesystem::path> FindOnPath(const Environment& environment, std::string_view name) {
  const std::optional<std::string> path = environment("PATH");
  if (!path) return std::nullopt;
  std::string_view rest = *path;
  while (!rest.empty()) {
    const size_t colon = rest.find(':');
    const std::string_view dir = rest.substr(0, colon);
    rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
    // An empty or relative entry would run whatever sits in the current directory.
    if (dir.empty() || dir.front() != '/') continue;
    std::filesystem::path candidate = std::filesystem::path(dir) / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

}  // namespace

NotifySend::NotifySend(const Environment& environment) : command_(FindOnPath(environment, "notify-send")) {}

NotifySend::~NotifySend() { Collect(true); }

bool NotifySend::Show(const std::string& title, const std::string& text) {
  Collect(false);
  if (!command_) return false;
  std::string program = command_->string();
  std::string appName = "--app-name=Hop Race";
  // Keeps a title that starts with a dash from being read as an option.
  std::string endOfOptions = "--";
  std::string titleArg = title;
  std::string textArg = text;
  char* argv[] = {program.data(), appName.data(), endOfOptions.data(), titleArg.data(), textArg.data(), nullptr};
  pid_t pid = 0;
  if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  running_.push_back(pid);
  return true;
}

void NotifySend::Collect(bool wait) {
  // waitpid gives the pid once a child has ended, 0 while it still runs and -1 on error. Only 0
  // keeps the entry. An ended child stays a zombie until it is collected here.
  std::erase_if(running_, [wait](pid_t pid) {
    int status = 0;
    pid_t done;
    do {
      done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
    } while (done < 0 && errno == EINTR);
    return done != 0;
  });
}

}  // namespace platform
