/*
 * Turns a failed handler's exception into the message the host shows.
 */
#include "host.h"

#include <new>

#include "errors.h"

namespace common {

std::string CurrentErrorMessage() {
    try {
        // Rethrows the exception in flight, so it must be called from inside a catch block; any
        // other exception type passes out of it.
        throw;
    } catch (const RuntimeError& e) {
        return e.what();
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    } catch (const std::length_error&) {
        return kOutOfMemory;
    }
}

void Dispatch(Host& host, const std::function<void()>& handler) {
    std::string message;
    try {
        handler();
        return;
    } catch (const RuntimeError&) {
        message = CurrentErrorMessage();
    } catch (const std::bad_alloc&) {
        message = CurrentErrorMessage();
    } catch (const std::length_error&) {
        message = CurrentErrorMessage();
    }
    // The message box opens only after the catch block has ended; exceptions of other types leave
    // Dispatch unshown.
    host.ShowMessage(message);
}

}  // namespace common
