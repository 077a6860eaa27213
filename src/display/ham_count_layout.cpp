#include "display/ham_count_layout.h"

namespace pomrick {
namespace {

using namespace form;
using K = Kind;

// The count dialog, in twips. Each row: name, kind, container, left, top,
// width, height, tab place, text, settings, tooltip.
constexpr Control controls[] = {
    {"counter",      K::label,   "", 240, 240, 90, 270, 0, "", auto_size},
    {"ham_count_ok", K::command, "", 2400, 840, 1095, 495, 1, "OK", is_default, "OK"},
};

} // namespace

const WindowDef ham_count_layout{"ポムリック", 6000, 1515, controls};

} // namespace pomrick
