#pragma once
// An earlier-family receiver behind a scripted connection, answering as the scripted current
// receivers do (current_receivers.h). It knows every code any model of the family asks, so one
// device serves each model type: the controller version 1.5.3, a sweep level offset of -2.5 dB,
// the back amplifiers on zone 2, front Dolby heights 1 and back Dolby heights 2, the first profile
// with centre, surrounds, backs and both height pairs but no subwoofer; the sound bar codes
// report a subwoofer and no wireless surrounds. Powered on, outside the correction mode, with a
// valid stored correction.

#include <memory>

#include "support/devices/current_receivers.h"

namespace qor::test {

std::shared_ptr<scripted_receiver> scripted_earlier_receiver();

}  // namespace qor::test
