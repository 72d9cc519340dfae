// The layout test's SystemMessage cases (PopupLayouts.h): the system message, plain and with its
// yes and no buttons.
#include "Project/UI/Layout/PopupLayouts.h"

#include "Engine/UI/API/UIConfigs.h"

namespace LayoutTest {
namespace {

Engine::UI::SystemMessageData SampleMessage(Engine::UI::SystemMessageType type) {
    Engine::UI::SystemMessageData message;
    message.Type = type;
    message.TitleTerm = "Hmm";
    message.MessageTerm = "doubleWindowDescription";
    return message;
}

const PopupFamily kSystemMessage{"SystemMessage", 1, {
    {"SystemMessage", "SystemMessage", [](auto& f) { f.SendNotice(UINoticeKey::ShowSystemMessage, SampleMessage({})); }},
    {"SystemMessageYesNo", "SystemMessage",
     [](auto& f) {
         f.SendNotice(UINoticeKey::ShowSystemMessage, SampleMessage(Engine::UI::SystemMessageType::MessageYesNo));
     }},
}};

}  // namespace
}  // namespace LayoutTest
