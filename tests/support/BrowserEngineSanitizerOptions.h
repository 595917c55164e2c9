#pragma once

// For a test program that runs the browser engine under AddressSanitizer: the engine, built
// without the sanitizer, frees some of its own objects through a base class of another size,
// which the sanitizer would take for our fault. That one check is off; every other stays on.
// Include this from exactly one source file of the program.

#if defined(__SANITIZE_ADDRESS__)
#define PARVEL_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PARVEL_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef PARVEL_ADDRESS_SANITIZER
extern "C" const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif
