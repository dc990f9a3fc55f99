/*
 * Turns a world's render list, UI draw lists and ad state into calls on the GL renderer. The scene
 * pass opens the frame and leaves its view-projection matrix for placing sprites and texts; the UI
 * and ad passes add flat triangles and quads on top, and Draw closes the frame. GPU copies of
 * meshes, images and font atlases are made on first use and kept in caches, which the destructor
 * releases. Failed lookups are remembered too, so a missing asset does not cost a search every
 * frame.
 */
#include "platform/gl/frame_drawer.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <span>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/content/content_library.h"
#include "engine/content/content_path.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/files/file_system.h"
#include "engine/log/log.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_list.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/text_graphic.h"
#include "engine/ui/ui_system.h"
#include "platform/gl/gltf_mesh_loader.h"
#include "sdk/ads/simulated_ad_mediation.h"

namespace platform {

namespace {

// The sky of a scene without a camera: the camera's own default.
constexpr glm::vec4 kDefaultSky{0.78f, 0.9f, 1.0f, 1.0f};
// Sprites are this many pixels of their image per world unit; texts in the scene this many
// of their units.
constexpr float kSpritePixelsPerUnit = 100.0f;
// An outline is at least this wide on screen, so one that is set always shows.
constexpr float kMinOutlinePixels = 1.5f;
constexpr const char* kAdFont = "fonts/DejaVuSans-Bold.ttf";

glm::vec4 Rgba(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Whether a sphere reaches into the view of `viewProjection` (its six clip planes, taken from
// the matrix's rows).
bool InView(const glm::mat4& viewProjection, const glm::vec3& centre, float radius) {
  // glm indexes a matrix by column, so the transpose makes m[i] the i-th row. m[3] + m[0] then
  // stands for clip w + x >= 0, the left plane, and the others follow the same pattern.
  const glm::mat4 m = glm::transpose(viewProjection);
  const glm::vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (const glm::vec4& plane : planes) {
    // The planes are not normalised, so the radius is scaled by the normal's length instead. A
    // sphere just outside a corner can still pass, which costs a draw but never drops a visible
    // mesh.
    const float length = glm::length(glm::vec3(plane));
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius * length) return false;
  }
  return true;
}

// Tells the mesh slots of one drawer from another's, even one at the same address.
uint64_t NextSerial() {
  // Counts from 1, so no drawer gets 0; atomic, so drawers made on different threads still get
  // different numbers.
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

// The renderer and the file system are held by reference and must outlive the drawer: the
// destructor still calls the renderer.
FrameDrawer::FrameDrawer(GlRenderer& renderer, const engine::FileSystem& files, std::string contentDirectory)
    : renderer_(renderer), files_(files), contentDirectory_(std::move(contentDirectory)), serial_(NextSerial()) {}

FrameDrawer::~FrameDrawer() {
  // A mesh that failed to load keeps its entry but was never uploaded, so there is nothing to
  // release.
  for (CachedMesh& cached : meshes_)
    if (cached.usable) renderer_.Release(cached.mesh);
  for (auto& [source, cached] : textures_) renderer_.Release(cached.texture);
  for (auto& [font, cached] : fonts_) renderer_.Release(cached.texture);
}

void FrameDrawer::Draw(engine::World& world, int width, int height) {
  // A minimised window has no pixels to draw.
  meshesDrawn_ = 0;
  if (width <= 0 || height <= 0) return;
  // Must come first: DrawScene begins the frame on both of its paths, with a camera or without,
  // and the passes after it draw into that frame.
  DrawScene(world, width, height);
  DrawUI(world);
  if (ads_) DrawAds(world, width, height);
  renderer_.EndFrame();
}

void FrameDrawer::DrawScene(engine::World& world, int width, int height) {
  engine::RenderList& list = engine::RenderList::Of(world);
  const engine::Camera* camera = list.Cameras().empty() ? nullptr : list.Cameras().front();
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  SceneLighting lighting;
  if (!camera) {
    // The frame is begun even without a camera, so the UI and the ads still have one to draw into.
    lighting.fogColor = glm::vec3(kDefaultSky);
    renderer_.BeginFrame(width, height, kDefaultSky, glm::mat4(1.0f), glm::mat4(1.0f), lighting);
    return;
  }
  // The game's world is left-handed, as its designers see it: looking along +Z with +Y up, +X is
  // to the right. The view keeps that (x right, y up, z ahead) and the projection looks along +z.
  const engine::Transform& eye = camera->GetTransform();
  // The columns of the rotation are the eye's axes, so its transpose is its inverse and no general
  // inversion is needed. With the eye unrotated at (0, 0, -10), the world's origin lands at view z
  // = 10, ahead of it. The transform's scale is left out of the view.
  const glm::mat3 axes = glm::mat3_cast(eye.Rotation());
  const glm::vec3 position = eye.Position();
  glm::mat4 view(glm::transpose(axes));
  view[3] = glm::vec4(-(glm::transpose(axes) * position), 1.0f);
  const glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(camera->FieldOfView()), aspect,
                                                     camera->NearClip(), camera->FarClip());
  viewProjection_ = projection * view;
  const glm::vec4 sky = Rgba(camera->ClearColor());
  // Fog melts the far track into the sky.
  lighting.fogColor = glm::vec3(sky);
  // The fog must be complete before the far plane cuts meshes off, and must start no later than
  // halfway to its end. With a far clip of 100, a fog end of 300 becomes 100 and the start is at
  // most 50.
  lighting.fogEnd = std::min(lighting.fogEnd, camera->FarClip());
  lighting.fogStart = std::min(lighting.fogStart, lighting.fogEnd * 0.5f);
  renderer_.BeginFrame(width, height, sky, view, projection, lighting);

  // Screen pixels per world unit at a view depth of one.
  const float pixelsPerUnit = static_cast<float>(height) * 0.5f * projection[1][1];
  // Clearing keeps the capacity, so a steady frame does not allocate. Sprites are gathered during
  // the mesh pass and drawn after it.
  sprites_.clear();
  for (engine::Renderer* renderer : list.Renderers()) {
    const auto* mesh = dynamic_cast<const engine::MeshRenderer*>(renderer);
    if (!mesh) {
      if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(renderer)) sprites_.push_back(sprite);
      continue;
    }
    // Skipped before the lookup, so a renderer without a mesh takes no cache entry.
    if (mesh->Mesh().empty()) continue;
    const CachedMesh& cached = Mesh(world, *mesh);
    if (!cached.usable) continue;
    const engine::MaterialPropertyBlock& block = mesh->PropertyBlock();
    const glm::vec4 tint = Rgba(block.HasColor("_Color") ? block.GetColor("_Color") : mesh->Color());
    const engine::Transform& transform = mesh->GetTransform();
    const glm::mat4& model = transform.LocalToWorld();
    const glm::vec3 scale = transform.LossyScale();
    // The largest axis bounds the sphere under uneven scaling, and the absolute values cover
    // mirrored objects. The floor keeps the outline's division away from zero.
    const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z), 1e-6f});
    // Most of the track lies behind the camera or beyond the far plane: leave it to the driver
    // and it still shades every vertex of it.
    const glm::vec3 centre(model * glm::vec4(cached.centre, 1.0f));
    // Five percent of slack on the bounds: a model radius of 2 at scale 3 is tested as 6.3.
    const float radius = cached.radius * largest * 1.05f;
    if (!InView(viewProjection_, centre, radius)) continue;
    // Wholly past the end of the fog it would be drawn in the sky's own colour.
    if (glm::distance(centre, position) - radius > lighting.fogEnd) continue;
    float outline = 0.0f;
    if (block.HasFloat("_Outline") && block.GetFloat("_Outline") > 0.0f) {
      // "_Outline" is the outline's width as a share of the screen's height; the renderer pushes
      // the hull out in model units, so convert at the object's distance and scale.
      const float pixels = std::max(kMinOutlinePixels, block.GetFloat("_Outline") * static_cast<float>(height));
      const float depth = std::max((view * model[3]).z, camera->NearClip());
      // At 1080 rows and 935 pixels per unit, an outline of 0.005 is 5.4 pixels; at depth 10 that
      // is about 0.058 world units, or 0.029 model units at scale 2. The depth is taken at the
      // object's origin and held to the near plane, so an origin behind the eye cannot make the
      // width negative.
      outline = pixels * depth / pixelsPerUnit / largest;
    }
    renderer_.DrawMesh(cached.mesh, model, tint, outline);
    ++meshesDrawn_;
  }

  // Pictures facing the camera, hidden where a mesh stands nearer.
  for (const engine::SpriteRenderer* sprite : sprites_) {
    if (sprite->Sprite().IsEmpty()) continue;
    const engine::Texture* image = SpriteImage(world, sprite->Sprite().atlas);
    const GlTexture* texture = Texture(image);
    // Texture returns null for a null image, so the first test also guards the size reads after
    // it.
    if (!texture || image->Width() <= 0 || image->Height() <= 0) continue;
    const engine::Transform& transform = sprite->GetTransform();
    const Billboard at = Place(transform, camera->NearClip(), pixelsPerUnit, width, height);
    if (!at.inFront) continue;
    const engine::Sprite& picture = sprite->Sprite();
    const glm::vec2 half =
        glm::vec2(static_cast<float>(picture.width), static_cast<float>(picture.height)) * at.pixelsPerImagePixel * 0.5f;
    const glm::vec2 size(static_cast<float>(image->Width()), static_cast<float>(image->Height()));
    // From image pixels to texture coordinates: a 64-pixel-wide picture at x = 128 of a 256-pixel
    // image runs from 0.5 to 0.75. A flip swaps the two ends and leaves the rectangle on screen as
    // it is.
    glm::vec2 uvMin = glm::vec2(static_cast<float>(picture.x), static_cast<float>(picture.y)) / size;
    glm::vec2 uvMax = uvMin + glm::vec2(static_cast<float>(picture.width), static_cast<float>(picture.height)) / size;
    if (sprite->FlipX()) std::swap(uvMin.x, uvMax.x);
    if (sprite->FlipY()) std::swap(uvMin.y, uvMax.y);
    renderer_.DrawSceneQuad(texture, at.centre - half, at.centre + half, uvMin, uvMax, Rgba(sprite->Color()), at.depth);
  }

  // Texts outside any canvas (the racers' place numbers), facing the camera as the sprites do,
  // one text unit to an image pixel.
  for (engine::TextGraphic* text : list.Texts()) {
    const Billboard at = Place(text->GetTransform(), camera->NearClip(), pixelsPerUnit, width, height);
    if (!at.inFront) continue;
    const std::span<const engine::GlyphQuad> glyphs = text->GlyphQuads();
    engine::Font* font = text->GetFont();
    if (glyphs.empty() || !font) continue;
    const GlTexture* texture = FontTexture(*font);
    const glm::vec4 color = Rgba(text->Color());
    const glm::vec2 k = at.pixelsPerImagePixel;
    // A glyph from y = -10 to 10, at 0.5 pixels per unit around row 500, covers rows 495 to 505.
    for (const engine::GlyphQuad& g : glyphs) {
      // Local y goes up, the screen's down.
      const glm::vec2 min(at.centre.x + g.rect.x * k.x, at.centre.y - (g.rect.y + g.rect.height) * k.y);
      const glm::vec2 max(at.centre.x + (g.rect.x + g.rect.width) * k.x, at.centre.y - g.rect.y * k.y);
      renderer_.DrawSceneQuad(texture, min, max, g.uvMin, g.uvMax, color, at.depth);
    }
  }
}

