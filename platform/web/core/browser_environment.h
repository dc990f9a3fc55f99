// What the game asks of the environment, answered in the browser: the player's files below the
// page's storage root (HOPRACE_HOME) and the locale from the browser's language (LANG), so the
// country and the language come from the same code as on the desktop.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/storage/user_paths.h"

namespace platform {

// A BCP 47 language tag as navigator.language gives it, as a locale name: "de-DE" → "de_DE.UTF-8",
// "zh-Hans-CN" → "zh_CN.UTF-8", "fr" → "fr.UTF-8". Nothing for an empty or malformed tag.
std::optional<std::string> LocaleFromLanguageTag(std::string_view tag);

// HOPRACE_HOME is `storageRoot`, LANG the locale of `languageTag`; nothing else is set.
Environment BrowserEnvironment(std::string storageRoot, std::string_view languageTag);

}  // namespace platform
