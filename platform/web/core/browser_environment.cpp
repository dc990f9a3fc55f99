/*
 * Answers environment lookups from two values fixed when the lookup function is made: the storage
 * root and a locale built from the language tag. The tag is split at dashes or underscores, its
 * language and region are put in the usual case, and every part is then checked, so one bad part
 * voids the whole locale.
 */
#include "platform/web/core/browser_environment.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace platform {

namespace {

bool AllOf(std::string_view text, int (*test)(int)) {
  // The character functions are undefined for negative values, which a plain char may have, hence
  // the cast.
  return std::all_of(text.begin(), text.end(), [test](char c) { return test(static_cast<unsigned char>(c)) != 0; });
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::optional<std::string> LocaleFromLanguageTag(std::string_view tag) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // The <= gives an empty tag one empty part, so parts[0] exists, and a trailing dash an empty
  // last part, which is refused below.
  while (start <= tag.size()) {
    const size_t dash = std::min(tag.find_first_of("-_", start), tag.size());
    parts.push_back(tag.substr(start, dash - start));
    start = dash + 1;
  }
  const std::string_view language = parts[0];
  if (language.size() < 2 || language.size() > 3 || !AllOf(language, std::isalpha)) return std::nullopt;
  std::string locale = Lower(language);
  // After the language: an optional script (four letters), then the region (two letters or
  // three digits); variants and extensions after it are not part of a locale name.
  size_t next = 1;
  if (next < parts.size() && parts[next].size() == 4 && AllOf(parts[next], std::isalpha)) ++next;
  if (next < parts.size()) {
    // "es-419" gives es_419.UTF-8; "de-1996" has no region here and gives de.UTF-8.
    const std::string_view region = parts[next];
    if ((region.size() == 2 && AllOf(region, std::isalpha)) || (region.size() == 3 && AllOf(region, std::isdigit)))
      locale += "_" + Upper(region);
  }
  for (std::string_view part : parts)
    if (part.empty() || part.size() > 8 || !AllOf(part, std::isalnum)) return std::nullopt;
  return locale + ".UTF-8";
}

Environment BrowserEnvironment(std::string storageRoot, std::string_view languageTag) {
  return [root = std::move(storageRoot), locale = LocaleFromLanguageTag(languageTag)](
             std::string_view name) -> std::optional<std::string> {
    if (name == "HOPRACE_HOME") return root;
    if (name == "LANG") return locale;
    return std::nullopt;
  };
}

}  // namespace platform
