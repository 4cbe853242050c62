/*
 * Runs the end-of-level payout. Enabling the panel locks the buttons and animates the reward
 * progress, whose end unlocks them; meanwhile the pointer sweeps to and fro and Update turns its
 * position into a segment, whose multiplier sets multipleReward. Claim stops the sweep and pays
 * that amount after a watched video, close pays the plain reward. Both go through PayWithCoins to
 * AddMoney, which stores the money and then starts the scene reload. Tween and video callbacks
 * that use the panel hold a Ref and do nothing once it is gone.
 */
#include "game/popups/PopUpLevelComplete.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/io/Log.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/KivSoundManager.h"
#include "game/core/NumberFormat.h"
#include "game/core/Prefs.h"
#include "game/core/StringConst.h"
#include "game/level/GameManager.h"
#include "game/level/MainScreen.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/ManagerAds.h"
#include "game/upgrades/PopMoneyEffect.h"

using namespace engine;

namespace {

// The scene is laid out for a 1920 pixel high screen.
constexpr float kReferenceHeight = 1920.f;
constexpr float kSweepSeconds = 1.5f;
constexpr float kPayCountSeconds = 0.75f;
constexpr float kRewardProgressStep = 20.f;
const glm::vec4 kWhite{1.f, 1.f, 1.f, 1.f};
const glm::vec4 kRed{1.f, 0.f, 0.f, 1.f};

std::string Percent(float value) {
    return NumberFormat::General(value) + "%";
}

// Clamps the id instead of failing: id 7 in a list of 5 gives index 4, id -1 gives 0. The empty
// check has to come first, because std::clamp needs ordered bounds and the upper one would be -1.
template <class Record>
const Record* ClampedEntry(const std::vector<Record>& list, int id) {
    if (list.empty()) {
        Log::Warning("PopUpLevelComplete: the next reward's catalogue is empty");
        return nullptr;
    }
    return &list[std::clamp(id, 0, static_cast<int>(list.size()) - 1)];
}

}  // namespace

void PopUpLevelComplete::Start() {
    BasePanel::Start();
    // A mismatch is only logged. Update takes the smallest usable count, so a short list costs
    // segments rather than an out-of-range read.
    if (seperatePosition.size() != 6 || textMultiples.size() != 5 || multiples.size() != 5) {
        Log::Error(
            "PopUpLevelComplete: the multiplier bar needs 6 boundaries, 5 labels and 5 "
            "multipliers; only the segments that have all three are used");
    }
    currentRedText = textMultiples.empty() ? Ref<Text>() : textMultiples.front();
    if (Button* button = claimButton.Get()) {
        button->onClick.AddListener([this] { OnClaimButtonClick(); });
    }
    // The right end keeps a margin of 4, like the default startX on the left: a bar 600 wide is
    // swept from 4 to 596. A non-zero endX also tells OnEnable that this step has run.
    if (RectTransform* bar = runObjectParent.Get()) {
        endX = bar->GetRect().width - 4.f;
    }
    // The boundaries are scaled in place, so a second pass would scale them again. On a 960 high
    // screen the factor is 2 and a boundary of 150 becomes 300.
    const float toScreen = kReferenceHeight / static_cast<float>(Screen::Height());
    for (float& boundary : seperatePosition) {
        boundary *= toScreen;
    }
    MoveRunObject();
}

void PopUpLevelComplete::OnEnable() {
    KivSoundManager& sound = KivSoundManager::Instance();
    sound.StopMusic();
    sound.PlaySoundFx(StringConst::SOUND_END, false);
    BasePanel::OnEnable();
    // Locked before InitReward, because the animation started there is what unlocks the buttons.
    SetInteractButton(false);
    currentRewardType = static_cast<Accessory>(Prefs::SAVE_REWARD_TYPE());
    rewardID = Prefs::SAVE_REWARD_ID();
    InitReward();
    InitText();
    reward = GameManager::Instance().Reward;
    Text::Write(claimButtonText, NumberFormat::General(reward));
    // On the first showing the start step, which runs after this, begins the sweep.
    if (endX != 0.f) {
        MoveRunObject();
    }
}

