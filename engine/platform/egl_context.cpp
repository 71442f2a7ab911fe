/*
 * Makes an OpenGL ES 3 context directly through EGL, without a window. The steps depend on each
 * other: find a display, initialise it, choose a configuration, create the context, add a small
 * surface if the display cannot do without one, then make the context current. Each handle is
 * stored in the context object as soon as it exists, so a return at any step lets the destructor
 * undo just what was done.
 */
#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>
#include <cstring>

#include "engine/platform/detail/gl_context.h"

namespace engine {
namespace {

class EglContext final : public GlContext {
 public:
  // Also runs on half-built objects, so each handle is compared with its "none" value. The context
  // is released from the thread first, because EGL puts off destroying one that is still current.
  ~EglContext() override {
    if (display_ == EGL_NO_DISPLAY) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    eglTerminate(display_);
  }
  const std::string& Name() const override { return name_; }

  EGLDisplay display_ = EGL_NO_DISPLAY;
  EGLContext context_ = EGL_NO_CONTEXT;
  EGLSurface surface_ = EGL_NO_SURFACE;
  std::string name_ = "EGL";
};

// Finds a whole name in a space-separated list. A plain strstr would also accept a name that is
// only the beginning of a longer one, so both neighbours of the match are checked. A null list,
// which EGL returns when the query fails, counts as having no extensions.
bool HasExtension(const char* list, const char* name) {
  if (!list) return false;
  const size_t n = std::strlen(name);
  for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
    if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
  return false;
}

// Reading the error also resets it, so call this right after the failing call, before any other
// EGL call. A code of 0x3005 gives "EGL creating a pbuffer failed (0x3005)".
std::string EglError(const char* what) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04X", static_cast<unsigned>(eglGetError()));
  return std::string("EGL ") + what + " failed (" + code + ")";
}

}  // namespace

Result<std::unique_ptr<GlContext>> CreateEglContext() {
  using R = Result<std::unique_ptr<GlContext>>;
  auto egl = std::make_unique<EglContext>();
  // Mesa's surfaceless platform needs no display server at all; the default display may need one.
  const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
    // An extension function is not certain to be exported by the library, so it is looked up at
    // run time and may be null.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
      egl->display_ = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
      egl->name_ = "EGL surfaceless";
    }
  }
  // Also reached when the surfaceless attempt gave no display; the name set there is then
  // replaced.
  if (egl->display_ == EGL_NO_DISPLAY) {
    egl->display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    egl->name_ = "EGL pbuffer";
  }
  if (egl->display_ == EGL_NO_DISPLAY) return R::Fail("EGL: no display");
  EGLint major = 0, minor = 0;
  if (!eglInitialize(egl->display_, &major, &minor)) {
    // Keeps the destructor from using a display that was never initialised. It is not an EGL call,
    // so the error code is still there for the message.
    egl->display_ = EGL_NO_DISPLAY;
    return R::Fail(EglError("initialisation"));
  }
  if (!eglBindAPI(EGL_OPENGL_ES_API)) return R::Fail(EglError("binding OpenGL ES"));
  // Display extensions can be queried only after eglInitialize.
  const bool surfaceless = HasExtension(eglQueryString(egl->display_, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
  // A surface type of 0 demands no kind of surface, so configurations without pbuffer support
  // match too.
  const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE,
                                     EGL_OPENGL_ES3_BIT,
                                     EGL_SURFACE_TYPE,
                                     surfaceless ? 0 : EGL_PBUFFER_BIT,
                                     EGL_RED_SIZE,
                                     8,
                                     EGL_GREEN_SIZE,
                                     8,
                                     EGL_BLUE_SIZE,
                                     8,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint count = 0;
  // Finding no match is not an error to EGL: the call succeeds with a count of 0, so both are
  // tested.
  if (!eglChooseConfig(egl->display_, configAttributes, &config, 1, &count) || count == 0)
    return R::Fail("EGL: no configuration for OpenGL ES 3");
  const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
  egl->context_ = eglCreateContext(egl->display_, config, EGL_NO_CONTEXT, contextAttributes);
  if (egl->context_ == EGL_NO_CONTEXT) return R::Fail(EglError("creating a GLES 3 context"));
  if (!surfaceless) {
    // Frames go into the renderer's own framebuffer; a tiny pbuffer only makes the context current.
    const EGLint pbufferAttributes[] = {EGL_WIDTH, 16, EGL_HEIGHT, 16, EGL_NONE};
    egl->surface_ = eglCreatePbufferSurface(egl->display_, config, pbufferAttributes);
    if (egl->surface_ == EGL_NO_SURFACE) return R::Fail(EglError("creating a pbuffer"));
  }
  // In the surfaceless case surface_ is still EGL_NO_SURFACE, which the extension allows together
  // with a real context.
  if (!eglMakeCurrent(egl->display_, egl->surface_, egl->surface_, egl->context_))
    return R::Fail(EglError("making the context current"));
  return R::Ok(std::move(egl));
}

}  // namespace engine
