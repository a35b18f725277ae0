#pragma once
// The pictures of the supported models, one shape per kind of device (a receiver's front with
// its display and volume knob, a sound bar, a powered subwoofer's cabinet...), so that a user
// tells the kinds apart at a glance even in a list row 40 pixels high. All are drawn on a
// transparent square in the same flat dark look, with the brand's colour as a badge.

#include <QImage>
#include <QString>

#include "device/brand.h"
#include "device/target_profile.h"
#include "profiles/registry/device_kind.h"

namespace qor {

inline constexpr int device_picture_size = 480;

// `name` is the model's friendly name: a subwoofer's driver and cabinet follow it.
QImage draw_device_picture(profiles::device_kind kind, Brand brand, const QString& name);

// A registered model's picture: its kind of device, its brand, its friendly name; a null image
// for a model of no known kind.
QImage draw_model_picture(target_profile const& profile);

}  // namespace qor