// Projects the transform's position with the matrix DrawScene stored, so it can only be used once
// this frame's camera is set. The object's rotation is not read, which is what keeps the picture
// facing the camera.
FrameDrawer::Billboard FrameDrawer::Place(const engine::Transform& transform, float nearClip, float pixelsPerUnit,
                                          int width, int height) const {
  Billboard at;
  const glm::vec4 clip = viewProjection_ * glm::vec4(transform.Position(), 1.0f);
  // For this projection clip w is the view depth. Returning here leaves inFront false and keeps
  // the divisions below away from zero and negative depths.
  if (clip.w <= nearClip) return at;
  at.inFront = true;
  // Maps -1..1 to pixels and turns y over, since rows count down from the top: on 1080 x 1920, the
  // point (0, 0.5) lands at (540, 480).
  at.centre = glm::vec2((clip.x / clip.w + 1.0f) * 0.5f * static_cast<float>(width),
                        (1.0f - clip.y / clip.w) * 0.5f * static_cast<float>(height));
  at.depth = clip.z / clip.w;
  const glm::vec3 scale = transform.LossyScale();
  // Size falls off with depth: at scale 1, 935 pixels per unit and depth 10, one image pixel
  // covers 0.935 screen pixels.
  at.pixelsPerImagePixel = glm::vec2(std::abs(scale.x), std::abs(scale.y)) / kSpritePixelsPerUnit * pixelsPerUnit / clip.w;
  return at;
}

