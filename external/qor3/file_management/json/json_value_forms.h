#pragma once
// The JSON forms of the small values that documents, the recent-files list and the device
// families' measurement contexts all carry. Including this one header gives them all.

#include "file_management/json/curve_json.h"
#include "file_management/device_information.h"
#include "file_management/file_progress.h"
#include "file_management/json/frequency_json.h"
#include "file_management/json/model_reference_json.h"
#include "file_management/user_context.h"
#include "file_management/json/version_json.h"
