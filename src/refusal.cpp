// SPDX-License-Identifier: MIT
#include "refusal.h"

#include <cstdarg>
#include <cstdio>

// printf-style on purpose, with the format checked by the attribute; the
// analyzer misreads va_start on this platform's array-typed va_list.
// NOLINTBEGIN(cert-dcl50-cpp,clang-analyzer-valist.Uninitialized)
Refusal refusal(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    std::string reason(length > 0 ? static_cast<std::size_t>(length) : 0, '\0');
    std::vsnprintf(reason.data(), reason.size() + 1, format, again);
    va_end(again);
    return Refusal{reason, {}};
}
// NOLINTEND(cert-dcl50-cpp,clang-analyzer-valist.Uninitialized)
