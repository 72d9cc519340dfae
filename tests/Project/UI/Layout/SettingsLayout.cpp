// The layout test's Settings cases (PopupLayouts.h): the settings, the language choice, the account
// merge and the update and round questions.
#include "Project/UI/Layout/PopupLayouts.h"

namespace LayoutTest {
namespace {

const PopupFamily kSettings{"Settings", 5, {
    {"UpdateGame", "UpdateGame", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::UpdateGame().AsPopup()); }},
    {"UpdateApplication", "UpdateApplication", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::UpdateApplication().AsPopup()); }},
    {"RoundInProgress", "RoundInProgress", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::RoundInProgress().AsPopup()); }},
    {"Settings", "Settings", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::Settings().AsPopup()); }},
    {"ChooseLanguage", "ChooseLanguage", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::ChooseLanguage().AsPopup()); }},
    {"MergeAccounts", "MergeAccounts", [](auto& f) { f.SendNotice(UINoticeKey::ShowPopup, PopupConfig::MergeAccounts().AsPopup()); }},
}};

}  // namespace
}  // namespace LayoutTest
