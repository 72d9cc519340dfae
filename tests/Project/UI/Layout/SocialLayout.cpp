// The layout test's Social cases (PopupLayouts.h): the friends' choice and the social questions: be
// social, permissions, the e-mail.
#include "Project/UI/Layout/PopupLayouts.h"

#include "Project/MessageCenter/API/ProjectMessageCenterNoticeKey.h"
#include "Project/UI/API/ProjectUINoticeKey.h"
#include "Project/UI/Impl/View/Popups/Social/SelectFriendsNotices.h"

namespace LayoutTest {
namespace {

// Every case runs on the facade the earlier ones used, and all popups are hidden between cases.
// Here each view's name equals its case's name.
const PopupFamily kSocial{"Social", 11, {
    {"SelectFriends", "SelectFriends",
     [](auto& f) {
         // The friends have to be in place before the notice that opens the list of them.
         HoldFriends(f);
         // This popup opens through its own notice, not the plain ShowPopup, because it needs the
         // request's details, such as the AskFor key and its texts.
         f.SendNotice(Project::UI::ProjectUINoticeKey::ShowSelectFriends,
                      Project::UI::ShowSelectFriendsNotice(Project::MessageCenter::ProjectMessageCenterNoticeKey::AskFor,
                                                           "boosters", "help_request", "ASK_FOR_BOOSTERS", "ASK"));
     }},
    {"BeSocial", "BeSocial", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::BeSocial().AsPopup()); }},
    {"Permissions", "Permissions", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::Permissions().AsPopup()); }},
    {"ProvideYourEmail", "ProvideYourEmail", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::ProvideYourEmail().AsPopup()); }},
}};

}  // namespace
}  // namespace LayoutTest
