// Whether the program is built with AddressSanitizer, under GCC or clang alike. Memory that
// hands out blocks of its own hides their bounds and their frees from the checker, so such code
// steps aside (or marks its blocks for the checker) when this is set.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define VX_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VX_ADDRESS_SANITIZER 1
#endif
#endif
#ifndef VX_ADDRESS_SANITIZER
#define VX_ADDRESS_SANITIZER 0
#endif

inline constexpr bool kAddressSanitizer = VX_ADDRESS_SANITIZER != 0;
