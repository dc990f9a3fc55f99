#include "app/headless/validate_command.h"

#include <cstdio>
#include <string_view>

#include "engine/content/content_library.h"
#include "engine/content/type_report.h"
#include "engine/core/world.h"
#include "platform/storage/disk_file_system.h"

int RunValidate(const engine::TypeRegistry& types, int argc, char** argv) {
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
  engine::ContentLibrary library(world, types, files, argc == 2 ? argv[1] : "content");
  const auto problems = library.ValidatePack();
  for (const engine::ContentError& problem : problems) std::printf("%s\n", problem.Line().c_str());
  std::fflush(stdout);
  return problems.empty() ? 0 : 1;
}
