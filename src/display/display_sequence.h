#pragma once

#include <cstdint>

class QWidget;

namespace pomrick {

// Swaps the main window for the hamster canvas with the count dialog on top,
// showing `vham` hamsters of the species that weighs `ham_weight` grams;
// waits until the dialog is closed by any means, then brings the main window
// back as it was.
void run_hamster_display(QWidget &main, std::int16_t vham, std::int16_t ham_weight);

} // namespace pomrick