void FrameDrawer::DrawUI(engine::World& world) {
  for (const engine::UIDrawList& list : engine::UISystem::Of(world).DrawLists()) {
    const std::vector<engine::UIVertex>& vertices = list.Vertices();
    const std::vector<uint32_t>& indices = list.Indices();
    for (const engine::UIDrawCommand& command : list.Commands()) {
      // A command with a font samples that font's atlas; one without uses its own texture, which
      // may be null.
      const GlTexture* texture = command.font ? FontTexture(*command.font) : Texture(command.texture);
      const auto corner = [&](uint32_t index) {
        const engine::UIVertex& v = vertices[indices[index]];
        return FlatVertex{v.position, v.uv, Rgba(v.color)};
      };
      // Clamped to the indices the list really holds. The loop then takes whole triangles only, so
      // 7 indices give two and the last is dropped.
      const uint32_t end =
          std::min<uint32_t>(command.firstIndex + command.indexCount, static_cast<uint32_t>(indices.size()));
      for (uint32_t i = command.firstIndex; i + 3 <= end; i += 3)
        renderer_.DrawTriangle(texture, corner(i), corner(i + 1), corner(i + 2));
    }
  }
}

// The rectangles come from ad_layout, as they do for the hit tests, so what is drawn is what can
// be tapped. Later quads cover earlier ones: the overlay's dark veil lies over the banner, and the
// close control is drawn last.
void FrameDrawer::DrawAds(engine::World& world, int width, int height) {
  const PixelRect banner = ad_layout::Banner(ads_->Banner(), width, height);
  if (!banner.IsEmpty()) {
    renderer_.DrawQuad(nullptr, banner.min, banner.max, {0, 0}, {1, 1}, {0.16f, 0.2f, 0.32f, 1.0f});
    // The inner quad leaves the first one showing as a border: 18 pixels on a strip 150 high.
    const float inset = (banner.max.y - banner.min.y) * 0.12f;
    renderer_.DrawQuad(nullptr, banner.min + inset, banner.max - inset, {0, 0}, {1, 1}, {1.0f, 0.78f, 0.2f, 1.0f});
    DrawText(world, "Ad \u00b7 Tap to learn more", (banner.max.y - banner.min.y) * 0.34f, banner,
             {0.16f, 0.2f, 0.32f, 1.0f});
  }
  const sdk::AdOverlay* overlay = ads_->Overlay();
  if (!overlay) return;
  const glm::vec2 screen(static_cast<float>(width), static_cast<float>(height));
  renderer_.DrawQuad(nullptr, {0, 0}, screen, {0, 0}, {1, 1}, {0.06f, 0.07f, 0.12f, 0.94f});
  const PixelRect card = ad_layout::OverlayCard(width, height);
  const float side = card.max.x - card.min.x;
  renderer_.DrawQuad(nullptr, card.min, card.max, {0, 0}, {1, 1}, {0.35f, 0.78f, 0.74f, 1.0f});
  const float headline = side * 0.09f;
  const bool rewarded = overlay->format == sdk::AdFormat::RewardedVideo;
  DrawText(world, rewarded ? "Rewarded video" : "Advertisement", headline,
           {card.min, {card.max.x, card.min.y + side * 0.5f}}, {1, 1, 1, 1});
  char line[64];
  // Rounded up, so 4.2 seconds left reads 5 and 0 appears only once the time is up; a negative
  // rest counts as 0.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0, overlay->timeLeft)));
  std::snprintf(line, sizeof line, rewarded ? "Reward in %d s" : "Ends in %d s", seconds);
  DrawText(world, line, headline * 0.7f, {{card.min.x, card.min.y + side * 0.5f}, card.max}, {1, 1, 1, 1});
  const PixelRect close = ad_layout::CloseControl(width, height);
  renderer_.DrawQuad(nullptr, close.min, close.max, {0, 0}, {1, 1}, {1.0f, 1.0f, 1.0f, 0.95f});
  DrawText(world, "\u00d7", (close.max.y - close.min.y) * 0.8f, close, {0.06f, 0.07f, 0.12f, 1.0f});
}

