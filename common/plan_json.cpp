/*
 * Reads and writes the values of a plan. Each Plan* reader finds its member with PlanMember and
 * checks its kind and range through CheckedInteger or ReadText. A value that does not fit throws a
 * PlanError whose message starts with the quoted key, so a caller can check a whole part before
 * installing any of it. TextValue and ReadText are a pair: text that dumps as UTF-8 is written as
 * a string, any other text as its list of bytes, and ReadText accepts both forms. PlanGrid turns
 * the per-game arrays that GridValue writes back into a Grid of checked team numbers.
 */
#include "plan_json.h"

#include <cmath>
#include <limits>

#include "text.h"

namespace common {

namespace {

// Every reader's message takes the shape "'key' what"; the caller adds the file's name.
[[noreturn]] void Wrong(const std::string& key, const std::string& what) {
    throw PlanError("'" + key + "' " + what);
}

int64_t CheckedInteger(const PlanValue& value, const std::string& key, int64_t minimum, int64_t maximum) {
    if (!value.is_number_integer()) Wrong(key, "is no whole number");
    int64_t number;
    // The JSON value keeps unsigned and signed integers apart. An unsigned value above the int64_t
    // maximum would wrap if read as int64_t, so it is refused before the conversion.
    if (value.is_number_unsigned()) {
        const uint64_t u = value.get<uint64_t>();
        if (u > uint64_t(std::numeric_limits<int64_t>::max())) Wrong(key, "is out of range");
        number = static_cast<int64_t>(u);
    } else {
        number = value.get<int64_t>();
    }
    // Example: with minimum 1 and maximum 8, a 9 in the plan gives "'key' is 9, outside 1 to 8".
    if (number < minimum || number > maximum)
        Wrong(key, "is " + std::to_string(number) + ", outside " + std::to_string(minimum) + " to " +
                       std::to_string(maximum));
    return number;
}

// A string, or the list of bytes TextValue writes for a text that is no UTF-8.
bool ReadText(const PlanValue& value, std::string& text) {
    if (value.is_string()) {
        text = value.get<std::string>();
        return true;
    }
    if (!value.is_array()) return false;
    // Every entry must be an unsigned integer from 0 to 255. A negative entry, a larger one or one
    // of another kind fails the whole text.
    text.clear();
    for (const PlanValue& byte : value) {
        if (!byte.is_number_unsigned() || byte.get<uint64_t>() > 255) return false;
        text += static_cast<char>(byte.get<uint64_t>());
    }
    return true;
}

}  // namespace

PlanValue TextValue(const std::string& text) {
    // Dumping throws type_error for text that is not valid UTF-8, and that exception is the test
    // for whether the text can stand as a JSON string.
    try {
        (void)PlanValue(text).dump();
        return text;
    } catch (const PlanValue::type_error&) {
        PlanValue bytes = PlanValue::array();
        // Each char goes through unsigned char, so bytes from 128 up come out as 128 to 255 rather
        // than negative, the range ReadText accepts.
        for (char c : text) bytes.push_back(static_cast<unsigned char>(c));
        return bytes;
    }
}

PlanValue TextsValue(const std::vector<std::string>& texts) {
    PlanValue values = PlanValue::array();
    for (const std::string& text : texts) values.push_back(TextValue(text));
    return values;
}

const PlanValue& PlanMember(const PlanValue& object, const std::string& key) {
    // Checked first, so a list or number where an object belongs is reported as the wrong kind of
    // part rather than as a missing key.
    if (!object.is_object()) throw PlanError("a part of the plan is no object where '" + key + "' belongs");
    const auto it = object.find(key);
    if (it == object.end()) Wrong(key, "is missing");
    return *it;
}

int64_t PlanInteger(const PlanValue& object, const std::string& key, int64_t minimum, int64_t maximum) {
    return CheckedInteger(PlanMember(object, key), key, minimum, maximum);
}

bool PlanBool(const PlanValue& object, const std::string& key) {
    const PlanValue& value = PlanMember(object, key);
    if (!value.is_boolean()) Wrong(key, "is neither true nor false");
    return value.get<bool>();
}

std::string PlanString(const PlanValue& object, const std::string& key) {
    std::string text;
    if (!ReadText(PlanMember(object, key), text)) Wrong(key, "is no text");
    return text;
}

std::vector<std::string> PlanStrings(const PlanValue& object, const std::string& key) {
    const PlanValue& value = PlanMember(object, key);
    if (!value.is_array()) Wrong(key, "is no list of texts");
    std::vector<std::string> texts;
    texts.reserve(value.size());
    for (const PlanValue& item : value) {
        // emplace_back adds the slot that ReadText fills, so the texts keep the order of the list.
        if (!ReadText(item, texts.emplace_back())) Wrong(key, "holds an entry that is no text");
    }
    return texts;
}

std::vector<int64_t> PlanIntegers(const PlanValue& object, const std::string& key, int64_t minimum, int64_t maximum) {
    const PlanValue& value = PlanMember(object, key);
    if (!value.is_array()) Wrong(key, "is no list of numbers");
    std::vector<int64_t> numbers;
    numbers.reserve(value.size());
    for (const PlanValue& item : value) numbers.push_back(CheckedInteger(item, key, minimum, maximum));
    return numbers;
}

std::vector<double> PlanNumbers(const PlanValue& object, const std::string& key) {
    const PlanValue& value = PlanMember(object, key);
    if (!value.is_array()) Wrong(key, "is no list of numbers");
    std::vector<double> numbers;
    numbers.reserve(value.size());
    for (const PlanValue& item : value) {
        // Integers count as numbers too and are read as double; values that are not finite are
        // refused.
        if (!item.is_number() || !std::isfinite(item.get<double>())) Wrong(key, "holds an entry that is no number");
        numbers.push_back(item.get<double>());
    }
    return numbers;
}

PlanValue GridValue(const Grid& grid) {
    PlanValue games = PlanValue::array();
    for (int32_t g = 0; g < grid.Games(); ++g) {
        const int32_t* row = grid.Row(g);
        // Each game copies Slots() cells from its row, so every game array written has the same
        // length.
        games.push_back(std::vector<int32_t>(row, row + grid.Slots()));
    }
    return games;
}

Grid PlanGrid(const PlanValue& object, const std::string& key, int32_t slots, int64_t lowest, int64_t highest) {
    const PlanValue& games = PlanMember(object, key);
    if (!games.is_array()) Wrong(key, "is no list of games");
    // The game count must fit the int32_t that Grid::Resize takes.
    if (games.size() > uint64_t(std::numeric_limits<int32_t>::max())) Wrong(key, "has too many games");
    int64_t width = slots;
    // With slots -1, the first game sets the width that every other game must match. Example:
    // [[1,2,3],[4,5,6]] gives width 3. A first entry that is not a list gives width 0 and is
    // refused below as games without teams.
    if (width < 0) width = games.empty() ? 0 : static_cast<int64_t>(games.front().is_array() ? games.front().size() : 0);
    if (width > std::numeric_limits<int32_t>::max()) Wrong(key, "has games too large");
    Grid grid;
    // An empty list yields a grid of 0 by 0; games that are present with width 0 are refused.
    if (!games.empty() && width == 0) Wrong(key, "has games without teams");
    grid.Resize(static_cast<int32_t>(games.size()), games.empty() ? 0 : static_cast<int32_t>(width));
    for (std::size_t g = 0; g < games.size(); ++g) {
        const PlanValue& game = games[g];
        const std::string where = "game " + std::to_string(g + 1);
        if (!game.is_array()) Wrong(key, where + " is no list of teams");
        if (static_cast<int64_t>(game.size()) != width)
            Wrong(key, where + " holds " + std::to_string(game.size()) + " teams, not " + std::to_string(width));
        for (std::size_t s = 0; s < game.size(); ++s) {
            const PlanValue& cell = game[s];
            if (!cell.is_number_integer()) Wrong(key, where + " holds an entry that is no team number");
            // An unsigned value above highest is mapped to highest + 1, so a huge number that
            // would wrap in get<int64_t> still fails the range check. The message shows the cell
            // as written, not the mapped value.
            const int64_t team = cell.is_number_unsigned() && cell.get<uint64_t>() > uint64_t(highest)
                                     ? highest + 1
                                     : cell.get<int64_t>();
            if (team < lowest || team > highest)
                Wrong(key, where + " holds team " + EscapedText(cell.dump()) + ", outside " + std::to_string(lowest) +
                               " to " + std::to_string(highest));
            grid(static_cast<int64_t>(g), static_cast<int64_t>(s)) = static_cast<int32_t>(team);
        }
    }
    return grid;
}

}  // namespace common

#include "controls.h"
#include "errors.h"
#include "memory.h"

namespace common {

// Keeps the last line only when it starts with 'x'. An empty memo, or a last line that is empty or
// starts otherwise, keeps nothing.
std::vector<std::string> StarterLineToKeep(const Memo& output) {
    if (output.Count() == 0) return {};
    const std::string_view last = output.Line(output.Count() - 1);
    if (last.empty() || last[0] != 'x') return {};
    return {std::string(last)};
}

// The RuntimeError from Check becomes a PlanError, so the plan reader reports it with the file's
// name like any other value that does not fit.
void CheckPlanTables(const MemoryEstimate& need) {
    try {
        need.Check();
    } catch (const RuntimeError&) {
        throw PlanError("its tables need more memory than this machine has");
    }
}

}  // namespace common
