// The host a planner's logic runs against inside a Qt window: busy cursor, a time-sliced
// message pump, message boxes, the clipboard, the clock and the locale.
#pragma once

#include <chrono>
#include <ctime>
#include <functional>
#include <string>

#include <QLocale>
#include <QString>

#include "common/clock_pacer.h"
#include "common/host.h"

class QWidget;

namespace gui {

class QtHost : public common::Host {
public:
    QtHost() = default;
    ~QtHost() override;

    void SetBusyCursor(bool busy) override;
    void ProcessMessages() override;
    void ShowMessage(const std::string& message) override;
    std::string ClipboardText() override;
    std::string DateTimeText() override;
    char DecimalSeparator() const override;

    // The application title, shown on message boxes.
    const QString& Title() const { return title_; }
    void SetTitle(QString title) { title_ = std::move(title); }
    // The window message boxes are centred on.
    void SetMessageParent(QWidget* parent) { messageParent_ = parent; }
    // Called after each pump, so a status bar can follow a running search.
    void SetPumpListener(std::function<void()> listener) { pumpListener_ = std::move(listener); }
    // Replaces the modal message box, for tests and scripted runs.
    void SetMessageSink(std::function<void(const std::string&)> sink) { messageSink_ = std::move(sink); }

    // How often the pump lets events run: often enough for Stop and typing to feel
    // immediate, rarely enough that the search spends its time on trials.
    static constexpr std::chrono::milliseconds kPumpInterval{15};

private:
    // The system locale and its formats, read at the first timestamp and kept.
    void LoadLocale() const;

    QString title_;
    QWidget* messageParent_ = nullptr;
    std::function<void()> pumpListener_;
    std::function<void(const std::string&)> messageSink_;
    int busyDepth_ = 0;
    // The clock is read every few milliseconds of trials, not at every trial.
    common::ClockPacer pacer_{kPumpInterval / 4};
    std::chrono::steady_clock::time_point lastPump_{};
    mutable bool localeLoaded_ = false;
    mutable QLocale locale_;
    mutable QString dateFormat_;
    mutable QString timeFormat_;
    mutable char decimalSeparator_ = '.';
    // The last timestamp and the second it shows.
    mutable bool stampCacheable_ = false;
    std::time_t stampSecond_ = 0;
    std::string stampText_;
};

}  // namespace gui
