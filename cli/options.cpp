/*
 * Parses planner-cli's options through one table of rules, each pairing an option's name with the
 * values it takes and a function that writes an accepted value into Options. ApplyOption splits a
 * word at its first '=', finds the rule by name and throws UsageError for a missing, unwanted or
 * refused value, or for a name no rule has. ParseOptions applies the rules to consecutive words
 * that start with '-'. IsHelp tries one word against a scratch Options. RefuseOptionsAmongArgs
 * reuses ApplyOption, so an unknown option among the ARGs gets the same message it would get
 * before PLANNER.
 */
#include "options.h"

#include <string_view>

#include "command_line.h"
#include "common/text.h"

namespace cli {

namespace {

struct ScoringName {
    std::string_view name;
    common::ScoringMode mode;
};
constexpr ScoringName kScoringNames[] = {
    {"fast", common::ScoringMode::kFast},
    {"full", common::ScoringMode::kFull},
    {"check", common::ScoringMode::kCheck},
};

// Compares against each name in kScoringNames; on no match, `options` is left as it was.
bool SetScoring(Options& options, std::string_view value) {
    for (const ScoringName& scoring : kScoringNames)
        if (value == scoring.name) {
            options.scoring = scoring.mode;
            return true;
        }
    return false;
}

// `options` changes only when StrategyByOption knows the value.
bool SetStrategy(Options& options, std::string_view value) {
    const auto strategy = common::StrategyByOption(value);
    if (strategy) options.search.strategy = *strategy;
    return strategy.has_value();
}

// A whole number from `low` to `high`, written in plain decimal digits.
bool ReadCount(std::string_view value, int64_t low, int64_t high, int64_t& count) {
    // With at most 18 digits, n stays below 10^18, so n * 10 + digit cannot overflow int64_t. A
    // sign, space or empty value is refused, and "007" reads as 7.
    if (value.empty() || value.size() > 18) return false;
    int64_t n = 0;
    for (const char c : value) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    // `count` is written only on success, so a refused value leaves the option's previous setting
    // in place.
    if (n < low || n > high) return false;
    count = n;
    return true;
}

bool SetThreads(Options& options, std::string_view value) {
    int64_t threads = 0;
    if (!ReadCount(value, 1, common::kMaxSearchThreads, threads)) return false;
    options.search.threads = static_cast<int32_t>(threads);
    return true;
}

bool SetLateLength(Options& options, std::string_view value) {
    // Writes straight into search.lateLength, and only when the value is accepted.
    return ReadCount(value, 1, 100000000, options.search.lateLength);
}

struct OptionRule {
    std::string_view name;
    const char* values;  // what --name=VALUE takes, for the usage message; null for a bare --name
    bool (*apply)(Options&, std::string_view value);  // false for a value it does not take
};

// Each name is matched whole. The bare options' lambdas return the assigned `true`, so apply never
// refuses them.
constexpr OptionRule kOptionRules[] = {
    {"--scoring", "fast, full or check", SetScoring},
    {"--search", "improve, late or anneal", SetStrategy},
    {"--threads", "a number of threads from 1 to 256", SetThreads},
    {"--late-length", "a number of trials from 1 to 100000000", SetLateLength},
    {"--help", nullptr, [](Options& options, std::string_view) { return options.help = true; }},
    {"-h", nullptr, [](Options& options, std::string_view) { return options.help = true; }},
    {"--version", nullptr, [](Options& options, std::string_view) { return options.version = true; }},
};

void ApplyOption(const std::string& arg, Options& options) {
    // Splits at the first '=', so "--scoring=a=b" has the value "a=b", which SetScoring refuses.
    const auto equals = arg.find('=');
    const std::string_view name = std::string_view(arg).substr(0, equals);
    const bool hasValue = equals != std::string::npos;
    const std::string_view value = hasValue ? std::string_view(arg).substr(equals + 1) : std::string_view();
    for (const OptionRule& rule : kOptionRules) {
        if (name != rule.name) continue;
        const std::string shown(rule.name);
        // For example "--help=1".
        if (!rule.values && hasValue) throw UsageError(shown + " takes no value: " + common::QuotedItem(arg));
        // For example a bare "--threads".
        if (rule.values && !hasValue) throw UsageError(shown + " takes " + rule.values);
        // For example "--threads=0" gives "--threads takes a number of threads from 1 to 256, not"
        // followed by the quoted "0".
        if (!rule.apply(options, value))
            throw UsageError(shown + " takes " + rule.values + ", not " + common::QuotedItem(value));
        return;
    }
    // Also reached for a different spelling, such as "--Scoring" or "-v".
    throw UsageError("unknown option " + common::QuotedItem(arg));
}

}  // namespace

// A lone "-" and a negative number such as "-5" also count as options.
bool LooksLikeOption(const std::string& arg) { return arg.starts_with("-"); }

// Any error counts as not help, so "--help=x" and unknown words give false rather than throwing.
bool IsHelp(const std::string& arg) {
    Options options;
    try {
        ApplyOption(arg, options);
    } catch (const UsageError&) {
        return false;
    }
    return options.help;
}

std::size_t ParseOptions(const std::vector<std::string>& args, std::size_t next, Options& options) {
    // Stops at the first word without a leading '-', which is PLANNER or the first ARG.
    for (; next < args.size() && LooksLikeOption(args[next]); ++next) ApplyOption(args[next], options);
    return next;
}

void RefuseOptionsAmongArgs(const std::vector<std::string>& args) {
    for (const std::string& arg : args) {
        if (!LooksLikeOption(arg) || IsHelp(arg)) continue;
        Options ignored;
        // An unknown option, or a known one with a refused value, throws its own error here; only
        // a fully valid option reaches the out-of-place error below.
        ApplyOption(arg, ignored);
        throw UsageError("an option stands before or right after PLANNER, not among its ARGs: " +
                         common::QuotedItem(arg));
    }
}

}  // namespace cli
