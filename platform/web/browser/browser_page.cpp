#include "platform/web/browser/browser_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

// clang-format off
EM_JS(char*, hop_language, (), {
  var tag = (typeof navigator !== "undefined" && navigator.language) ? navigator.language : "";
  var length = lengthBytesUTF8(tag) + 1;
  var buffer = _malloc(length);
  stringToUTF8(tag, buffer, length);
  return buffer;
});

// The hidden text box, in the page's top corner: a phone scrolls a focused box into view above
// its keyboard, and one at the top needs no scrolling. What is typed into it collects in Module.hopTyped, Backspace as
// character 8 and Enter as character 13, in the order typed. A composition (an input method)
// counts when it ends. Space and Enter pressed outside the box (and not held down) collect
// there too, as characters 17 and 13: keys that tap.
EM_JS(void, hop_text_setup, (), {
  var entry = document.createElement("textarea");
  entry.id = "hop-text-entry";
  entry.setAttribute("autocapitalize", "off");
  entry.setAttribute("autocomplete", "off");
  entry.setAttribute("autocorrect", "off");
  entry.setAttribute("spellcheck", "false");
  entry.setAttribute("aria-hidden", "true");
  entry.setAttribute("enterkeyhint", "done");
  entry.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;font-size:16px;border:0;padding:0;resize:none";
  document.body.appendChild(entry);
  Module.hopTyped = "";
  // Control characters stand for the keys; none comes from the text itself.
  var take = function() {
    var text = "";
    for (var i = 0; i < entry.value.length; ++i)
      if (entry.value.charCodeAt(i) >= 32) text += entry.value.charAt(i);
    Module.hopTyped += text;
    entry.value = "";
  };
  entry.addEventListener("input", function(e) { if (!e.isComposing) take(); });
  entry.addEventListener("compositionend", take);
  entry.addEventListener("keydown", function(e) {
    if (e.isComposing) return;
    if (e.key === "Backspace") Module.hopTyped += String.fromCharCode(8);
    else if (e.key === "Enter") Module.hopTyped += String.fromCharCode(13);
    else return;
    e.preventDefault();
  });
  window.addEventListener("keydown", function(e) {
    if (e.target === entry || e.isComposing || e.ctrlKey || e.altKey || e.metaKey) return;
    if (e.key !== " " && e.key !== "Enter") return;
    e.preventDefault();  // no scrolling, no press of whatever else has the focus
    if (!e.repeat) Module.hopTyped += String.fromCharCode(e.key === " " ? 17 : 13);
  });
});

// The sound (OpenAL's Web Audio context) starts on the player's first gesture, and a phone
// suspends it again for a call or another app; it resumes only inside a gesture. Every tap and
// key resumes it while it is held: a touch start is no gesture to a phone's browser, and the
// library's own resume listens only once.
EM_JS(void, hop_audio_setup, (), {
  var resume = function() {
    if (typeof AL === "undefined" || !AL.currentCtx) return;
    var audio = AL.currentCtx.audioCtx;
    if (audio.state !== "running" && audio.state !== "closed") audio.resume();
  };
  ["touchend", "mousedown", "mouseup", "keydown"].forEach(function(type) { window.addEventListener(type, resume, true); });
});

// Leaving the page: "pagehide" is the last word every browser says, phones included (they may
// skip "beforeunload"). A page kept for the back button is only hidden, and shown on return.
EM_JS(void, hop_page_setup, (), {
  window.addEventListener("pagehide", function(e) { _hop_page_hide(e.persisted ? 1 : 0); });
  window.addEventListener("pageshow", function(e) { if (e.persisted) _hop_page_show(); });
});

// Focusing the box again after the player put the keyboard away (the box may have kept the
// focus) must show the keyboard again: a phone shows it for a box that gains the focus.
EM_JS(void, hop_text_focus, (int on), {
  var entry = document.getElementById("hop-text-entry");
  if (on) {
    if (document.activeElement === entry) entry.blur();
    entry.focus({preventScroll: true});
  } else {
    entry.blur();
    if (Module.canvas) Module.canvas.focus({preventScroll: true});
  }
});

