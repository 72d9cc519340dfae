#pragma once
// The collections feature's module: registers the catalogue (under ICollectionListProxy) and the
// episode picture groups, then binds the catalogue's initialise and parse commands and the two
// progress queries, in this order; removal undoes the same table.
#include "Framework/Patterns/Extension.h"

namespace Project::Collections {

class CollectionsExtension : public Quillon::Patterns::Extension {
protected:
    void Bindings(Quillon::Patterns::BindingTable& table) override;
};

}  // namespace Project::Collections
