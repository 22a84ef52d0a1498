// SPDX-License-Identifier: MIT
// A command line for the tests of what reads one: its words as argv, which
// the options parsed from it point into, so it must outlive them.
#ifndef MONTHLY_PAYMENT_TESTS_COMMAND_LINE_H
#define MONTHLY_PAYMENT_TESTS_COMMAND_LINE_H

#include "options.h"

#include <string>
#include <vector>

class CommandLine {
public:
    // The arguments after the program's name.
    explicit CommandLine(const std::vector<std::string>& arguments) : words_{"monthly_payment"}
    {
        words_.insert(words_.end(), arguments.begin(), arguments.end());
        for (std::string& word : words_) {
            argv_.push_back(word.data());
        }
        argv_.push_back(nullptr);
    }

    Refused parse(Action& action, Options& options)
    {
        return parseOptions(static_cast<int>(words_.size()), argv_.data(), action, options);
    }

private:
    std::vector<std::string> words_;
    std::vector<char*> argv_;
};

#endif
