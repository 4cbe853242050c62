#pragma once

namespace backend {

// The save, analytics and ad revenue files sit in an in-memory folder that the page fills
// from the browser's database before the game starts (see page.js). What the game writes
// reaches the database only when pushed: this makes every frame that wrote such a file push
// the folder once it ends, so a reload, a closed tab or a killed browser keeps it.
class BrowserStorage {
public:
    static void SyncAfterWrites();
};

}  // namespace backend
