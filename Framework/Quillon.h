#pragma once
// Everything a feature needs of the framework.
#include "Framework/Core/NoticeKey.h"
#include "Framework/Core/OrderedMap.h"
#include "Framework/Core/TypeKey.h"
#include "Framework/Exceptions/Exceptions.h"
#include "Framework/Interfaces/IFacade.h"
#include "Framework/Patterns/Command.h"
#include "Framework/Patterns/Extension.h"
#include "Framework/Patterns/Facade.h"
#include "Framework/Patterns/Mediator.h"
#include "Framework/Patterns/Notice.h"
#include "Framework/Patterns/Proxy.h"
