/*
 * Defines the chat's smiley entries and the list that fixes their replacement order. The entries
 * cannot be copied, so code refers to them by address, and the list holds pointers to these same
 * objects.
 */
#include "Project/UI/API/SmileConfig.h"

namespace Project::UI {

const SmileConfig SmileConfig::Smile(":)");
const SmileConfig SmileConfig::Xd("XD");
const SmileConfig SmileConfig::Rofl("(rofl)");
const SmileConfig SmileConfig::Sad(":(");
const SmileConfig SmileConfig::HeartEyes("(heart_eyes)");
const SmileConfig SmileConfig::TongueOut(":p");
const SmileConfig SmileConfig::Wink(";)");
const SmileConfig SmileConfig::Sob("(sob)");
const SmileConfig SmileConfig::Blush("(blush)");
const SmileConfig SmileConfig::Sunglases("(sunglases)");
const SmileConfig SmileConfig::Flushed("(flushed)");
const SmileConfig SmileConfig::Mad("(mad)");
const SmileConfig SmileConfig::Triumph("(triumph)");
const SmileConfig SmileConfig::SmilingImp("(smiling_imp)");
const SmileConfig SmileConfig::Bravo("(bravo)");
const SmileConfig SmileConfig::ThumbsUp("+1");
const SmileConfig SmileConfig::Massage("(message)");
const SmileConfig SmileConfig::Star("(star)");
const SmileConfig SmileConfig::Dance("(dance)");
const SmileConfig SmileConfig::Heart("(heart)");
const SmileConfig SmileConfig::Eyes("(eyes)");
const SmileConfig SmileConfig::Crown("(crown)");
const SmileConfig SmileConfig::Bingo("(bingo)");

// The order here is the order of replacement, so moving an entry can change how overlapping codes
// are read. The two rows hold 12 and 11 pointers, matching Count at 23; with one fewer the last
// slot would be a null pointer that a loop over GetList would dereference.
const std::array<const SmileConfig*, SmileConfig::Count> SmileConfig::List{
    &Smile, &Xd,      &Rofl,    &Sad,        &HeartEyes, &TongueOut, &Wink, &Sob,   &Blush, &Sunglases, &Flushed, &Mad,
    &Triumph, &SmilingImp, &Bravo, &ThumbsUp, &Massage, &Star, &Dance, &Heart, &Eyes, &Crown, &Bingo};

}  // namespace Project::UI
