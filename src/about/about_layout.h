/*
 * Declares the window table that the about box is built from.
 */
#pragma once

#include "form/form_def.h"

namespace pomrick {

extern const form::WindowDef about_layout;

} // namespace pomrick
