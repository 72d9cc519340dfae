#pragma once
// Whether this is a debug build. The compiled value comes from NDEBUG; tests may override it to
// exercise the behaviour of the other kind of build.
namespace Platform {

class BuildInfo {
public:
    static constexpr bool kCompiledDebug =
#ifdef NDEBUG
        false;
#else
        true;
#endif

    static bool IsDebug();
    // Tests: act as a debug (or release) build until ResetDebug.
    static void SetDebug(bool debug);
    static void ResetDebug();
};

}  // namespace Platform
