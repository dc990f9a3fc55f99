// The arguments of `hoprace play`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

struct DesktopOptions {
  std::filesystem::path contentDir = "content";
  // nullopt: a fresh seed every run, as a player expects.
  std::optional<uint64_t> seed;
  // Play exactly this many frames of one fixed step each (as fast as the machine allows), then quit.
  std::optional<int> frames;
  // With `frames`: the last frame as a PNG.
  std::optional<std::filesystem::path> screenshot;
  // A scenario script to follow (docs/app/scenario.md), a step before each frame's update.
  std::optional<std::filesystem::path> script;
};

// Parses the arguments after `play`. False with `error` naming the argument and what is wrong.
bool ParseDesktopOptions(std::span<const char* const> args, DesktopOptions& options, std::string& error);
