#pragma once

namespace backend {

// The browser's own idea of being online (navigator.onLine) as the device's reachability: a
// page sees no network interfaces.
class BrowserNetwork {
public:
    static void Install();
};

}  // namespace backend
