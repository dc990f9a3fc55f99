// The desktop window: GLFW with an OpenGL 3.3 core context (OpenGL ES 3.0 where that is all
// the machine offers), portrait by default, resizable, vertical sync on. It gathers the
// window's events between frames into a queue the front end hands to the engine: the primary
// pointer (left mouse button), typed characters and keys, focus and minimising, and the close.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/shader_source.h"

struct GLFWwindow;

namespace platform {

// The keys the game answers; the window reports no others.
enum class WindowKey { Space, Enter, Backspace };

struct WindowEvent {
  enum class Kind { PointerDown, PointerUp, PointerMove, Character, Key, Focus, Minimised, Close };
  Kind kind = Kind::PointerMove;
  float x = 0.0f;  // pointer position in framebuffer pixels, origin at the top left
  float y = 0.0f;
  uint32_t codepoint = 0;  // Character
  WindowKey key = WindowKey::Space;  // Key: pressed (Backspace also as it repeats)
  bool on = false;         // Focus: gained; Minimised: minimised
};

struct WindowOptions {
  int width = 540;
  int height = 960;
  std::string title = "Hop Race";
  bool visible = true;
};

class GlfwWindow {
 public:
  // Nullptr with a reason when there is no display or no usable GL context. One window at a time.
  static std::unique_ptr<GlfwWindow> Open(const WindowOptions& options, std::string& reason);
  GlfwWindow(const GlfwWindow&) = delete;
  GlfwWindow& operator=(const GlfwWindow&) = delete;
  ~GlfwWindow();

  GlTarget Target() const { return target_; }
  // Polls the system and returns what happened since the last call (the vector is reused).
  const std::vector<WindowEvent>& PollEvents();
  void SwapBuffers();
  bool CloseRequested() const;
  int FramebufferWidth() const;
  int FramebufferHeight() const;

 private:
  GlfwWindow(GLFWwindow* window, GlTarget target);
  void Attach();

  GLFWwindow* window_;
  GlTarget target_;
  std::vector<WindowEvent> events_;
  std::vector<WindowEvent> polled_;
};

}  // namespace platform
