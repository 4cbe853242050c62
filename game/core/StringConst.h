/*
 * Gathers the texts that different parts of the game must spell alike, each as one shared
 * constant. Prefs and StoredRanges both take their keys from here, so a value is checked under the
 * same key it is read with. Names ending in an underscore are prefixes that need a suffix before
 * use. The preference keys are part of the save format: with a changed text, an existing save no
 * longer finds its value and the default is read instead.
 */
#pragma once

#include <array>
#include <string>

// The game's one table of string constants: number format, labels, sound names, analytics
// prefixes (an event name is the prefix joined directly with its suffix) and preference keys.
class StringConst {
public:
    static inline const std::string FLOAT_FORMAT = "0.0";
    // Indexed by PropType.
    static inline const std::array<std::string, 3> PROPTYPE = {"Range", "Speed", "Fire Rate"};
    // Indexed by UpgradeType.
    static inline const std::array<std::string, 4> UPGRADEPROPTYPE = {"Power", "Capacity",
                                                                      "Fire Rate", "Income"};

    // Sound names are matched as text, so spaces, hyphens and capitals belong to the name.
    static inline const std::string SOUND_BG = "BGMrush";
    static inline const std::string SOUND_END = "EndBGM";
    static inline const std::string SOUND_UPGRADE = "Incremental";
    static inline const std::string SOUND_REVOLVER_RELOAD = "beretta 92 pistol reload";
    static inline const std::string SOUND_GUN_DAME = "magnum revolver pistol reload";
    static inline const std::string SOUND_HIT_TARGET = "Metal Bullet Hit 01";
    static inline const std::string SOUND_HIT_CIRCLE_TARGET = "Bubbles Popping Pack 1";
    static inline const std::string SOUND_HIT_CHAIN = "Just_Chains-Hits_17";
    static inline const std::string SOUND_HIT_WOOD = "wood bullet hit 02";
    static inline const std::string SOUND_CLICK = "Modern UI Sound";
    static inline const std::string SOUND_BREAK_CIRCLE_TARGET = "Glass Break Hit";
    static inline const std::string SOUND_TANG_CHI_SO = "tangchiso";
    static inline const std::string SOUND_GIAM_CHI_SO = "giamchiso";

    // The trailing underscore is the separator: "Start_Level_" joined with "5" gives
    // "Start_Level_5". The two ad events further down have none.
    static inline const std::string FB_START_LEVEL_ = "Start_Level_";
    static inline const std::string FB_PLAY_LEVEL_ = "Play_Level_";
    static inline const std::string FB_CLICK_BUTTON_ = "Click_Button_";
    static inline const std::string FB_REWARD_ = "Reward_";
    static inline const std::string FB_RATE_US_ = "Rate_Us_";
    static inline const std::string FB_INTERNET_CHECK_ = "Internet_Check_";
    static inline const std::string FB_INTER_AD_SHOW = "INTER_AD_SHOW";
    static inline const std::string FB_VIDEO_REWARD_AD_SHOW = "VIDEO_REWARD_AD_SHOW";

    // The ".Process" keys hold step counters and are separate from the values below:
    // "Power.Process" returns to 0 on a gun change, while "Power" keeps its bonus.
    static inline const std::string SAVEPOWERPROCESS = "Power.Process";
    static inline const std::string SAVECAPACITYPROCESS = "Capacity.Process";
    static inline const std::string SAVEFIRERATEPROCESS = "FireRate.Process";
    static inline const std::string SAVEINCOMEPROCESS = "Income.Process";
    static inline const std::string SAVEUPGRADEPROCESS = "Upgrade.Process";
    static inline const std::string SAVEPOWER = "Power";
    static inline const std::string SAVECAPACITY = "Capacity";
    static inline const std::string SAVEINCOME = "Income";
    // Differs from the "Fire Rate" label in its small r; the label cannot stand in for the key.
    static inline const std::string SAVEFIRERATE = "Fire rate";
    static inline const std::string SAVEMONEY = "Money";
    static inline const std::string SAVETICKET = "Ticket";
    static inline const std::string SAVELEVEL = "Level";
    static inline const std::string SAVEPLAYLEVELTIME = "Time.Play.Level";
    static inline const std::string SAVEINTERNET = "Internet";
    static inline const std::string SAVEGUNID = "Gun.Id";
    // The spelling is the stored one and has to stay for existing saves to be found.
    static inline const std::string SAVETATTOOID = "Tatto.Id";
    static inline const std::string SAVEGLOVEID = "Glove.Id";
    static inline const std::string SAVECLOCKID = "Clock.Id";
    // Followed by a skin id.
    static inline const std::string SAVE_SKIN_ID_ = "Skin.Id.";
    // These three describe one reward. StoredRanges keeps the type within 0 to 3 and the process
    // within 0 to 100.
    static inline const std::string SAVEREWARDTYPE = "Save.Reward.Type";
    static inline const std::string SAVEREWARDID = "Save.Reward.Id";
    static inline const std::string SAVEREWARDPROCESS = "Save.Reward.Process";
    static inline const std::string SAVEHAVEBUTTONDOUBLEGUN = "Save.Have.Double.Gun.Button";
    // Followed by a gun id.
    static inline const std::string SAVE_OWNED_GUN_ = "Save.Owned.Gun.";
    // The three volumes are held within 0 to 1 by StoredRanges; the switches after them have no
    // range there.
    static inline const std::string SAVE_SOUND_EFFECT_VOLUME = "Sound.Effect.Volume";
    static inline const std::string SAVE_MUSIC_VOLUME = "Music.Volume";
    static inline const std::string SAVE_VIDEO_VOLUME = "Video.Volume";
    static inline const std::string SAVE_MUTE_SOUND_EFFECT = "is.Mute.Sound.Effect";
    static inline const std::string SAVE_MUTE_MUSIC = "is.Mute.Music";
    static inline const std::string SAVE_USE_VIBRATOR = "is.Use.Vibrator";

    static inline const std::string SELECT_TEXT = "Select";
    static inline const std::string SELECTED_TEXT = "Selected";
    // The line break is part of the label, which takes two lines.
    static inline const std::string NEW_GUN_TEXT = "NEW\nGUN";
};
