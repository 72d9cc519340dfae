#pragma once
// Declarations of the framework's types, for headers that only name them (a pointer, a reference, a
// parameter, a return type): including this instead of the definitions keeps an edit of TypeKey.h or
// IFacade.h from rebuilding every file that merely mentions a facade or a type key.
//
//     #include "Framework/Fwd.h"
//     class ScoreBoard {
//     public:
//         explicit ScoreBoard(Quillon::Interfaces::IFacade& facade);
//         Quillon::TypeKey Owner() const;
//     };
//
// A file that makes a key (TypeKey::Of<T>(), a NoticeKey from an enum value), derives from a framework
// class or calls into one includes its definition (Framework/Quillon.h for everything).
#include <functional>
#include <string>

namespace Quillon {

class TypeKey;
class NoticeKey;
class CommandType;
class NoticeHandler;
class Payload;

// Display names (Core/TypeKey.h): specialise DisplayName<T> to name a type; TypeName<T>() names it.
template <class T>
struct DisplayName;
template <class T>
std::string TypeName();
template <class... T>
std::string TypeNameList();

// The insertion-ordered containers (Core/OrderedMap.h).
template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedMap;
template <class K, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedSet;

namespace Interfaces {
class IFacade;
class IModel;
class IView;
class IController;
class IRegistry;
class INoticeSender;
class IFacadeInjectable;
class IDestroyable;
class ICommand;
class ISimpleCommand;
template <class TNotice>
class ICustomCommand;
class IDestoryableManually;
class IProxy;
class IMediator;
class IExtension;
}  // namespace Interfaces

namespace Patterns {
class Facade;
class Communicator;
class NoticeDispatcher;
class Command;
class SimpleCommand;
template <class TNotice>
class CustomCommand;
class BindingTable;
class HandlerTable;
class Extension;
class Notice;
class CacheableNotice;
class Service;
template <class TData>
class Proxy;
template <class TViewComponent>
class Mediator;
}  // namespace Patterns

}  // namespace Quillon
