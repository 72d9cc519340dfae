#pragma once
// PLACEHOLDER (see Placeholder.h) of audio playback: the extension the start-up installs.
#include "Project/Placeholders/Placeholder.h"

namespace Project::Placeholders {

class ProjectAudioExtension : public EmptyPlaceholderExtension<ProjectAudioExtension> {};

}  // namespace Project::Placeholders
