// planner-cli's options: the words starting with "--" that may stand before PLANNER and right
// after it. Each option is one entry of a table in options.cpp, so a new option is one more row.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/planner_form.h"

namespace cli {

struct Options {
    common::ScoringMode scoring = common::ScoringMode::kFast;
    common::SearchOptions search;  // --search, --threads, --late-length
    bool help = false;     // --help, -h
    bool version = false;  // --version
};

// True for a word that is meant as an option (it starts with "-"), known or not.
bool LooksLikeOption(const std::string& arg);

// Reads the options from args[next] on, as long as the words are options, into `options`,
// and returns the index of the first word that is none. An unknown option, or a value an
// option does not take, is a UsageError.
std::size_t ParseOptions(const std::vector<std::string>& args, std::size_t next, Options& options);

// True for --help and -h, which also stand among the ARGs.
bool IsHelp(const std::string& arg);

// A UsageError for the first option among the ARGs after those right after PLANNER (--help
// aside): an unknown one as ParseOptions would refuse it, a known one as out of place.
void RefuseOptionsAmongArgs(const std::vector<std::string>& args);

}  // namespace cli
