/*
 * Sets up a world over a private temporary directory, so a test can write content files and then
 * instantiate templates from them. The constructor creates the directory before the library that
 * reads it, and the destructor deletes it with everything written.
 */
#include "tests/support/temp_content.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/render/render_types.h"
#include "engine/ui/ui_types.h"
#include "tests/support/disk_files.h"

namespace engine::render_test {

TempContent::TempContent(const std::function<void(TypeRegistry&)>& extraTypes)
    : types_(MakeTypes(extraTypes)), world(WorldOptions{types_.get()}) {
  static std::atomic<int> next{0};
  // The process id separates test processes running side by side, and the counter separates
  // instances within one.
  dir_ = std::filesystem::temp_directory_path() /
         ("hop_render_" + std::to_string(::getpid()) + "_" + std::to_string(next++));
  // Clears what an earlier process with the same id may have left behind.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  auto owned = std::make_unique<ContentLibrary>(world, *types_, hop_test::DiskFiles(), dir_);
  library = owned.get();
  world.SetContent(std::move(owned));
  world.Log().AddSink(log);
}

// Runs before the members are destroyed, so the files go while the world and its library still
// exist.
TempContent::~TempContent() { std::filesystem::remove_all(dir_); }

void TempContent::Write(const std::string& relative, const std::string& text) const {
  const auto path = dir_ / relative;
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

SceneObject& TempContent::Instantiate(const std::string& path) {
  const Template* tmpl = library->FindTemplate(path);
  if (!tmpl) {
    ADD_FAILURE() << "template " << path << " did not load: "
                  << (library->Problems().empty() ? "" : library->Problems().back().Line());
    // A placeholder object satisfies the reference return, so the test carries on after the
    // recorded failure.
    return world.CreateObject("missing " + path);
  }
  return library->Instantiate(*tmpl);
}

std::unique_ptr<TypeRegistry> TempContent::MakeTypes(const std::function<void(TypeRegistry&)>& extraTypes) {
  auto types = std::make_unique<TypeRegistry>();
  RegisterRenderAndAnimationTypes(*types);
  RegisterUITypes(*types);
  if (extraTypes) extraTypes(*types);
  return types;
}

}  // namespace engine::render_test