void FrameDrawer::DrawText(engine::World& world, const char* text, float size, const PixelRect& box, glm::vec4 color) {
  engine::Font* font = AdFont(world);
  if (!font) return;
  const glm::vec2 extent = box.max - box.min;
  adText_.Layout(*font, text,
                 {size, engine::TextAlignment::Center, engine::TextVerticalAlignment::Middle, false,
                  engine::TextOverflow::Overflow},
                 engine::Rect{0.0f, 0.0f, extent.x, extent.y});
  // Every visible glyph is baked before the texture and the atlas size are read, so both already
  // cover the whole text. Baking in the drawing loop instead could leave this frame's upload
  // without a glyph or its coordinates divided by an old size.
  for (const engine::PlacedGlyph& g : adText_.Glyphs())
    if (g.ink.width > 0.0f) font->Baked(g.glyph);
  const GlTexture* texture = FontTexture(*font);
  // A baked glyph's left and top are shares of the text size, while its width and height are atlas
  // pixels. Hence the two factors below: size for the offsets, perPixel for the extent.
  const float perPixel = size / engine::Font::kAtlasPixelsPerEm;
  const glm::vec2 atlas(static_cast<float>(font->AtlasWidth()), static_cast<float>(font->AtlasHeight()));
  for (const engine::PlacedGlyph& g : adText_.Glyphs()) {
    // Glyphs without ink, such as a space, move the pen but have nothing to draw.
    if (g.ink.width <= 0.0f) continue;
    const engine::AtlasGlyph& baked = font->Baked(g.glyph);
    if (baked.IsEmpty()) continue;
    // Layout space has y up from the box's bottom edge.
    const glm::vec2 topLeft(box.min.x + g.pen.x + baked.left * size, box.max.y - (g.pen.y + baked.top * size));
    const glm::vec2 bottomRight = topLeft + glm::vec2(baked.width, baked.height) * perPixel;
    renderer_.DrawQuad(texture, topLeft, bottomRight, glm::vec2(baked.x, baked.y) / atlas,
                       glm::vec2(baked.x + baked.width, baked.y + baked.height) / atlas, color);
  }
}

