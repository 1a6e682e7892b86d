/*
 * Keeps the output limit in a per-user settings file that every planner shares, stored in
 * megabytes and handed out in bytes; SizeText turns a byte count into the text the user reads.
 */
#include "output_limit.h"

#include <algorithm>

#include <QSettings>

namespace gui {

namespace {

constexpr int64_t kMegabyte = int64_t{1024} * 1024;
const char* const kLimitKey = "OutputMemo/LimitMB";
// One settings file for every planner.
const char* const kSettingsName = "Planners";

QSettings Settings() {
    return QSettings(QSettings::UserScope, QLatin1String(kSettingsName), QLatin1String(kSettingsName));
}

}  // namespace

int64_t SavedOutputLimitBytes() {
    bool ok = false;
    const int megabytes = Settings().value(QLatin1String(kLimitKey)).toInt(&ok);
    // A missing, non-numeric or out-of-range entry yields the default rather than an error.
    if (!ok || megabytes < kMinimumOutputLimitMB || megabytes > kMaximumOutputLimitMB)
        return kDefaultOutputLimitBytes;
    return megabytes * kMegabyte;
}

int64_t SaveOutputLimitMB(int megabytes) {
    megabytes = std::clamp(megabytes, kMinimumOutputLimitMB, kMaximumOutputLimitMB);
    Settings().setValue(QLatin1String(kLimitKey), megabytes);
    return megabytes * kMegabyte;
}

QString SizeText(int64_t bytes) {
    // 1572864 bytes is not a whole number of megabytes but is at least one, so it reads 1.5 MB;
    // 1500 bytes reads 2 KB.
    if (bytes % kMegabyte == 0) return QStringLiteral("%1 MB").arg(bytes / kMegabyte);
    if (bytes >= kMegabyte) return QStringLiteral("%1 MB").arg(static_cast<double>(bytes) / kMegabyte, 0, 'f', 1);
    return QStringLiteral("%1 KB").arg((bytes + 1023) / 1024);
}

}  // namespace gui
