#pragma once
// The device's key/value preferences and its protected storage for secrets, one instance each for
// the whole program (made on first use under the data folder); tests Set their own stand-ins
// (Platform::Storage::FakePreferences, FakeProtectedStorage) and Reset them afterwards.
#include "Platform/Device/StandIn.h"
#include "Platform/Storage/Preferences.h"
#include "Platform/Storage/ProtectedStorage.h"

namespace Engine::LocalStorage {

using PreferencesSlot =
    Platform::PlatformSlot<Platform::Storage::IPreferences, Platform::Storage::JsonFilePreferences>;
using ProtectedStorageSlot = Platform::PlatformSlot<Platform::Storage::IProtectedStorage,
                                                    Platform::Storage::EncryptedFileProtectedStorage>;

}  // namespace Engine::LocalStorage
