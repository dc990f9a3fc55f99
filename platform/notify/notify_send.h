// Shows a notification on the Linux desktop through the `notify-send` command, when the
// machine has it (found on PATH once, when made); without it, Show does nothing. The command
// runs with a fixed argument list and no shell, the texts passed as plain arguments after
// "--", so no text can act as an option or a command. It is not waited for: finished runs
// are collected at the next Show and when the object goes.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

#include "platform/storage/user_paths.h"

namespace platform {

class NotifySend {
 public:
  // Looks for notify-send in the directories of `environment`'s PATH.
  explicit NotifySend(const Environment& environment);
  ~NotifySend();
  NotifySend(const NotifySend&) = delete;
  NotifySend& operator=(const NotifySend&) = delete;

  bool Available() const { return command_.has_value(); }
  // False when there is no command or it could not be started.
  bool Show(const std::string& title, const std::string& text);

 private:
  void Collect(bool wait);

  std::optional<std::filesystem::path> command_;
  std::vector<pid_t> running_;
};

}  // namespace platform
