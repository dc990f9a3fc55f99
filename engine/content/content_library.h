// The loaded content of a world: data assets (loaded once, on first use, shared by every
// holder), templates and scenes read from a content directory.
#pragma once

namespace engine {

class ContentLibrary {
 public:
  virtual ~ContentLibrary() = default;
};

}  // namespace engine
