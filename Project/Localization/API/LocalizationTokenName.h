/*
 * Gives compile-time names to the keys that callers look up. The value, not the constant's name,
 * is what reaches the lookup, and the two often differ: HotDealDefaultDescription asks for
 * "buy_any_tickets". An entry is a ready key, a pattern to fill before the lookup, or a display
 * format that is no key at all. The code holds no state and looks nothing up itself. The message
 * centre's commands spell several of these keys as literals, so a value changed here does not
 * change theirs.
 */
#pragma once
// The game's catalogue of localization terms (LocalizationTokenName) and of the names of their
// parameters (LocalizationParameterName, the keys of the parameter dictionaries handed to Get).
// A few terms are patterns whose {0} and {1} are filled with codes or numbers before the lookup
// (QuestTitle, CollectionName, ...); FractionalFormat is a plain format.
#include <string_view>

namespace Project::Localization {

// A holder of static members, so no object is needed. They are implicitly inline from C++17 on,
// which lets many sources include the header, and they view string literals, which live for the
// whole run, so a view can be kept without copying its text.
struct LocalizationTokenName {
    static constexpr std::string_view FullScreen = "fullscreen_hint";
    static constexpr std::string_view NormalScreen = "normalScreen_hint";
    static constexpr std::string_view SoundOff = "soundOff_hint";
    static constexpr std::string_view SoundOn = "soundOn_hint";
    static constexpr std::string_view NeedHelp = "NeedHelp";
    static constexpr std::string_view Invite = "INVITE";
    static constexpr std::string_view SentGift = "SentGift";
    static constexpr std::string_view ComeBackIn = "COME_BACK_IN";
    static constexpr std::string_view ComingSoon = "Coming_Soon";
    static constexpr std::string_view RequestHelpDescription = "RequestHelpDescription";
    static constexpr std::string_view RequestGiftDescription = "RequestGiftDescription";
    static constexpr std::string_view Friend = "Friend";
    static constexpr std::string_view Friends = "Friends";
    static constexpr std::string_view FreeSpin = "FreeSpin";
    static constexpr std::string_view EmptyMessage = "EmptyMessage";
    static constexpr std::string_view EmptyMessageDescription = "EmptyMessageDescription";
    static constexpr std::string_view EmptyMail = "EmptyMail";
    static constexpr std::string_view EmptyMailDescription = "EmptyMailDescription";
    static constexpr std::string_view IncorrectMail = "IncorrectMail";
    static constexpr std::string_view IncorrectMailDescription = "IncorrectMailDescription";
    // The next three are the texts of the app requests sent by the message centre's commands,
    // whose titles are INVITE, SentGift and NeedHelp. AskForMessage is the one those commands give
    // a parameter, AMOUNT.
    static constexpr std::string_view InviteMessage = "InviteMessage";
    static constexpr std::string_view AskForMessage = "AskForMessage";
    static constexpr std::string_view SendGiftMessage = "SendGiftMessage";
    static constexpr std::string_view HotDealDefaultDescription = "buy_any_tickets";
    static constexpr std::string_view HotDealCollectDescription = "HotDealCollectDescription";
    // With 3 and 10 this gives "3/10", already the text to show; handing it to the lookup would
    // ask for a term of that name.
    static constexpr std::string_view FractionalFormat = "{0}/{1}";
    static constexpr std::string_view EpisodeCompleted = "episodeCompleted";
    static constexpr std::string_view Message = "Message";
    static constexpr std::string_view Reward = "reward";
    static constexpr std::string_view Collections = "Collections";
    // Casing is part of the key and follows no single rule: SKIP, CONTINUE and CLOSE stand beside
    // Previous and Next, and reload is in lower case. Copy the value rather than deriving it from
    // the constant's name.
    static constexpr std::string_view Skip = "SKIP";
    static constexpr std::string_view Previous = "Previous";
    static constexpr std::string_view Next = "Next";
    static constexpr std::string_view Continue = "CONTINUE";
    static constexpr std::string_view Close = "CLOSE";
    static constexpr std::string_view Reload = "reload";
    static constexpr std::string_view Oops = "oops";
    static constexpr std::string_view NoMoreBingo = "NoMoreBingo";
    static constexpr std::string_view RoundAlreadyStarted = "RoundAlreadyStarted";
    static constexpr std::string_view TryAgain = "TryAgain";
    // These four are bare names. The star tournament has separate medal terms further down, for
    // gold, silver and bronze but not for platinum.
    static constexpr std::string_view Platinum = "platinum";
    static constexpr std::string_view Gold = "gold";
    static constexpr std::string_view Silver = "silver";
    static constexpr std::string_view Bronze = "bronze";
    static constexpr std::string_view WeNeedYourPermission = "WeNeedYourPermission";
    static constexpr std::string_view PermissionForFriendsMessage = "permissionsJoinFriendsDescription";
    // The key names the action, not the state: Disconnected gives "loginText" and Connected gives
    // "logoutText". The pair is crossed in that way, so check the state, not the key, when using
    // it.
    static constexpr std::string_view Disconnected = "loginText";
    static constexpr std::string_view Connected = "logoutText";
    static constexpr std::string_view MessageReward = "messageReward";
    static constexpr std::string_view MessageRewardCollectionItem = "messageRewardCollectionItem";
    // In the ChooseCards group only the tooltip's key repeats its constant's name; the others,
    // such as "waiting_players", have to be searched for by value.
    static constexpr std::string_view ChooseCardsBoughtCards = "youHaveJustBought";
    static constexpr std::string_view ChooseCardsTitleGameInProgress = "game_in_progress";
    static constexpr std::string_view ChooseCardsTitleGameWillStart = "game_stars_in";
    static constexpr std::string_view ChooseCardsTitleSelectNumber = "selectNumberOfCardsToPlay";
    static constexpr std::string_view ChooseCardsTitleWaitingForPlayers = "waiting_players";
    static constexpr std::string_view ChooseCardsTooltip = "chooseCardsTooltip";
    // The 4 belongs to the fixed key. There is no placeholder here, so another number cannot be
    // put in.
    static constexpr std::string_view PlusTickets = "4_TICKETS";
    static constexpr std::string_view Caution = "Caution";
    static constexpr std::string_view WinMoreBingoToCollect = "WinMoreBingoToCollect";
    static constexpr std::string_view Profile = "PROFILE";
    // Three entries have similar names but different keys: Collections is "Collections", this one
    // is "txtCollections", and CollectionName is a pattern under "collections/".
    static constexpr std::string_view CollectionsTab = "txtCollections";
    static constexpr std::string_view MyFriends = "my_friends";
    static constexpr std::string_view Achievements = "achievements";
    static constexpr std::string_view BingosLeft = "bingosLeft";
    static constexpr std::string_view Card = "card";
    // Places one to three have a key each. AnotherNumber is the single key "places", without a
    // {0}, so the number cannot be part of the key.
    static constexpr std::string_view First = "place1";
    static constexpr std::string_view Second = "place2";
    static constexpr std::string_view Third = "place3";
    static constexpr std::string_view AnotherNumber = "places";
    static constexpr std::string_view MissedAFew = "Missed_a_few";
    static constexpr std::string_view NoMisses = "No_Misses";
    static constexpr std::string_view RoundOver = "roundOver";
    static constexpr std::string_view Jackpot = "jackpot";
    static constexpr std::string_view Hmm = "Hmm";
    static constexpr std::string_view DoubleWindow = "doubleWindowDescription";
    static constexpr std::string_view Play = "Play";
    static constexpr std::string_view InternetConnectionLostTitle = "connectionLostTitle";
    static constexpr std::string_view InternetConnectionLostMessage = "connectionLostMessage";
    static constexpr std::string_view Reconnect = "RECONNECT";
    static constexpr std::string_view SkipsIn = "SkipsIn";
    static constexpr std::string_view Tickets = "Tickets";
    static constexpr std::string_view Boosters = "Boosters";
    // Six complete keys of the form powerup_..._title. They are written out, not built from a
    // pattern, so a new one needs its own constant.
    static constexpr std::string_view SingleDaub = "powerup_single_daub_title";
    static constexpr std::string_view GiftBox = "powerup_gift_box_title";
    static constexpr std::string_view DoubleDaub = "powerup_double_daub_title";
    static constexpr std::string_view DoubleXp = "powerup_double_xp_title";
    static constexpr std::string_view DoublePayout = "powerup_double_payout_title";
    static constexpr std::string_view InstantWin = "powerup_instant_win_title";
    static constexpr std::string_view SystemDialogGameUpdatingTitle = "systemdialog_game_updating_title";
    // This title lies outside the systemdialog_ prefix used by the other texts of the group, so a
    // search for that prefix misses it.
    static constexpr std::string_view SystemDialogGameUpdatedTitle = "good_news";
    static constexpr std::string_view SystemDialogGameUpdatingDescription =
        "systemdialog_game_updating_description";
    static constexpr std::string_view SystemDialogGameUpdatedDescription =
        "systemdialog_game_updated_description";
    // A separate key for mobile; the caller must choose between it and the one above, as nothing
    // here selects by platform.
    static constexpr std::string_view SystemDialogGameUpdatedDescriptionMobile =
        "systemdialog_game_updated_description_mobile";
    static constexpr std::string_view Block = "BLOCK";
    static constexpr std::string_view Ignore = "IGNORE";
    static constexpr std::string_view Report = "REPORT";
    static constexpr std::string_view ChatReportedMessage = "chatReportedMessage";
    static constexpr std::string_view ChatReportError = "chatReportError";
    static constexpr std::string_view SupportMessageSent = "supportMessageSent";
    static constexpr std::string_view QuitGame = "QuitGame";
    static constexpr std::string_view Quit = "quit";
    static constexpr std::string_view TournamentEnded = "TOURNAMENT_ENDED";
    static constexpr std::string_view StarTourneyEnded = "STAR_TOURNEY_ENDED";
    // For quest 7 the title key is "quest_7_title" and the description key is "quest_7". The
    // description has no suffix, so the two patterns must not be swapped.
    static constexpr std::string_view QuestTitle = "quest_{0}_title";
    static constexpr std::string_view QuestDescription = "quest_{0}";
    static constexpr std::string_view CollectionName = "collections/{0}";
    // The order of the arguments matters: collection code first, episode second. With "rome" and 2
    // it gives "collections/rome_episode2", while CollectionName gives "collections/rome" for the
    // same code.
    static constexpr std::string_view EpisodeName = "collections/{0}_episode{1}";
    static constexpr std::string_view AchievementsName = "achievements/{0}";
    static constexpr std::string_view Buy = "BUY";
    static constexpr std::string_view Collect = "COLLECT";
    static constexpr std::string_view YouHaveComplete = "YouHaveComplete";
    static constexpr std::string_view Send = "SEND";
    static constexpr std::string_view Ask = "ASK";
    static constexpr std::string_view SendGift = "SEND_GIFT";
    static constexpr std::string_view AskTickets = "ASK_FOR_TICKETS";
    static constexpr std::string_view AskBoosters = "ASK_FOR_BOOSTERS";
    static constexpr std::string_view RequestSuccessfullySent = "RequestSuccessfullySent";
    static constexpr std::string_view RequestCancelled = "RequestCancelled";
    static constexpr std::string_view Guest = "Guest";
    // The level is part of the key here and in the next one, so a changed unlock level needs
    // another term, not another argument.
    static constexpr std::string_view AvailableFromLevel5 = "AvailableFromLevel5";
    static constexpr std::string_view UnlockFromLevel2 = "UnlockFromLevel2";
    // The five places have complete keys instead of a {0} pattern. Code that picks one by number
    // must keep to 1 to 5, since there is no constant for a place beyond that.
    static constexpr std::string_view StarTournamentPlace1 = "star_tournament_place1";
    static constexpr std::string_view StarTournamentPlace2 = "star_tournament_place2";
    static constexpr std::string_view StarTournamentPlace3 = "star_tournament_place3";
    static constexpr std::string_view StarTournamentPlace4 = "star_tournament_place4";
    static constexpr std::string_view StarTournamentPlace5 = "star_tournament_place5";
    static constexpr std::string_view StarTournamentTookMedalGold = "star_tournament_took_medal_gold";
    static constexpr std::string_view StarTournamentTookMedalSilver = "star_tournament_took_medal_silver";
    static constexpr std::string_view StarTournamentTookMedalBronze = "star_tournament_took_medal_bronze";
    static constexpr std::string_view NotificationsFriendsInviteBonus = "notifications_friendsInviteBonus";
    static constexpr std::string_view NotificationsLinkBonusVisited = "notifications_linkBonus_visited";
    static constexpr std::string_view NotificationsLinkBonusSuccess = "notifications_linkBonus_success";
    static constexpr std::string_view NotificationsLinkBonusOutdated = "notifications_linkBonus_outdated";
    static constexpr std::string_view GratzWpCouponOwn = "gratz_wp_coupon_own";
    static constexpr std::string_view GratzWpCouponWin = "gratz_wp_coupon_win";
    static constexpr std::string_view GratzWpCouponLoose = "gratz_wp_coupon_loose";
};

// Names for the left side of a parameter dictionary, with the text to insert on the right, as in
// AskForCommand's {"AMOUNT", product}. They carry no braces and are not terms to look up.
struct LocalizationParameterName {
    static constexpr std::string_view Time = "TIME";
    static constexpr std::string_view Cards = "CARDS";
    static constexpr std::string_view Item = "ITEM";
    static constexpr std::string_view Place = "PLACE";
    static constexpr std::string_view Amount = "AMOUNT";
    static constexpr std::string_view Max = "MAX";
    // LocalizationTokenName has a Tickets too, but its value is "Tickets", not "TICKETS". Friend
    // differs in the same way, so the struct's name matters at the call.
    static constexpr std::string_view Tickets = "TICKETS";
    static constexpr std::string_view Chests = "CHESTS";
    static constexpr std::string_view Currency = "CURRENCY";
    static constexpr std::string_view Percent = "PERCENT";
    // Each unit has its own name, beside the single TIME above; a caller has to supply the ones
    // its term uses.
    static constexpr std::string_view Days = "DAYS";
    static constexpr std::string_view Hours = "HOURS";
    static constexpr std::string_view Minutes = "MINUTES";
    static constexpr std::string_view Seconds = "SECONDS";
    static constexpr std::string_view Friend = "FRIEND";
    static constexpr std::string_view Gift = "GIFT";
};

}  // namespace Project::Localization