// Finds the mesh in three steps: the renderer's own slot, then the index by path, then the file.
// The reference points into a vector that grows, so it holds only until the next call that adds a
// mesh.
const FrameDrawer::CachedMesh& FrameDrawer::Mesh(engine::World& world, const engine::MeshRenderer& renderer) {
  engine::MeshRenderer::DrawSlot& slot = renderer.Slot();
  // The usual case, without hashing the path. The index counts only under this drawer's serial; a
  // slot filled by another drawer is looked up by path and overwritten.
  if (slot.owner == serial_) return meshes_[static_cast<size_t>(slot.index)];
  const std::string& path = renderer.Mesh();
  // The new index is the size before the entry is appended, so the emplace_back below must follow
  // before anything else is added.
  auto [found, added] = meshIndex_.try_emplace(path, static_cast<int>(meshes_.size()));
  slot = {serial_, found->second};
  if (!added) return meshes_[static_cast<size_t>(found->second)];
  // Appended before anything can fail and unusable until the upload succeeds. Each failure below
  // therefore leaves an entry that later frames skip without reading the file or logging again.
  CachedMesh& cached = meshes_.emplace_back();
  if (const std::string problem = engine::ContentPathProblem(path); !problem.empty()) {
    world.Log().Error("mesh \"" + path + "\" is not drawn: " + problem);
    return cached;
  }
  const std::string file = engine::JoinPath(contentDirectory_, path + ".glb");
  const engine::FileContents contents = files_.Read(file, engine::ContentLibrary::kMaxMediaBytes, contentDirectory_);
  if (!contents.Ok()) {
    world.Log().Error("mesh \"" + path + "\" is not drawn: " + file + ": " +
                      (contents.reason.empty() ? "no such file" : contents.reason));
    return cached;
  }
  try {
    const auto* bytes = reinterpret_cast<const std::byte*>(contents.bytes.data());
    const MeshData data = LoadGlbMesh(file, std::span<const std::byte>(bytes, contents.bytes.size()));
    // The middle of the bounding box, with the farthest vertex as radius: a sphere no larger than
    // the one through the box's corners.
    cached.centre = (data.boundsMin + data.boundsMax) * 0.5f;
    for (const MeshVertex& vertex : data.vertices)
      cached.radius = std::max(cached.radius, glm::length(vertex.position - cached.centre));
    cached.mesh = renderer_.Upload(data);
    // Set last, so an exception from the loader or the upload leaves the mesh undrawn.
    cached.usable = true;
  } catch (const MeshLoadError& error) {
    world.Log().Error("mesh \"" + path + "\" is not drawn: " + error.what());
  }
  return cached;
}

