/*
 * Builds the flag table from a JSON index and checks it against the image it names, so a partial
 * atlas is never handed out. Load parses the index, takes the real size from the PNG header, then
 * checks each rectangle and finally that no country is absent. Failed checks go through Fail,
 * which throws, so the code after a check can rely on it. Find normalises a code before looking it
 * up.
 */
#include "sdk/geo/flag_atlas.h"

#include <array>
#include <cstdint>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/files/file_system.h"
#include "sdk/geo/country_code.h"
#include "sdk/geo/country_codes.h"

namespace sdk {

namespace {

using PlainJson = nlohmann::json;

// Joins file, place and fault, as in "a.json: flags/DE: not an object"; an empty place drops out
// together with its colon.
[[noreturn]] void Fail(const std::string& file, const std::string& where, const std::string& fault) {
  throw FlagAtlasError(file + (where.empty() ? "" : ": " + where) + ": " + fault);
}

int ReadInt(const PlainJson& object, const char* key, const std::string& file, const std::string& where) {
  const auto it = object.find(key);
  if (it == object.end()) Fail(file, where, std::string("missing \"") + key + "\"");
  if (!it->is_number_integer()) Fail(file, where + "/" + key, "not an integer");
  const int64_t value = it->get<int64_t>();
  // Refuses negatives and values above 1048576. The cap makes the narrowing to int lossless and
  // keeps sums such as x + width, at most 2097152, from overflowing.
  if (value < 0 || value > 1 << 20) Fail(file, where + "/" + key, "out of range");
  return static_cast<int>(value);
}

// Each byte is widened before its shift, so the result does not depend on the host's byte order:
// 00 00 02 A0 gives 672.
uint32_t BigEndian32(const unsigned char* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

// Width and height from the PNG signature and its leading IHDR chunk.
std::string ReadWhole(const engine::FileSystem& files, const std::string& file) {
  engine::FileContents read = files.Read(file, FlagAtlas::kMaxFileBytes);
  if (read.status == engine::ReadStatus::Missing) Fail(file, "", "cannot be read: no such file");
  if (!read.Ok()) Fail(file, "", "cannot be read: " + read.reason);
  return std::move(read.bytes);
}

// Width and height from the PNG signature and its leading IHDR chunk.
std::pair<int, int> PngSize(const engine::FileSystem& files, const std::string& image) {
  const std::string bytes = ReadWhole(files, image);
  const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
  constexpr std::array<unsigned char, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The size test comes first because the header is read up to byte 23: chunk type from 12, width
  // from 16, height from 20.
  const bool isPng = bytes.size() >= 24 && std::equal(kSignature.begin(), kSignature.end(), header) &&
                     std::string_view(bytes.data() + 12, 4) == "IHDR";
  if (!isPng) Fail(image, "", "not a PNG image");
  return {static_cast<int>(BigEndian32(header + 16)), static_cast<int>(BigEndian32(header + 20))};
}

}  // namespace

FlagAtlas FlagAtlas::Load(const engine::FileSystem& files, const std::string& indexPath) {
  const PlainJson index = PlainJson::parse(ReadWhole(files, indexPath), nullptr, /*allow_exceptions=*/false, /*ignore_comments=*/true);
  // With exceptions off, bad syntax yields a discarded value, which becomes a FlagAtlasError here
  // like the other faults.
  if (index.is_discarded()) Fail(indexPath, "", "not valid JSON");
  if (!index.is_object()) Fail(indexPath, "", "not a JSON object");

  FlagAtlas atlas;
  const auto image = index.find("image");
  if (image == index.end() || !image->is_string() || image->get<std::string>().empty())
    Fail(indexPath, "image", "missing or not a file name");
  const std::string& imageName = image->get_ref<const std::string&>();
  // A slash or a dot name would let the index point at another folder or at a directory.
  if (imageName.find('/') != std::string::npos || imageName == "." || imageName == "..")
    Fail(indexPath, "image", "must name a file beside the index");
  atlas.imagePath_ = engine::JoinPath(engine::ParentPath(indexPath), imageName);
  atlas.width_ = ReadInt(index, "width", indexPath, "");
  atlas.height_ = ReadInt(index, "height", indexPath, "");
  const auto [pngWidth, pngHeight] = PngSize(files, atlas.imagePath_);
  if (pngWidth != atlas.width_ || pngHeight != atlas.height_)
    Fail(indexPath, "width/height", "the index says " + std::to_string(atlas.width_) + "x" +
                                        std::to_string(atlas.height_) + " but the image is " +
                                        std::to_string(pngWidth) + "x" + std::to_string(pngHeight));

  const auto flags = index.find("flags");
  if (flags == index.end() || !flags->is_object()) Fail(indexPath, "flags", "missing or not an object");
  for (const auto& [code, rect] : flags->items()) {
    const std::string where = "flags/" + code;
    if (!IsCountryCode(code)) Fail(indexPath, where, "not one of the package's country codes");
    if (!rect.is_object()) Fail(indexPath, where, "not an object");
    FlagSprite sprite{ReadInt(rect, "x", indexPath, where), ReadInt(rect, "y", indexPath, where),
                      ReadInt(rect, "width", indexPath, where), ReadInt(rect, "height", indexPath, where)};
    if (sprite.width == 0 || sprite.height == 0) Fail(indexPath, where, "empty rectangle");
    // Touching the edge is allowed: in an image 672 wide, x = 632 with width 40 gives 672 and
    // passes.
    if (sprite.x + sprite.width > atlas.width_ || sprite.y + sprite.height > atlas.height_)
      Fail(indexPath, where, "rectangle reaches outside the image");
    atlas.flags_.emplace(code, sprite);
  }
  // The loop above rejects unknown codes and this one finds absent ones; together they demand
  // exactly the known set.
  for (std::string_view code : CountryCodes())
    if (!atlas.flags_.contains(code)) Fail(indexPath, "flags", "no flag for " + std::string(code));
  return atlas;
}

const FlagSprite* FlagAtlas::Find(std::string_view countryCode) const {
  // Keys are upper case, so the text is normalised first. The returned pointer refers into this
  // atlas's map and must not outlive it.
  const std::optional<std::string> code = NormalizeCountryCode(countryCode);
  if (!code) return nullptr;
  const auto it = flags_.find(*code);
  return it == flags_.end() ? nullptr : &it->second;
}

}  // namespace sdk
