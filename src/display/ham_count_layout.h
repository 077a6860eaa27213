/*
 * Declares the count dialog's layout table.
 */
#pragma once

#include "form/form_def.h"

namespace pomrick {

// Without `extern`, a namespace-scope const stays local to its file.
extern const form::WindowDef ham_count_layout;

} // namespace pomrick
