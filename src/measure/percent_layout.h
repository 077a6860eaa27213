/*
 * Gives other code the window description without exposing its rows.
 */
#pragma once

#include "form/form_def.h"

namespace pomrick {

extern const form::WindowDef percent_layout;

} // namespace pomrick
