// Table cases of content that must not load: the files of a pack, what is asked for, and the
// problems expected, in order, each with its file, JSON path and a part of its reason.
#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/type_registry.h"
#include "tests/support/content_test_types.h"

namespace content_test {

struct ExpectedProblem {
  std::string file;
  std::string path;    // empty: any path
  std::string reason;  // a part of the reason
};

struct ProblemCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  std::string load;  // "asset:", "template:" or "scene:" and a content path
  std::vector<ExpectedProblem> expected;
};
void PrintTo(const ProblemCase& c, std::ostream* os);
std::string ProblemCaseName(const testing::TestParamInfo<ProblemCase>& info);

// Writes the case's files into `pack` and asks a fresh world's library over `types` for what the
// case names: nothing loads, nothing is built, and the problems are the expected ones, each
// also logged.
void ExpectProblemCase(const ProblemCase& c, TempPack& pack, const TypeRegistry& types);

}  // namespace content_test
