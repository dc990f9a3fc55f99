/*
 * Runs the validate command on small packs written to temporary folders, with a registry of test
 * types. It checks status 0 for a pack without problems, 1 for one with problems and 2 for wrong
 * arguments, and that problems go to standard output while the usage goes to standard error. The
 * registry has to be filled before a run, because validation looks up the pack's type names in it.
 */
#include "app/headless/validate_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/content/content_library.h"
#include "tests/support/content_test_types.h"

namespace content_test {
namespace {

// The argument list is a copy, so the command gets writable strings that last until it returns.
int Validate(const TypeRegistry& types, std::vector<std::string> args) {
  args.insert(args.begin(), "validate");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return RunValidate(types, static_cast<int>(argv.size()), argv.data());
}

TEST(ValidateCommandTest, ExitStatusTellsWhetherThePackHasProblems) {
  TypeRegistry types;
  RegisterTestTypes(types);
  TempPack clean;
  clean.Write("manifest.json", R"({"scenes": ["scenes/s"]})");
  clean.Write("scenes/s.json", R"({"objects": [{"name": "A", "components": [{"type": "Label"}]}]})");
  TempPack broken;
  broken.Write("manifest.json", R"({"scenes": ["scenes/s"]})");
  // The misspelt type is the only difference from the other pack, so the exact match below shows
  // that it causes one problem line and no more.
  broken.Write("scenes/s.json", R"({"objects": [{"name": "A", "components": [{"type": "Lable"}]}]})");

  testing::internal::CaptureStdout();
  EXPECT_EQ(Validate(types, {clean.Dir().string()}), 0);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");

  testing::internal::CaptureStdout();
  EXPECT_EQ(Validate(types, {broken.Dir().string()}), 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "scenes/s.json: /objects/0/components/0/type: unknown type \"Lable\"\n");

  testing::internal::CaptureStdout();
  EXPECT_EQ(Validate(types, {(clean.Dir() / "missing").string()}), 1);
  EXPECT_NE(testing::internal::GetCapturedStdout().find("the content directory does not exist"), std::string::npos);
}

TEST(ValidateCommandTest, TypesPrintsOneLineATypeAndWrongArgumentsAreRefused) {
  TypeRegistry types;
  RegisterTestTypes(types);
  testing::internal::CaptureStdout();
  EXPECT_EQ(Validate(types, {"--types"}), 0);
  const std::string out = testing::internal::GetCapturedStdout();
  // Enums get a line each as well, so the newlines must add up to both counts together.
  EXPECT_EQ(static_cast<size_t>(std::count(out.begin(), out.end(), '\n')), types.All().size() + types.AllEnums().size());
  EXPECT_NE(out.find(R"({"type":"Mover","namespace":"Test","base":null,"kind":"component")"), std::string::npos);

  testing::internal::CaptureStderr();
  EXPECT_EQ(Validate(types, {"--bogus"}), 2);
  EXPECT_EQ(Validate(types, {"a", "b"}), 2);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("usage: validate"), std::string::npos);
}

}  // namespace
}  // namespace content_test