void PopUpLevelComplete::Update() {
    if (const RectTransform* pointer = runObject.Get()) {
        currentxAnchor = pointer->AnchoredPosition().x;
        // A segment needs two boundaries, a label and a multiplier: sizes 6, 5 and 5 give 5
        // segments, 4, 5 and 5 give 3. The empty test keeps the unsigned subtraction from wrapping
        // round.
        const std::size_t segments =
            std::min({seperatePosition.empty() ? 0 : seperatePosition.size() - 1,
                      textMultiples.size(), multiples.size()});
        for (std::size_t i = 0; i < segments; ++i) {
            // Half open, so a pointer exactly on an inner boundary belongs to the segment on its
            // right. Outside the segments nothing changes and the last multiplier stays in force.
            if (seperatePosition[i] <= currentxAnchor && currentxAnchor < seperatePosition[i + 1]) {
                ChangeColor(static_cast<int>(i));
                break;
            }
        }
    }
    currentLightRotationZ += lightRotationSpeed * 360.f * Time::deltaTime;
    if (RectTransform* light = lightObject.Get()) {
        light->SetLocalEulerAngles({0.f, 0.f, currentLightRotationZ});
    }
}

void PopUpLevelComplete::ChangeColor(int id) {
    if (id < 0 || id >= static_cast<int>(std::min(textMultiples.size(), multiples.size()))) {
        Log::Warning("PopUpLevelComplete: no multiplier segment " + std::to_string(id));
        return;
    }
    // White comes before red: Update calls this on each frame the pointer is in a segment, often
    // for the label that is already red, and the other order would leave that label white.
    if (Text* previous = currentRedText.Get()) {
        previous->color = kWhite;
    }
    currentRedText = textMultiples[id];
    if (Text* current = currentRedText.Get()) {
        current->color = kRed;
    }
    // Claim pays this same value, so button and payout agree: a reward of 50 with multiplier 3
    // gives 150.
    multipleReward = reward * static_cast<float>(multiples[id]);
    Text::Write(claimButtonText, NumberFormat::General(multipleReward));
}

// Each call sweeps one way and its completion calls again, until StopMove. The target follows the
// direction before the flip: from -1 the pointer goes to endX and 1 is stored, from 1 it goes to
// startX and -1 is stored.
void PopUpLevelComplete::MoveRunObject() {
    const float oldDir = currentMoveDir;
    currentMoveDir = -currentMoveDir;
    const float target = oldDir == -1.f ? endX : startX;
    RectTransform* pointer = runObject.Get();
    if (!pointer) {
        Log::Warning("PopUpLevelComplete: no pointer to sweep");
        return;
    }
    UiTweens::AnchoredPositionX(*pointer, target, kSweepSeconds)
        .SetEase(Ease::InOutCubic)
        .SetUpdate(true)
        .OnComplete([self = Ref<PopUpLevelComplete>(this)] {
            if (PopUpLevelComplete* panel = self.Get()) {
                panel->MoveRunObject();
            }
        });
}

void PopUpLevelComplete::StopMove() {
    Tween::Kill(runObject.Get());
}

void PopUpLevelComplete::InitReward() {
    const GameManager& game = GameManager::Instance();
    const AccessoryData* next = nullptr;
    switch (currentRewardType) {
        case Accessory::GLOVE:
            next = ClampedEntry(game.listGloveData, rewardID);
            break;
        case Accessory::TATTOO:
            next = ClampedEntry(game.listTattooData, rewardID);
            break;
        case Accessory::CLOCK:
            next = ClampedEntry(game.listClockData, rewardID);
            break;
        default:
            break;
    }
    if (next) {
        for (const Ref<Image>& icon : {rewardIcon, rewardIconMask}) {
            if (Image* image = icon.Get()) {
                image->sprite = next->image;
            }
        }
    }

    // Each enabling adds a step, so showing the panel twice advances the progress twice. Going
    // from 40 to 60 takes the mask's fill to 1 - 60 / 100 = 0.4.
    const float from = Prefs::SAVE_REWARD_PROCESS();
    const float to = from + kRewardProgressStep;
    const auto unlock = [self = Ref<PopUpLevelComplete>(this)] {
        if (PopUpLevelComplete* panel = self.Get()) {
            panel->ActiveButton();
        }
    };
    if (Image* mask = rewardIconMask.Get()) {
        UiTweens::FillAmount(*mask, 1.f - to / 100.f, tweenTime).OnComplete(unlock);
    } else {
        Log::Warning("PopUpLevelComplete: no reward icon mask; the buttons unlock on time");
        // This timer lasts as long as the mask animation would; without it nothing here would
        // unlock the buttons that OnEnable locked.
        Tween::Float(this, 0.f, 1.f, tweenTime, {}).OnComplete(unlock);
    }

    Text::Write(percentText, Percent(from));
    Text* percent = percentText.Get();
    Tween::Float(percent, from, to, tweenTime, [text = percentText](float value) {
        Text::Write(text, NumberFormat::OneDecimal(value) + "%");
    }).OnComplete([text = percentText, to] { Text::Write(text, Percent(to)); });
    // Stored at once: the next main screen must see it even if this scene ends early.
    Prefs::SAVE_REWARD_PROCESS(to);
}

