// Reading a content file only to check it: problems are recorded against the file, and
// references are checked (and, for other files, recorded so their failure fails this file)
// without building anything. Internal to engine/content.
#pragma once

#include <string>
#include <vector>

#include "engine/content/field_context.h"

namespace engine {

struct ContentFile;

class CheckContext : public ReadContext {
 public:
  CheckContext(ContentLibrary& library, ContentFile& file);

  void Error(std::string reason) override;
  const TypeInfo* ResolveAsset(std::string_view path, const TypeInfo* expected, Asset** asset) override;
  AudioMixerGroup* ResolveMixerGroup(std::string_view mixerPath, std::string_view group) override;
  const Template* ResolveTemplate(std::string_view path) override;
  // Data assets live outside every scene, so they cannot point into one.
  void ResolveInTree(std::string_view objectPath, const TypeInfo* component, bool anyComponent,
                     std::function<void(Trackable&)> assign) override;
  ContentLibrary* Library() override { return &library_; }
  void RequireFile(const std::string& fileName) override;

 protected:
  void ErrorAt(const std::vector<std::string>& path, std::string reason);

  ContentLibrary& library_;
  ContentFile& file_;
};

}  // namespace engine
