// What a planner's logic needs from whatever runs it (a Qt window, planner-cli, a test): the
// busy cursor, the message pump of a search, message boxes, the clipboard and the clock.
#pragma once

#include <functional>
#include <string>

namespace common {

class Host {
public:
    virtual ~Host() = default;

    // The busy cursor (an arrow with an hourglass) while a search or a long handler runs.
    virtual void SetBusyCursor(bool busy) = 0;
    // Called once per search trial: lets pending user input run (Stop, Setup, fields). Other
    // handlers run nested in here, between two trials, never beside one.
    virtual void ProcessMessages() = 0;
    // A modal message box.
    virtual void ShowMessage(const std::string& message) = 0;
    virtual std::string ClipboardText() = 0;
    // The current date and time in the system's short-date and long-time formats.
    virtual std::string DateTimeText() = 0;
    // The user's decimal separator.
    virtual char DecimalSeparator() const = 0;
};

// Runs a handler as the application's event dispatch does: a run-time error (or memory the
// machine cannot give) ends the handler and its message is shown; the program goes on.
void Dispatch(Host& host, const std::function<void()>& handler);

// The message a failed handler shows, for the exception in flight.
std::string CurrentErrorMessage();

}  // namespace common