void PopUpLevelComplete::InitText() {
    Text::Write(moneyText, NumberFormat::General(Prefs::SAVEMONEY()));
    Text::Write(ticketText, NumberFormat::Format("{0}", Prefs::SAVETICKET()));
}

void PopUpLevelComplete::SetMoneyText(const std::string& value) {
    Text::Write(moneyText, value);
}

void PopUpLevelComplete::SetTicketText(const std::string& value) {
    Text::Write(ticketText, value);
}

void PopUpLevelComplete::SetInteractButton(bool interactable) {
    for (const Ref<Button>& button : {claimButton, closeButton}) {
        if (Button* widget = button.Get()) {
            widget->SetInteractable(interactable);
        }
    }
}

void PopUpLevelComplete::ActiveButton() {
    SetInteractButton(true);
}

void PopUpLevelComplete::DeactiveButton() {
    for (const Ref<Button>& button : {closeButton, claimButton}) {
        if (Button* widget = button.Get()) {
            widget->SetInteractable(false);
        }
    }
}

void PopUpLevelComplete::OnClaimButtonClick() {
    // Stopped first, so the multiplier stays where the player clicked while the video runs.
    StopMove();
    ManagerAds* ads = ManagerAds::ins.Get();
    if (!ads) {
        Log::Warning("PopUpLevelComplete: no ads manager; the claim shows no video");
        return;
    }
    ads->ShowRewarded([self = Ref<PopUpLevelComplete>(this)](bool paid) {
        PopUpLevelComplete* panel = self.Get();
        if (!paid || !panel) {
            return;
        }
        // Only a paid video locks the buttons, so that neither can start a second payout.
        panel->DeactiveButton();
        panel->PayWithCoins(panel->claimButton.Get(), panel->multipleReward);
        AnalyticsEvents::LogReward(panel->GetGameObject().Name());
    });
}

void PopUpLevelComplete::OnCloseButtonClick() {
    // Locked before paying, so a second click cannot pay again. The panel is not hidden here; the
    // payout ends in the scene reload.
    DeactiveButton();
    PayWithCoins(closeButton.Get(), reward);
}

// A missing button, counter or coin effect skips the flight but not the payment.
void PopUpLevelComplete::PayWithCoins(const Button* from, float amount) {
    const auto pay = [self = Ref<PopUpLevelComplete>(this), amount] {
        if (PopUpLevelComplete* panel = self.Get()) {
            panel->AddMoney(amount);
        }
    };
    RectTransform* start = from ? RectTransform::Of(from->GetGameObject()) : nullptr;
    const MainScreen* screen = MainScreen::Current();
    ::PopMoneyEffect* coins = screen ? screen->PopMoneyEffect.Get() : nullptr;
    if (!start || !moneyRect || !coins) {
        Log::Warning("PopUpLevelComplete: no coin flight to the money counter; paying at once");
        pay();
        return;
    }
    coins->PlayPopMoneyEffect(*start, *moneyRect, pay);
}

void PopUpLevelComplete::AddMoney(float add) {
    const float from = Prefs::SAVEMONEY();
    const float to = from + add;
    // Animates the text only; the stored money changes on completion. With 100 stored and 50 added
    // it counts to 150, but if 10 more arrived meanwhile, 160 is stored and shown.
    Tween::Float(this, from, to, kPayCountSeconds, [text = moneyText](float value) {
        Text::Write(text, NumberFormat::RoundedWhole(value));
    }).OnComplete([self = Ref<PopUpLevelComplete>(this), add] {
        PopUpLevelComplete* panel = self.Get();
        if (!panel) {
            return;
        }
        // A gate's coins may still have been landing meanwhile: add to the money stored now.
        const float total = Prefs::SAVEMONEY() + add;
        // The counting steps were rounded; the counter ends on the exact stored value.
        Text::Write(panel->moneyText, NumberFormat::General(total));
        Prefs::SAVEMONEY(total);
        panel->StartRoutine(panel->IELoadNextScene());
    });
}

Routine PopUpLevelComplete::IELoadNextScene() {
    co_await WaitForSeconds{0.5f};
    GameManager::Instance().Resume();
    SceneManager::Get().LoadScene("Game");
}
