#pragma once
// The fonts, set up before the application object exists.
//
// Chinese text is drawn in its Simplified Chinese forms whatever the locale. Outside a Chinese
// locale fontconfig takes its language from the locale and falls back to the first face of the
// CJK collection, the Japanese one, whose forms of characters such as 骨, 直 and 角 are not the
// Chinese ones; the Latin letters come from another font beside it. The font configuration, the
// costliest step of the first text, is read on a thread of its own while the application object
// is made.
#include <thread>

namespace lancheng {

class FontSetup {
  public:
    // Makes Simplified Chinese the font language unless the user or the locale chose one, and
    // starts reading the font configuration. Call first thing in main, before any thread starts.
    FontSetup();
    ~FontSetup();
    FontSetup(const FontSetup&) = delete;
    FontSetup& operator=(const FontSetup&) = delete;

    // Waits for the font configuration. Call before the first widget measures a text.
    void wait();

  private:
    std::thread reader_;
};

}  // namespace lancheng
