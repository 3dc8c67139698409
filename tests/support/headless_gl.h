#pragma once

#include <dlfcn.h>

#include <filesystem>

// The GL driver keeps some of what it allocates until the process ends. Once SDL has unloaded it, the leak
// check finds that memory unreachable and reports it as ours; pinned, it stays reachable.
inline bool keepGlDriverLoaded() {
  static const bool pinned = [] {
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    if (!egl) return false;
    Dl_info info{};
    void* symbol = dlsym(egl, "__egl_Main");
    if (symbol && dladdr(symbol, &info) && info.dli_fname) {
      const auto driver = std::filesystem::path(info.dli_fname).parent_path() / "dri" / "swrast_dri.so";
      dlopen(driver.c_str(), RTLD_NOW | RTLD_NODELETE);
    }
    return true;
  }();
  return pinned;
}

// Pinned before any test opens a window.
inline const bool kGlDriverPinned = keepGlDriverLoaded();
