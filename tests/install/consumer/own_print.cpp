// SPDX-License-Identifier: MIT
// A consumer's own function that happens to share a name with the library's:
// both must link into one program.
#include <cstdio>

void printString(const char* text)
{
    std::printf("[%s]", text);
}

void printOwnLabel()
{
    printString("consumer");
}
