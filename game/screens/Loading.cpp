/*
 * Two routines started together carry the screen: the picture routine sets the pace and ends by
 * loading the game, while the text routine loops with no exit of its own. Neither looks at the
 * outcome of the ad or the connectivity check.
 */
#include "game/screens/Loading.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Device.h"
#include "engine/ui/Text.h"
#include "game/core/Prefs.h"
#include "game/services/AnalyticsEvents.h"
#include "sdk/ads/AppOpenAd.h"
#include "sdk/core/SdkServices.h"

using namespace engine;

void Loading::Start() {
    sdk::SdkServices::Current().AppOpen().ShowAdIfAvailable();
    StartRoutine(IELoadScene());
    StartRoutine(IELoadingText());
    CheckInternet();
}

Routine Loading::IELoadScene() {
    // An entry whose object is gone still costs its half second: four entries and the final second
    // make 3 s.
    for (const Ref<GameObject>& image : loadingImage) {
        co_await WaitForSeconds{0.5f};
        if (GameObject* picture = image.Get()) {
            picture->SetActive(true);
        }
    }
    co_await WaitForSeconds{1.f};
    SceneManager::Get().LoadScene("Game");
}

Routine Loading::IELoadingText() {
    while (true) {
        currentString = loadingString + std::string(static_cast<std::size_t>(currentDot), '.');
        if (Text* text = loadingText.Get()) {
            text->text = currentString;
        }
        co_await WaitForSeconds{0.3f};
        // Runs 1, 2, 3, 1, so the text never stands without a dot.
        currentDot = currentDot >= 3 ? 1 : currentDot + 1;
    }
}

void Loading::CheckInternet() {
    const bool reachable = Device::InternetReachability() != NetworkReachability::NotReachable;
    // UIManager::CheckInternet later compares against this value to log only changes.
    Prefs::SAVE_INTERNET(reachable ? 1 : 0);
    AnalyticsEvents::LogInternetCheck(reachable, true);
}
