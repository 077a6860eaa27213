#pragma once

#include <cstdint>

class QWidget;

namespace pomrick {

// Swaps the main window for the hamster canvas with the count dialog on top,
// showing `vham` hamsters of the species that weighs `ham_weight` grams;
// waits until the dialog is closed by any means, then brings the main window
// back as it was.
void run_hamster_display(QWidget &main, std::int16_t vham, std::int16_t ham_weight);

// Makes, ahead of the first display, what every display of `main` uses: the
// canvas's native window with its wait cursor, and the memory of its picture,
// all hidden. Worth calling once the main window is up, when nothing waits
// for it.
void prepare_hamster_display(QWidget &main);

} // namespace pomrick
