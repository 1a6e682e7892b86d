// The pieces of a plan file that every planner's own part is written with: the JSON value, and
// readers that check each value completely (kind, range, shape) and say what is wrong, so a
// planner can check its whole part before it changes anything.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "grid.h"

namespace common {

// Keys stay in the order they were written, so a plan reads top to bottom like the window.
using PlanValue = nlohmann::ordered_json;

// The problem with one value of a plan ("'grid' row 3 holds 5 teams, not 3"); the plan file's
// reader adds the file's name.
class PlanError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A text as JSON: a string when it is UTF-8, else the list of its bytes, so that any text a
// field or memo holds (a chart pasted in another encoding) comes back exactly.
PlanValue TextValue(const std::string& text);
PlanValue TextsValue(const std::vector<std::string>& texts);

// The member `key` of an object, or a PlanError naming it when it is missing.
const PlanValue& PlanMember(const PlanValue& object, const std::string& key);
int64_t PlanInteger(const PlanValue& object, const std::string& key, int64_t minimum, int64_t maximum);
bool PlanBool(const PlanValue& object, const std::string& key);
// A text in either form TextValue writes.
std::string PlanString(const PlanValue& object, const std::string& key);
std::vector<std::string> PlanStrings(const PlanValue& object, const std::string& key);
std::vector<int64_t> PlanIntegers(const PlanValue& object, const std::string& key, int64_t minimum, int64_t maximum);
// Finite numbers, exactly as written (a double written by PlanValue reads back to the same bits).
std::vector<double> PlanNumbers(const PlanValue& object, const std::string& key);

// A grid as one array of team numbers per game.
PlanValue GridValue(const Grid& grid);
// Every game with `slots` cells (any number of slots when slots is -1), each cell a team
// number from `lowest` to `highest`.
Grid PlanGrid(const PlanValue& object, const std::string& key, int32_t slots, int64_t lowest, int64_t highest);

}  // namespace common

namespace common {

class Memo;
class MemoryEstimate;

// A planner whose Setup reads a starter line typed as the output memo's last line keeps that
// line, and no other, in a plan.
std::vector<std::string> StarterLineToKeep(const Memo& output);

// Refuses, as a PlanError, tables of a plan that the machine cannot hold.
void CheckPlanTables(const MemoryEstimate& need);

}  // namespace common
