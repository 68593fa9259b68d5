#pragma once
// A shared library loaded on first use, so that a program pays for a library (and the ones
// behind it) only when a feature needs it. The library stays loaded until the process ends.
#include <dlfcn.h>

namespace lancheng {

class SharedLibrary {
  public:
    explicit SharedLibrary(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}

    bool loaded() const { return handle_ != nullptr; }

    // Points f at the library's function called name; false when the library or the function is
    // missing.
    template <typename F>
    bool bind(const char* name, F& f) const {
        f = handle_ == nullptr ? nullptr : reinterpret_cast<F>(dlsym(handle_, name));
        return f != nullptr;
    }

  private:
    void* handle_;
};

}  // namespace lancheng
