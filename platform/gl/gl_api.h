// The one place that includes OpenGL: desktop GL 3.3 core through the system's prototypes, or
// OpenGL ES 3.0 (WebGL 2) in the browser build. Code above it uses the common subset only.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#define GL_GLEXT_PROTOTYPES 1
#include <GL/glcorearb.h>
#endif
