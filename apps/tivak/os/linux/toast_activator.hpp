#pragma once

// The click on one of our desktop notifications. The notification service hands back the
// arguments the notification was sent with; they come from outside the process, so they
// are taken as untrusted text.

#include <functional>
#include <string>

namespace tivak::app {

// A shell event: the user clicked a notification that carried these arguments.
struct ToastActivated {
  std::string arguments;
  friend bool operator==(const ToastActivated&, const ToastActivated&) = default;
};

// Posts to the shell event queue; never blocks, and does nothing once its reader is gone.
using ToastActivationSink = std::function<void(ToastActivated)>;

// The arguments as text: null, or bytes that are not well-formed UTF-8, give the empty text.
std::string activation_arguments(const char* arguments);

// Turns a click into a shell event and posts it. Safe to call from any thread: it keeps no
// state, and the sink is the queue's own thread-safe poster.
void activate_toast(const char* arguments, const ToastActivationSink& post);

}  // namespace tivak::app
