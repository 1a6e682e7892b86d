// The output memos' memory limit as the user chose it. It is the user's, not a planner's: one
// settings entry serves every planner, and every memo starts with the limit last chosen.
#pragma once

#include <cstdint>

#include <QString>

#include "common/report_log.h"

namespace gui {

inline constexpr int64_t kDefaultOutputLimitBytes = common::ReportLog::kDefaultLimitBytes;
inline constexpr int kMinimumOutputLimitMB = 1;
inline constexpr int kMaximumOutputLimitMB = 65536;

// The limit last chosen, in bytes; the default when none was, or the setting is out of range.
int64_t SavedOutputLimitBytes();
// Keeps a limit chosen in megabytes for the memos to come; returns it in bytes, brought into
// range.
int64_t SaveOutputLimitMB(int megabytes);
// A size as the user reads it: whole megabytes, tenths of one, or kilobytes rounded up.
QString SizeText(int64_t bytes);

}  // namespace gui
