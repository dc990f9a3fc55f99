// What the game runs on, for the few behaviours that differ by platform.
#pragma once

#include <string_view>

namespace engine {

enum class PlatformKind { Desktop, Web, Android, IPhone };

inline std::string_view PlatformKindName(PlatformKind kind) {
  switch (kind) {
    case PlatformKind::Desktop: return "desktop";
    case PlatformKind::Web: return "web";
    case PlatformKind::Android: return "android";
    case PlatformKind::IPhone: return "iphone";
  }
  return "desktop";
}

}  // namespace engine
