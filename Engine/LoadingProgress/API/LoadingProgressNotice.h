#pragma once
// What start-up steps tell the loading bar, and the keys they use.
#include "Engine/App/API/TrackingRegistration.h"

#include <boost/describe/class.hpp>
#include <boost/describe/enum.hpp>

namespace Engine::LoadingProgress {

// A report to the loading bar. Both values lie in 0..1; a value of 0 or less leaves that part
// unchanged.
struct LoadingProgressNotice {
    float Progress = 0;
    float ProgressLimit = 0;
};
BOOST_DESCRIBE_STRUCT(LoadingProgressNotice, (), (Progress, ProgressLimit))

// The fixed progress points of the start-up.
struct LoadingProgressState {
    static constexpr float Default = 0.0f;
    static constexpr float BuildLoaded = 0.3f;
    static constexpr float BuildInitialized = 0.6f;
    static constexpr float AssetsLoaded = 0.8f;
    static constexpr float SettingsLoaded = 0.9f;
    static constexpr float UserAutorized = 0.95f;
    static constexpr float Ready = 1.0f;
};

enum class LoadingNoticeKey {
    SetLoadingProgress = 0,      // payload LoadingProgressNotice
    LoadingProgressChanged = 1,  // payload float: the new progress, rounded to three decimals
};
BOOST_DESCRIBE_ENUM(LoadingNoticeKey, SetLoadingProgress, LoadingProgressChanged)

// Payloads of the notice tracking.
ENGINE_TRACKED(LoadingProgressNotice)

}  // namespace Engine::LoadingProgress