EM_JS(int, hop_text_pending, (), {
  return Module.hopTyped ? Module.hopTyped.length : 0;
});

// What was typed since the last call, in a buffer the caller frees.
EM_JS(char*, hop_text_take, (), {
  var text = Module.hopTyped || "";
  Module.hopTyped = "";
  var length = lengthBytesUTF8(text) + 1;
  var buffer = _malloc(length);
  stringToUTF8(text, buffer, length);
  return buffer;
});

EM_JS(void, hop_first_frame, (), {
  if (Module.onFirstFrame) Module.onFirstFrame();
});

EM_JS(void, hop_failure, (const char* text), {
  var line = UTF8ToString(text);
  console.error(line);
  if (Module.onFailure) Module.onFailure(line);
});
// clang-format on

BrowserPage* Of(void* user) { return static_cast<BrowserPage*>(user); }

PageEvent Pointer(PageEvent::Kind kind, const BrowserPage& page, double cssX, double cssY) {
  PageEvent e;
  e.kind = kind;
  e.x = static_cast<float>(cssX * page.PixelRatio());
  e.y = static_cast<float>(cssY * page.PixelRatio());
  return e;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* user) {
  BrowserPage& page = *Of(user);
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
    page.Push(Pointer(PageEvent::Kind::PointerMove, page, event->targetX, event->targetY));
    return EM_FALSE;
  }
  if (event->button != 0) return EM_FALSE;
  const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
  const PageEvent e = Pointer(down ? PageEvent::Kind::PointerDown : PageEvent::Kind::PointerUp, page, event->targetX,
                              event->targetY);
  page.Push(e);
  if (down) page.Pressed(false, 0, e.x, e.y);
  else page.Released(false, 0, e.x, e.y, false);
  return EM_TRUE;
}

// Returning true cancels the event, so the browser emulates no mouse click after it.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* user) {
  BrowserPage& page = *Of(user);
  const auto kind = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? PageEvent::Kind::TouchStart
                    : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? PageEvent::Kind::TouchMove
                                                         : PageEvent::Kind::TouchEnd;
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    if (!touch.isChanged) continue;
    PageEvent e = Pointer(kind, page, touch.targetX, touch.targetY);
    e.touch = touch.identifier;
    page.Push(e);
    if (kind == PageEvent::Kind::TouchStart) page.Pressed(true, e.touch, e.x, e.y);
    else if (kind == PageEvent::Kind::TouchEnd) page.Released(true, e.touch, e.x, e.y, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
  }
  return EM_TRUE;
}

// The window's own focus only: the listener also hears the page's elements pass the focus
// between them (the canvas and the text box), which is no focus lost for the game.
EM_BOOL OnFocus(int type, const EmscriptenFocusEvent* event, void* user) {
  if (std::strcmp(event->nodeName, "#window") != 0) return EM_FALSE;
  PageEvent e;
  e.kind = PageEvent::Kind::Focus;
  e.on = type == EMSCRIPTEN_EVENT_FOCUS;
  Of(user)->Push(e);
  return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
  Of(user)->Hide(event->hidden != 0);
  return EM_FALSE;
}

BrowserPage* openPage = nullptr;  // the one page, for the handlers that take no user data

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void hop_page_hide(int kept) {
  if (!openPage) return;
  if (kept) openPage->Hide(true);
  else openPage->Unload();
}
EMSCRIPTEN_KEEPALIVE void hop_page_show() {
  if (openPage) openPage->Hide(false);
}
}