const GlTexture* FrameDrawer::Texture(const engine::Texture* image) {
  if (!image) return nullptr;
  // Keyed by address, which a later image can reuse; the handle tells whether the entry still
  // belongs to this one. While the image lives its pixels are not read again, so changes to them
  // do not reach the GPU. Map entries stay in place when the table grows, so the returned pointer
  // survives later insertions.
  CachedTexture& cached = textures_[image];
  // A texture that took the memory of a destroyed one replaces its pixels.
  if (cached.source.Lock() != image) {
    const std::span<const uint8_t> pixels(image->Pixels().data(), image->Pixels().size());
    if (cached.texture.id == 0) cached.texture = renderer_.UploadTexture(image->Width(), image->Height(), pixels, false);
    else renderer_.UpdateTexture(cached.texture, image->Width(), image->Height(), pixels);
    cached.source = image;
  }
  return &cached.texture;
}

const GlTexture* FrameDrawer::FontTexture(const engine::Font& font) {
  // An atlas without rows has nothing to upload.
  if (font.AtlasHeight() <= 0) return nullptr;
  CachedFont& cached = fonts_[&font];
  // Unlike an image, an atlas changes while its font lives, so the version is compared as well; an
  // unchanged atlas costs no upload.
  if (cached.source.Lock() != &font || cached.version != font.AtlasVersion()) {
    const std::span<const uint8_t> pixels(font.AtlasPixels().data(), font.AtlasPixels().size());
    if (cached.texture.id == 0) cached.texture = renderer_.UploadTexture(font.AtlasWidth(), font.AtlasHeight(), pixels, true);
    else renderer_.UpdateTexture(cached.texture, font.AtlasWidth(), font.AtlasHeight(), pixels);
    cached.version = font.AtlasVersion();
    cached.source = &font;
  }
  return &cached.texture;
}

const engine::Texture* FrameDrawer::SpriteImage(engine::World& world, const std::string& atlas) {
  SpriteImageEntry& entry = spriteImages_[atlas];
  if (const engine::Texture* image = entry.image.Lock()) return image;
  // Looked up again only when an image once found has gone; a missing one stays missing.
  if (entry.looked && entry.image.Address() == nullptr) return nullptr;
  engine::ContentLibrary* content = world.Content();
  // A world without content counts as a finished search too: the name stays missing for this
  // drawer even if content is attached later.
  entry.image = content ? content->FindAsset<engine::Texture>(atlas) : nullptr;
  entry.looked = true;
  return entry.image.Lock();
}

// Searches once in the drawer's life, whether or not the font is found. Unlike SpriteImage it does
// not search again when the font goes away; DrawText then draws nothing, and the ads show as plain
// panels.
engine::Font* FrameDrawer::AdFont(engine::World& world) {
  if (!adFontLooked_) {
    engine::ContentLibrary* content = world.Content();
    adFont_ = content ? content->FindAsset<engine::Font>(kAdFont) : nullptr;
    adFontLooked_ = true;
  }
  return adFont_.Lock();
}

}  // namespace platform
