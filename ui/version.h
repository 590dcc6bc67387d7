#pragma once
// The program's version ("2.32"), as the build gives it from the project's one place.
#ifndef MEMOTRAY_VERSION
#error "the build defines MEMOTRAY_VERSION"
#endif
inline constexpr const char* kVersion = MEMOTRAY_VERSION;
