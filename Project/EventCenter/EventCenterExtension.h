#pragma once
// The game's event centre: binds the framework's six banner commands, then the game's banner switch
// on EverySecond, then registers the event centre model under IEventCenterProxy over the game's
// fourteen banners (EventCenterComponentConfig); removal undoes the same list.
#include "Framework/Patterns/Extension.h"

namespace Project::EventCenter {

class EventCenterExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::EventCenter
