/*
 * Opens a GLFW window with a GL context and turns GLFW's callbacks into WindowEvent records. Open
 * tries desktop GL, then GL ES, and the window remembers which one worked. The callbacks find
 * their object through the window's user pointer and append to `events_`, which PollEvents swaps
 * out as one batch. Destroying the object also shuts down GLFW for the whole process.
 */
#include "platform/desktop/glfw_window.h"

#include <GLFW/glfw3.h>


namespace platform {

namespace {

// Valid once Attach has stored the user pointer, which it does before it installs any callback.
GlfwWindow* Owner(GLFWwindow* window) { return static_cast<GlfwWindow*>(glfwGetWindowUserPointer(window)); }

// Cursor positions come in window coordinates; the renderer works in framebuffer pixels.
std::pair<float, float> FramebufferPoint(GLFWwindow* window, double x, double y) {
  // In a window 540 wide with a framebuffer 1080 wide, x = 100 becomes 200. A window size of zero
  // is replaced by 1 to avoid dividing by it.
  int ww = 1, wh = 1, fw = 1, fh = 1;
  glfwGetWindowSize(window, &ww, &wh);
  glfwGetFramebufferSize(window, &fw, &fh);
  return {static_cast<float>(x * fw / (ww > 0 ? ww : 1)), static_cast<float>(y * fh / (wh > 0 ? wh : 1))};
}

GLFWwindow* Create(const WindowOptions& options, bool es) {
  // Hints persist between calls, so without this reset the ES attempt would inherit the core
  // profile and forward-compatible hints of the desktop one.
  glfwDefaultWindowHints();
  glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  if (es) {
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  } else {
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
    glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
    // macOS grants a core context of this version only when it is forward compatible.
    glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  }
  return glfwCreateWindow(options.width, options.height, options.title.c_str(), nullptr, nullptr);
}

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Open(const WindowOptions& options, std::string& reason) {
  // GLFW's own words for why it failed, for the reason given back; GLFW itself is process-wide.
  static std::string glfwError;
  glfwError.clear();
  // GLFW takes a plain function pointer, so the lambda can't capture and writes to the static
  // string instead. It is installed before glfwInit so that a failure there is recorded too.
  glfwSetErrorCallback([](int, const char* what) { glfwError = what ? what : ""; });
  if (!glfwInit()) {
    reason = "no display to open a window on";
    if (!glfwError.empty()) reason += " (" + glfwError + ")";
    return nullptr;
  }
  GlTarget target = GlTarget::Desktop33;
  GLFWwindow* window = Create(options, false);
  if (!window) {
    target = GlTarget::Es30;
    window = Create(options, true);
  }
  if (!window) {
    // GLFW was initialised above and no window object exists to shut it down, so it is done here.
    glfwTerminate();
    reason = "the display offers neither OpenGL 3.3 nor OpenGL ES 3.0";
    if (!glfwError.empty()) reason += " (" + glfwError + ")";
    return nullptr;
  }
  // The swap interval applies to the current context, so the context has to be made current first.
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  // The constructor is private, which rules out std::make_unique.
  return std::unique_ptr<GlfwWindow>(new GlfwWindow(window, target));
}

GlfwWindow::GlfwWindow(GLFWwindow* window, GlTarget target) : window_(window), target_(target) {
  // Both vectors get room because they trade places on each poll.
  events_.reserve(64);
  polled_.reserve(64);
  Attach();
}

GlfwWindow::~GlfwWindow() {
  glfwDestroyWindow(window_);
  glfwTerminate();
}

void GlfwWindow::Attach() {
  GLFWwindow* window = window_;
  glfwSetWindowUserPointer(window, this);
  glfwSetMouseButtonCallback(window, [](GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    double x = 0, y = 0;
    // The button callback carries no position, so the cursor is asked for it.
    glfwGetCursorPos(w, &x, &y);
    auto [fx, fy] = FramebufferPoint(w, x, y);
    WindowEvent e;
    e.kind = action == GLFW_PRESS ? WindowEvent::Kind::PointerDown : WindowEvent::Kind::PointerUp;
    e.x = fx;
    e.y = fy;
    Owner(w)->events_.push_back(e);
  });
  glfwSetCursorPosCallback(window, [](GLFWwindow* w, double x, double y) {
    auto [fx, fy] = FramebufferPoint(w, x, y);
    WindowEvent e;
    e.kind = WindowEvent::Kind::PointerMove;
    e.x = fx;
    e.y = fy;
    Owner(w)->events_.push_back(e);
  });
  glfwSetCharCallback(window, [](GLFWwindow* w, unsigned codepoint) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Character;
    e.codepoint = codepoint;
    Owner(w)->events_.push_back(e);
  });
  glfwSetKeyCallback(window, [](GLFWwindow* w, int key, int, int action, int) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Key;
    // Backspace passes on press and on repeat, so holding it keeps deleting. A typed space arrives
    // twice over: as this key event and as a Character event.
    if (key == GLFW_KEY_BACKSPACE && action != GLFW_RELEASE) e.key = WindowKey::Backspace;
    // A held key taps once, not at the keyboard's repeat rate.
    else if (key == GLFW_KEY_SPACE && action == GLFW_PRESS) e.key = WindowKey::Space;
    else if ((key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER) && action == GLFW_PRESS) e.key = WindowKey::Enter;
    else return;
    Owner(w)->events_.push_back(e);
  });
  glfwSetWindowFocusCallback(window, [](GLFWwindow* w, int focused) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Focus;
    e.on = focused == GLFW_TRUE;
    Owner(w)->events_.push_back(e);
  });
  glfwSetWindowIconifyCallback(window, [](GLFWwindow* w, int iconified) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Minimised;
    e.on = iconified == GLFW_TRUE;
    Owner(w)->events_.push_back(e);
  });
  glfwSetWindowCloseCallback(window, [](GLFWwindow* w) {
    WindowEvent e;
    e.kind = WindowEvent::Kind::Close;
    Owner(w)->events_.push_back(e);
  });
}

const std::vector<WindowEvent>& GlfwWindow::PollEvents() {
  glfwPollEvents();
  // The new batch moves to `polled_`, and the old one, now in `events_`, is cleared with its
  // capacity kept. The returned reference therefore holds this batch only until the next call.
  polled_.swap(events_);
  events_.clear();
  return polled_;
}

void GlfwWindow::SwapBuffers() { glfwSwapBuffers(window_); }

// GLFW raises this flag itself when the user asks to close, alongside the Close event.
bool GlfwWindow::CloseRequested() const { return glfwWindowShouldClose(window_) == GLFW_TRUE; }

// Can be 0 while the window is minimised, so callers must not divide by it unchecked.
int GlfwWindow::FramebufferWidth() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return w;
}

int GlfwWindow::FramebufferHeight() const {
  int w = 0, h = 0;
  glfwGetFramebufferSize(window_, &w, &h);
  return h;
}

}  // namespace platform