std::unique_ptr<BrowserPage> BrowserPage::Open(const char* canvasSelector, std::string& reason) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.antialias = EM_TRUE;
  attributes.depth = EM_TRUE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(canvasSelector, &attributes);
  if (context <= 0) {
    reason = "this browser offers no WebGL 2 on the page's canvas";
    return nullptr;
  }
  emscripten_webgl_make_context_current(context);
  std::unique_ptr<BrowserPage> page(new BrowserPage(canvasSelector, context));
  BrowserPage* user = page.get();
  const char* canvas = page->selector_.c_str();
  emscripten_set_mousedown_callback(canvas, user, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(canvas, user, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(canvas, user, EM_TRUE, OnMouse);
  emscripten_set_touchstart_callback(canvas, user, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(canvas, user, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(canvas, user, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(canvas, user, EM_TRUE, OnTouch);
  hop_text_setup();
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, OnFocus);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_TRUE, OnFocus);
  emscripten_set_visibilitychange_callback(user, EM_TRUE, OnVisibility);
  openPage = user;
  hop_page_setup();
  hop_audio_setup();
  page->FitCanvas();
  return page;
}

BrowserPage::BrowserPage(std::string selector, intptr_t context) : selector_(std::move(selector)), context_(context) {
  events_.reserve(64);
  taken_.reserve(64);
}

BrowserPage::~BrowserPage() {
  openPage = nullptr;
  emscripten_html5_remove_all_event_listeners();
  emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(context_));
}

bool BrowserPage::FitCanvas() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(selector_.c_str(), &cssWidth, &cssHeight);
  ratio_ = static_cast<float>(emscripten_get_device_pixel_ratio());
  if (!(ratio_ > 0.0f)) ratio_ = 1.0f;
  const int width = std::max(1, static_cast<int>(std::lround(cssWidth * ratio_)));
  const int height = std::max(1, static_cast<int>(std::lround(cssHeight * ratio_)));
  if (width == width_ && height == height_) return false;
  width_ = width;
  height_ = height;
  emscripten_set_canvas_element_size(selector_.c_str(), width, height);
  return true;
}

void BrowserPage::OnUnload(std::function<void()> quit) { quit_ = std::move(quit); }

void BrowserPage::OnHidden(std::function<void(bool)> hidden) { hidden_ = std::move(hidden); }

void BrowserPage::OnFieldQuery(std::function<const void*(float, float)> fieldAt) { fieldAt_ = std::move(fieldAt); }

void BrowserPage::Pressed(bool touch, int64_t id, float x, float y) {
  if (press_) return;
  press_ = Press{touch, id, fieldAt_ ? fieldAt_(x, y) : nullptr};
}

void BrowserPage::Released(bool touch, int64_t id, float x, float y, bool cancelled) {
  if (!press_ || press_->touch != touch || (touch && press_->id != id)) return;
  const void* field = press_->field;
  press_.reset();
  if (cancelled || !field || fieldAt_(x, y) != field) return;
  // The game starts the edit in its next update (or goes on with it) and keeps wanting text.
  wantText_ = true;
  hop_text_focus(1);
}

void BrowserPage::WantText(bool on) {
  if (on == wantText_) return;
  wantText_ = on;
  hop_text_focus(on ? 1 : 0);
}

const std::vector<PageEvent>& BrowserPage::TakeEvents() {
  if (hop_text_pending() > 0) {
    char* typed = hop_text_take();
    std::string_view rest(typed);
    while (!rest.empty()) {
      const size_t control = std::min(rest.find_first_of("\b\r\x11"), rest.size());
      if (control > 0) {
        PageEvent e;
        e.kind = PageEvent::Kind::Text;
        e.text = std::string(rest.substr(0, control));
        Push(std::move(e));
      }
      if (control < rest.size()) {
        PageEvent e;
        e.kind = rest[control] == '\b'   ? PageEvent::Kind::Backspace
                 : rest[control] == '\r' ? PageEvent::Kind::Enter
                                         : PageEvent::Kind::Space;
        Push(e);
      }
      rest.remove_prefix(std::min(control + 1, rest.size()));
    }
    std::free(typed);
  }
  taken_.swap(events_);
  events_.clear();
  return taken_;
}

std::string BrowserPage::LanguageTag() {
  char* tag = hop_language();
  std::string text(tag);
  std::free(tag);
  return text;
}

void BrowserPage::ReportFirstFrame() { hop_first_frame(); }

void BrowserPage::ReportFailure(const std::string& text) { hop_failure(text.c_str()); }

}  // namespace platform
