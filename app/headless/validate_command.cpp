#include "app/headless/validate_command.h"

#include <cstdio>
#include <string_view>

#include "engine/content/content_library.h"
#include "engine/content/type_report.h"
#include "engine/core/world.h"
#include "engine/files/file_system.h"
#include "platform/storage/disk_file_system.h"
#include "sdk/geo/flag_atlas.h"

std::vector<engine::ContentError> CheckFlagAtlas(const engine::FileSystem& files, const std::string& dir) {
  try {
    sdk::FlagAtlas::Load(files, engine::JoinPath(dir, sdk::kFlagAtlasIndexPath));
  } catch (const sdk::FlagAtlasError& e) {
    // The error names the file by its path on disk, the problem line by its place in the pack.
    std::string reason = e.what();
    const std::string prefix = engine::JoinPath(dir, sdk::kFlagAtlasIndexPath) + ": ";
    if (reason.starts_with(prefix)) reason.erase(0, prefix.size());
    return {{std::string(sdk::kFlagAtlasIndexPath), "/", reason}};
  }
  return {};
}

int RunValidate(const engine::TypeRegistry& types, int argc, char** argv, const PackCheck& extra) {
  if (argc > 2 || (argc == 2 && std::string_view(argv[1]).starts_with("-") && std::string_view(argv[1]) != "--types")) {
    std::fprintf(stderr, "usage: validate [DIR] | validate --types\n");
    return 2;
  }
  if (argc == 2 && std::string_view(argv[1]) == "--types") {
    for (const std::string& line : engine::DescribeTypes(types)) std::printf("%s\n", line.c_str());
    return 0;
  }
  engine::World world(engine::WorldOptions{&types});
  platform::DiskFileSystem files;
  const std::string dir = argc == 2 ? argv[1] : "content";
  engine::ContentLibrary library(world, types, files, dir);
  auto problems = library.ValidatePack();
  if (extra) {
    const std::vector<engine::ContentError> more = extra(files, dir);
    problems.insert(problems.end(), more.begin(), more.end());
  }
  for (const engine::ContentError& problem : problems) std::printf("%s\n", problem.Line().c_str());
  std::fflush(stdout);
  return problems.empty() ? 0 : 1;
}
