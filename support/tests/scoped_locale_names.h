#pragma once

// The deliverable's locale names filled from the locale installed now, for
// the lifetime of the object; then they hold what they held before, so a
// test that runs later in the same process reads the names it expects.

#include "support/locale_names.h"

class ScopedLocaleNames {
public:
    ScopedLocaleNames() : previous_(g_localeNames) { g_localeNames.Load(nullptr); }
    ~ScopedLocaleNames() { g_localeNames = previous_; }
    ScopedLocaleNames(const ScopedLocaleNames&) = delete;
    ScopedLocaleNames& operator=(const ScopedLocaleNames&) = delete;

private:
    CLocaleNames previous_;
};
