#pragma once
// The erase procedure: removes the correction the connected device holds, under the same
// exclusive control and recovery as the upload. Built by upload_proc::build_erase_qor_proc.

#include "procedures/upload_proc.h"
