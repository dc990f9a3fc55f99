/*
 * Runs one table case from start to finish. ExpectProblemCase writes the files, builds a new world
 * and library over them, splits `load` into kind and path, and makes the one call that kind
 * selects. It then checks that nothing was loaded or left in the world, and compares the library's
 * problems with the expected ones in order. PrintTo and ProblemCaseName give GoogleTest the case's
 * name.
 */
#include "tests/support/content_problems.h"

#include <memory>

#include "engine/content/content_library.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "tests/support/disk_files.h"

namespace content_test {

void PrintTo(const ProblemCase& c, std::ostream* os) { *os << c.name; }

std::string ProblemCaseName(const testing::TestParamInfo<ProblemCase>& info) { return info.param.name; }

void ExpectProblemCase(const ProblemCase& c, TempPack& pack, const TypeRegistry& types) {
  for (const auto& [file, text] : c.files) pack.Write(file, text);
  World world(WorldOptions{&types});
  auto sink = std::make_shared<MemoryLogSink>();
  // Added before the library exists, so that no problem it logs is missed.
  world.Log().AddSink(sink);
  ContentLibrary library(world, types, hop_test::DiskFiles(), pack.Dir());

  // The split is at the first colon, so the path may hold more: "asset:a:b" asks for "a:b".
  const size_t colon = c.load.find(':');
  ASSERT_NE(colon, std::string::npos) << "the case names no kind: " << c.load;
  const std::string kind = c.load.substr(0, colon);
  const std::string path = c.load.substr(colon + 1);
  bool loaded = false;
  if (kind == "asset") loaded = library.FindAsset(path) != nullptr;
  else if (kind == "template") loaded = library.FindTemplate(path) != nullptr;
  else if (kind == "scene") loaded = library.BuildScene(path);
  else FAIL() << "unknown kind of load: " << c.load;

  EXPECT_FALSE(loaded);
  EXPECT_TRUE(world.AllObjects().empty());
  const auto& problems = library.Problems();
  // The counts must match before the loop, which indexes both lists with one `i`.
  ASSERT_EQ(problems.size(), c.expected.size()) << [&] {
    std::string all;
    for (const auto& p : problems) all += p.Line() + "\n";
    return all;
  }();
  for (size_t i = 0; i < problems.size(); ++i) {
    SCOPED_TRACE(problems[i].Line());
    EXPECT_EQ(problems[i].file, c.expected[i].file);
    if (!c.expected[i].path.empty()) {
      EXPECT_EQ(problems[i].path, c.expected[i].path);
    }
    EXPECT_NE(problems[i].reason.find(c.expected[i].reason), std::string::npos);
    EXPECT_TRUE(sink->Contains(problems[i].Line()));
  }
}

}  // namespace content_test
