#pragma once

namespace pomrick {

class percent;

// Swaps the main window for the hamster canvas with the count dialog on top,
// waits until the dialog is closed by any means, then brings the main window
// back as it was.
void run_hamster_display(percent &main);

} // namespace pomrick
