/*
 * Tells at compile time whether the build defines VERBOLUNE_DEBUGGER.
 */
#pragma once

class Capabilities {
public:
#ifdef VERBOLUNE_DEBUGGER
    static constexpr bool isDebugger = true;
#else
    static constexpr bool isDebugger = false;
#endif
};
