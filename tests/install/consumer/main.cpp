// SPDX-License-Identifier: MIT
#include <Console_IO_Utility.h>

#include <cstdio>

void printOwnLabel();  // in own_print.cpp, through the consumer's own printString

int main()
{
    printOwnLabel();
    std::fflush(stdout);
    printStringJustified("loan", 10, "RIGHT");
    printCharacter('|');
    printDoubleJustified(71.08, 2, 9, "CENTER");
    printCharacter('|');
    printEndline();
    return 0;
}
