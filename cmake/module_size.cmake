# SPDX-License-Identifier: MIT
# Writes the exact-arithmetic module's size into a header, so the program
# loads only a module of the size it was built with; the header changes
# only when the size does.
# Usage: cmake -DMODULE=path -DOUT=header -P module_size.cmake
file(SIZE "${MODULE}" size)
set(text "#define MONTHLY_PAYMENT_EXACT_MODULE_SIZE ${size}\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
